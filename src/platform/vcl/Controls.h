#pragma once
// The window's controls over Qt 6 Widgets, with the accessors and change events the
// tool's handlers rely on:
//  - an edit's OnChange runs when its text changes, by typing or by code;
//  - a check box's, radio button's and radio group's OnClick run on every change of state,
//    also by code (a radio button only when it becomes checked);
//  - a combo box's OnChange runs only when the user types or picks, never on code changes;
//  - setting the value a control already has runs nothing.
// A handler run by code is called directly, so its exception reaches the caller; a handler
// run by the user goes through Application->Dispatch, which shows the error box.
// Every widget carries the component's name as its objectName.
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Strings.h"

class QImage;
class QPixmap;
class QRect;

// Colours as the class library writes them: 0x00BBGGRR.
using TColor = std::uint32_t;
constexpr TColor RGB(int r, int g, int b) {
  return static_cast<TColor>((r & 0xff) | ((g & 0xff) << 8) | ((b & 0xff) << 16));
}
constexpr TColor clBlack = RGB(0, 0, 0), clWhite = RGB(255, 255, 255), clRed = RGB(255, 0, 0),
                 clLime = RGB(0, 255, 0), clGreen = RGB(0, 128, 0), clBlue = RGB(0, 0, 255),
                 clYellow = RGB(255, 255, 0), clGray = RGB(128, 128, 128),
                 clSilver = RGB(192, 192, 192), clMedGray = RGB(160, 160, 164),
                 clNavy = RGB(0, 0, 128), clBtnFace = RGB(240, 240, 240);
QColor ToQColor(TColor c);

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject {
 public:
  explicit TComponent(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

class TWinControl;

// A visible control. Visible() and Enabled() are the control's own flags, independent of
// whether its parents are shown or enabled.
class TControl : public TComponent {
 public:
  ~TControl() override;
  QWidget* Widget() const { return widget_; }
  TWinControl* Parent() const { return parent_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool e);

  void SetBounds(int left, int top, int width, int height);
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;

  // Tooltip; ShowHint false keeps it from ever showing.
  const AnsiString& Hint() const { return hint_; }
  void SetHint(const AnsiString& h);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool s);

  void SetColor(TColor c);      // background
  void SetFontColor(TColor c);
  void SetFontBold(bool bold);
  void SetFontSize(int points);
  void SetFontName(const AnsiString& family);

 protected:
  TControl(std::string name, TWinControl* parent, QWidget* widget);
  // Builds the widget's tooltip from hint_ and showHint_.
  void ApplyHint();

  QPointer<QWidget> widget_;
  TWinControl* parent_;

 private:
  bool visible_ = true;
  bool enabled_ = true;
  bool showHint_ = true;
  AnsiString hint_;
};

// A control that holds others; children are placed at pixel positions in ClientWidget().
class TWinControl : public TControl {
 public:
  virtual QWidget* ClientWidget() const { return widget_; }

 protected:
  using TControl::TControl;
};

// ---------------------------------------------------------------------------------------
// Window

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TForm : public TWinControl {
 public:
  explicit TForm(std::string name);
  ~TForm() override;

  AnsiString Caption() const { return caption_; }
  void SetCaption(const AnsiString& c);
  // A fixed single border: the user cannot resize the window.
  void SetClientSize(int width, int height);
  int ClientWidth() const;
  int ClientHeight() const;
  void SetLeft(int x);
  void SetTop(int y);
  int FormLeft() const;  // screen position of the frame
  int FormTop() const;

  void ShowForm();   // shows the window
  void Close();      // asks to close: runs OnClose (through Dispatch), closes unless caNone

  TNotifyEvent OnCreate;  // run by the creator once the components exist
  TCloseEvent OnClose;

 private:
  friend class FormWidget;
  bool HandleCloseRequest();  // true when the window may close
  AnsiString caption_;
};

// The widget of the first window made that still exists and is shown (the program's main
// window), or nullptr: boxes open over it.
QWidget* MainFormWidget();

// ---------------------------------------------------------------------------------------
// Pages

class TPageControl;

class TTabSheet : public TWinControl {
 public:
  TTabSheet(std::string name, TPageControl* owner);
  AnsiString Caption() const { return caption_; }
  void SetCaption(const AnsiString& c);
  // Whether the tab shows; the page itself keeps existing.
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool v);
  void SetEnabled(bool e) override;  // a disabled page's controls do not respond
  int PageIndex() const;
  TPageControl* PageControl() const { return owner_; }
  void SetImageIndex(int i);
  int ImageIndex() const { return imageIndex_; }

 private:
  TPageControl* owner_;
  AnsiString caption_;
  bool tabVisible_ = true;
  int imageIndex_ = -1;
};

class TImageList;

class TPageControl : public TWinControl {
 public:
  TPageControl(std::string name, TWinControl* parent);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int i) const { return pages_.at(i); }
  TTabSheet* ActivePage() const;
  void SetActivePage(TTabSheet* page);
  void SetImages(TImageList* images);
  void SetTabHeight(int pixels);
  // Tabs in as many rows as their captions need, instead of one row that scrolls.
  void SetMultiLine(bool on);
  bool MultiLine() const;
  // Where the tab of page index lies in the tab bar; empty for a hidden tab.
  QRect TabRect(int index) const;

 private:
  friend class TTabSheet;
  void AddPage(TTabSheet* page);
  void RefreshTab(TTabSheet* page);
  std::vector<TTabSheet*> pages_;
  TImageList* images_ = nullptr;
  int shownIndex_ = -1;  // the page last shown whose tab is visible
};

// ---------------------------------------------------------------------------------------
// Containers and static controls

class TGroupBox : public TWinControl {
 public:
  TGroupBox(std::string name, TWinControl* parent);
  AnsiString Caption() const { return caption_; }
  void SetCaption(const AnsiString& c);

 private:
  AnsiString caption_;
};

class TPanel : public TWinControl {
 public:
  TPanel(std::string name, TWinControl* parent);
  AnsiString Caption() const { return caption_; }
  void SetCaption(const AnsiString& c);
  void SetBevel(bool raised);  // false: no border

 private:
  AnsiString caption_;
};

class TLabel : public TControl {
 public:
  TLabel(std::string name, TWinControl* parent);
  AnsiString Caption() const { return caption_; }
  void SetCaption(const AnsiString& c);
  void SetAlignCenter(bool centre);
  // The control the label captions, for screen readers.
  void SetFocusControl(TControl* control);

 private:
  AnsiString caption_;
};

class TImage : public TControl {
 public:
  TImage(std::string name, TWinControl* parent);
  // Decodes a JPEG from memory; false (and an empty picture) when it cannot.
  bool LoadJpeg(std::string_view data);
  void SetPicture(const QImage& image);
  void SetStretch(bool s);
  bool HasPicture() const;
};

class TShape : public TControl {
 public:
  enum class Kind { Rectangle, Circle };
  TShape(std::string name, TWinControl* parent);
  void SetShape(Kind k);
  TColor BrushColor() const { return brush_; }
  void SetBrushColor(TColor c);
  void SetPenVisible(bool v);

 private:
  TColor brush_ = clWhite;
};

// Horizontal bar gauge; the value is held to its range.
class TGauge : public TControl {
 public:
  TGauge(std::string name, TWinControl* parent);
  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  void SetRange(int min, int max);
  int Progress() const { return progress_; }
  void SetProgress(int v);
  TColor ForeColor() const { return fore_; }
  void SetForeColor(TColor c);
  void SetBackColor(TColor c);
  void SetShowText(bool s);

 private:
  int min_ = 0, max_ = 100, progress_ = 0;
  TColor fore_ = clBlack;
};

class TProgressBar : public TControl {
 public:
  TProgressBar(std::string name, TWinControl* parent);
  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetMin(int v);
  void SetMax(int v);
  int Position() const { return position_; }
  void SetPosition(int v);  // held to [Min, Max]
  void SetStep(int s) { step_ = s; }
  void StepIt();  // Position += Step, wrapping to Min past Max as the class library does

 private:
  int min_ = 0, max_ = 100, position_ = 0, step_ = 1;
};

// Looping animation of our own frames.
class TAnimate : public TControl {
 public:
  TAnimate(std::string name, TWinControl* parent);
  ~TAnimate() override;
  void SetFrames(std::vector<QImage> frames);
  int FrameCount() const;
  bool Active() const { return active_; }
  void SetActive(bool a);
  void SetFrameInterval(int ms);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool active_ = false;
};

class TStatusBar : public TControl {
 public:
  TStatusBar(std::string name, TWinControl* parent);
  ~TStatusBar() override;
  void AddPanel(int width, const AnsiString& text);
  int PanelCount() const;
  AnsiString PanelText(int i) const;
  void SetPanelText(int i, const AnsiString& text);
  int PanelWidth(int i) const;
  void SetPanelWidth(int i, int width);
  // The width a panel needs to show text whole, in the bar's font, with its border and gaps.
  int TextWidth(const AnsiString& text) const;
  // Panels are laid out at their widths, the last one taking the rest of the bar; a panel
  // whose text needs more takes the room from panels that have room to spare.

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// ---------------------------------------------------------------------------------------
// Input controls

class TEdit : public TControl {
 public:
  TEdit(std::string name, TWinControl* parent);
  const AnsiString& Text() const { return text_; }
  // Runs OnChange when the text differs.
  void SetText(const AnsiString& t);
  void SetPasswordChar(char c);  // 0: shown in clear
  void SetReadOnly(bool r);
  void SetMaxLength(int n);      // 0: no limit (typing only, as the class library does)
  TNotifyEvent OnChange;

 private:
  void UserEdited(const QString& text);
  AnsiString text_;
};

// Read-only log pane: lines only grow, and appending stays fast with 100,000 lines.
class TMemo : public TControl {
 public:
  TMemo(std::string name, TWinControl* parent);
  ~TMemo() override;
  TStrings& Lines();
  const TStrings& Lines() const;
  void SetReadOnly(bool r);
  void SetScrollBars(bool vertical);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class TButton : public TControl {
 public:
  TButton(std::string name, TWinControl* parent);
  AnsiString Caption() const { return caption_; }
  void SetCaption(const AnsiString& c);
  // As a user click: runs OnClick through the dispatcher when the button is enabled.
  void Click();
  TNotifyEvent OnClick;

 protected:
  TButton(std::string name, TWinControl* parent, QWidget* widget);

 private:
  AnsiString caption_;
};

// Button with a small picture.
class TBitBtn : public TButton {
 public:
  TBitBtn(std::string name, TWinControl* parent);
  void SetGlyph(const QImage& image);
};

// Flat picture button (the event toggles).
class TSpeedButton : public TButton {
 public:
  TSpeedButton(std::string name, TWinControl* parent);
  void SetGlyph(const QImage& image);
  void SetFlat(bool f);
};

class TCheckBox : public TControl {
 public:
  TCheckBox(std::string name, TWinControl* parent);
  AnsiString Caption() const { return caption_; }
  void SetCaption(const AnsiString& c);
  bool Checked() const { return checked_; }
  // Runs OnClick when the state changes.
  void SetChecked(bool c);
  TNotifyEvent OnClick;

 private:
  AnsiString caption_;
  bool checked_ = false;
};

// Radio buttons with the same parent exclude each other.
class TRadioButton : public TControl {
 public:
  TRadioButton(std::string name, TWinControl* parent);
  AnsiString Caption() const { return caption_; }
  void SetCaption(const AnsiString& c);
  bool Checked() const { return checked_; }
  // Checking unchecks the siblings (without their handlers) and runs OnClick.
  void SetChecked(bool c);
  TNotifyEvent OnClick;

 private:
  void UserClicked();
  AnsiString caption_;
  bool checked_ = false;
};

class TRadioGroup : public TWinControl {
 public:
  TRadioGroup(std::string name, TWinControl* parent);
  ~TRadioGroup() override;
  AnsiString Caption() const { return caption_; }
  void SetCaption(const AnsiString& c);
  // Changing an item's text keeps the count and the index meaning.
  TStrings& Items();
  int ItemIndex() const { return itemIndex_; }
  // -1 selects nothing; values beyond the items are held to the last item, below -1 to -1.
  // Runs OnClick when the selection changes.
  void SetItemIndex(int i);
  void SetColumns(int n);
  TNotifyEvent OnClick;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  AnsiString caption_;
  int itemIndex_ = -1;
  friend struct RadioGroupItems;
};

class TComboBox : public TControl {
 public:
  enum class Style { DropDown, DropDownList, OwnerDrawFixed };  // editable, list only, list only drawn
  TComboBox(std::string name, TWinControl* parent, Style style);
  ~TComboBox() override;
  Style ComboStyle() const { return style_; }
  TStrings& Items();
  // The index of the first item equal to Text(), or -1.
  int ItemIndex() const;
  // Never runs OnChange. A list-only box shows the item's text; -1 empties it.
  void SetItemIndex(int i);
  const AnsiString& Text() const { return text_; }
  // Never runs OnChange. A list-only box takes only an item's text (anything else empties it).
  void SetText(const AnsiString& t);
  // Runs only when the user types or picks.
  TNotifyEvent OnChange;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Style style_;
  AnsiString text_;
  friend struct ComboItems;
};

// ---------------------------------------------------------------------------------------
// Non-visual components

class TTimer : public TComponent {
 public:
  explicit TTimer(std::string name);
  ~TTimer() override;
  int Interval() const { return interval_; }
  // 0 never fires. Changing the interval restarts the countdown.
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  // Disabling then enabling restarts the countdown.
  void SetEnabled(bool e);
  // Time to the next tick, -1 when the timer does not run (for tests).
  int RemainingMs() const;
  TNotifyEvent OnTimer;

 private:
  void Restart();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int interval_ = 1000;
  bool enabled_ = true;
};

class TImageList : public TComponent {
 public:
  explicit TImageList(std::string name, int width = 40, int height = 40);
  ~TImageList() override;
  int Add(const QImage& image);
  int Count() const;
  QPixmap Pixmap(int i) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Open and save dialogs; Execute goes through Dialogs().
class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(std::string name) : TComponent(std::move(name)) {}
  AnsiString Filter;
  AnsiString DefaultExt;
  AnsiString FileName;
  AnsiString InitialDir;
  virtual bool Execute();
};

class TSaveDialog : public TOpenDialog {
 public:
  using TOpenDialog::TOpenDialog;
  bool Execute() override;
};
