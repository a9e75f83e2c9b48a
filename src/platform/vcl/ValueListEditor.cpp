#include "platform/vcl/ValueListEditor.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "platform/vcl/Application.h"
#include "platform/vcl/Codepage.h"

namespace {

// Every keystroke in a cell reaches the line at once, as the grid's in-place editor does.
class CommitEachKeyDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex&) const override {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    connect(edit, &QLineEdit::textEdited, this, [this, edit] {
      emit const_cast<CommitEachKeyDelegate*>(this)->commitData(edit);
    });
    return edit;
  }
};

AnsiString KeyOf(const AnsiString& line) {
  const auto eq = line.find('=');
  return eq == AnsiString::npos ? line : line.substr(0, eq);
}

AnsiString ValueOf(const AnsiString& line) {
  const auto eq = line.find('=');
  return eq == AnsiString::npos ? AnsiString() : line.substr(eq + 1);
}

}  // namespace

struct TValueListEditor::Impl {
  struct Lines : TStrings {
    Impl* impl = nullptr;
    void Inserted(int) override { impl->LinesChanged(); }
    void Deleted(int) override { impl->LinesChanged(); }
    void Changed(int index) override { impl->LineChanged(index); }
    void Reset() override { impl->LinesChanged(); }
  };
  struct Titles : TStrings {
    Impl* impl = nullptr;
    void Inserted(int) override { impl->ShowTitles(); }
    void Deleted(int) override { impl->ShowTitles(); }
    void Changed(int) override { impl->ShowTitles(); }
    void Reset() override { impl->ShowTitles(); }
  };

  TValueListEditor* editor = nullptr;
  Lines lines;
  Titles titles;
  bool syncing = false;
  bool removing = false;

  QTableWidget* Table() const { return qobject_cast<QTableWidget*>(editor->Widget()); }

  void ShowTitles() {
    auto* t = Table();
    if (!t) return;
    QStringList labels;
    for (int i = 0; i < 2; ++i) labels << (i < titles.Count() ? FromCp1250(titles[i]) : QString());
    t->setHorizontalHeaderLabels(labels);
  }

  void SetCell(int row, int col, const AnsiString& text) {
    auto* t = Table();
    auto* item = t->item(row, col);
    if (!item) {
      item = new QTableWidgetItem;
      t->setItem(row, col, item);
    }
    const QString q = FromCp1250(text);
    if (item->text() != q) item->setText(q);
  }

  void Resync() {
    auto* t = Table();
    if (!t) return;
    syncing = true;
    // The grid always shows one data row, empty when there are no lines.
    const int rows = std::max(1, lines.Count());
    const int current = t->currentRow();
    t->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
      const AnsiString line = r < lines.Count() ? lines[r] : AnsiString();
      SetCell(r, 0, KeyOf(line));
      SetCell(r, 1, ValueOf(line));
    }
    if (current >= rows) t->setCurrentCell(rows - 1, std::max(0, t->currentColumn()));
    syncing = false;
  }

  void Notify() {
    if (editor->OnStringsChange) {
      TNotifyEvent handler = editor->OnStringsChange;
      handler(editor);
    }
  }

  void LinesChanged() {
    Resync();
    Notify();
  }

  void LineChanged(int index) {
    auto* t = Table();
    if (t && index < t->rowCount()) {
      syncing = true;
      SetCell(index, 0, KeyOf(lines[index]));
      SetCell(index, 1, ValueOf(lines[index]));
      syncing = false;
    } else {
      Resync();
    }
    Notify();
  }

  // The user changed a cell.
  void CellEdited(QTableWidgetItem* item) {
    if (syncing || !item) return;
    const int row = item->row();
    auto* t = Table();
    auto text = [&](int col) {
      auto* it = t->item(row, col);
      return it ? ToCp1250(it->text()) : AnsiString();
    };
    const AnsiString line = text(0) + "=" + text(1);
    Application->Dispatch([&] {
      if (row < lines.Count()) lines.Put(row, line);
      else lines.Add(line);  // the empty row of an empty grid
    });
  }
};

TValueListEditor::TValueListEditor(std::string name, TWinControl* parent)
    : TControl(std::move(name), parent, new QTableWidget(1, 2)), impl_(std::make_unique<Impl>()) {
  impl_->editor = this;
  impl_->lines.impl = impl_.get();
  impl_->titles.impl = impl_.get();
  auto* t = impl_->Table();
  t->setItemDelegate(new CommitEachKeyDelegate(t));
  t->verticalHeader()->hide();
  t->horizontalHeader()->setStretchLastSection(true);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                     QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  QObject::connect(t, &QTableWidget::itemChanged, t,
                   [this](QTableWidgetItem* item) { impl_->CellEdited(item); });
  impl_->titles.BeginUpdate();
  impl_->titles.Add("Key");
  impl_->titles.Add("Value");
  impl_->titles.EndUpdate();
  impl_->Resync();
  t->setCurrentCell(0, 0);
}

TValueListEditor::~TValueListEditor() = default;

TStrings& TValueListEditor::Strings() { return impl_->lines; }
const TStrings& TValueListEditor::Strings() const { return impl_->lines; }
TStrings& TValueListEditor::TitleCaptions() { return impl_->titles; }

int TValueListEditor::Row() const {
  auto* t = impl_->Table();
  const int r = t ? t->currentRow() : -1;
  return r < 0 ? 1 : r + 1;
}

void TValueListEditor::SetRow(int r) {
  auto* t = impl_->Table();
  if (!t || r < 1 || r > t->rowCount()) return;
  t->setCurrentCell(r - 1, std::max(0, t->currentColumn()));
}

int TValueListEditor::RowCount() const {
  auto* t = impl_->Table();
  return (t ? t->rowCount() : std::max(1, impl_->lines.Count())) + 1;
}

AnsiString TValueListEditor::Keys(int row) const { return Cells(0, row); }

void TValueListEditor::SetKeys(int row, const AnsiString& key) { SetCells(0, row, key); }

AnsiString TValueListEditor::Cells(int col, int row) const {
  const int i = row - 1;
  if (i < 0 || i >= impl_->lines.Count()) return {};
  const AnsiString& line = impl_->lines[i];
  return col == 0 ? KeyOf(line) : ValueOf(line);
}

void TValueListEditor::SetCells(int col, int row, const AnsiString& text) {
  const int i = row - 1;
  if (i < 0) return;
  if (i >= impl_->lines.Count()) {
    if (i != impl_->lines.Count()) return;
    impl_->lines.Add(col == 0 ? text + "=" : "=" + text);
    return;
  }
  const AnsiString& line = impl_->lines[i];
  impl_->lines.Put(i, col == 0 ? text + "=" + ValueOf(line) : KeyOf(line) + "=" + text);
}

// An existing line whose name and number are both empty takes the new row whole;
// otherwise the append form adds after the last line and the insert form puts the line
// before the current row, which then shows it.
void TValueListEditor::InsertRow(const AnsiString& key, const AnsiString& value, bool append) {
  const AnsiString line = key + "=" + value;
  const int i = Row() - 1;
  auto& lines = impl_->lines;
  if (i >= 0 && i < lines.Count() && KeyOf(lines[i]).empty() && ValueOf(lines[i]).empty()) {
    lines.Put(i, line);
  } else if (append || lines.Count() == 0) {
    lines.Add(line);
  } else {
    lines.Insert(std::clamp(i, 0, lines.Count()), line);
    SetRow(i + 1);
  }
}

void TValueListEditor::DeleteRow(int row) {
  const int i = row - 1;
  auto& lines = impl_->lines;
  // A remove asked for from inside the change event of another does nothing.
  if (impl_->removing || i < 0 || i >= lines.Count()) return;
  impl_->removing = true;
  if (Row() == RowCount() - 1 && lines.Count() >= 2) SetRow(Row() - 1);
  try {
    lines.Delete(i);
  } catch (...) {
    impl_->removing = false;
    throw;
  }
  impl_->removing = false;
}
