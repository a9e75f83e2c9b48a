// The phone-book tools on a real window: row check, Test, Sort, Find, Find Next, Insert
// Line and Delete Line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "support/WindowFixture.h"

namespace {

using Lines = std::vector<AnsiString>;

// Drives the phone-book grid and its buttons on a real form, then compares the lines, the current
// row, the messages shown and the model's PhoneBookInvalid and FoundRow. A test usually starts
// with Fill, which loads lines quietly and clears the dialog record, so Messages() holds what the
// following steps caused. Writes to the grid's lines then run the row check on the current row,
// while Test, Sort, Find and the line buttons act on the same list. Lines are numbered from 1, and
// FoundRow is 0 until a search hits.
class PhoneBookEditingTest : public WindowTest {
 protected:
  // Sets the lines without running the check, then forgets any box.
  void Fill(const Lines& lines) {
    FillQuietly(lines);
    dialogs.Clear();
  }
  // The record adds up until the next Fill, so a second look in the same test still counts the
  // earlier messages.
  std::vector<AnsiString> Messages() const {
    return dialogs.Texts(ScriptedDialogs::Kind::Message);
  }
};

// ---- Row check

struct CheckCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const char* line;
  const char* message;  // nullptr: passes
};

// The table fixes the order of the checks as well as their limits. "J.N=1-2" is wrong twice and
// reports the number, so the number comes first. "ABCDEFGHIJKLMN.=1" has a 15-character name with
// a full stop and reports the characters, so length comes last. Fourteen characters pass and
// fifteen fail, blanks included. In "Jan\xe1=1" the '=' ends the hex escape; a digit or a letter
// from a to f there would be read as part of it.
const CheckCase kCheckCases[] = {
    {"Plain", "Jan Novak=+420777123456", nullptr},
    {"EmptyRow", "=", nullptr},
    {"EmptyName", "=123", nullptr},
    {"EmptyNumber", "Jan=", nullptr},
    {"NumberCharacters", "X=0123456789+*#", nullptr},
    {"ThirtyDigits", "X=123456789012345678901234567890", nullptr},
    {"NameCharacters", "AZ az 09&-+#*=1", nullptr},
    {"Name14", "ABCDEFGHIJKLMN=1", nullptr},
    {"Name15", "ABCDEFGHIJKLMNO=1", "Too long name"},
    {"Name15Blanks", "               =", "Too long name"},
    {"HyphenInNumber", "Jan=12-34", "Incorrect number"},
    {"SpaceInNumber", "Jan=12 34", "Incorrect number"},
    {"LetterInNumber", "Jan=12a", "Incorrect number"},
    {"EqualsInNumber", "Jan=1=2", "Incorrect number"},
    {"FillerAtInNumber", "Jan=12@", "Incorrect number"},
    {"NoEqualsLineIsANumber", "Jan", "Incorrect number"},
    {"FullStopInName", "J.Novak=1", "Incorrect name"},
    {"AccentedName", "Jan\xe1=1", "Incorrect name"},
    {"UnderscoreName", "a_b=1", "Incorrect name"},
    {"BadNameAndNumber", "J.N=1-2", "Incorrect number"},
    {"BadCharsTooLong", "ABCDEFGHIJKLMN.=1", "Incorrect name"},
};

class RowCheckTest : public PhoneBookEditingTest,
                     public testing::WithParamInterface<CheckCase> {};

TEST_P(RowCheckTest, CurrentRowGivesItsMessageOrPasses) {
  const CheckCase& c = GetParam();
  form->Model.PhoneBookInvalid = c.message == nullptr;  // the check must change it
  // The list starts empty, so the added line becomes row 1, which is the current row and therefore
  // the one checked.
  Grid().Strings().Add(c.line);
  EXPECT_EQ(Grid().Strings().Items(), Lines{c.line});  // never refused nor undone
  if (c.message) {
    EXPECT_EQ(Messages(), Lines{c.message});
    EXPECT_TRUE(form->Model.PhoneBookInvalid);
    // ParentColor follows the flag: true after a failed check, false after a passed one.
    EXPECT_TRUE(Grid().ParentColor());
  } else {
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(form->Model.PhoneBookInvalid);
    EXPECT_FALSE(Grid().ParentColor());
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, RowCheckTest, testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhoneBookEditingTest, TheMessagesComeFromTheSettings) {
  // Changed after the window exists, which shows that the text is read when the check fails and
  // not copied at start.
  form->App.MsgIncorrectNumber = "Chybne cislo";
  Grid().Strings().Add("Jan=1-2");
  EXPECT_EQ(Messages(), Lines{"Chybne cislo"});
  EXPECT_EQ(dialogs.Shown().front().caption, "GSM Torvik Set");
}

TEST_F(PhoneBookEditingTest, TheCheckLooksAtTheCurrentRowNotTheChangedOne) {
  Fill({"J.N=1", "Eva=2"});
  Grid().SetRow(1);
  Grid().SetCells(1, 2, "3");  // row 2 changes, row 1 is checked
  EXPECT_EQ(Messages(), Lines{"Incorrect name"});
  Grid().SetCells(1, 2, "3");  // an unchanged write checks again
  EXPECT_EQ(Messages().size(), 2u);
  Grid().SetRow(2);
  // Row 2 now reads "Eva=4" and is current, so it passes: the count stays at 2 and the flag left
  // by row 1 is cleared.
  Grid().SetCells(1, 2, "4");
  EXPECT_EQ(Messages().size(), 2u);
  EXPECT_FALSE(form->Model.PhoneBookInvalid);
}

// ---- Test

TEST_F(PhoneBookEditingTest, TestStopsOnTheFirstInvalidRow) {
  // Rows 3 and 4 are both wrong. Going on to row 4 would add "Incorrect number", so the single
  // message proves the stop.
  Fill({"A=1", "B=2", "C.=3", "D=4-"});
  form->Test->Click();
  EXPECT_EQ(Grid().Row(), 3);
  EXPECT_EQ(Messages(), Lines{"Incorrect name"});
  EXPECT_TRUE(form->Model.PhoneBookInvalid);
}

TEST_F(PhoneBookEditingTest, TestEndsOnTheLastRowWhenAllPass) {
  Fill({"A=1", "B=2", "C=3"});
  // Set beforehand so that the false expected below can come only from the run itself.
  form->Model.PhoneBookInvalid = true;
  form->Test->Click();
  EXPECT_EQ(Grid().Row(), 3);
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(form->Model.PhoneBookInvalid);
}

TEST_F(PhoneBookEditingTest, TestOnAnEmptyListPasses) {
  Fill({});
  form->Model.PhoneBookInvalid = true;
  form->Test->Click();
  EXPECT_EQ(Grid().Row(), 1);
  EXPECT_FALSE(form->Model.PhoneBookInvalid);
  EXPECT_TRUE(Messages().empty());
}

// ---- Sort

TEST_F(PhoneBookEditingTest, SortOrdersByByteCodeAndKeepsEqualNamesInOrder) {
  // Names are compared as unsigned bytes: blank (0x20) < '1' (0x31) < 'B' (0x42) puts "A B", "A1",
  // "AB" in that order, capitals precede small letters, and 0xE1 comes last. The '=' takes no
  // part, or "A B=8" would come before "A=4".
  Fill({"b=1", "B=2", "a=3", "A=4", "=5", "A=6", "\xe1=7", "A B=8", "A1=9", "AB=10"});
  form->Sort->Click();
  EXPECT_EQ(Grid().Strings().Items(), (Lines{"=5", "A=4", "A=6", "A B=8", "A1=9", "AB=10",
                                             "B=2", "a=3", "b=1", "\xe1=7"}));
  EXPECT_FALSE(form->Prubeh->Visible());
}

TEST_F(PhoneBookEditingTest, SortMovesLinesAsTheyAre) {
  // A line without '=' and one with two of them must move as whole text; rebuilding them from name
  // and number could add or lose a sign.
  Fill({"Z=1", "12345", "M=2=3"});
  form->Sort->Click();
  EXPECT_EQ(Grid().Strings().Items(), (Lines{"12345", "M=2=3", "Z=1"}));
}

TEST_F(PhoneBookEditingTest, SortShowsTheProgressBarAndTheLatestExchange) {
  // Neighbours change places: C B A D becomes B C A D, then B A C D, then A B C D. D is never
  // moved.
  Fill({"C=1", "B=2", "A=3", "D=4"});
  std::vector<std::pair<bool, int>> seen;  // visible, position at each change
  int maxSeen = 0;
  Grid().OnStringsChange = [&](TObject*) {
    seen.emplace_back(form->Prubeh->Visible(), form->Prubeh->Position());
    // Read during the writes because Max matters while the bar is visible. Four lines give 5.
    maxSeen = form->Prubeh->Max();
  };
  form->Sort->Click();
  EXPECT_EQ(Grid().Strings().Items(), (Lines{"A=3", "B=2", "C=1", "D=4"}));
  ASSERT_EQ(seen.size(), 6u);  // three exchanges, two writes each
  EXPECT_TRUE(seen.front().first);
  EXPECT_EQ(maxSeen, 5);
  EXPECT_EQ(form->Prubeh->Position(), 1);  // the last exchange was of rows 1 and 2
  EXPECT_FALSE(form->Prubeh->Visible());
}

TEST_F(PhoneBookEditingTest, SortOfAnEmptyListOnlyFlashesTheBar) {
  Fill({});
  // Records a write to the list, not the bar: with no lines there is nothing to exchange.
  bool shown = false;
  Grid().OnStringsChange = [&](TObject*) { shown = true; };
  form->Sort->Click();
  EXPECT_FALSE(shown);
  EXPECT_TRUE(Grid().Strings().Items().empty());
  EXPECT_FALSE(form->Prubeh->Visible());
}

// The current row is a position, so it stays 3 while the lines move under it. Exchanging C and A
// makes two writes with "B.=2" on row 3. The next exchange writes the upper row first, so "B.=2"
// is on rows 2 and 3 for a moment and fails a third time.
TEST_F(PhoneBookEditingTest, SortKeepsTheCurrentRowNumberAndChecksIt) {
  Fill({"C=1", "A=3", "B.=2"});
  Grid().SetRow(3);
  form->Sort->Click();
  EXPECT_EQ(Grid().Strings().Items(), (Lines{"A=3", "B.=2", "C=1"}));
  EXPECT_EQ(Grid().Row(), 3);
  // The row "B." stood on row 3 for three writes; the last write put C there, which passes.
  EXPECT_EQ(Messages(), (Lines{"Incorrect name", "Incorrect name", "Incorrect name"}));
  EXPECT_FALSE(form->Model.PhoneBookInvalid);
}

// ---- Find and Find Next

TEST_F(PhoneBookEditingTest, FindUpperCasesTheNameAndComparesCase) {
  // Only the search text is upper-cased, so "ab" on row 1 is no hit, while "xABy" is one because a
  // part of the name is enough.
  Fill({"ab=1", "xABy=2", "AB=3"});
  form->FindName->SetText("ab");
  form->Find->Click();
  EXPECT_EQ(form->FindName->Text(), "AB");
  EXPECT_EQ(form->Model.FoundRow, 2);
  EXPECT_EQ(Grid().Row(), 2);
  EXPECT_TRUE(Grid().Focused());
  form->FindNext->Click();
  EXPECT_EQ(form->Model.FoundRow, 3);
  form->FindNext->Click();  // no wrap: nothing moves
  EXPECT_EQ(form->Model.FoundRow, 3);
  EXPECT_EQ(Grid().Row(), 3);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PhoneBookEditingTest, FindByNumberWhenTheNameIsEmpty) {
  Fill({"A=777", "B=+420777", "C=1777"});
  // Part of a number is enough too: "777" is found inside "+420777".
  form->FindPhone->SetText("777");
  form->Find->Click();
  EXPECT_EQ(form->Model.FoundRow, 1);
  form->FindNext->Click();
  EXPECT_EQ(form->Model.FoundRow, 2);
  form->FindName->SetText("C");  // the name search wins from now on
  form->FindNext->Click();
  EXPECT_EQ(form->Model.FoundRow, 3);
}

TEST_F(PhoneBookEditingTest, FindWithoutAHitKeepsTheEarlierHit) {
  Fill({"A=1", "B=2", "C=3", "B2=4"});
  form->FindName->SetText("B");
  form->Find->Click();
  EXPECT_EQ(form->Model.FoundRow, 2);
  // Moves away from the hit, so that a failed Find can be seen to leave the current row alone as
  // well as FoundRow.
  Grid().SetRow(1);
  form->FindName->SetText("Q");
  form->Find->Click();
  EXPECT_EQ(form->Model.FoundRow, 2);
  EXPECT_EQ(Grid().Row(), 1);
  form->FindName->SetText("B");
  // Starts at row 3 and reaches "B2" on row 4. A start from the current row 1 would have stopped
  // at row 2 again.
  form->FindNext->Click();  // after the earlier hit, whatever the current row
  EXPECT_EQ(form->Model.FoundRow, 4);
}

TEST_F(PhoneBookEditingTest, FindNextBeforeAnyHitAndWithEmptyFieldsDoesNothing) {
  Fill({"A=1", "A=2"});
  form->FindName->SetText("A");
  // Row 1 would match, but without an earlier hit Find Next has nowhere to go on from.
  form->FindNext->Click();
  EXPECT_EQ(form->Model.FoundRow, 0);
  EXPECT_EQ(Grid().Row(), 1);
  form->FindName->SetText("");
  // An empty text must not count as contained in every line, which would make row 1 a hit.
  form->Find->Click();
  EXPECT_EQ(form->Model.FoundRow, 0);
}

TEST_F(PhoneBookEditingTest, FindOnAnEmptyListFindsNothing) {
  Fill({});
  form->FindPhone->SetText("1");
  form->Find->Click();
  EXPECT_EQ(form->Model.FoundRow, 0);
}

// ---- Insert Line and Delete Line

TEST_F(PhoneBookEditingTest, InsertLinePushesAFilledRowDown) {
  Fill({"A=1", "B=2"});
  Grid().SetRow(2);
  form->InsLine->Click();
  EXPECT_EQ(Grid().Strings().Items(), (Lines{"A=1", "=", "B=2"}));
  EXPECT_EQ(Grid().Row(), 2);
  form->InsLine->Click();  // on the empty row: rewritten, no new row
  EXPECT_EQ(Grid().Strings().Items(), (Lines{"A=1", "=", "B=2"}));
}

TEST_F(PhoneBookEditingTest, InsertLineOnAnEmptyListMakesTheFirstLine) {
  Fill({});
  // The missing first line counts as empty, so one "=" results and not two.
  form->InsLine->Click();
  EXPECT_EQ(Grid().Strings().Items(), Lines{"="});
}

TEST_F(PhoneBookEditingTest, DeleteLineOnTheLastRowMovesUpFirst) {
  Fill({"A=1", "B=2", "C=3"});
  Grid().SetRow(3);
  form->DelLine->Click();
  EXPECT_EQ(Grid().Strings().Items(), (Lines{"A=1", "B=2"}));
  EXPECT_EQ(Grid().Row(), 2);
  // From row 1 the first click removes "A=1" and the second removes the last line left.
  Grid().SetRow(1);
  form->DelLine->Click();
  form->DelLine->Click();
  EXPECT_TRUE(Grid().Strings().Items().empty());
  // The empty list still has rows 0 and 1, so row 1 can remain current.
  EXPECT_EQ(Grid().RowCount(), 2);
}

// FoundRow is a plain number that does not follow its line. C is found on row 3, the inserted line
// pushes it to row 4, and then the list shrinks to one line, yet FoundRow stays 3. Code that uses
// it must expect a row past the end.
TEST_F(PhoneBookEditingTest, LoadsAndToolsLeaveFoundRowAlone) {
  Fill({"A=1", "B=2", "C=3"});
  form->FindName->SetText("C");
  form->Find->Click();
  form->Sort->Click();
  form->InsLine->Click();
  Grid().Strings().SetText("X=1\r\n");
  EXPECT_EQ(form->Model.FoundRow, 3);
}

}  // namespace
