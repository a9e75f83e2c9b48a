// The phone book as the user works it: typing in the grid's cells and in the special-number
// fields, with the row check and the mirroring running at every keystroke.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "support/GridCells.h"
#include "support/WindowFixture.h"

namespace {

using Lines = std::vector<AnsiString>;

class PhoneBookTypingTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form->PageControl1->SetActivePage(form->PHONE);
    form->ShowForm();
  }

  QTableView* View() { return qobject_cast<QTableView*>(Grid().Widget()); }
  const Lines& Rows() { return Grid().Strings().Items(); }
  std::vector<AnsiString> Messages() const {
    return dialogs.Texts(ScriptedDialogs::Kind::Message);
  }
  // Puts rows of the form name=number into the grid. The dialogs are cleared last, so the messages
  // a test counts come from its typing and not from this fill.
  void Fill(const Lines& lines) {
    TStrings s;
    for (const auto& l : lines) s.Add(l);
    Grid().Strings().Assign(s);
    dialogs.Clear();
  }
  // Opens the in-place editor on a cell of a data row, caret at the end.
  QLineEdit* EditCell(int row, int col) { return OpenCellEditor(View(), row, col); }
  QLineEdit* LineOf(TEdit* e) { return qobject_cast<QLineEdit*>(e->Widget()); }
  // Deletes by keystrokes and not by setting the text, so the editor passes through each shorter
  // text on its way to empty, as under a user's hands.
  void ClearByBackspace(QLineEdit* line) {
    line->end(false);
    while (!line->text().isEmpty()) QTest::keyClick(line, Qt::Key_Backspace);
  }
};

// J and Jo pass; Jo., Jo.h and Jo.hn are bad, which makes three messages. The bad text still goes
// into the row, and the book is marked invalid.
TEST_F(PhoneBookTypingTest, ABadNameShowsItsMessageAtEveryFurtherKeystroke) {
  Fill({"=1"});
  QLineEdit* editor = EditCell(1, 0);
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "Jo.hn");
  EXPECT_EQ(Rows(), Lines{"Jo.hn=1"});
  EXPECT_EQ(Messages(), (Lines{"Incorrect name", "Incorrect name", "Incorrect name"}));
  EXPECT_TRUE(form->Model.PhoneBookInvalid);
  EXPECT_TRUE(Grid().ParentColor());
}

TEST_F(PhoneBookTypingTest, TypingASpecialNumbersRowInTheGridFillsItsField) {
  Fill({"=", "A=1"});
  QTest::keyClicks(EditCell(1, 0), "CALLTEST");
  QTest::keyClicks(EditCell(1, 1), "123");
  EXPECT_EQ(Rows(), (Lines{"CALLTEST=123", "A=1"}));
  EXPECT_EQ(form->CALLTEST->Text(), "123");
  EXPECT_TRUE(Messages().empty());
}

// Emptying the number in the grid leaves the row in its place, unlike emptying the special field,
// which removes it.
TEST_F(PhoneBookTypingTest, RetypingASpecialNumberInTheGridKeepsTheRow) {
  Fill({"A=1", "CALLTEST=555", "B=2"});
  form->CALLTEST->SetText("555");
  QLineEdit* editor = EditCell(2, 1);
  ASSERT_NE(editor, nullptr);
  ClearByBackspace(editor);
  EXPECT_EQ(Rows(), (Lines{"A=1", "CALLTEST=", "B=2"}));
  QTest::keyClicks(editor, "777");
  EXPECT_EQ(Rows(), (Lines{"A=1", "CALLTEST=777", "B=2"}));
  EXPECT_EQ(form->CALLTEST->Text(), "777");
}

// After seven keys the second row reads CALLACD, the name the first row already has. That passing
// match must neither merge the rows nor empty the field that holds 5.
TEST_F(PhoneBookTypingTest, ANameTypedThroughAReservedOneKeepsItsRow) {
  Fill({"CALLACD=5", "="});
  form->CALLACD->SetText("5");
  QTest::keyClicks(EditCell(2, 0), "CALLACDX");
  EXPECT_EQ(Rows(), (Lines{"CALLACD=5", "CALLACDX="}));
  EXPECT_EQ(form->CALLACD->Text(), "5");
}

// The new row goes to the end, although row 1 is selected. The letter x is refused, with the text
// and the caret left as they were.
TEST_F(PhoneBookTypingTest, AFieldTypedByTheUserCarriesItsNumberIntoTheRow) {
  Fill({"A=1", "B=2"});
  Grid().SetRow(1);
  QLineEdit* field = LineOf(form->CALLIN2A);
  ASSERT_NE(field, nullptr);
  QTest::keyClicks(field, "12");
  EXPECT_EQ(Rows(), (Lines{"A=1", "B=2", "CALLIN2A=12"}));
  QTest::keyClicks(field, "x");
  EXPECT_EQ(field->text(), "12");
  EXPECT_EQ(field->cursorPosition(), 2);
  QTest::keyClicks(field, "3");
  EXPECT_EQ(Rows(), (Lines{"A=1", "B=2", "CALLIN2A=123"}));
  ClearByBackspace(field);  // emptying the field removes its row
  EXPECT_EQ(Rows(), (Lines{"A=1", "B=2"}));
}

// Data rows count from 1. Down on the last one adds an empty row and selects it. InsLine puts a
// row above the selected one and leaves row 1 selected, so DelLine takes that new row away again.
TEST_F(PhoneBookTypingTest, DownOnTheLastRowAndTheLineButtons) {
  Fill({"A=1"});
  Grid().SetRow(1);
  View()->setFocus();
  QTest::keyClick(View(), Qt::Key_Down);
  EXPECT_EQ(Rows(), (Lines{"A=1", "="}));
  EXPECT_EQ(Grid().Row(), 2);
  QTest::keyClicks(EditCell(2, 0), "B");
  Grid().SetRow(1);
  form->InsLine->Click();
  EXPECT_EQ(Rows(), (Lines{"=", "A=1", "B="}));
  form->DelLine->Click();
  EXPECT_EQ(Rows(), (Lines{"A=1", "B="}));
}

}  // namespace
