#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "platform/vcl/ValueListEditor.h"
#include "support/GridCells.h"
#include "support/ScriptedDialogs.h"

namespace {

using Lines = std::vector<AnsiString>;

// Gives each test a fresh form and grid, with a handler that counts changes. A test that assigns
// its own OnStringsChange replaces that handler, and changes then stands still.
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
  QTableView* View() { return qobject_cast<QTableView*>(grid.Widget()); }
  // Reads the model directly, so row is a model row: Cell(0, 1) is the value that grid.Cells(1, 1)
  // returns.
  QString Cell(int row, int col) {
    return View()->model()->index(row, col).data(Qt::DisplayRole).toString();
  }
  // Appends the lines, then clears the count, because each Add has already run the change event.
  // Tests therefore count their own writes only.
  void Fill(std::initializer_list<const char*> lines) {
    for (auto l : lines) grid.Strings().Add(l);
    changes = 0;
  }
  // Unlike Cell, this takes a grid row: EditCell(1, 1) opens the value of the first line.
  QLineEdit* EditCell(int row, int col) { return OpenCellEditor(View(), row, col); }
  // Delivers the key press to the view at once, whichever widget has the focus. No release
  // follows.
  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(View(), &press);
  }
  // Declaration order is construction order. scoped is given dialogs and grid is given &form, so
  // each must come after the object it uses; destruction runs the other way round.
  ScriptedDialogs dialogs;
  ScopedDialogs scoped;
  TForm form;
  TValueListEditor grid;
  int changes = 0;
};

TEST_F(ValueListEditorTest, LinesShowAsRowsUnderTheTitles) {
  // The captions go in as bytes of a single-byte Central European code page and must reach the
  // header as Unicode: byte C8 becomes U+010C, which is C4 8C in UTF-8.
  grid.TitleCaptions().Put(0, "Jm\xe9no");
  grid.TitleCaptions().Put(1, "\xc8\xedslo");
  grid.Strings().Add("Jan=+420123");
  grid.Strings().Add("Eva=777");
  auto* model = View()->model();
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Jm\xc3\xa9no"));
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(),
            QString::fromUtf8("\xc4\x8c\xc3\xadslo"));
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Keys(1), "Jan");
  EXPECT_EQ(grid.Cells(1, 2), "777");
  EXPECT_EQ(Cell(1, 0), "Eva");
  EXPECT_EQ(Cell(0, 1), "+420123");
  // One for each Add; writing the two titles ran no change event.
  EXPECT_EQ(changes, 2);
}

// A line and the two halves it must split into. The name field becomes part of the gtest test
// name, so it must be unique and hold only characters gtest accepts there.
struct SplitCase {
  const char* name;
  const char* line;
  const char* key;
  const char* value;
};

const SplitCase kSplitCases[] = {
    {"Plain", "Jan=123", "Jan", "123"},
    {"NoEqualsIsAllNumber", "12345", "", "12345"},
    {"EmptyLine", "", "", ""},
    {"OnlyEquals", "=", "", ""},
    {"SeveralEquals", "a=b=c", "a", "b=c"},
    {"EmptyName", "=555", "", "555"},
};

class ValueListEditorSplitTest : public ValueListEditorTest,
                                 public testing::WithParamInterface<SplitCase> {};

TEST_P(ValueListEditorSplitTest, NameBeforeTheFirstEqualsNumberAfter) {
  grid.Strings().Add(GetParam().line);
  EXPECT_EQ(grid.Keys(1), GetParam().key);
  EXPECT_EQ(grid.Cells(1, 1), GetParam().value);
  EXPECT_EQ(Cell(0, 1).toStdString(), GetParam().value);
  int row = 0;
  // Four of the cases have an empty key, and the search must succeed for them too: an empty name
  // is found like any other.
  EXPECT_EQ(grid.FindRow(GetParam().key, row), true);
}

INSTANTIATE_TEST_SUITE_P(Lines, ValueListEditorSplitTest, testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValueListEditorTest, TheTitleRowReadsAndWritesTheCaptions) {
  grid.TitleCaptions().Put(0, "Name");
  grid.TitleCaptions().Put(1, "Phone");
  Fill({"Jan=1"});
  EXPECT_EQ(grid.Cells(0, 0), "Name");
  EXPECT_EQ(grid.Cells(1, 0), "Phone");
  // A write to row 0 goes to the captions and leaves the lines alone, which is why the change
  // count below stays 0.
  grid.SetCells(1, 0, "Number");
  EXPECT_EQ(grid.TitleCaptions()[1], "Number");
  EXPECT_EQ(View()->model()->headerData(1, Qt::Horizontal).toString(), "Number");
  EXPECT_EQ(grid.Strings().Items(), Lines{"Jan=1"});
  EXPECT_EQ(changes, 0);
  grid.SetRow(0);  // the title row is never current
  EXPECT_EQ(grid.Row(), 1);
  int row = 0;
  // "Name" is the caption of column 0, and the search must not look at the title row.
  EXPECT_FALSE(grid.FindRow("Name", row));
}

TEST_F(ValueListEditorTest, EveryWriteRunsOnStringsChangeAlsoAnUnchangedOne) {
  grid.Strings().Add("Jan=1");
  grid.Strings().Put(0, "Jan=1");
  grid.SetCells(1, 1, "1");
  grid.SetKeys(1, "Petr");
  grid.SetRowLine(1, "Petr", "1");
  EXPECT_EQ(grid.Strings()[0], "Petr=1");
  EXPECT_EQ(Cell(0, 0), "Petr");
  grid.Strings().Clear();
  // Add, Put, SetCells, SetKeys, SetRowLine and Clear count once each. SetRowLine sets both halves
  // in a single change, and three of the six write what is already there.
  EXPECT_EQ(changes, 6);
  // An empty grid still shows one blank data row, which is no line.
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(View()->model()->rowCount(), 1);
  EXPECT_EQ(grid.Keys(1), "");
  EXPECT_EQ(grid.Cells(1, 1), "");
}

TEST_F(ValueListEditorTest, AWritePastTheLastLineAddsALine) {
  Fill({"A=1"});
  // Row 2 is just past the only line. A value written alone gives "=22", and the key written alone
  // to row 3 gives "C=".
  grid.SetCells(1, 2, "22");
  grid.SetKeys(3, "C");
  EXPECT_EQ(grid.Strings().Items(), (Lines{"A=1", "=22", "C="}));
  EXPECT_EQ(changes, 2);
}

TEST_F(ValueListEditorTest, AListSetAtOnceReportsOnceAndKeepsTheRowNumber) {
  for (int i = 0; i < 50; ++i) grid.Strings().Add("N" + std::to_string(i) + "=" + std::to_string(i));
  grid.SetRow(40);
  changes = 0;
  std::vector<int> rowsSeen;
  grid.OnStringsChange = [&](TObject*) { rowsSeen.push_back(grid.Row()); };
  TStrings other;
  for (auto l : {"A=1", "B=2", "C=3"}) other.Add(l);
  // Row 40 does not exist in the new list, so the current row drops to 3, the last one. Replacing
  // all the lines runs the event once, not once per line.
  grid.Strings().Assign(other);
  // Moved onto the shorter list before the change event runs.
  EXPECT_EQ(rowsSeen, std::vector<int>{3});
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(Cell(2, 0), "C");
  grid.SetRow(2);
  // Each of the three line endings, CR LF, LF and CR, ends a line, which makes four lines. Row 2
  // still exists, so it stays current.
  grid.Strings().SetText("X=9\r\nY=8\nZ=7\rW=6");
  EXPECT_EQ(rowsSeen, (std::vector<int>{3, 2}));
  EXPECT_EQ(grid.Keys(2), "Y");
  EXPECT_EQ(Cell(3, 0), "W");
}

TEST_F(ValueListEditorTest, TheViewHearsOfRewrittenLinesByTheNextTurnOfTheLoop) {
  Fill({"A=1", "B=2", "C=3", "D=4"});
  // Lets any notice still waiting from Fill go out before the connection is made, so that the
  // range recorded below comes from the two Puts alone.
  QApplication::processEvents();
  int first = -1, last = -1;
  QObject::connect(View()->model(), &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& tl, const QModelIndex& br) {
                     // Collects the smallest and largest row over however many signals arrive, so
                     // the test accepts one joined range as well as one signal per line.
                     first = first < 0 ? tl.row() : std::min(first, tl.row());
                     last = std::max(last, br.row());
                   });
  grid.Strings().Put(2, "X=9");
  grid.Strings().Put(1, "Y=8");
  EXPECT_EQ(changes, 2);  // the change event itself never waits
  // The model already returns the new text, although the view may not have been told yet.
  EXPECT_EQ(Cell(2, 0), "X");
  QApplication::processEvents();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
}

TEST_F(ValueListEditorTest, FindRowIgnoresCaseAndTakesTheFirst) {
  Fill({"Jan=1", "calltest=2", "CALLTEST=3", "x"});
  int row = 0;
  // "calltest" is list index 1 and so grid row 2; the upper-case line in row 3 must not win.
  ASSERT_TRUE(grid.FindRow("CallTest", row));
  EXPECT_EQ(row, 2);
  EXPECT_FALSE(grid.FindRow("CALLTES", row));
  EXPECT_FALSE(grid.FindRow("x", row));  // a line without "=" has an empty name
}

TEST_F(ValueListEditorTest, InsertRowFormsAndTheCurrentRow) {
  grid.InsertRow("Jan", "1", true);  // the blank row of an empty grid is no line: added
  EXPECT_EQ(grid.Strings().Items(), Lines{"Jan=1"});
  grid.InsertRow("Eva", "2", true);
  EXPECT_EQ(grid.Row(), 1);
  grid.InsertRow("Ota", "3", false);  // before the current row, which now shows it
  EXPECT_EQ(grid.Strings().Items(), (Lines{"Ota=3", "Jan=1", "Eva=2"}));
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(Cell(0, 0), "Ota");
  // Blanks the second line, "Jan=1", so that the next insert before the current row fills it
  // instead of pushing it down.
  grid.Strings().Put(1, "=");
  grid.SetRow(2);
  grid.InsertRow("Ida", "4", false);  // an empty line takes the row whole
  grid.InsertRow("Max", "5", true);
  EXPECT_EQ(grid.Strings().Items(), (Lines{"Ota=3", "Ida=4", "Eva=2", "Max=5"}));
  // Five InsertRow calls and one Put. Filling the blank line counts as a single change too.
  EXPECT_EQ(changes, 6);  // one per write
  grid.Strings().Clear();
  grid.InsertRow("", "", false);  // an empty list gets its first, empty, line
  EXPECT_EQ(grid.Strings().Items(), Lines{"="});
}

TEST_F(ValueListEditorTest, DeleteRowMovesOffTheLastRowFirst) {
  Fill({"A=1", "B=2", "C=3"});
  grid.SetRow(3);
  std::vector<int> rowsSeen;
  grid.OnStringsChange = [&](TObject*) { rowsSeen.push_back(grid.Row()); };
  grid.DeleteRow(3);
  EXPECT_EQ(grid.Strings().Items(), (Lines{"A=1", "B=2"}));
  EXPECT_EQ(rowsSeen, std::vector<int>{2});  // moved up before the change event
  grid.SetRow(1);
  grid.DeleteRow(1);
  EXPECT_EQ(grid.Strings().Items(), Lines{"B=2"});
  EXPECT_EQ(grid.Row(), 1);
  grid.DeleteRow(1);  // the last line: the row stays 1
  EXPECT_EQ(grid.Strings().Count(), 0);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Row(), 1);
  grid.DeleteRow(1);  // no line to remove
  // Four DeleteRow calls but three events, since the last call found no line and reported nothing.
  EXPECT_EQ(rowsSeen.size(), 3u);
}

TEST_F(ValueListEditorTest, DeletingAboveTheCurrentRowKeepsItsNumber) {
  Fill({"A=1", "B=2", "C=3"});
  grid.SetRow(2);
  // Row 2 showed B. With A gone the number stays 2, so the current line is now C.
  grid.DeleteRow(1);
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Keys(grid.Row()), "C");
}

TEST_F(ValueListEditorTest, ARemoveFromInsideTheChangeEventDoesNothing) {
  Fill({"A=1", "B=2", "C=3"});
  // The nested call must be ignored while the outer removal is still reporting. Otherwise each
  // removal would start the next one until the list was empty.
  grid.OnStringsChange = [&](TObject*) { grid.DeleteRow(1); };
  grid.DeleteRow(1);
  EXPECT_EQ(grid.Strings().Items(), (Lines{"B=2", "C=3"}));
}

TEST_F(ValueListEditorTest, EditingACellUpdatesTheLineOnEveryKeystroke) {
  Fill({"Jan=12"});
  QLineEdit* editor = EditCell(1, 1);
  ASSERT_NE(editor, nullptr);
  // The caret stands at the end with nothing selected when the editor opens, so typing adds to
  // "12" instead of replacing it.
  QTest::keyClicks(editor, "3");
  EXPECT_EQ(grid.Strings()[0], "Jan=123");
  QTest::keyClicks(editor, "4");
  EXPECT_EQ(grid.Strings()[0], "Jan=1234");
  QTest::keyClick(editor, Qt::Key_Backspace);
  EXPECT_EQ(grid.Strings()[0], "Jan=123");
  EXPECT_EQ(changes, 3);
  QTest::keyClick(editor, Qt::Key_Return);  // leaving the cell writes nothing more
  EXPECT_EQ(changes, 3);
}

TEST_F(ValueListEditorTest, TypingIntoTheRowOfAnEmptyGridMakesTheFirstLine) {
  QLineEdit* editor = EditCell(1, 0);
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "Jo");
  EXPECT_EQ(grid.Strings().Items(), Lines{"Jo="});
  // "J" creates the line "J=", and "o" rewrites it as "Jo=".
  EXPECT_EQ(changes, 2);
}

TEST_F(ValueListEditorTest, AnOpenEditorFollowsAWriteByCodeAndKeepsItsCaret) {
  Fill({"Jan=12345"});
  grid.OnStringsChange = [&](TObject*) {
    // The size test also ends any recursion: SetCells is itself a write, and a nested run of this
    // handler finds six characters and leaves them alone.
    if (grid.Cells(1, 1).size() > 6) grid.SetCells(1, 1, grid.Cells(1, 1).substr(0, 6));
  };
  QLineEdit* editor = EditCell(1, 1);
  ASSERT_NE(editor, nullptr);
  editor->setCursorPosition(2);
  // With the caret at 2, "12345" becomes "129345". That is exactly six characters, so the handler
  // does not cut it, and the caret moves on to 3.
  QTest::keyClicks(editor, "9");
  EXPECT_EQ(grid.Strings()[0], "Jan=129345");
  EXPECT_EQ(editor->cursorPosition(), 3);
  QTest::keyClicks(editor, "88");  // cut back to six by the handler
  EXPECT_EQ(grid.Strings()[0], "Jan=129834");
  EXPECT_EQ(editor->text(), "129834");
}

TEST_F(ValueListEditorTest, ANameWithEqualsIsRefusedWithAMessage) {
  Fill({"Jan=1"});
  QLineEdit* editor = EditCell(1, 0);
  ASSERT_NE(editor, nullptr);
  // Accepting this would store "Jan==1", which splits at the first "=" and reads back as the name
  // "Jan" with the value "=1".
  QTest::keyClicks(editor, "=");
  EXPECT_EQ(grid.Strings()[0], "Jan=1");
  EXPECT_EQ(editor->text(), "Jan");
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::Message), 1);
  EXPECT_EQ(changes, 0);
  QLineEdit* number = EditCell(1, 1);  // a number may hold "="
  ASSERT_NE(number, nullptr);
  QTest::keyClicks(number, "=");
  EXPECT_EQ(grid.Strings()[0], "Jan=1=");
}

TEST_F(ValueListEditorTest, DownOnTheLastNamedRowAppendsAnEmptyRow) {
  Fill({"A=1", "B=2"});
  grid.SetRow(1);
  Key(Qt::Key_Down);  // not the last row: just moves
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(changes, 0);
  // Row 2 is the last row and has the name B, so the key appends a blank line and moves to it.
  // Asking for a name keeps repeated presses from piling up blank rows.
  Key(Qt::Key_Down);
  EXPECT_EQ(grid.Strings().Items(), (Lines{"A=1", "B=2", "="}));
  EXPECT_EQ(grid.Row(), 3);
  Key(Qt::Key_Down);  // the new row has no name: nothing more
  EXPECT_EQ(grid.Strings().Count(), 3);
  EXPECT_EQ(changes, 1);
}

TEST_F(ValueListEditorTest, InsertKeyAddsBeforeANamedRowOnly) {
  Fill({"A=1", "=2"});
  grid.SetRow(2);
  Key(Qt::Key_Insert);  // empty name: nothing
  EXPECT_EQ(grid.Strings().Count(), 2);
  grid.SetRow(1);
  Key(Qt::Key_Insert);
  EXPECT_EQ(grid.Strings().Items(), (Lines{"=", "A=1", "=2"}));
  // The blank line took the place of A, so the unchanged row number now points at the new line.
  EXPECT_EQ(grid.Row(), 1);
}

TEST_F(ValueListEditorTest, CtrlDeleteRemovesTheCurrentRow) {
  Fill({"A=1", "B=2", "C=3"});
  grid.SetRow(2);
  Key(Qt::Key_Delete);  // without Ctrl: no removal
  EXPECT_EQ(grid.Strings().Count(), 3);
  Key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(grid.Strings().Items(), (Lines{"A=1", "C=3"}));
}

TEST_F(ValueListEditorTest, AHandlerErrorFromAnEditShowsTheBox) {
  Fill({"Jan=12"});
  // The throw happens inside a Qt key event, and Qt does not support exceptions that leave an
  // event handler, so it has to end in the error box. The box text gains a full stop.
  grid.OnStringsChange = [](TObject*) { throw Exception("Invalid number"); };
  QLineEdit* editor = EditCell(1, 1);
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "x");
  EXPECT_EQ(dialogs.Texts(ScriptedDialogs::Kind::Error), Lines{"Invalid number."});
}

TEST_F(ValueListEditorTest, ParentColourAndFocus) {
  EXPECT_FALSE(grid.ParentColor());
  // Kept from before the switch, to show that turning the parent colour off brings back the grid's
  // own background.
  const QColor base = View()->palette().color(QPalette::Base);
  grid.SetParentColor(true);
  EXPECT_TRUE(grid.ParentColor());
  EXPECT_EQ(View()->palette().color(QPalette::Base),
            View()->parentWidget()->palette().color(QPalette::Window));
  grid.SetParentColor(false);
  EXPECT_EQ(View()->palette().color(QPalette::Base), base);
  grid.SetFocus();
  EXPECT_TRUE(grid.Focused());
}

}  // namespace
