// The sixteen special-number fields and their phone-book rows, both ways.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "model/SpecialNumbers.h"
#include "support/WindowFixture.h"

namespace {

using Lines = std::vector<AnsiString>;

// Checks that special-number fields and the phone-book rows of the same names stay in step. A
// change in a field filters its text, then writes, adds or removes a row; a passing check of the
// current row copies its number back; MapSpecialNumbersFromGrid carries a loaded list into the
// fields. Fill and Quietly set either side without these rules, so a test can start with field and
// list out of step. Most tests set that state, do one edit and compare both sides, since each
// direction can set off the other.
class SpecialNumbersTest : public WindowTest {
 protected:
  const Lines& Rows() { return Grid().Strings().Items(); }
  // Leaves the dialog record as it is, so a look at the dialogs counts from the start of the test.
  void Fill(const Lines& lines) { FillQuietly(lines); }
  // Sets a field without running its rule.
  void Quietly(TEdit* e, const AnsiString& text) {
    // The handler must be put back, or the later edits of the field would no longer reach the
    // list.
    auto handler = e->OnChange;
    e->OnChange = nullptr;
    e->SetText(text);
    e->OnChange = handler;
  }
  // Types a name into a row one character at a time, each keystroke a write of the line.
  void TypeName(int row, const std::string& name) {
    // The prefixes matter: typing "CALLTESTER" passes through the reserved name "CALLTEST" at the
    // eighth character.
    for (size_t n = 1; n <= name.size(); ++n) Grid().SetKeys(row, name.substr(0, n));
  }
  // Column 1 holds the number, and each prefix is a write that runs the row check.
  void TypeNumber(int row, const std::string& number) {
    for (size_t n = 1; n <= number.size(); ++n) Grid().SetCells(1, row, number.substr(0, n));
  }
};

// ---- The table and the wiring of the sixteen fields

class EveryFieldTest : public SpecialNumbersTest,
                       public testing::WithParamInterface<SpecialNumber> {};

TEST_P(EveryFieldTest, TheFieldKeepsTheRowOfItsNameInStep) {
  const SpecialNumber& s = GetParam();
  // Field is a pointer to a member of the form, and ->* needs the raw pointer.
  TEdit* field = form.get()->*s.Field;
  Fill({"Jan=1"});
  // Gives a known start, so that the next text is a real change whatever the field held.
  Quietly(field, "");
  field->SetText("12x");
  EXPECT_EQ(field->Text(), "12");
  EXPECT_EQ(Rows(), (Lines{"Jan=1", std::string(s.Name) + "=12"}));
  field->SetText("");
  EXPECT_EQ(Rows(), Lines{"Jan=1"});
  // And back: a row under the exact name gives the field its number.
  Grid().Strings().Add(std::string(s.Name) + "=777");  // the current row is row 1
  // The check reads the current row, so the row must be made current before its number can reach
  // the field.
  Grid().SetRow(2);
  Grid().SetCells(1, 2, "778");
  EXPECT_EQ(field->Text(), "778");
  EXPECT_EQ(SpecialNumberField(*form, s.Name), field);
  EXPECT_EQ(SpecialNumberField(*form, LowerCase(s.Name)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Fields, EveryFieldTest, testing::ValuesIn(kSpecialNumbers),
                         [](const auto& info) { return std::string(info.param.Name); });

// The positions are part of what is tested: moving an entry in the table breaks this. Another case
// or a trailing blank gives -1.
TEST_F(SpecialNumbersTest, NamesAreComparedInTheReservedOrderAndExactly) {
  EXPECT_EQ(SpecialNumberIndex("CALLIN1D"), 0);
  EXPECT_EQ(SpecialNumberIndex("CALLMAX"), 6);
  EXPECT_EQ(SpecialNumberIndex("CALLACL"), 15);
  EXPECT_EQ(SpecialNumberIndex("CallTest"), -1);
  EXPECT_EQ(SpecialNumberIndex("CALLTEST "), -1);
  EXPECT_EQ(SpecialNumberIndex(""), -1);
}

// A field can hold text from the start without a row, because a row is made when the text changes.
TEST_F(SpecialNumbersTest, TheCounterStartTextsMakeNoRows) {
  EXPECT_EQ(form->CountMax->Text(), "10000");
  EXPECT_EQ(form->CountMultip->Text(), "1000");
  // FindRow needs somewhere to put a row number; only its result counts here.
  int row = 0;
  EXPECT_FALSE(Grid().FindRow("COUNTMAX", row));
  EXPECT_FALSE(Grid().FindRow("COUNTMOD", row));
}

// ---- The change rule

TEST_F(SpecialNumbersTest, ADigitAddsTheRowAfterTheLastOrIntoAnEmptyCurrentRow) {
  // Row 1 is filled, so the new row goes to the end. The two later changes find it by name and
  // rewrite it instead of adding more.
  Fill({"Jan=1", "Eva=2"});
  Grid().SetRow(1);
  form->CALLTEST->SetText("5");
  EXPECT_EQ(Rows(), (Lines{"Jan=1", "Eva=2", "CALLTEST=5"}));
  form->CALLTEST->SetText("55");
  form->CALLTEST->SetText("556");
  EXPECT_EQ(Rows(), (Lines{"Jan=1", "Eva=2", "CALLTEST=556"}));

  Fill({"Jan=1", "=", "Eva=2"});
  // The current row is "=", so it is used in place. That write also runs the check, which may hand
  // the number back to the field; the text must survive the round trip.
  Grid().SetRow(2);
  form->CALLACD->SetText("7");
  EXPECT_EQ(Rows(), (Lines{"Jan=1", "CALLACD=7", "Eva=2"}));
  EXPECT_EQ(form->CALLACD->Text(), "7");
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(SpecialNumbersTest, ALetterVanishesTheCaretStaysAtTheEndTheRowKeepsItsNumber) {
  Fill({"CALLTEST=12"});
  Quietly(form->CALLTEST, "12");
  auto* line = qobject_cast<QLineEdit*>(form->CALLTEST->Widget());
  ASSERT_NE(line, nullptr);
  form->CALLTEST->SetText("12a");
  EXPECT_EQ(form->CALLTEST->Text(), "12");
  // The filter rewrites the text, and the next key must still land after the last digit.
  EXPECT_EQ(line->cursorPosition(), 2);
  EXPECT_EQ(Rows(), Lines{"CALLTEST=12"});
}

TEST_F(SpecialNumbersTest, EmptyingRemovesTheRowEmptyingAnEmptyFieldDoesNothing) {
  Fill({"A=1", "CALLTEST=12", "B=2"});
  Quietly(form->CALLTEST, "12");
  form->CALLTEST->SetText("");
  EXPECT_EQ(Rows(), (Lines{"A=1", "B=2"}));
  // Puts a row in the list while the field is empty, a state that setting "" again does not
  // repair.
  Fill({"A=1", "CALLTEST=12"});
  form->CALLTEST->SetText("");  // already empty: no rule runs
  EXPECT_EQ(Rows(), (Lines{"A=1", "CALLTEST=12"}));
}

// The two directions look up names differently. From field to row the case is ignored and the row
// keeps its spelling; from row to field the name must match exactly, so 43 stays in the row.
TEST_F(SpecialNumbersTest, ALowerCaseRowIsTheFieldsRowButDoesNotMirrorBack) {
  Fill({"callin1d=1"});
  form->CALLIN1D->SetText("42");
  EXPECT_EQ(Rows(), Lines{"callin1d=42"});
  Grid().SetCells(1, 1, "43");
  EXPECT_EQ(form->CALLIN1D->Text(), "42");
}

TEST_F(SpecialNumbersTest, TwoRowsOfANameTheFieldFollowsTheFirst) {
  Fill({"CALLTEST=1", "X=0", "CALLTEST=2"});
  Quietly(form->CALLTEST, "1");
  form->CALLTEST->SetText("11");
  EXPECT_EQ(Rows(), (Lines{"CALLTEST=11", "X=0", "CALLTEST=2"}));
  // Removes the first row of the name, which leaves "CALLTEST=2" as the first. The next change
  // therefore rewrites that one to 3 and adds nothing.
  form->CALLTEST->SetText("");
  EXPECT_EQ(Rows(), (Lines{"X=0", "CALLTEST=2"}));
  form->CALLTEST->SetText("3");
  EXPECT_EQ(Rows(), (Lines{"X=0", "CALLTEST=3"}));
}

TEST_F(SpecialNumbersTest, ALongNumberFromTheDeviceIsCutInFieldAndRow) {
  form->App.MaxLengthNumber = 13;
  Fill({"A=1"});
  Grid().Strings().Add("CALLACD=12345678901234567890");  // as a device read adds it
  // The row already holds 20 digits. Setting the field cuts them to the first 13 and writes the
  // shortened number back over the row.
  SpecialNumberField(*form, "CALLACD")->SetText("12345678901234567890");
  EXPECT_EQ(form->CALLACD->Text(), "1234567890123");
  EXPECT_EQ(Rows(), (Lines{"A=1", "CALLACD=1234567890123"}));
}

TEST_F(SpecialNumbersTest, TheLateFillerShowsAsAStarAlsoInDisabledFields) {
  // With '@' as the filler, "12@4" becomes "12*4" in both places instead of being cut at the '@'.
  form->Model.FillerChar = '@';
  form->CALLIN3D->SetEnabled(false);
  Fill({"CALLIN3D=12@4"});
  form->CALLIN3D->SetText("12@4");
  EXPECT_EQ(form->CALLIN3D->Text(), "12*4");
  EXPECT_EQ(Rows(), Lines{"CALLIN3D=12*4"});
}

TEST_F(SpecialNumbersTest, ANumberThatFiltersToNothingRemovesOnlyOneRow) {
  // Setting the field once must not remove a second row of the name.
  Fill({"CALLTEST=abc", "CALLTEST=777"});
  Quietly(form->CALLTEST, "555");
  // The first call hands "abc" to the field. It filters to nothing, which removes that row and
  // must stop there; the second call then finds 777.
  MapSpecialNumbersFromGrid(*form);
  MapSpecialNumbersFromGrid(*form);  // the load maps once per row it counted
  EXPECT_EQ(form->CALLTEST->Text(), "777");
  EXPECT_EQ(Rows(), Lines{"CALLTEST=777"});
}

// ---- The row check's mirror

TEST_F(SpecialNumbersTest, APassingRowUnderAReservedNameSetsItsField) {
  Fill({"A=1", "SMSMAX=1"});
  Grid().SetRow(2);
  Grid().SetCells(1, 2, "12");
  EXPECT_EQ(form->SMSMAXPhone->Text(), "12");
  // The wrong number stays in the row while the field keeps 12, so the two differ until the row
  // passes again.
  Grid().SetCells(1, 2, "12-");  // fails the check: no mirror
  EXPECT_EQ(form->SMSMAXPhone->Text(), "12");
  EXPECT_EQ(dialogs.Texts(ScriptedDialogs::Kind::Message), Lines{"Incorrect number"});
}

TEST_F(SpecialNumbersTest, TypingANewRowNamedLikeASpecialOneKeepsBothRows) {
  Fill({"CALLTEST=555", "A=1"});
  Quietly(form->CALLTEST, "555");
  Grid().Strings().Add("=");
  Grid().SetRow(3);
  // With the last letter row 3 reads "CALLTEST=". Copying its empty number would empty the field,
  // and that would remove row 1. The 7 and 77 typed next are not copied either, because row 1 is
  // the first of the name.
  TypeName(3, "CALLTEST");
  TypeNumber(3, "77");
  EXPECT_EQ(Rows(), (Lines{"CALLTEST=555", "A=1", "CALLTEST=77"}));
  EXPECT_EQ(form->CALLTEST->Text(), "555");
}

TEST_F(SpecialNumbersTest, TypingALongerNameThroughAReservedOneKeepsTheRow) {
  // The field holds a number whose row went by Ctrl+Delete.
  Fill({"A=1", "="});
  Quietly(form->CALLTEST, "555");
  Grid().SetRow(2);
  // At the eighth letter the row reads "CALLTEST=" and is the first of its name. Were the empty
  // number copied, the field would be emptied and take away the row being typed.
  TypeName(2, "CALLTESTER");
  EXPECT_EQ(Rows(), (Lines{"A=1", "CALLTESTER="}));
  EXPECT_EQ(form->CALLTEST->Text(), "555");
  // With a number already in the row the field takes it on the way.
  Fill({"=123"});
  Grid().SetRow(1);
  // "CALLACL=123" exists for one keystroke, long enough for the field to take 123. The X then
  // renames the row, and the field keeps its number without one.
  TypeName(1, "CALLACLX");
  EXPECT_EQ(Rows(), Lines{"CALLACLX=123"});
  EXPECT_EQ(form->CALLACL->Text(), "123");
}

TEST_F(SpecialNumbersTest, ClearingANumberToRetypeItKeepsTheRow) {
  Fill({"A=1", "CALLTEST=555", "B=2"});
  Quietly(form->CALLTEST, "555");
  Grid().SetRow(2);
  // An empty number is not mirrored, since emptying the field would delete the row under the
  // cursor. The field stays at 555 until the first new digit.
  Grid().SetCells(1, 2, "");
  EXPECT_EQ(Rows(), (Lines{"A=1", "CALLTEST=", "B=2"}));
  EXPECT_EQ(form->CALLTEST->Text(), "555");
  TypeNumber(2, "78");
  EXPECT_EQ(Rows(), (Lines{"A=1", "CALLTEST=78", "B=2"}));
  EXPECT_EQ(form->CALLTEST->Text(), "78");
}

// "A=2" finally changes places with the 555 line. Once the upper row is written, the list reads A,
// A, 777, Z for one step, so 777 on the current row 3 looks like the first of its name. The field
// must not take it then.
TEST_F(SpecialNumbersTest, ASortDoesNotCopyALaterRowsNumberIntoTheFirst) {
  Fill({"CALLTEST=555", "Z=1", "CALLTEST=777", "A=2"});
  Quietly(form->CALLTEST, "555");
  Grid().SetRow(3);
  form->Sort->Click();
  EXPECT_EQ(Rows(), (Lines{"A=2", "CALLTEST=555", "CALLTEST=777", "Z=1"}));
  EXPECT_EQ(form->CALLTEST->Text(), "555");
}

// ---- A list set at once, then the mapping of a load

TEST_F(SpecialNumbersTest, AListSetAtOnceThenMappedFillsTheFields) {
  Quietly(form->CALLTEST, "999");
  // A non-empty start makes the empty number of the first CALLIN1D row a change, which runs the
  // rule and removes that row. The second mapping then reaches 55.
  Quietly(form->CALLIN1D, "1");
  Grid().SetRow(1);
  Grid().Strings().SetText("calltest=123\r\nA=1\r\nCALLACD=12-34\r\nCALLIN1D=\r\nCALLIN1D=55\r\n");
  MapSpecialNumbersFromGrid(*form);
  MapSpecialNumbersFromGrid(*form);
  EXPECT_EQ(form->CALLTEST->Text(), "123");  // the lookup ignores case
  // The filter cuts at the first wrong character and drops what follows: "12-34" gives 12, not
  // 1234.
  EXPECT_EQ(form->CALLACD->Text(), "12");
  EXPECT_EQ(form->CALLIN1D->Text(), "55");
  EXPECT_EQ(Rows(), (Lines{"calltest=123", "A=1", "CALLACD=12", "CALLIN1D=55"}));
}

TEST_F(SpecialNumbersTest, AssignWithoutARowOfANameLeavesItsField) {
  Quietly(form->CALLTEST, "999");
  TStrings file;
  file.Add("A=1");
  file.Add("CALLPWACL=+420");
  Grid().Strings().Assign(file);
  MapSpecialNumbersFromGrid(*form);
  // A name missing from the list neither empties its field nor gets a row made from it.
  EXPECT_EQ(form->CALLTEST->Text(), "999");
  EXPECT_EQ(form->CALLPWACL->Text(), "+420");
  EXPECT_EQ(Rows(), (Lines{"A=1", "CALLPWACL=+420"}));
}

TEST_F(SpecialNumbersTest, AnEmptySpecialRowFirstInTheListGoesAtTheMapping) {
  // Must not be empty, so that the mapping's "" is a change and runs the rule that removes the
  // row.
  Quietly(form->CALLTEST, "1");
  Grid().SetRow(1);
  Grid().Strings().SetText("CALLTEST=\r\nCALLTEST=555\r\n");
  EXPECT_EQ(Rows(), (Lines{"CALLTEST=", "CALLTEST=555"}));  // the check keeps it
  MapSpecialNumbersFromGrid(*form);
  MapSpecialNumbersFromGrid(*form);
  EXPECT_EQ(Rows(), Lines{"CALLTEST=555"});
  EXPECT_EQ(form->CALLTEST->Text(), "555");
}

// ---- Delete Line and Ctrl+Delete

TEST_F(SpecialNumbersTest, DeleteLineOnASpecialRowEmptiesItsField) {
  Fill({"A=1", "CALLTEST=5", "B=2"});
  Quietly(form->CALLTEST, "5");
  Grid().SetRow(2);
  // Emptying the field removes a row of its name by itself, so the button must not delete a second
  // one: "B=2" has to stay.
  form->DelLine->Click();
  EXPECT_EQ(Rows(), (Lines{"A=1", "B=2"}));
  EXPECT_EQ(form->CALLTEST->Text(), "");
}

TEST_F(SpecialNumbersTest, DeleteLineRemovesTheRowAskedForNotAnEarlierOneOfTheName) {
  Fill({"calltest=5", "A=1", "CALLTEST=6"});
  Quietly(form->CALLTEST, "5");
  Grid().SetRow(3);
  // The field belongs to row 1, because its lookup ignores case. Going through the field would
  // remove that row instead of row 3.
  form->DelLine->Click();
  EXPECT_EQ(Rows(), (Lines{"calltest=5", "A=1"}));
  EXPECT_EQ(form->CALLTEST->Text(), "5");
}

TEST_F(SpecialNumbersTest, DeleteLineOnALowerCaseOrFieldlessSpecialRowRemovesIt) {
  Fill({"calltest=5", "CALLACD=7"});
  Quietly(form->CALLTEST, "5");
  Grid().SetRow(1);
  // The lower-case name has no exact match among the fields, so the row is deleted directly and
  // the field keeps 5.
  form->DelLine->Click();
  EXPECT_EQ(Rows(), Lines{"CALLACD=7"});
  EXPECT_EQ(form->CALLTEST->Text(), "5");
  form->DelLine->Click();  // CALLACD's field is empty: the row goes all the same
  EXPECT_TRUE(Rows().empty());
}

TEST_F(SpecialNumbersTest, CtrlDeleteOnASpecialRowLeavesTheField) {
  Fill({"A=1", "CALLTEST=5"});
  Quietly(form->CALLTEST, "5");
  Grid().SetRow(2);
  // Deleting through the grid goes past the field, which is left holding a number without a row.
  Grid().DeleteRow(Grid().Row());
  EXPECT_EQ(Rows(), Lines{"A=1"});
  EXPECT_EQ(form->CALLTEST->Text(), "5");
}

}  // namespace
