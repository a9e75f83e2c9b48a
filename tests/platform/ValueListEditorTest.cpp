#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "platform/vcl/ValueListEditor.h"
#include "support/ScriptedDialogs.h"

namespace {

class ValueListEditorTest : public testing::Test {
 protected:
  ValueListEditorTest() : scoped(dialogs), form("Form1"), grid("PhoneBook1", &form) {
    form.SetClientSize(400, 300);
    grid.SetBounds(0, 0, 400, 300);
    grid.OnStringsChange = [this](TObject* s) {
      EXPECT_EQ(s, &grid);
      ++changes;
    };
    form.ShowForm();
  }
  QTableWidget* Table() { return qobject_cast<QTableWidget*>(grid.Widget()); }
  QString Cell(int row, int col) {
    auto* item = Table()->item(row, col);
    return item ? item->text() : QString();
  }
  ScriptedDialogs dialogs;
  ScopedDialogs scoped;
  TForm form;
  TValueListEditor grid;
  int changes = 0;
};

TEST_F(ValueListEditorTest, LinesShowAsRowsUnderTheTitles) {
  grid.TitleCaptions().Put(0, "Jm\xe9no");
  grid.TitleCaptions().Put(1, "\xc8\xedslo");
  grid.Strings().Add("Jan=+420123");
  grid.Strings().Add("Eva=777");
  EXPECT_EQ(Table()->horizontalHeaderItem(0)->text(), QString::fromUtf8("Jm\xc3\xa9no"));
  EXPECT_EQ(Table()->horizontalHeaderItem(1)->text(), QString::fromUtf8("\xc4\x8c\xc3\xadslo"));
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Keys(1), "Jan");
  EXPECT_EQ(grid.Cells(1, 2), "777");
  EXPECT_EQ(Cell(1, 0), "Eva");
  EXPECT_EQ(Cell(0, 1), "+420123");
  EXPECT_EQ(changes, 2);
}

TEST_F(ValueListEditorTest, EveryWriteRunsOnStringsChangeAlsoAnUnchangedOne) {
  grid.Strings().Add("Jan=1");
  grid.Strings().Put(0, "Jan=1");
  grid.SetCells(1, 1, "1");
  grid.SetKeys(1, "Petr");
  EXPECT_EQ(grid.Strings()[0], "Petr=1");
  EXPECT_EQ(Cell(0, 0), "Petr");
  grid.Strings().Clear();
  EXPECT_EQ(changes, 5);
  // An empty grid still shows one blank data row.
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Keys(1), "");
}

TEST_F(ValueListEditorTest, BulkChangesReportOnce) {
  grid.Strings().BeginUpdate();
  for (int i = 0; i < 50; ++i) grid.Strings().Add("N" + std::to_string(i) + "=" + std::to_string(i));
  EXPECT_EQ(changes, 0);
  grid.Strings().EndUpdate();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(grid.RowCount(), 51);
  EXPECT_EQ(Cell(49, 0), "N49");
  TStrings other;
  other.Add("A=1");
  grid.Strings().Assign(other);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(Cell(0, 0), "A");
}

TEST_F(ValueListEditorTest, InsertRowFormsAndTheCurrentRow) {
  grid.InsertRow("Jan", "1", true);  // the blank row of an empty grid is no line: added
  EXPECT_EQ(grid.Strings().Items(), (std::vector<AnsiString>{"Jan=1"}));
  grid.InsertRow("Eva", "2", true);
  EXPECT_EQ(grid.Row(), 1);
  grid.InsertRow("Ota", "3", false);  // before the current row, which now shows it
  EXPECT_EQ(grid.Strings().Items(), (std::vector<AnsiString>{"Ota=3", "Jan=1", "Eva=2"}));
  EXPECT_EQ(grid.Row(), 1);
  grid.Strings().Put(1, "=");
  grid.SetRow(2);
  grid.InsertRow("Ida", "4", false);  // an empty line takes the row whole
  grid.InsertRow("Max", "5", true);
  EXPECT_EQ(grid.Strings().Items(),
            (std::vector<AnsiString>{"Ota=3", "Ida=4", "Eva=2", "Max=5"}));
  EXPECT_EQ(changes, 6);  // one per write
}

TEST_F(ValueListEditorTest, DeleteRowMovesOffTheLastRowFirst) {
  for (auto l : {"A=1", "B=2", "C=3"}) grid.Strings().Add(l);
  grid.SetRow(3);
  std::vector<int> rowsSeen;
  grid.OnStringsChange = [&](TObject*) { rowsSeen.push_back(grid.Row()); };
  grid.DeleteRow(3);
  EXPECT_EQ(grid.Strings().Items(), (std::vector<AnsiString>{"A=1", "B=2"}));
  EXPECT_EQ(rowsSeen, (std::vector<int>{2}));  // moved up before the change event
  grid.SetRow(1);
  grid.DeleteRow(1);
  EXPECT_EQ(grid.Strings().Items(), (std::vector<AnsiString>{"B=2"}));
  EXPECT_EQ(grid.Row(), 1);
  grid.DeleteRow(1);  // the last line: the row stays 1
  EXPECT_EQ(grid.Strings().Count(), 0);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Row(), 1);
}

TEST_F(ValueListEditorTest, ARemoveFromInsideTheChangeEventDoesNothing) {
  for (auto l : {"A=1", "B=2", "C=3"}) grid.Strings().Add(l);
  grid.OnStringsChange = [&](TObject*) { grid.DeleteRow(1); };
  grid.DeleteRow(1);
  EXPECT_EQ(grid.Strings().Items(), (std::vector<AnsiString>{"B=2", "C=3"}));
}

TEST_F(ValueListEditorTest, EditingACellUpdatesTheLineOnEveryKeystroke) {
  grid.Strings().Add("Jan=12");
  changes = 0;
  auto* item = Table()->item(0, 1);
  Table()->setCurrentItem(item);
  Table()->editItem(item);
  auto* editor = Table()->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->end(false);
  QTest::keyClicks(editor, "3");
  EXPECT_EQ(grid.Strings()[0], "Jan=123");
  QTest::keyClicks(editor, "4");
  EXPECT_EQ(grid.Strings()[0], "Jan=1234");
  EXPECT_EQ(changes, 2);
}

TEST_F(ValueListEditorTest, AHandlerErrorFromAnEditShowsTheBox) {
  grid.Strings().Add("Jan=12");
  grid.OnStringsChange = [](TObject*) { throw Exception("Invalid number"); };
  auto* item = Table()->item(0, 1);
  Table()->editItem(item);
  auto* editor = Table()->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "x");
  EXPECT_EQ(dialogs.Texts(ScriptedDialogs::Kind::Error),
            (std::vector<AnsiString>{"Invalid number."}));
}

}  // namespace
