/*
 * Shows a list of "key=value" lines in a Qt table and writes edits back to the list. The lines
 * hold the data: the model reads a cell through Cells when the view asks for it, and a keystroke
 * travels from the delegate through setData and UserEdited to SetCells, which rewrites the line.
 * The list's hooks then bring the view up to date and run OnStringsChange, so edits by code and by
 * the user share the last part of the path. Editor rows count from 1 with the titles at 0, while
 * model rows count from 0.
 */
#include "platform/vcl/ValueListEditor.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

#include "platform/vcl/Application.h"
#include "platform/vcl/Codepage.h"
#include "platform/vcl/Dialogs.h"

namespace {

AnsiString KeyOf(const AnsiString& line) {
  const auto eq = line.find('=');
  return eq == AnsiString::npos ? AnsiString() : line.substr(0, eq);
}

// Differs from TStrings::ValueFromIndex, which returns nothing for a line without "=". Here
// "12345" reads as an empty key and the value "12345", so the text stays visible in the grid.
AnsiString ValueOf(const AnsiString& line) {
  const auto eq = line.find('=');
  return eq == AnsiString::npos ? line : line.substr(eq + 1);
}

}  // namespace

struct TValueListEditor::Impl {
  // Changes that can alter the number of lines go to LinesChanged, a rewrite in place to
  // LineChanged. The hooks use impl unchecked, so it must be set before the first change.
  struct Lines : TStrings {
    Impl* impl = nullptr;
    void Inserted(int) override { impl->LinesChanged(); }
    void Deleted(int) override { impl->LinesChanged(); }
    void Changed(int index) override { impl->LineChanged(index); }
    void Reset() override { impl->LinesChanged(); }
  };
  struct Titles : TStrings {
    Impl* impl = nullptr;
    void Inserted(int) override { impl->TitlesChanged(); }
    void Deleted(int) override { impl->TitlesChanged(); }
    void Changed(int) override { impl->TitlesChanged(); }
    void Reset() override { impl->TitlesChanged(); }
  };

  // The lines as the view sees them: always at least one row.
  class Model : public QAbstractTableModel {
   public:
    explicit Model(Impl* impl) : impl_(impl) {}
    // The minimum of one gives the user a cell to type the first line into; no line stands behind
    // it until SetRowLine adds one.
    int rowCount(const QModelIndex& parent) const override {
      return parent.isValid() ? 0 : std::max(1, impl_->lines.Count());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
      if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
      return FromCp1250(impl_->editor->Cells(index.column(), index.row() + 1));
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
      if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
      return section < impl_->titles.Count() ? FromCp1250(impl_->titles[section]) : QString();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
      return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    // No dataChanged is emitted here, because the write comes back through the list's hook, which
    // informs the view.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
      if (!index.isValid() || role != Qt::EditRole) return false;
      impl_->UserEdited(index.row() + 1, index.column(), ToCp1250(value.toString()));
      return true;
    }
    // A model reset clears the view's current index and closes an open editor, so LinesChanged
    // saves the current cell first and restores it afterwards.
    void Reset() {
      beginResetModel();
      endResetModel();
    }
    void RowChanged(int row) {
      // One cell at a time, so that an open editor follows a change made by code.
      emit dataChanged(index(row, 0), index(row, 0));
      emit dataChanged(index(row, 1), index(row, 1));
    }
    // Qt's item views reload an open editor for a signal about a single cell; this range form just
    // repaints.
    void RowsChanged(int first, int last) { emit dataChanged(index(first, 0), index(last, 1)); }
    void TitlesChanged() { emit headerDataChanged(Qt::Horizontal, 0, 1); }

   private:
    Impl* impl_;
  };

  // Every keystroke in a cell reaches the line at once, as the grid's in-place editor does.
  class Delegate : public QStyledItemDelegate {
   public:
    Delegate(Impl* impl, QObject* parent) : QStyledItemDelegate(parent), impl_(impl) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
      auto* edit = new QLineEdit(parent);
      edit->setFrame(false);
      const bool key = index.column() == 0;
      // textEdited fires for the user's edits but not for setText, so restoring or refreshing the
      // text does not come back here.
      connect(edit, &QLineEdit::textEdited, this, [this, edit, key](const QString& text) {
        // The check is for keys alone: lines are split at the first "=", so a value may contain
        // more of them.
        if (key && text.contains('=')) {
          impl_->RefuseEquals(edit);
          return;
        }
        // Remembers the last text that was let through; RefuseEquals puts it back when the next
        // edit is refused.
        edit->setProperty("accepted", text);
        // commitData makes the view call setModelData at once instead of when the editor closes.
        // The cast is needed because createEditor is const and the signal is not.
        emit const_cast<Delegate*>(this)->commitData(edit);
      });
      return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
      auto* edit = qobject_cast<QLineEdit*>(editor);
      if (!edit) return;
      const QString text = index.data(Qt::EditRole).toString();
      edit->setProperty("accepted", text);
      if (edit->text() != text) edit->setText(text);  // an equal text keeps the caret
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
      if (auto* edit = qobject_cast<QLineEdit*>(editor)) model->setData(index, edit->text());
    }

   private:
    Impl* impl_;
  };

  class View : public QTableView {
   public:
    explicit View(Impl* impl) : impl_(impl) {}
    bool Editing() const { return state() == EditingState; }

   protected:
    void keyPressEvent(QKeyEvent* e) override {
      if (impl_->GridKey(e)) {
        e->accept();
        return;
      }
      QTableView::keyPressEvent(e);
    }

   private:
    Impl* impl_;
  };

  TValueListEditor* editor = nullptr;
  Lines lines;
  Titles titles;
  // Qt can delete the widget, and the model as its child, before this object goes. The pointers
  // then read null, and the code that checks them skips the view.
  QPointer<Model> model;
  QPointer<View> view;
  bool removing = false;
  int shownRows = 1;  // rows the view was last told of
  int dirtyFirst = -1, dirtyLast = -1;  // lines rewritten since the view last heard
  bool refreshQueued = false;

  void TitlesChanged() {
    if (model) model->TitlesChanged();
  }

  // The handler is copied before the call, so it may assign OnStringsChange while it runs.
  void Notify() {
    if (editor->OnStringsChange) {
      TNotifyEvent handler = editor->OnStringsChange;
      handler(editor);
    }
  }

  // The current row keeps its number across a change of the list's length.
  void LinesChanged() {
    if (model && view && shownRows == 1 && model->rowCount({}) == 1) {
      // The empty row of an empty list became its first line, or the other way round:
      // an open editor stays.
      model->RowChanged(0);
    } else if (model && view) {
      // Read before the reset, which would leave no current index to read.
      const QModelIndex current = view->currentIndex();
      const int row = current.isValid() ? current.row() : 0;
      const int col = current.isValid() ? current.column() : 0;
      // The reset redraws all rows, so rewrites still waiting for the queued refresh need no
      // signal of their own.
      dirtyFirst = dirtyLast = -1;
      model->Reset();
      const int rows = model->rowCount({});
      // When the list shrank, the row is pulled back onto the grid: with model row 4 current and
      // four rows left, min(4, 3) gives row 3.
      view->setCurrentIndex(model->index(std::min(row, rows - 1), col));
      shownRows = rows;
    }
    Notify();
  }

  // A rewritten line reaches the view on the next turn of the event loop, as one change
  // for all lines written meanwhile: a sort writes thousands of lines in one click. An
  // open editor follows at once, so that the next keystroke edits the new text.
  void LineChanged(int index) {
    if (model && view) {
      if (view->Editing()) {
        model->RowChanged(index);
      } else {
        dirtyFirst = dirtyFirst < 0 ? index : std::min(dirtyFirst, index);
        dirtyLast = std::max(dirtyLast, index);
        if (!refreshQueued) {
          refreshQueued = true;
          // The view is the context object, so Qt drops the queued call if the view is destroyed
          // first.
          QMetaObject::invokeMethod(view, [this] { RefreshDirty(); }, Qt::QueuedConnection);
        }
      }
    }
    // The notification is not delayed like the repaint: it runs for each write, before the view
    // may have been told.
    Notify();
  }

  void RefreshDirty() {
    // Cleared first, so that a later rewrite can queue a new refresh. The range may already be
    // empty here, because LinesChanged drops it on a reset.
    refreshQueued = false;
    if (!model || dirtyFirst < 0) return;
    const int last = std::min(dirtyLast, model->rowCount({}) - 1);
    if (dirtyFirst <= last) model->RowsChanged(dirtyFirst, last);
    dirtyFirst = dirtyLast = -1;
  }

  // The user changed a cell's text.
  void UserEdited(int row, int col, const AnsiString& text) {
    // Closing an editor commits its text once more. The equal text stops here, so OnStringsChange
    // does not run again for an edit already written.
    if (editor->Cells(col, row) == text) return;
    Application->Dispatch([&] { editor->SetCells(col, row, text); });
  }

  // With "ab=c" typed from "abc" the caret is at 3, so the text goes back to "abc" with the caret
  // at 2. The caret is read before setText, which moves it to the end. The clamp covers a paste:
  // "x=yz" into an empty cell gives 3, limited to 0.
  void RefuseEquals(QLineEdit* edit) {
    const int caret = edit->cursorPosition();
    const QString before = edit->property("accepted").toString();
    edit->setText(before);
    edit->setCursorPosition(std::clamp(caret - 1, 0, static_cast<int>(before.size())));
    Dialogs().ShowMessage("A name cannot contain \"=\"");
  }

  bool GridKey(QKeyEvent* e) {
    // Keys on the numeric pad carry KeypadModifier; without the mask they would fail the
    // comparisons below.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    const int r = editor->Row();
    if (e->key() == Qt::Key_Down && mods == Qt::NoModifier) {
      // RowCount() includes the title row, so three lines give 4 and the last row is 3. Returning
      // false leaves an ordinary Down to the table.
      if (r != editor->RowCount() - 1 || editor->Keys(r).empty()) return false;
      Application->Dispatch([&] {
        // The current row has a name here, so InsertRow cannot reuse it and appends the line "=",
        // which SetRow then makes current.
        editor->InsertRow("", "", true);
        editor->SetRow(editor->RowCount() - 1);
      });
      return true;
    }
    if (e->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
      // The key is consumed even when nothing is inserted, so it does not reach the table's own
      // handling.
      if (!editor->Keys(r).empty()) Application->Dispatch([&] { editor->InsertRow("", "", false); });
      return true;
    }
    if (e->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
      Application->Dispatch([&] { editor->DeleteRow(editor->Row()); });
      return true;
    }
    return false;
  }
};

TValueListEditor::TValueListEditor(std::string name, TWinControl* parent)
    : TValueListEditor(std::move(name), parent, std::make_unique<Impl>()) {}

// The base class is built before impl_, so the view gets the raw pointer while the parameter still
// owns the object. Moving the unique_ptr afterwards does not change the object's address.
TValueListEditor::TValueListEditor(std::string name, TWinControl* parent,
                                   std::unique_ptr<Impl> impl)
    : TControl(std::move(name), parent, new Impl::View(impl.get())), impl_(std::move(impl)) {
  // These back pointers must be set before the titles are added below, since the hooks go through
  // them.
  impl_->editor = this;
  impl_->lines.impl = impl_.get();
  impl_->titles.impl = impl_.get();
  auto* view = static_cast<Impl::View*>(Widget());
  impl_->view = view;
  impl_->model = new Impl::Model(impl_.get());
  // The view owns the model from here on, as it owns the delegate.
  impl_->model->setParent(view);
  view->setModel(impl_->model);
  view->setItemDelegate(new Impl::Delegate(impl_.get(), view));
  view->verticalHeader()->hide();
  view->horizontalHeader()->setStretchLastSection(true);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  impl_->titles.BeginUpdate();
  impl_->titles.Add("Key");
  impl_->titles.Add("Value");
  impl_->titles.EndUpdate();
  view->setCurrentIndex(impl_->model->index(0, 0));
}

TValueListEditor::~TValueListEditor() {
  // The view may outlive the lines for a moment: detach it first.
  if (impl_->view) impl_->view->setModel(nullptr);
}

TStrings& TValueListEditor::Strings() { return impl_->lines; }
const TStrings& TValueListEditor::Strings() const { return impl_->lines; }
TStrings& TValueListEditor::TitleCaptions() { return impl_->titles; }
const TStrings& TValueListEditor::TitleCaptions() const { return impl_->titles; }

int TValueListEditor::Row() const {
  const QModelIndex current = impl_->view ? impl_->view->currentIndex() : QModelIndex();
  return current.isValid() ? current.row() + 1 : 1;
}

// Keeps the current column, so moving by row does not throw the user back to the key cell.
void TValueListEditor::SetRow(int r) {
  if (!impl_->view || r < 1 || r > RowCount() - 1) return;
  const QModelIndex current = impl_->view->currentIndex();
  const int col = current.isValid() ? current.column() : 0;
  impl_->view->setCurrentIndex(impl_->model->index(r - 1, col));
}

int TValueListEditor::RowCount() const { return std::max(1, impl_->lines.Count()) + 1; }

AnsiString TValueListEditor::Keys(int row) const { return Cells(0, row); }

void TValueListEditor::SetKeys(int row, const AnsiString& key) { SetCells(0, row, key); }

AnsiString TValueListEditor::Cells(int col, int row) const {
  if (row == 0) return col >= 0 && col < impl_->titles.Count() ? impl_->titles[col] : AnsiString();
  const int i = row - 1;
  if (i < 0 || i >= impl_->lines.Count()) return {};
  const AnsiString& line = impl_->lines[i];
  return col == 0 ? KeyOf(line) : ValueOf(line);
}

// The other cell is read back before the line is rebuilt. For a line "abc" without "=", setting
// the key to "k" gives "k=abc", as the whole line counted as the value.
void TValueListEditor::SetCells(int col, int row, const AnsiString& text) {
  if (col != 0 && col != 1) return;
  if (row == 0) {
    if (col < impl_->titles.Count()) impl_->titles.Put(col, text);
    return;
  }
  if (row < 0) return;
  const AnsiString key = col == 0 ? text : Cells(0, row);
  const AnsiString value = col == 1 ? text : Cells(1, row);
  SetRowLine(row, key, value);
}

// A row past the end adds directly after the last line whatever its number: with two lines,
// writing row 9 creates row 3.
void TValueListEditor::SetRowLine(int row, const AnsiString& key, const AnsiString& value) {
  const int i = row - 1;
  if (i < 0) return;
  const AnsiString line = key + "=" + value;
  if (i < impl_->lines.Count()) impl_->lines.Put(i, line);
  else impl_->lines.Add(line);
}

// row is left untouched when nothing matches. An empty key also finds a line without "=".
bool TValueListEditor::FindRow(const AnsiString& key, int& row) const {
  const auto& items = impl_->lines.Items();
  for (size_t i = 0; i < items.size(); ++i) {
    if (SameText(KeyOf(items[i]), key)) {
      row = static_cast<int>(i) + 1;
      return true;
    }
  }
  return false;
}

void TValueListEditor::InsertRow(const AnsiString& key, const AnsiString& value, bool append) {
  const AnsiString line = key + "=" + value;
  const int i = Row() - 1;
  auto& lines = impl_->lines;
  // Both "" and "=" count as blank, so an empty row left by an earlier insert is filled instead of
  // another being added.
  if (i >= 0 && i < lines.Count() && KeyOf(lines[i]).empty() && ValueOf(lines[i]).empty()) {
    lines.Put(i, line);
  } else if (append || lines.Count() == 0) {
    lines.Add(line);
  } else {
    // With row 2 current, i is 1: the new line becomes row 2 and the old one moves to row 3.
    lines.Insert(std::clamp(i, 0, lines.Count()), line);
  }
}

void TValueListEditor::DeleteRow(int row) {
  const int i = row - 1;
  auto& lines = impl_->lines;
  // Delete runs OnStringsChange before it returns, so a handler can call back into this method;
  // the flag ends such a call here.
  if (impl_->removing || i < 0 || i >= lines.Count()) return;
  impl_->removing = true;
  // Tests the current row, not the one being removed. With row 3 of three current, removing row 1
  // moves to row 2, which then shows the same line as before.
  if (Row() == RowCount() - 1 && lines.Count() >= 2) SetRow(Row() - 1);
  // The change handler may throw through Delete. The flag must be lowered on that way too, or
  // later removes would be ignored.
  try {
    lines.Delete(i);
  } catch (...) {
    impl_->removing = false;
    throw;
  }
  impl_->removing = false;
}

void TValueListEditor::SetFocus() {
  if (impl_->view) impl_->view->setFocus(Qt::OtherFocusReason);
}

// Asks the window for its focus widget, so the answer does not depend on whether the window is
// active.
bool TValueListEditor::Focused() const {
  return impl_->view && impl_->view->window()->focusWidget() == impl_->view;
}

void TValueListEditor::SetParentColor(bool p) {
  if (p == parentColor_ || !impl_->view) return;
  parentColor_ = p;
  QWidget* parent = impl_->view->parentWidget();
  // Item views paint their background with the Base role, so the parent's Window colour has to be
  // stored under Base.
  const QColor colour = p && parent ? parent->palette().color(QPalette::Window)
                                    : QApplication::palette().color(QPalette::Base);
  QPalette pal = impl_->view->palette();
  pal.setColor(QPalette::Base, colour);
  impl_->view->setPalette(pal);
}
