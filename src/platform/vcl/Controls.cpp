#include "platform/vcl/Controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QCursor>
#include <QStyleOptionTab>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QMetaObject>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>
#include <QValidator>
#include <algorithm>

#include "platform/jpeg/Jpeg.h"
#include "platform/os/Os.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Codepage.h"
#include "platform/vcl/Dialogs.h"

// Red sits in the lowest byte and blue in the third, the reverse of the usual RRGGBB order:
// 0x0000FF is pure red, and 0xFF8000 gives red 0, green 128, blue 255. Bits above the third byte
// are dropped.
QColor ToQColor(TColor c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }

namespace {
// Runs a handler the user's action caused: through the dispatcher, so an exception shows
// the error box and the program goes on.
void UserEvent(const TNotifyEvent& event, TObject* sender) {
  if (!event) return;
  TNotifyEvent copy = event;  // the handler may rebind the event
  Application->Dispatch([&] { copy(sender); });
}
// A handler run by code: called directly, its exception reaches the caller.
void CodeEvent(const TNotifyEvent& event, TObject* sender) {
  if (!event) return;
  // Copied for the same reason as in UserEvent: a handler that assigns to the event while it runs
  // would replace the callable it is being run from.
  TNotifyEvent copy = event;
  copy(sender);
}
}  // namespace

// ---------------------------------------------------------------------------------------
// TControl

namespace {
// Qt hands a tooltip request that a widget does not answer on to its parent, so a field
// without a hint would show its group box's hint. A control without a hint shows none.
class NoInheritedHint : public QObject {
 public:
  // Returning true keeps the request from the widget altogether. Other events, and requests on a
  // widget with a tooltip of its own, go on as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ToolTip) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && w->toolTip().isEmpty()) {
        // A tip still on screen from the neighbouring widget would otherwise stay up over this
        // one.
        QToolTip::hideText();
        event->accept();  // answered: not handed on to the parent
        return true;
      }
    }
    return false;
  }
};

// One filter serves all controls. It holds no state, so it can be shared, and it is left undeleted
// so that it outlives the widgets it is installed on.
NoInheritedHint* HintFilter() {
  static auto* filter = new NoInheritedHint;
  return filter;
}
}  // namespace

// Takes over the widget, which must not be null: the destructor deletes it. Children go into the
// parent's ClientWidget, and a control without a parent, such as a form, is left unshown here.
TControl::TControl(std::string name, TWinControl* parent, QWidget* widget)
    : TComponent(std::move(name)), widget_(widget), parent_(parent) {
  widget->setObjectName(QString::fromStdString(Name()));
  widget->installEventFilter(HintFilter());
  if (parent && parent->ClientWidget()) {
    // setParent hides the widget, so the show that follows is needed even for one that was visible
    // before.
    widget->setParent(parent->ClientWidget());
    widget->show();  // shown with its parent
  }
}

// If the Qt parent has already deleted the widget, the guarded pointer is null and nothing is
// deleted twice. This runs after the derived class's own members are gone, so whatever the widget
// still triggers while it dies must not reach them.
TControl::~TControl() {
  if (widget_) delete widget_.data();
}

// The field records what the program asked for. The widget itself can still be hidden on screen
// when its parent is hidden.
void TControl::SetVisible(bool v) {
  visible_ = v;
  if (widget_) widget_->setVisible(v);
}

void TControl::SetEnabled(bool e) {
  enabled_ = e;
  if (widget_) widget_->setEnabled(e);
}

// Coordinates are relative to the parent widget. Position and size are not stored in the control:
// the getters below read the widget and give 0 once it is gone.
void TControl::SetBounds(int left, int top, int width, int height) {
  if (widget_) widget_->setGeometry(left, top, width, height);
}
int TControl::Left() const { return widget_ ? widget_->x() : 0; }
int TControl::Top() const { return widget_ ? widget_->y() : 0; }
int TControl::Width() const { return widget_ ? widget_->width() : 0; }
int TControl::Height() const { return widget_ ? widget_->height() : 0; }

// The text and the show flag are kept apart and combined in ApplyHint, so they can be set in
// either order and turning hints off does not lose the text.
void TControl::SetHint(const AnsiString& h) {
  hint_ = h;
  ApplyHint();
}
void TControl::SetShowHint(bool s) {
  showHint_ = s;
  ApplyHint();
}
// An empty tooltip is what the NoInheritedHint filter recognises as a control without a hint.
void TControl::ApplyHint() {
  if (widget_) widget_->setToolTip(showHint_ ? FromCp1250(hint_) : QString());
}

// Qt widgets take their background from different palette roles: labels and panels from Window,
// edit fields from Base, buttons from Button. Setting all three lets one method serve the
// different kinds of control.
void TControl::SetColor(TColor c) {
  if (!widget_) return;
  QPalette p = widget_->palette();
  p.setColor(QPalette::Window, ToQColor(c));
  p.setColor(QPalette::Base, ToQColor(c));
  p.setColor(QPalette::Button, ToQColor(c));
  widget_->setPalette(p);
  // A plain child widget does not paint its own background, so without this the Window colour
  // would not show.
  widget_->setAutoFillBackground(true);
}

// The counterpart of SetColor for text: WindowText for labels and panels, Text for edit fields,
// ButtonText for buttons.
void TControl::SetFontColor(TColor c) {
  if (!widget_) return;
  QPalette p = widget_->palette();
  p.setColor(QPalette::WindowText, ToQColor(c));
  p.setColor(QPalette::Text, ToQColor(c));
  p.setColor(QPalette::ButtonText, ToQColor(c));
  widget_->setPalette(p);
}

void TControl::SetFontBold(bool bold) {
  if (!widget_) return;
  QFont f = widget_->font();
  f.setBold(bold);
  widget_->setFont(f);
}

// Qt does not accept a point size of 0 or less, so such a call leaves the font as it is.
void TControl::SetFontSize(int points) {
  if (!widget_ || points <= 0) return;
  QFont f = widget_->font();
  f.setPointSize(points);
  widget_->setFont(f);
}

void TControl::SetFontName(const AnsiString& family) {
  if (!widget_ || family.empty()) return;
  QFont f = widget_->font();
  f.setFamily(FromCp1250(family));
  widget_->setFont(f);
}

// ---------------------------------------------------------------------------------------
// TForm

class FormWidget : public QWidget {
 public:
  // CustomizeWindowHint switches off the default decorations, leaving just those listed. There is
  // no maximize button, which suits the fixed size that SetClientSize gives. The form is still
  // under construction here, so its pointer is stored and not used.
  explicit FormWidget(TForm* form) : form_(form) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
  }
  // Called by the form's destructor. From then on a close event is accepted without asking a form
  // that no longer exists.
  void Detach() { form_ = nullptr; }
  bool approved = false;  // Close() has already asked the handler

 protected:
  // Reached in two ways: the user closes the window, and the form is asked here; or TForm::Close
  // has already asked and set approved, and the event is just accepted. The approval is used up by
  // one event, so the next close asks again.
  void closeEvent(QCloseEvent* e) override {
    if (approved || !form_ || form_->HandleCloseRequest()) {
      approved = false;
      e->accept();
    } else {
      e->ignore();
    }
  }

 private:
  TForm* form_;
};

namespace {
std::vector<TForm*>& LiveForms() {
  static std::vector<TForm*> forms;
  return forms;
}
}  // namespace

QWidget* MainFormWidget() {
  for (TForm* f : LiveForms())
    if (f->Widget() && f->Widget()->isVisible()) return f->Widget();
  return nullptr;
}

TForm::TForm(std::string name) : TWinControl(std::move(name), nullptr, new FormWidget(this)) {
  SetVisible(false);
  LiveForms().push_back(this);
}

TForm::~TForm() {
  std::erase(LiveForms(), this);
  if (widget_) static_cast<FormWidget*>(widget_.data())->Detach();
}

void TForm::SetCaption(const AnsiString& c) {
  caption_ = c;
  if (widget_) widget_->setWindowTitle(FromCp1250(c));
}

// The size excludes the window frame, so it is the client area. Fixing it also stops the user from
// resizing the window.
void TForm::SetClientSize(int width, int height) {
  if (widget_) widget_->setFixedSize(width, height);
}
int TForm::ClientWidth() const { return widget_ ? widget_->width() : 0; }
int TForm::ClientHeight() const { return widget_ ? widget_->height() : 0; }
// For a top-level window both move and x/y refer to the corner of the frame, so a position read
// with FormLeft and FormTop can be set again without drifting.
void TForm::SetLeft(int x) {
  if (widget_) widget_->move(x, widget_->y());
}
void TForm::SetTop(int y) {
  if (widget_) widget_->move(widget_->x(), y);
}
int TForm::FormLeft() const { return widget_ ? widget_->x() : 0; }
int TForm::FormTop() const { return widget_ ? widget_->y() : 0; }

// The window is made visible first, because a hidden window cannot be activated. On a form that is
// already shown this asks for the focus.
void TForm::ShowForm() {
  SetVisible(true);
  if (widget_) widget_->activateWindow();
}

// The handler is asked before the widget is tested, in that order, because the handler itself may
// have caused the widget to go away.
void TForm::Close() {
  if (!HandleCloseRequest() || !widget_) return;
  auto* w = static_cast<FormWidget*>(widget_.data());
  // w->close() leads to closeEvent, which would ask the handler a second time without this flag.
  // It is cleared again afterwards, so that an approval no event has used up cannot let a later
  // close by the user skip the handler.
  w->approved = true;
  w->close();
  w->approved = false;
  // Brings the visible_ field in line with the window, which Qt has hidden by itself.
  if (widget_) SetVisible(false);
}

// Returns true when the window may go away. Without a handler the answer is caHide. The form stays
// open if the handler sets caNone, or if Dispatch reports that the handler failed.
bool TForm::HandleCloseRequest() {
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) {
    TCloseEvent handler = OnClose;
    if (!Application->Dispatch([&] { handler(this, action); })) return false;
  }
  if (action == TCloseAction::caNone) return false;
  if (action == TCloseAction::caMinimize) {
    // Minimizing replaces closing: the window stays alive, so the caller is told not to go on.
    if (widget_) widget_->showMinimized();
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// Pages

TTabSheet::TTabSheet(std::string name, TPageControl* owner)
    : TWinControl(std::move(name), owner, new QWidget), owner_(owner) {
  // Registers the page with its owner, which therefore must exist and must not be null. AddPage
  // then moves the page's widget into the tab widget.
  owner_->AddPage(this);
}

void TTabSheet::SetCaption(const AnsiString& c) {
  caption_ = c;
  owner_->RefreshTab(this);
}

void TTabSheet::SetTabVisible(bool v) {
  tabVisible_ = v;
  owner_->RefreshTab(this);
}

void TTabSheet::SetEnabled(bool e) { TControl::SetEnabled(e); }

// The position in the owner's list, or -1 if the page is not in it. AddPage appends to this list
// and to the Qt tabs together, so the same number serves as the Qt tab index.
int TTabSheet::PageIndex() const {
  const auto& pages = owner_->pages_;
  const auto it = std::find(pages.begin(), pages.end(), this);
  return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

void TTabSheet::SetImageIndex(int i) {
  imageIndex_ = i;
  owner_->RefreshTab(this);
}

namespace {
// A tab bar that can lay its tabs out in rows, each tab as wide as its caption, the rows
// filling the bar's width, so that every tab is seen and reached without scrolling.
class PageTabBar : public QTabBar {
 public:
  explicit PageTabBar(QWidget* parent) : QTabBar(parent) {
    setObjectName("qt_tabwidget_tabbar");
    setDrawBase(false);
  }

  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool on) {
    multiLine_ = on;
    if (on) {
      setUsesScrollButtons(false);
      setElideMode(Qt::ElideNone);
    }
    updateGeometry();
    update();
  }

  // Where tab i lies; an empty rectangle for a hidden tab.
  QRect RowTabRect(int i) const {
    if (!multiLine_) return tabRect(i);
    const std::vector<QRect> rects = Rows(AvailableWidth());
    return i >= 0 && i < static_cast<int>(rects.size()) ? rects[static_cast<size_t>(i)] : QRect();
  }

  QSize sizeHint() const override {
    if (!multiLine_) return QTabBar::sizeHint();
    const int w = AvailableWidth();
    int bottom = 0;
    for (const QRect& r : Rows(w)) bottom = std::max(bottom, r.bottom() + 1);
    return {w, bottom};
  }
  QSize minimumSizeHint() const override {
    return multiLine_ ? sizeHint() : QTabBar::minimumSizeHint();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!multiLine_) {
      QTabBar::paintEvent(e);
      return;
    }
    const std::vector<QRect> rects = Rows(width());
    QPainter p(this);
    // the selected tab last, so that it lies over its neighbours
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < count(); ++i) {
        if (rects[static_cast<size_t>(i)].isEmpty() || (i == currentIndex()) != (pass == 1)) continue;
        QStyleOptionTab opt;
        initStyleOption(&opt, i);
        opt.rect = rects[static_cast<size_t>(i)];
        opt.text = tabText(i);
        opt.state &= ~QStyle::State_MouseOver;
        if (rects[static_cast<size_t>(i)].contains(mapFromGlobal(QCursor::pos())) && underMouse())
          opt.state |= QStyle::State_MouseOver;
        // a selected tab reaches down towards the page: not over the row below it
        const QRect& r = rects[static_cast<size_t>(i)];
        const bool lowestRow = r.bottom() + 1 >= height();
        p.setClipRect(lowestRow ? rect() : QRect(0, r.top(), width(), r.height()));
        style()->drawControl(QStyle::CE_TabBarTab, &opt, &p, this);
      }
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (!multiLine_) {
      QTabBar::mousePressEvent(e);
      return;
    }
    if (e->button() != Qt::LeftButton) return;
    const std::vector<QRect> rects = Rows(width());
    for (int i = 0; i < count(); ++i)
      if (rects[static_cast<size_t>(i)].contains(e->position().toPoint()) && isTabEnabled(i)) {
        setCurrentIndex(i);
        break;
      }
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (multiLine_) update();
    else QTabBar::mouseMoveEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (!multiLine_) QTabBar::mouseReleaseEvent(e);
  }
  void tabLayoutChange() override {
    QTabBar::tabLayoutChange();
    if (multiLine_) updateGeometry();
  }

 private:
  int AvailableWidth() const {
    const QWidget* pages = parentWidget();
    return pages ? pages->width() : width();
  }
  // The visible tabs in rows, in order; each row widened to the full width.
  std::vector<QRect> Rows(int width) const {
    std::vector<QRect> rects(static_cast<size_t>(count()));
    std::vector<std::vector<int>> rows(1);
    std::vector<int> widths(static_cast<size_t>(count()), 0);
    int rowHeight = 0, x = 0;
    for (int i = 0; i < count(); ++i) {
      if (!isTabVisible(i)) continue;
      const QSize hint = QTabBar::tabSizeHint(i);
      const int w = std::min(hint.width(), std::max(1, width));
      widths[static_cast<size_t>(i)] = w;
      rowHeight = std::max(rowHeight, hint.height());
      if (x > 0 && x + w > width) {
        rows.emplace_back();
        x = 0;
      }
      rows.back().push_back(i);
      x += w;
    }
    for (size_t r = 0; r < rows.size(); ++r) {
      const auto& row = rows[r];
      if (row.empty()) continue;
      int used = 0;
      for (int i : row) used += widths[static_cast<size_t>(i)];
      // a lone row keeps its tabs at their own widths, as a one-row bar does
      const int spare = rows.size() > 1 ? std::max(0, width - used) : 0;
      int left = 0;
      for (size_t k = 0; k < row.size(); ++k) {
        const int i = row[k];
        const int extra = spare / static_cast<int>(row.size()) +
                          (static_cast<int>(k) < spare % static_cast<int>(row.size()) ? 1 : 0);
        const int w = widths[static_cast<size_t>(i)] + extra;
        rects[static_cast<size_t>(i)] = QRect(left, static_cast<int>(r) * rowHeight, w, rowHeight);
        left += w;
      }
    }
    return rects;
  }

  bool multiLine_ = false;
};

class PageWidget : public QTabWidget {
 public:
  PageWidget() { setTabBar(bar_ = new PageTabBar(this)); }
  PageTabBar* Bar() const { return bar_; }

 private:
  PageTabBar* bar_;
};
}  // namespace

void TPageControl::SetMultiLine(bool on) {
  if (auto* pages = dynamic_cast<PageWidget*>(widget_.data())) pages->Bar()->SetMultiLine(on);
}

bool TPageControl::MultiLine() const {
  auto* pages = dynamic_cast<PageWidget*>(widget_.data());
  return pages && pages->Bar()->MultiLine();
}

QRect TPageControl::TabRect(int index) const {
  auto* pages = dynamic_cast<PageWidget*>(widget_.data());
  return pages ? pages->Bar()->RowTabRect(index) : QRect();
}

TPageControl::TPageControl(std::string name, TWinControl* parent)
    : TWinControl(std::move(name), parent, new PageWidget) {
  auto* tabs = qobject_cast<QTabWidget*>(widget_.data());
  // A page without its tab is never shown: not by a key, the wheel, a click or code.
  QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this, tabs](int i) {
    if (i < 0 || i >= PageCount()) return;
    if (pages_[static_cast<size_t>(i)]->TabVisible()) {
      shownIndex_ = i;
    } else if (shownIndex_ >= 0 && shownIndex_ < PageCount() && shownIndex_ != i) {
      tabs->setCurrentIndex(shownIndex_);
    }
  });
}

// Null when there are no tabs or the widget is gone. The index is also checked against the page
// list before it is used.
TTabSheet* TPageControl::ActivePage() const {
  auto* tabs = qobject_cast<QTabWidget*>(widget_.data());
  if (!tabs) return nullptr;
  const int i = tabs->currentIndex();
  return i >= 0 && i < PageCount() ? pages_[static_cast<size_t>(i)] : nullptr;
}

// The page must belong to this control, since PageIndex looks it up in the page's own owner. Null
// is ignored.
void TPageControl::SetActivePage(TTabSheet* page) {
  auto* tabs = qobject_cast<QTabWidget*>(widget_.data());
  if (!tabs || !page) return;
  const int i = page->PageIndex();
  if (i >= 0) tabs->setCurrentIndex(i);
}

// Just the pointer is kept, so the list must outlive its use here. The tabs are refreshed because
// their icons depend on it, and passing null takes the icons away.
void TPageControl::SetImages(TImageList* images) {
  images_ = images;
  for (auto* p : pages_) RefreshTab(p);
}

// The height goes in as a style sheet rule: 24 gives "QTabBar::tab { height: 24px; }". Another
// call replaces the whole rule.
void TPageControl::SetTabHeight(int pixels) {
  if (widget_) widget_->setStyleSheet(QString("QTabBar::tab { height: %1px; }").arg(pixels));
}

// The tab starts with an empty title, which is filled in by RefreshTab when the page's caption is
// set.
void TPageControl::AddPage(TTabSheet* page) {
  pages_.push_back(page);
  if (auto* tabs = qobject_cast<QTabWidget*>(widget_.data())) tabs->addTab(page->Widget(), QString());
}

void TPageControl::RefreshTab(TTabSheet* page) {
  auto* tabs = qobject_cast<QTabWidget*>(widget_.data());
  const int i = page->PageIndex();
  if (!tabs || i < 0) return;
  tabs->setTabText(i, FromCp1250(page->Caption()));
  QIcon icon;
  if (images_ && page->ImageIndex() >= 0 && page->ImageIndex() < images_->Count())
    icon = QIcon(images_->Pixmap(page->ImageIndex()));
  tabs->setTabIcon(i, icon);
  if (images_) tabs->setIconSize(images_->Pixmap(0).size());
  tabs->setTabVisible(i, page->TabVisible());
  // Keys and the wheel skip a disabled tab; the page's own enabled state stays as it is.
  tabs->tabBar()->setTabEnabled(i, page->TabVisible());
}

// ---------------------------------------------------------------------------------------
// Containers and static controls

TGroupBox::TGroupBox(std::string name, TWinControl* parent)
    : TWinControl(std::move(name), parent, new QGroupBox) {}

void TGroupBox::SetCaption(const AnsiString& c) {
  caption_ = c;
  if (auto* g = qobject_cast<QGroupBox*>(widget_.data())) g->setTitle(FromCp1250(c));
}

namespace {
// A panel shows its caption centred, as the class library's does.
class PanelWidget : public QFrame {
 public:
  QString caption;

 protected:
  void paintEvent(QPaintEvent* e) override {
    // The base class draws the frame, so it goes first and the caption is drawn inside it.
    QFrame::paintEvent(e);
    if (caption.isEmpty()) return;
    QPainter p(this);
    // Taken from the palette at paint time, so that SetFontColor also reaches the caption.
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignCenter, caption);
  }
};
}  // namespace

TPanel::TPanel(std::string name, TWinControl* parent)
    : TWinControl(std::move(name), parent, new PanelWidget) {
  SetBevel(true);
}

void TPanel::SetCaption(const AnsiString& c) {
  caption_ = c;
  // PanelWidget declares no Q_OBJECT, so qobject_cast is not available for it. The static_cast
  // holds because the constructor installs exactly this widget, and a null pointer stays null. The
  // shape, gauge, status bar and radio group widgets are reached in the same way.
  if (auto* w = static_cast<PanelWidget*>(widget_.data())) {
    w->caption = FromCp1250(c);
    w->update();
  }
}

void TPanel::SetBevel(bool raised) {
  if (auto* w = static_cast<PanelWidget*>(widget_.data()))
    w->setFrameStyle(raised ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame);
}

TLabel::TLabel(std::string name, TWinControl* parent)
    : TControl(std::move(name), parent, new QLabel) {}

// A label 40 pixels wide whose text needs 65 becomes 65 wide, with its left edge and height
// unchanged. A shorter text set later does not shrink it again. A centred label keeps its width,
// since growing to the right would move its centre.
void TLabel::SetCaption(const AnsiString& c) {
  caption_ = c;
  auto* l = qobject_cast<QLabel*>(widget_.data());
  if (!l) return;
  l->setText(FromCp1250(c));
  // A left-aligned label grows to show its whole caption, as the class library's
  // self-sizing labels do.
  if (!(l->alignment() & Qt::AlignHCenter) && l->sizeHint().width() > l->width())
    l->resize(l->sizeHint().width(), l->height());
}

void TLabel::SetAlignCenter(bool centre) {
  if (auto* l = qobject_cast<QLabel*>(widget_.data()))
    l->setAlignment(centre ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
}

// Makes the control the label's buddy: a shortcut letter marked with & in the caption then moves
// the focus to it. Null removes the link.
void TLabel::SetFocusControl(TControl* control) {
  if (auto* l = qobject_cast<QLabel*>(widget_.data()))
    l->setBuddy(control ? control->Widget() : nullptr);
}

TImage::TImage(std::string name, TWinControl* parent)
    : TControl(std::move(name), parent, new QLabel) {}

// Data that cannot be decoded gives a null image, which clears the old picture and makes the
// result false.
bool TImage::LoadJpeg(std::string_view data) {
  const QImage image = DecodeJpeg(data);
  SetPicture(image);
  return !image.isNull();
}

void TImage::SetPicture(const QImage& image) {
  auto* l = qobject_cast<QLabel*>(widget_.data());
  if (!l) return;
  if (image.isNull()) l->clear();
  else l->setPixmap(QPixmap::fromImage(image));
}

// The picture is stretched to the label's size in both directions, without keeping its
// proportions.
void TImage::SetStretch(bool s) {
  if (auto* l = qobject_cast<QLabel*>(widget_.data())) l->setScaledContents(s);
}

bool TImage::HasPicture() const {
  auto* l = qobject_cast<QLabel*>(widget_.data());
  return l && !l->pixmap().isNull();
}

namespace {
// Paints from three plain fields. The setters of TShape change them and then call update, since Qt
// does not notice the change by itself.
class ShapeWidget : public QWidget {
 public:
  TShape::Kind kind = TShape::Kind::Rectangle;
  QColor brush = Qt::white;
  bool pen = true;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(brush);
    if (pen) p.setPen(Qt::black);
    else p.setPen(Qt::NoPen);
    // The half-pixel inset puts the one-pixel outline on pixel centres and keeps it inside the
    // widget. A widget of 20 by 10 gives a rectangle of 19 by 9.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (kind == TShape::Kind::Circle) {
      // The circle takes the shorter side as its diameter and is centred: in that 19 by 9
      // rectangle it is 9 across, with its centre at 10, 5.
      const qreal d = std::min(r.width(), r.height());
      p.drawEllipse(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d));
    } else {
      p.drawRect(r);
    }
  }
};
}  // namespace

TShape::TShape(std::string name, TWinControl* parent)
    : TControl(std::move(name), parent, new ShapeWidget) {}

void TShape::SetShape(Kind k) {
  if (auto* w = static_cast<ShapeWidget*>(widget_.data())) {
    w->kind = k;
    w->update();
  }
}

void TShape::SetBrushColor(TColor c) {
  brush_ = c;
  if (auto* w = static_cast<ShapeWidget*>(widget_.data())) {
    w->brush = ToQColor(c);
    w->update();
  }
}

void TShape::SetPenVisible(bool v) {
  if (auto* w = static_cast<ShapeWidget*>(widget_.data())) {
    w->pen = v;
    w->update();
  }
}

namespace {
// Draws a horizontal bar with a percentage on it. The values come from TGauge, which has already
// brought them into range.
class GaugeWidget : public QWidget {
 public:
  int min = 0, max = 100, value = 0;
  QColor fore = Qt::black, back = Qt::white;
  bool showText = true;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, back);
    // With an empty range the span is taken as 1, which avoids dividing by zero and shows 0%. For
    // 0 to 200 and a value of 50 the fraction is 0.25: a gauge 80 pixels wide is filled for 20 of
    // them and reads 25%.
    const double span = max > min ? double(max - min) : 1.0;
    const double fraction = std::clamp((value - min) / span, 0.0, 1.0);
    p.fillRect(QRect(r.left(), r.top(), int(r.width() * fraction), r.height()), fore);
    p.setPen(Qt::gray);
    // drawRect paints one pixel beyond the given width and height, so the rectangle is made one
    // smaller to keep the right and bottom edges visible.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (showText) {
      // The text takes the inverse of the background colour, for example black on white.
      p.setPen(QColor(255 - back.red(), 255 - back.green(), 255 - back.blue()));
      // Adding 0.5 rounds to the nearest whole percent: 66.6 becomes 67 and not 66.
      p.drawText(r, Qt::AlignCenter, QString("%1%").arg(int(fraction * 100 + 0.5)));
    }
  }
};
}  // namespace

TGauge::TGauge(std::string name, TWinControl* parent)
    : TControl(std::move(name), parent, new GaugeWidget) {}

// A maximum below the minimum is raised to it, so SetRange(10, 5) gives a range of 10 to 10. This
// keeps min_ <= progress_ <= max_, and std::clamp requires bounds in that order.
void TGauge::SetRange(int min, int max) {
  min_ = min;
  max_ = std::max(min, max);
  progress_ = std::clamp(progress_, min_, max_);
  if (auto* w = static_cast<GaugeWidget*>(widget_.data())) {
    w->min = min_;
    w->max = max_;
    w->value = progress_;
    w->update();
  }
}

void TGauge::SetProgress(int v) {
  progress_ = std::clamp(v, min_, max_);
  if (auto* w = static_cast<GaugeWidget*>(widget_.data())) {
    w->value = progress_;
    w->update();
  }
}

void TGauge::SetForeColor(TColor c) {
  fore_ = c;
  if (auto* w = static_cast<GaugeWidget*>(widget_.data())) {
    w->fore = ToQColor(c);
    w->update();
  }
}

void TGauge::SetBackColor(TColor c) {
  if (auto* w = static_cast<GaugeWidget*>(widget_.data())) {
    w->back = ToQColor(c);
    w->update();
  }
}

void TGauge::SetShowText(bool s) {
  if (auto* w = static_cast<GaugeWidget*>(widget_.data())) {
    w->showText = s;
    w->update();
  }
}

// The widget is given the range and position the fields start with, so that both agree before the
// first setter is called.
TProgressBar::TProgressBar(std::string name, TWinControl* parent)
    : TControl(std::move(name), parent, new QProgressBar) {
  if (auto* b = qobject_cast<QProgressBar*>(widget_.data())) {
    b->setRange(min_, max_);
    b->setValue(position_);
    b->setTextVisible(false);
  }
}

namespace {
void ShowProgress(QWidget* w, int min, int max, int pos) {
  if (auto* b = qobject_cast<QProgressBar*>(w)) {
    // The range goes first: QProgressBar ignores a value outside the range it has at that moment.
    b->setRange(min, max);
    b->setValue(pos);
  }
}
}  // namespace

// The bound set last wins and pushes the other one along: in a range of 0 to 100, SetMin(150)
// gives 150 to 150 and the position follows to 150. SetMax does the same downwards.
void TProgressBar::SetMin(int v) {
  min_ = v;
  if (max_ < min_) max_ = min_;
  position_ = std::clamp(position_, min_, max_);
  ShowProgress(widget_, min_, max_, position_);
}

void TProgressBar::SetMax(int v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  position_ = std::clamp(position_, min_, max_);
  ShowProgress(widget_, min_, max_, position_);
}

void TProgressBar::SetPosition(int v) {
  position_ = std::clamp(v, min_, max_);
  ShowProgress(widget_, min_, max_, position_);
}

// Passing the maximum starts again at the minimum: in a range of 0 to 100, a step of 10 from 95
// gives 105 and so 0, while landing exactly on 100 stays there. With a negative step the position
// stops at the minimum.
void TProgressBar::StepIt() {
  // Added in long long, because position plus step can exceed the range of int.
  long long next = static_cast<long long>(position_) + step_;
  if (next > max_) next = min_;
  if (next < min_) next = min_;
  position_ = static_cast<int>(next);
  ShowProgress(widget_, min_, max_, position_);
}

// ---------------------------------------------------------------------------------------
// TAnimate

struct TAnimate::Impl {
  std::vector<QImage> frames;
  QTimer timer;
  int frame = 0;
  int interval = 100;
};

TAnimate::TAnimate(std::string name, TWinControl* parent)
    : TControl(std::move(name), parent, new QLabel), impl_(std::make_unique<Impl>()) {
  if (auto* l = qobject_cast<QLabel*>(widget_.data())) l->setAlignment(Qt::AlignCenter);
  // Each tick moves on by one frame and wraps at the end: three frames run 0, 1, 2, 0. The timer
  // belongs to Impl, so the connection ends with it.
  QObject::connect(&impl_->timer, &QTimer::timeout, [this] {
    if (impl_->frames.empty()) return;
    impl_->frame = (impl_->frame + 1) % static_cast<int>(impl_->frames.size());
    if (auto* l = qobject_cast<QLabel*>(widget_.data()))
      l->setPixmap(QPixmap::fromImage(impl_->frames[static_cast<size_t>(impl_->frame)]));
  });
}

TAnimate::~TAnimate() { impl_->timer.stop(); }

// Starts again at the first frame and shows it at once, even when the animation is not active.
void TAnimate::SetFrames(std::vector<QImage> frames) {
  impl_->frames = std::move(frames);
  impl_->frame = 0;
  auto* l = qobject_cast<QLabel*>(widget_.data());
  if (l) {
    if (impl_->frames.empty()) l->clear();
    else l->setPixmap(QPixmap::fromImage(impl_->frames.front()));
  }
  // The number of frames may have changed, so the timer is decided anew: an animation switched on
  // before it had frames starts here, and one left with a single frame stops.
  SetActive(active_);
}

int TAnimate::FrameCount() const { return static_cast<int>(impl_->frames.size()); }

void TAnimate::SetActive(bool a) {
  // Remembers the wish even if no timer can run yet; SetFrames comes back to it.
  active_ = a;
  // Without frames there is nothing to show: no timer runs.
  if (a && impl_->frames.size() > 1) {
    // A running timer is left alone, so that repeated calls do not keep pushing the next frame
    // away.
    if (!impl_->timer.isActive()) impl_->timer.start(impl_->interval);
  } else {
    impl_->timer.stop();
  }
}

void TAnimate::SetFrameInterval(int ms) {
  // At least 1 ms, because a Qt timer with interval 0 fires whenever the event loop is idle.
  impl_->interval = std::max(1, ms);
  if (impl_->timer.isActive()) impl_->timer.start(impl_->interval);
}

// ---------------------------------------------------------------------------------------
// TStatusBar

namespace {
constexpr int kPanelGap = 3;  // blank pixels either side of a panel's text

class StatusBarWidget : public QWidget {
 public:
  std::vector<int> widths;
  std::vector<QLabel*> labels;

  int Need(const QString& text) const {
    const int frame = labels.empty() ? 2 : labels.front()->frameWidth();
    return QFontMetrics(font()).horizontalAdvance(text) + 2 * frame + 2 * kPanelGap;
  }

  void Relayout() {
    const size_t n = labels.size();
    if (n == 0) return;
    std::vector<int> w(n), need(n);
    int used = 0;
    for (size_t i = 0; i < n; ++i) {
      need[i] = Need(labels[i]->text());
      w[i] = std::max(widths[i], need[i]);
      if (i + 1 < n) used += w[i];
    }
    w[n - 1] = std::max(need[n - 1], width() - used);
    int over = used + w[n - 1] - width();
    for (size_t i = 0; i < n && over > 0; ++i) {
      const int take = std::min(over, std::max(0, w[i] - need[i]));
      w[i] -= take;
      over -= take;
    }
    int x = 0;
    for (size_t i = 0; i < n; ++i) {
      const bool last = i + 1 == n;
      labels[i]->setGeometry(x, 0, last ? std::max(0, width() - x) : w[i], height());
      x += w[i];
    }
  }

 protected:
  void resizeEvent(QResizeEvent*) override { Relayout(); }
  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange) Relayout();
  }
};
}  // namespace

struct TStatusBar::Impl {
  std::vector<AnsiString> texts;
};

TStatusBar::TStatusBar(std::string name, TWinControl* parent)
    : TControl(std::move(name), parent, new StatusBarWidget), impl_(std::make_unique<Impl>()) {}

TStatusBar::~TStatusBar() = default;

void TStatusBar::AddPanel(int width, const AnsiString& text) {
  impl_->texts.push_back(text);
  auto* w = static_cast<StatusBarWidget*>(widget_.data());
  if (!w) return;
  auto* label = new QLabel(FromCp1250(text), w);
  label->setObjectName(QString::fromStdString(Name()) + "Panel" +
                       QString::number(impl_->texts.size() - 1));
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setIndent(kPanelGap);
  label->show();
  w->widths.push_back(width);
  w->labels.push_back(label);
  w->Relayout();
}

int TStatusBar::PanelCount() const { return static_cast<int>(impl_->texts.size()); }

AnsiString TStatusBar::PanelText(int i) const {
  return i >= 0 && i < PanelCount() ? impl_->texts[static_cast<size_t>(i)] : AnsiString();
}

void TStatusBar::SetPanelText(int i, const AnsiString& text) {
  if (i < 0 || i >= PanelCount()) return;
  impl_->texts[static_cast<size_t>(i)] = text;
  if (auto* w = static_cast<StatusBarWidget*>(widget_.data())) {
    w->labels[static_cast<size_t>(i)]->setText(FromCp1250(text));
    w->Relayout();
  }
}

// The width given to AddPanel, which for the last panel can differ from the width on screen.
int TStatusBar::PanelWidth(int i) const {
  auto* w = static_cast<StatusBarWidget*>(widget_.data());
  if (!w || i < 0 || i >= static_cast<int>(w->widths.size())) return 0;
  return w->widths[static_cast<size_t>(i)];
}

void TStatusBar::SetPanelWidth(int i, int width) {
  auto* w = static_cast<StatusBarWidget*>(widget_.data());
  if (!w || i < 0 || i >= static_cast<int>(w->widths.size())) return;
  w->widths[static_cast<size_t>(i)] = std::max(0, width);
  w->Relayout();
}

int TStatusBar::TextWidth(const AnsiString& text) const {
  auto* w = static_cast<StatusBarWidget*>(widget_.data());
  return w ? w->Need(FromCp1250(text)) : 0;
}

// ---------------------------------------------------------------------------------------
// TEdit

namespace {
// MaxLength limits typing only: a longer text set by code stays, and may be shortened.
// The line edit already holds the proposed text when it asks, so the last accepted length
// is kept here.
class MaxLengthValidator : public QValidator {
 public:
  // The line edit owns the validator. last_ starts with the text already there and then follows
  // textChanged, which covers changes by the user and by code alike.
  MaxLengthValidator(QLineEdit* edit, int max)
      : QValidator(edit), max_(max), last_(edit->text().size()) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { last_ = t.size(); });
  }
  bool byCode = false;  // set around a text set by code, which the limit does not touch
  State validate(QString& input, int&) const override {
    // A text over the limit is refused just when it also grew. With a limit of 5 and 8 characters
    // set by code, typing a ninth is refused, deleting down to 7 is accepted, and going back to 8
    // is refused.
    if (!byCode && input.size() > max_ && input.size() > last_) return Invalid;
    return Acceptable;
  }

 private:
  int max_;
  qsizetype last_;
};
}  // namespace

TEdit::TEdit(std::string name, TWinControl* parent)
    : TControl(std::move(name), parent, new QLineEdit) {
  auto* e = qobject_cast<QLineEdit*>(widget_.data());
  // textEdited is sent for the user's edits and not for setText, so SetText does not come back
  // through here. With the edit as context, the connection ends with the widget.
  QObject::connect(e, &QLineEdit::textEdited, e, [this](const QString& text) {
    Application->Dispatch([&] { UserEdited(text); });
  });
}

// Converts the typed text to the code page and back; a difference means something could not be
// stored. A Greek letter, for example, is stored as '?' and the field then shows '?' too.
void TEdit::UserEdited(const QString& text) {
  const AnsiString t = ToCp1250(text);
  if (FromCp1250(t) != text) {  // a character outside the code page shows as it is stored
    if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) {
      // setText moves the cursor to the end, which would disturb typing in the middle of the text.
      const int cursor = e->cursorPosition();
      e->setText(FromCp1250(t));
      e->setCursorPosition(cursor);
    }
  }
  if (t == text_) return;
  text_ = t;
  CodeEvent(OnChange, this);  // already inside the dispatcher
}

// Setting the same text again does nothing, so a handler that sets the field to the value it
// already has does not call itself without end. The field and the widget are updated before
// OnChange runs, so the handler finds the new value.
void TEdit::SetText(const AnsiString& t) {
  if (t == text_) return;
  text_ = t;
  if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) {
    // validator() returns a pointer to const, but the flag has to be changed. Without a length
    // limit there is no such validator and the result is null.
    auto* limit = dynamic_cast<MaxLengthValidator*>(const_cast<QValidator*>(e->validator()));
    if (limit) limit->byCode = true;
    e->setText(FromCp1250(t));
    if (limit) limit->byCode = false;
  }
  CodeEvent(OnChange, this);
}

// A non-zero character switches to hidden input and 0 switches back. Which character it is makes
// no difference: Qt shows its own mask.
void TEdit::SetPasswordChar(char c) {
  if (auto* e = qobject_cast<QLineEdit*>(widget_.data()))
    e->setEchoMode(c ? QLineEdit::Password : QLineEdit::Normal);
}

void TEdit::SetReadOnly(bool r) {
  if (auto* e = qobject_cast<QLineEdit*>(widget_.data())) e->setReadOnly(r);
}

// The old validator is replaced, not changed. Zero or a negative number lifts the limit. A text
// already longer than the new limit stays.
void TEdit::SetMaxLength(int n) {
  auto* e = qobject_cast<QLineEdit*>(widget_.data());
  if (!e) return;
  delete e->validator();
  e->setValidator(n > 0 ? new MaxLengthValidator(e, n) : nullptr);
}

// ---------------------------------------------------------------------------------------
// TMemo

namespace {
// The memo's lines. Lines added at the end reach the widget in one batch when the event
// loop next runs: one append per received line would cost more than the whole receive loop.
class MemoLines : public TStrings {
 public:
  // Points at the memo's guarded pointer and not at the widget, so both a deleted widget and a
  // destroyed memo are seen as null in Edit.
  QPointer<QWidget>* widget = nullptr;

  void Flush() {
    flushScheduled_ = false;
    auto* e = Edit();
    if (!e || pending_.isEmpty()) {
      pending_.clear();
      return;
    }
    QScrollBar* bar = e->verticalScrollBar();
    const bool following = bar->value() == bar->maximum();
    e->appendPlainText(pending_.join('\n'));
    pending_.clear();
    if (following) KeepNewestInView(e);
  }

 protected:
  // Runs after the line is in the list. A line at the end waits in pending_, and many lines added
  // during one event cost a single append. A line inserted anywhere else needs the full rebuild.
  void Inserted(int index) override {
    auto* e = Edit();
    if (!e) return;
    if (index != Count() - 1) {
      Rebuild();
      return;
    }
    pending_.append(FromCp1250((*this)[index]));
    if (!flushScheduled_) {
      flushScheduled_ = true;
      // The call is tied to the widget and is cancelled when that dies. The weak pointer covers
      // the other case, where this list goes first while the widget still exists.
      std::weak_ptr<bool> alive = alive_;
      QTimer::singleShot(0, e, [this, alive] {
        if (!alive.expired()) Flush();
      });
    }
  }
  void Deleted(int) override { Rebuild(); }
  void Changed(int) override { Rebuild(); }
  void Reset() override { Rebuild(); }

 private:
  QPlainTextEdit* Edit() const { return widget ? qobject_cast<QPlainTextEdit*>(widget->data()) : nullptr; }
  void Rebuild() {
    pending_.clear();
    auto* e = Edit();
    if (!e) return;
    QString all;
    for (int i = 0; i < Count(); ++i) {
      if (i) all += '\n';
      all += FromCp1250((*this)[i]);
    }
    e->setPlainText(all);
    KeepNewestInView(e);
  }
  // A long line brings the horizontal scroll bar, which shrinks the view only once the
  // layout has run: scroll to the end again then, so the newest line stays whole.
  static void KeepNewestInView(QPlainTextEdit* e) {
    e->verticalScrollBar()->setValue(e->verticalScrollBar()->maximum());
    QPointer<QPlainTextEdit> edit(e);
    QTimer::singleShot(0, e, [edit] {
      if (edit) edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
    });
  }

  QStringList pending_;
  bool flushScheduled_ = false;
  // Held by this object alone, so it expires together with the list.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
}  // namespace

struct TMemo::Impl {
  MemoLines lines;
};

TMemo::TMemo(std::string name, TWinControl* parent)
    : TControl(std::move(name), parent, new QPlainTextEdit), impl_(std::make_unique<Impl>()) {
  impl_->lines.widget = &widget_;
  if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data())) {
    e->setReadOnly(true);
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Without this Qt would keep an undo record of the text added to the memo.
    e->setUndoRedoEnabled(false);
  }
}

// The list must not look at widget_ any more while the memo is being taken apart.
TMemo::~TMemo() { impl_->lines.widget = nullptr; }

TStrings& TMemo::Lines() { return impl_->lines; }
const TStrings& TMemo::Lines() const { return impl_->lines; }

void TMemo::SetReadOnly(bool r) {
  if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data())) e->setReadOnly(r);
}

void TMemo::SetScrollBars(bool vertical) {
  if (auto* e = qobject_cast<QPlainTextEdit*>(widget_.data()))
    e->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

// ---------------------------------------------------------------------------------------
// Buttons

TButton::TButton(std::string name, TWinControl* parent) : TButton(std::move(name), parent, new QPushButton) {}

// Shared by the push button and the tool button. Both derive from QAbstractButton, so the click is
// connected in one place.
TButton::TButton(std::string name, TWinControl* parent, QWidget* widget)
    : TControl(std::move(name), parent, widget) {
  if (auto* b = qobject_cast<QAbstractButton*>(widget))
    QObject::connect(b, &QAbstractButton::clicked, b, [this] { UserEvent(OnClick, this); });
}

void TButton::SetCaption(const AnsiString& c) {
  caption_ = c;
  if (auto* b = qobject_cast<QAbstractButton*>(widget_.data())) b->setText(FromCp1250(c));
}

// Acts like a click by the user, through the dispatcher, but without sending Qt's clicked signal.
// The widget is asked too, because it also counts as disabled when a parent is, which the button's
// own flag does not tell.
void TButton::Click() {
  if (!Enabled() || !widget_ || !widget_->isEnabled()) return;
  UserEvent(OnClick, this);
}

TBitBtn::TBitBtn(std::string name, TWinControl* parent) : TButton(std::move(name), parent) {}

void TBitBtn::SetGlyph(const QImage& image) {
  if (auto* b = qobject_cast<QAbstractButton*>(widget_.data())) {
    b->setIcon(QIcon(QPixmap::fromImage(image)));
    // Without an explicit size Qt would fit the picture to the style's default icon size.
    b->setIconSize(image.size());
  }
}

TSpeedButton::TSpeedButton(std::string name, TWinControl* parent)
    : TButton(std::move(name), parent, new QToolButton) {}

void TSpeedButton::SetGlyph(const QImage& image) {
  if (auto* b = qobject_cast<QToolButton*>(widget_.data())) {
    b->setIcon(QIcon(QPixmap::fromImage(image)));
    b->setIconSize(image.size());
  }
}

// A flat button shows its frame when the mouse is over it.
void TSpeedButton::SetFlat(bool f) {
  if (auto* b = qobject_cast<QToolButton*>(widget_.data())) b->setAutoRaise(f);
}

// ---------------------------------------------------------------------------------------
// TCheckBox

TCheckBox::TCheckBox(std::string name, TWinControl* parent)
    : TControl(std::move(name), parent, new QCheckBox) {
  auto* b = qobject_cast<QCheckBox*>(widget_.data());
  // clicked comes from the user and not from setChecked, so a change made by code is not reported
  // twice: SetChecked raises OnClick itself.
  QObject::connect(b, &QCheckBox::clicked, b, [this, b](bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    b->setChecked(checked);
    UserEvent(OnClick, this);
  });
}

void TCheckBox::SetCaption(const AnsiString& c) {
  caption_ = c;
  if (auto* b = qobject_cast<QCheckBox*>(widget_.data())) b->setText(FromCp1250(c));
}

// OnClick also runs for a change made by code, but not if the state stays the same. Field and
// widget are set first, so the handler sees the new state.
void TCheckBox::SetChecked(bool c) {
  if (c == checked_) return;
  checked_ = c;
  if (auto* b = qobject_cast<QCheckBox*>(widget_.data())) b->setChecked(c);
  CodeEvent(OnClick, this);
}

// ---------------------------------------------------------------------------------------
// TRadioButton

namespace {
const char* const kRadioProperty = "torvikRadioButton";
}

TRadioButton::TRadioButton(std::string name, TWinControl* parent)
    : TControl(std::move(name), parent, new QRadioButton) {
  auto* b = qobject_cast<QRadioButton*>(widget_.data());
  b->setAutoExclusive(false);  // siblings are unchecked here, so that the flags stay ours
  // Leads from the Qt button back to this object. It is stored as void*, so SetChecked must cast
  // it back to exactly this type.
  b->setProperty(kRadioProperty, QVariant::fromValue(static_cast<void*>(this)));
  QObject::connect(b, &QRadioButton::clicked, b,
                   [this] { Application->Dispatch([this] { UserClicked(); }); });
}

void TRadioButton::SetCaption(const AnsiString& c) {
  caption_ = c;
  if (auto* b = qobject_cast<QRadioButton*>(widget_.data())) b->setText(FromCp1250(c));
}

// The radio buttons under one parent widget form a group. Checking one first unchecks the others,
// so its OnClick handler finds just one checked. The buttons that lose the mark get no event, and
// neither does unchecking by code.
void TRadioButton::SetChecked(bool c) {
  if (c == checked_) return;
  auto* b = qobject_cast<QRadioButton*>(widget_.data());
  if (c && b && b->parentWidget()) {
    for (QObject* o : b->parentWidget()->children()) {
      auto* w = qobject_cast<QRadioButton*>(o);
      if (!w || w == b) continue;
      // A radio button without the property is not one of ours, such as the plain buttons a radio
      // group makes, and is skipped.
      auto* sibling = static_cast<TRadioButton*>(w->property(kRadioProperty).value<void*>());
      if (sibling && sibling->checked_) {
        sibling->checked_ = false;
        w->setChecked(false);
      }
    }
  }
  checked_ = c;
  if (b) b->setChecked(c);
  if (c) CodeEvent(OnClick, this);
}

// Qt has already toggled the button when this runs. For a newly checked button SetChecked brings
// the flag and the siblings into line and raises OnClick, here already inside the dispatcher.
void TRadioButton::UserClicked() {
  auto* b = qobject_cast<QRadioButton*>(widget_.data());
  if (checked_) {  // a click on the checked button leaves it checked
    if (b) b->setChecked(true);
    return;
  }
  SetChecked(true);
}

// ---------------------------------------------------------------------------------------
// TRadioGroup

namespace {
class RadioGroupWidget : public QGroupBox {
 public:
  std::vector<QRadioButton*> buttons;
  int columns = 1;
  // Fills column by column, with the number of rows rounded up. Five buttons in two columns give
  // three rows: 0, 1 and 2 on the left, 3 and 4 on the right. There are no more columns than
  // buttons, and a cell is at least one pixel in size.
  void Relayout() {
    const int n = static_cast<int>(buttons.size());
    if (n == 0) return;
    const int cols = std::max(1, std::min(columns, n));
    const int rows = (n + cols - 1) / cols;
    const QRect area = contentsRect().adjusted(8, 14, -4, -4);
    const int w = std::max(1, area.width() / cols);
    const int h = std::max(1, area.height() / rows);
    for (int i = 0; i < n; ++i) {
      const int col = i / rows, row = i % rows;
      buttons[static_cast<size_t>(i)]->setGeometry(area.left() + col * w, area.top() + row * h, w, h);
    }
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QGroupBox::resizeEvent(e);
    Relayout();
  }
};
}  // namespace

// The hooks are defined after TRadioGroup::Impl because they need its members. They use group
// without a check, so it must be set before the first item is added.
struct RadioGroupItems : TStrings {
  TRadioGroup* group = nullptr;

 protected:
  void Inserted(int) override;
  void Deleted(int) override;
  void Reset() override;
  void Changed(int index) override;
};

struct TRadioGroup::Impl {
  TRadioGroup* group;
  RadioGroupItems items;

  RadioGroupWidget* Widget() const { return static_cast<RadioGroupWidget*>(group->widget_.data()); }

  // Makes one new button per item, because each button carries its index in its click handler and
  // an insertion or deletion shifts the indices. With item 2 of three selected, deleting one
  // leaves index 1, and an emptied list gives -1. No OnClick is raised.
  void Rebuild() {
    // The class library holds the index to the items left.
    if (group->itemIndex_ >= items.Count()) group->itemIndex_ = items.Count() - 1;
    auto* w = Widget();
    if (!w) return;
    for (auto* b : w->buttons) delete b;
    w->buttons.clear();
    for (int i = 0; i < items.Count(); ++i) {
      auto* b = new QRadioButton(FromCp1250(items[i]), w);
      b->setObjectName(QString::fromStdString(group->Name()) + "Item" + QString::number(i));
      // Exclusive, so that the arrow keys move the choice as in the platform's groups.
      b->setAutoExclusive(true);
      QObject::connect(b, &QRadioButton::clicked, b, [this, i] {
        Application->Dispatch([this, i] {
          // A click on the selected item changes nothing, but its button is set again in case Qt
          // changed it.
          if (i == group->itemIndex_) {
            ShowIndex();
            return;
          }
          // The index is stored before the handler runs, so the handler reads the new choice.
          group->itemIndex_ = i;
          ShowIndex();
          if (group->OnClick) {
            TNotifyEvent handler = group->OnClick;
            handler(group);
          }
        });
      });
      b->show();
      w->buttons.push_back(b);
    }
    w->Relayout();
    ShowIndex();
  }

  // Makes the check marks follow itemIndex_; -1 leaves all buttons unchecked. setChecked sends no
  // clicked signal, so this cannot trigger the click handler.
  void ShowIndex() {
    auto* w = Widget();
    if (!w) return;
    for (size_t i = 0; i < w->buttons.size(); ++i) {
      auto* b = w->buttons[i];
      const bool on = static_cast<int>(i) == group->itemIndex_;
      if (b->isChecked() == on) continue;
      b->setAutoExclusive(false);  // an exclusive button cannot be unchecked by itself
      b->setChecked(on);
      b->setAutoExclusive(true);
    }
  }
};

void RadioGroupItems::Inserted(int) { group->impl_->Rebuild(); }
void RadioGroupItems::Deleted(int) { group->impl_->Rebuild(); }
void RadioGroupItems::Reset() { group->impl_->Rebuild(); }
// Just the text changes, so the button stays and with it the selection and the focus.
void RadioGroupItems::Changed(int index) {
  auto* w = group->impl_->Widget();
  if (w && index < static_cast<int>(w->buttons.size()))
    w->buttons[static_cast<size_t>(index)]->setText(FromCp1250((*this)[index]));
}

TRadioGroup::TRadioGroup(std::string name, TWinControl* parent)
    : TWinControl(std::move(name), parent, new RadioGroupWidget),
      impl_(std::make_unique<Impl>(Impl{this, {}})) {
  // Impl is created with an empty list that does not know its group yet; the link is made here,
  // before a caller can reach Items.
  impl_->items.group = this;
}

TRadioGroup::~TRadioGroup() = default;

void TRadioGroup::SetCaption(const AnsiString& c) {
  caption_ = c;
  if (auto* w = impl_->Widget()) w->setTitle(FromCp1250(c));
}

TStrings& TRadioGroup::Items() { return impl_->items; }

// An index out of range is moved into it: with three items 7 becomes 2, and below -1 becomes -1.
// In an empty group the result is -1. OnClick runs if the index really changes.
void TRadioGroup::SetItemIndex(int i) {
  if (i < -1) i = -1;
  if (i >= impl_->items.Count()) i = impl_->items.Count() - 1;
  if (i == itemIndex_) return;
  itemIndex_ = i;
  impl_->ShowIndex();
  CodeEvent(OnClick, this);
}

// The number is capped by the item count in Relayout and not here, so the columns can be set
// before the items are added.
void TRadioGroup::SetColumns(int n) {
  if (auto* w = impl_->Widget()) {
    w->columns = std::max(1, n);
    w->Relayout();
  }
}

// ---------------------------------------------------------------------------------------
// TComboBox

struct ComboItems : TStrings {
  TComboBox* box = nullptr;

 protected:
  // Qt moves the current index by itself when items come and go; the first item added, for
  // example, becomes current. Signals are blocked meanwhile, and Settle then restores the index
  // that belongs to the box's text.
  void Inserted(int index) override {
    if (auto* c = Combo()) {
      const QSignalBlocker block(c);
      c->insertItem(index, FromCp1250((*this)[index]));
    }
    Settle();
  }
  void Deleted(int index) override {
    if (auto* c = Combo()) {
      const QSignalBlocker block(c);
      c->removeItem(index);
    }
    Settle();
  }
  // The selected item's new text must be in text_ before Settle runs. Settle looks the old text up
  // in the list, would not find it any more and would clear the selection.
  void Changed(int index) override {
    if (auto* c = Combo()) {
      const QSignalBlocker block(c);
      c->setItemText(index, FromCp1250((*this)[index]));
    }
    // A list-only box keeps its selected item when that item's text is replaced.
    if (index == selected && ListOnlyBox()) box->text_ = (*this)[index];
    Settle();
  }
  // The items are added in one call after clearing, and the selection is settled once at the end
  // and not per item.
  void Reset() override {
    if (auto* c = Combo()) {
      const QSignalBlocker block(c);
      c->clear();
      QStringList all;
      for (const auto& s : Items()) all << FromCp1250(s);
      c->addItems(all);
    }
    Settle();
  }

 private:
  QComboBox* Combo() const { return qobject_cast<QComboBox*>(box->Widget()); }
  bool ListOnlyBox() const;
  void Settle();

 public:
  int selected = -1;  // the item the widget shows
  void Show();
};

struct TComboBox::Impl {
  ComboItems items;
};

namespace {
bool ListOnly(TComboBox::Style s) { return s != TComboBox::Style::DropDown; }

// In an editable box setCurrentIndex overwrites the input line, and -1 empties it, so a free text
// is written back afterwards. It is compared first, because setting an equal text would still move
// the cursor.
void ShowComboText(QComboBox* c, int index, const AnsiString& text, bool listOnly) {
  if (!c) return;
  const QSignalBlocker block(c);
  c->setCurrentIndex(index);
  if (!listOnly && c->lineEdit() && c->lineEdit()->text() != FromCp1250(text))
    c->lineEdit()->setText(FromCp1250(text));
}
}  // namespace

bool ComboItems::ListOnlyBox() const { return ListOnly(box->style_); }

// A list-only box whose text is no longer an item shows nothing.
void ComboItems::Settle() {
  // An editable box keeps its text, since it may hold something that is not in the list.
  if (ListOnlyBox() && box->ItemIndex() < 0) box->text_.clear();
  Show();
}

// text_ decides what is shown. The index is worked out from it and remembered, so that Changed can
// tell whether the replaced item was the selected one.
void ComboItems::Show() {
  selected = box->ItemIndex();
  ShowComboText(Combo(), selected, box->text_, ListOnlyBox());
}

TComboBox::TComboBox(std::string name, TWinControl* parent, Style style)
    : TControl(std::move(name), parent, new QComboBox),
      impl_(std::make_unique<Impl>()),
      style_(style) {
  impl_->items.box = this;
  auto* c = qobject_cast<QComboBox*>(widget_.data());
  c->setEditable(!ListOnly(style));
  // Otherwise Enter would add the typed text to Qt's list, and its indices would no longer match
  // those of Items.
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setMaxVisibleItems(20);
  if (c->lineEdit()) {
    // Qt's completer would extend what the user types with a matching item.
    c->setCompleter(nullptr);
    QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [this](const QString& text) {
      const AnsiString t = ToCp1250(text);
      if (t == text_) return;
      text_ = t;
      // Just the remembered index is updated. Calling Show here would rewrite the box while the
      // user is typing.
      impl_->items.selected = ItemIndex();
      UserEvent(OnChange, this);
    });
  }
  // activated reports a choice by the user, including the item already selected; the comparison
  // with text_ keeps OnChange to real changes. The text is taken from Items, as the original 8-bit
  // text.
  QObject::connect(c, &QComboBox::activated, c, [this](int index) {
    if (index < 0 || index >= impl_->items.Count()) return;
    const AnsiString t = impl_->items[index];
    if (t == text_) return;
    text_ = t;
    impl_->items.Show();
    UserEvent(OnChange, this);
  });
}

TComboBox::~TComboBox() = default;

TStrings& TComboBox::Items() { return impl_->items; }

// Not stored but searched for by exact text, so the first of several equal items is found: with a,
// b, a, choosing the last one gives 0. The result is -1 for a text that is not an item.
int TComboBox::ItemIndex() const {
  const auto& items = impl_->items.Items();
  const auto it = std::find(items.begin(), items.end(), text_);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// An index outside the list empties the text. Unlike the radio group, the box raises no event when
// code changes the selection.
void TComboBox::SetItemIndex(int i) {
  text_ = i >= 0 && i < impl_->items.Count() ? impl_->items[i] : AnsiString();
  impl_->items.Show();
}

// With the items Red and RED, "RED" finds the second by the exact search, while "red" falls
// through to the second search and takes Red. In a list-only box a text that matches nothing
// empties the selection. OnChange is not raised.
void TComboBox::SetText(const AnsiString& t) {
  if (ListOnly(style_)) {
    // As the list box's exact search: the whole text, case-insensitive, the item's spelling.
    const auto& items = impl_->items.Items();
    auto it = std::find(items.begin(), items.end(), t);
    if (it == items.end())
      it = std::find_if(items.begin(), items.end(), [&](const AnsiString& s) { return SameText(s, t); });
    text_ = it != items.end() ? *it : AnsiString();
  } else {
    text_ = t;
  }
  impl_->items.Show();
}

// ---------------------------------------------------------------------------------------
// TTimer

struct TTimer::Impl {
  QTimer timer;
  unsigned restarts = 0;  // a tick posted before a restart or a stop is dropped
};

TTimer::TTimer(std::string name) : TComponent(std::move(name)), impl_(std::make_unique<Impl>()) {
  QObject::connect(&impl_->timer, &QTimer::timeout, [this] {
    if (!OnTimer) return;
    // Qt never delivers a timer's tick while its previous tick runs; the class library
    // does (a tick inside a modal box that the previous tick opened). So the tick runs from
    // a posted event, outside Qt's timer event.
    const unsigned restarts = impl_->restarts;
    QMetaObject::invokeMethod(
        &impl_->timer,
        [this, restarts] {
          if (!OnTimer || restarts != impl_->restarts || !impl_->timer.isActive()) return;
          Application->RunOrDefer(this, [this] {
            if (!OnTimer) return;
            TNotifyEvent handler = OnTimer;
            Application->Dispatch([&] { handler(this); });
          });
        },
        Qt::QueuedConnection);
  });
  Restart();
}

// Stopped first, so that no new tick can be queued, and then the waiting ones are dropped, because
// they hold a pointer to this timer.
TTimer::~TTimer() {
  impl_->timer.stop();
  Application->ForgetDeferred(this);
}

// Setting the same interval again does not restart the wait that is running; a new value begins a
// full interval. SetEnabled works in the same way.
void TTimer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  Restart();
}

void TTimer::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  Restart();
}

// -1 when the timer is not running. The time counts down from the scaled interval that Restart set
// and not from interval_ itself.
int TTimer::RemainingMs() const {
  return impl_->timer.isActive() ? impl_->timer.remainingTime() : -1;
}

void TTimer::Restart() {
  ++impl_->restarts;
  impl_->timer.stop();
  // Qt's timer with interval 0 fires continuously; ours never fires.
  if (enabled_ && interval_ > 0) impl_->timer.start(ScaledMs(interval_));
}

// ---------------------------------------------------------------------------------------
// TImageList

struct TImageList::Impl {
  // The size that pictures are brought to when they are added.
  int width, height;
  std::vector<QPixmap> pixmaps;
};

TImageList::TImageList(std::string name, int width, int height)
    : TComponent(std::move(name)), impl_(std::make_unique<Impl>(Impl{width, height, {}})) {}

TImageList::~TImageList() = default;

// Scales the picture to the list's size without keeping its proportions and returns its index. A
// null image is stored too and takes an index, so that the pictures added after it keep the
// numbers the program expects.
int TImageList::Add(const QImage& image) {
  QImage scaled = image;
  if (!image.isNull() && image.size() != QSize(impl_->width, impl_->height))
    scaled = image.scaled(impl_->width, impl_->height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  impl_->pixmaps.push_back(QPixmap::fromImage(scaled));
  return static_cast<int>(impl_->pixmaps.size()) - 1;
}

int TImageList::Count() const { return static_cast<int>(impl_->pixmaps.size()); }

// An index outside the list gives a pixmap of the right size whose content is not set, so just its
// size may be relied on. RefreshTab does this to learn the icon size of an empty list.
QPixmap TImageList::Pixmap(int i) const {
  if (i < 0 || i >= Count()) return QPixmap(impl_->width, impl_->height);
  return impl_->pixmaps[static_cast<size_t>(i)];
}

// ---------------------------------------------------------------------------------------
// File dialogs

namespace {
// Serves both dialogs. FileName goes in as well, so a name chosen earlier is part of the next
// request.
FileDialogRequest RequestOf(const TOpenDialog& d) {
  return FileDialogRequest{d.Filter, d.DefaultExt, d.FileName, d.InitialDir};
}
}  // namespace

// The path is received in a local variable, so that FileName keeps its old value when the dialog
// is cancelled.
bool TOpenDialog::Execute() {
  AnsiString path;
  if (!Dialogs().OpenFile(RequestOf(*this), path)) return false;
  FileName = path;
  return true;
}

bool TSaveDialog::Execute() {
  AnsiString path;
  if (!Dialogs().SaveFile(RequestOf(*this), path)) return false;
  // one dialog serves every kind of file and proposes the last name saved, so a save never
  // replaces a file without asking
  if (QFileInfo::exists(PathToQt(path)) &&
      Dialogs().MessageBox(path + " already exists.\nDo you want to replace it?",
                           Application->Title, MB_YESNO | MB_ICONWARNING) != IDYES)
    return false;
  FileName = path;
  return true;
}
