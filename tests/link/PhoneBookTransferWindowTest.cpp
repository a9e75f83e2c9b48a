// The phone-book transfer on a real window over the in-memory line: the load, the save's
// start, the write of one position per answer, refusals, and the read-back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "link/DeviceLoadTest.h"
#include "link/PhoneBookTransfer.h"

namespace {

using loadtest::EntryLine;
using loadtest::LoadWindow;
using loadtest::ReadSimFixture;
using loadtest::RecordOf;
using Kind = ScriptedDialogs::Kind;
using Commands = std::vector<std::string>;
using Lines = std::vector<AnsiString>;

// A small SIM: positions 1 to 10 for the phone book, the ten records at 11 to 20.
constexpr int kN = 20;
// The free positions are those below the ten records: 20 - 10 = 10, so position 10 is the last one
// the write may touch.
constexpr int kFree = 10;
const std::string kReadAll = "AT+CPBR=1,20";

// Records sit at the end of the SIM in reverse order: record 1 at 20 - 1 + 1 = 20, record 2 at 19,
// record 10 at 11.
std::string RecordAt(int n, const std::string& number) {
  return EntryLine(kN - n + 1, number, "PARAM" + std::to_string(n));
}

// Plays the device by hand: a test feeds one answer, takes what the window sent and feeds the
// next. The write sends its next command only when an answer arrives, so RunWrite can drive it to
// the read-back and return the whole conversation.
class TransferWindow : public LoadWindow {
 protected:
  // A device of the family read to the end, the link idle, nothing sent since.
  void LoadDevice(const std::string& family = "3") {
    Discover(kN);
    sim = ReadSimFixture(family);
    // Record 1 comes alone with its own "OK" before the other nine, which is the order in which
    // the window asks for them.
    Receive(RecordAt(1, RecordOf(sim, 1)));
    Receive("OK");
    ReceiveRecords();
    Receive("OK");
    ASSERT_TRUE(form->Link.LinkIdle);
    line.ClearSent();
  }
  // Records 10 down to 2, as a read of them returns them.
  void ReceiveRecords() {
    std::vector<std::string> lines;
    // Counting the record down makes the positions rise from 11 to 19, the order of a range read.
    for (int n = 10; n >= 2; --n) lines.push_back(RecordAt(n, RecordOf(sim, n)));
    ReceiveLines(lines);
  }
  // Sets the phone-book lines without running the row check or the rules.
  void FillQuietly(const Lines& lines) {
    TStrings s;
    for (const auto& l : lines) s.Add(l);
    auto handler = form->PhoneBook1->OnStringsChange;
    // Without a handler the assignment raises no change event, so rows the checks might alter stay
    // as given. The handler goes back afterwards, since the window's own changes still need it.
    form->PhoneBook1->OnStringsChange = nullptr;
    form->PhoneBook1->Strings().Assign(s);
    form->PhoneBook1->OnStringsChange = handler;
  }
  // The state the write sequence's end step leaves for the phone-book write.
  void HandOver() {
    form->Link.WritingParams = false;
    form->Link.PhoneBookAfterParams = false;
    form->Link.WritingPhoneBook = true;
    // Step 0 means that no position has been written; the next "OK" sends the command for position
    // 1 and moves the step to 1.
    form->Link.SequenceStep = 0;
  }
  Commands TakeSent() {
    SpinFor(5);
    Commands out;
    // An empty command is only an extra line end on the wire and is left out.
    for (const auto& c : line.SentCommands())
      if (!c.empty()) out.push_back(c);
    // Clearing makes each call return only what was sent since the last one.
    line.ClearSent();
    return out;
  }
  // Answers each command of the phone-book write (by default "OK") until the read-back
  // goes out; returns every command sent, in order.
  Commands RunWrite(const std::function<std::string(const std::string&)>& answer = nullptr) {
    Commands all;
    std::string reply = "OK";
    // The bound ends the loop if the window repeats a position for ever; a normal run stops
    // earlier, at the read-back or when an answer brings no command.
    for (int i = 0; i < 100; ++i) {
      Receive(reply);
      const Commands sent = TakeSent();
      all.insert(all.end(), sent.begin(), sent.end());
      // The read-back is left unanswered, so that the test can choose which entries the SIM
      // returns.
      if (sent.empty() || sent.back() == kReadAll) break;
      reply = answer ? answer(sent.back()) : "OK";
    }
    return all;
  }
  // Two controls stand for the whole locked set. EXPECT_FALSE(Locked()) therefore already passes
  // when one of them is enabled.
  bool Locked() const { return !form->SavePhone->Enabled() && !form->PhoneBook1->Enabled(); }

  loadtest::Sim sim;
};

// ---- The commands (pure)

TEST(PhoneBookCommands, Forms) {
  EXPECT_EQ(PhoneBookReadAll(250), "AT+CPBR=1,250");
  // The last argument is the text put on both sides of the number: nothing for a bare number, a
  // double quote for a quoted one.
  EXPECT_EQ(PhoneBookWriteCommand(12, "602123456", "PETR", ""), "AT+CPBW=12,602123456,,\"PETR\"");
  EXPECT_EQ(PhoneBookWriteCommand(3, "+420", "JANA", "\""), "AT+CPBW=3,\"+420\",,\"JANA\"");
  EXPECT_EQ(PhoneBookEraseCommand(7), "AT+CPBW=7");
}

struct SkipCase {
  const char* name;
  const char* rowName;
  const char* number;
  // True for a device that gets the number in quotes, where more characters are allowed.
  bool quoted;
  RowSkip want;
};
// A bare number may hold digits, +, *, # and @; a comma or a hyphen is refused there. Quotes let
// the hyphen through, but a double quote or a backslash stays refused because it could change the
// command.
const SkipCase kSkips[] = {
    {"Written", "PETR", "602", false, RowSkip::None},
    {"Empty", "", "", false, RowSkip::Empty},
    {"NameOnly", "PETR", "", false, RowSkip::NoNumber},
    {"NumberOnly", "", "602", false, RowSkip::NoName},
    {"FillerAndSigns", "A", "+*#@12", false, RowSkip::None},
    {"QuoteInName", "A\"B", "1", false, RowSkip::UnsafeText},
    {"ControlInName", "A\tB", "1", false, RowSkip::UnsafeText},
    {"BackslashInName", "A\\22B", "1", false, RowSkip::UnsafeText},
    {"CommaInBareNumber", "A", "1,2", false, RowSkip::UnsafeText},
    {"HyphenInBareNumber", "A", "12-34", false, RowSkip::UnsafeText},
    {"HyphenInQuotedNumber", "A", "12-34", true, RowSkip::None},
    {"QuoteInQuotedNumber", "A", "1\"2", true, RowSkip::UnsafeText},
    {"BackslashInQuotedNumber", "A", "1\\22", true, RowSkip::UnsafeText},
    {"AccentedNameIsTheSimsBusiness", "\xc8" "ERNY", "602", false, RowSkip::None},
};
class RowSkipTest : public testing::TestWithParam<SkipCase> {};
TEST_P(RowSkipTest, OnlyRowsThatCannotChangeTheCommandAreWritten) {
  const SkipCase& c = GetParam();
  EXPECT_EQ(RowSkipOf(c.rowName, c.number, c.quoted), c.want);
}
INSTANTIATE_TEST_SUITE_P(PhoneBookTransfer, RowSkipTest, testing::ValuesIn(kSkips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhoneBookMessages, NameTheRowsAndPositionsLeftAlone) {
  // Row 3 is wholly empty and goes unreported. Rows 7 and 8 lie past the 6 positions, and row 8 is
  // named for that alone although it has no number either.
  const std::vector<GridRow> rows{{"A", "1"}, {"B", ""},    {"", ""},  {"", "2"},
                                  {"C\"", "3"}, {"D", "4"}, {"E", "5"}, {"F", ""}};
  EXPECT_EQ(RowsNotWrittenMessage(rows, 6, false),
            "These rows of the phone book will not be written to the SIM:\n"
            "Row 2: a name without a number\n"
            "Row 4: a number without a name\n"
            "Row 5: a double quote, a backslash or a control character in the name, or a "
            "number with other characters than digits, +, *, # and @\n"
            "Rows 7, 8: the SIM has only 6 positions for the phone book\n"
            "The SIM positions of skipped rows keep what they hold now.");
  // An empty row past the last position loses nothing, so there is no message.
  EXPECT_EQ(RowsNotWrittenMessage({{"A", "1"}, {"", ""}}, 1, false), "");
  // Three or more rows in sequence are joined with "to"; the two rows 7 and 8 above are listed
  // with a comma.
  EXPECT_NE(RowsNotWrittenMessage(std::vector<GridRow>(9, {"A", "1"}), 4, false)
                .find("Rows 5 to 9: the SIM has only 4"),
            std::string::npos);
  EXPECT_EQ(PositionsNotWrittenMessage({}), "");
  EXPECT_NE(PositionsNotWrittenMessage({5, 6, 7, 9}).find("positions 5 to 7, 9 3 times"),
            std::string::npos);
}

// ---- The load

TEST_F(TransferWindow, LoadReadsTheWholeSimIntoTheGrid) {
  LoadDevice();
  form->PIN->SetText("0000");  // an unsaved edit of record 2, undone by the click
  form->LoadPHONEClick(nullptr);
  EXPECT_EQ(TakeSent(), Commands{kReadAll});
  EXPECT_TRUE(Locked());
  // The grid is empty before the first entry arrives, so old rows cannot mix with the new ones.
  EXPECT_TRUE(GridRows().empty());
  EXPECT_FALSE(form->Link.LinkIdle);
  EXPECT_EQ(form->Prubeh->Max(), kN);
  EXPECT_NE(form->PIN->Text(), "0000");

  // Positions 1 and 4 become neighbouring rows, since the grid keeps no gaps. The special name
  // CALLTEST also fills its own field.
  ReceiveLines({EntryLine(1, "602123456", "PETR"), EntryLine(4, "+420777", "CALLTEST")});
  ReceiveRecords();
  Receive("OK");
  EXPECT_EQ(GridRows(), (Lines{"PETR=602123456", "CALLTEST=+420777"}));
  EXPECT_EQ(form->CALLTEST->Text(), "+420777");
  EXPECT_EQ(form->Numbers->Caption(), "2");
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(form->LoadError->Visible());
  EXPECT_EQ(TakeSent(), Commands{"AT+CSCA?"});
}

TEST_F(TransferWindow, LoadWhileTheLinkIsBusyReadsNothing) {
  LoadDevice();
  FillQuietly({"A=1"});
  form->Link.LinkIdle = false;
  form->Link.WritingPhoneBook = true;
  form->LoadPHONEClick(nullptr);
  EXPECT_EQ(TakeSent(), Commands{});
  // The click ends the write flag even when the busy link keeps it from reading.
  EXPECT_FALSE(form->Link.WritingPhoneBook);
  EXPECT_EQ(GridRows(), Lines{"A=1"});
  EXPECT_FALSE(Locked());
}

TEST_F(TransferWindow, ReadWithoutOrdinaryRowsLeavesNoMarkForALaterRead) {
  LoadDevice();
  form->LoadPHONEClick(nullptr);
  ReceiveRecords();  // a SIM holding only the records
  Receive("OK");
  // If the finished load left an order to clear the grid at the next ordinary entry, this row
  // would vanish when LATE arrives.
  FillQuietly({"TYPED=1"});  // rows typed afterwards
  form->Link.LinkIdle = false;  // a later read that brings an ordinary entry
  Receive(EntryLine(10, "602", "LATE"));
  EXPECT_EQ(GridRows(), (Lines{"TYPED=1", "LATE=602"}));
}

TEST_F(TransferWindow, LaterRowOfASpecialNameNeverChangesTheEarlierOne) {
  LoadDevice();
  // The old value must give way to 444: the entry without a number adds no row and does not use up
  // the name.
  form->CALLACD->SetText("999");
  form->LoadPHONEClick(nullptr);
  ReceiveLines({EntryLine(1, "111", "CALLTEST"), EntryLine(2, "abc", "CALLTEST"),
                EntryLine(3, "333", "calltest"), EntryLine(4, "", "CALLACD"),
                EntryLine(5, "444", "CALLACD")});
  EXPECT_EQ(GridRows(), (Lines{"CALLTEST=111", "CALLTEST=abc", "calltest=333", "CALLACD=444"}));
  EXPECT_EQ(form->CALLTEST->Text(), "111");
  EXPECT_EQ(form->CALLACD->Text(), "444");
}

// ---- The save's start

TEST_F(TransferWindow, SaveWritesRecordTwoFromItsFieldsAndStartsTheWrite) {
  LoadDevice();
  form->PIN->SetText("4321");
  form->SavePhoneClick(nullptr);
  const Commands sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  const std::string record2 = form->Model.ParamRecords[2];
  // Characters 11 to 14 of record 2 hold the PIN field, so substr counts from 10.
  EXPECT_EQ(record2.substr(10, 4), "4321");
  EXPECT_EQ(sent[0], "AT+CPBW=19," + record2 + ",,\"PARAM2\"");
  EXPECT_TRUE(form->Link.WritingParams);
  EXPECT_TRUE(form->Link.PhoneBookAfterParams);
  EXPECT_EQ(form->Link.SequenceStep, 0);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(form->Prubeh->Max(), kFree);
}

TEST_F(TransferWindow, SaveQuotesTheRecordForFamilySeven) {
  LoadDevice("7");
  form->SavePhoneClick(nullptr);
  EXPECT_EQ(TakeSent(),
            Commands{"AT+CPBW=19,\"" + form->Model.ParamRecords[2] + "\",,\"PARAM2\""});
}

TEST_F(TransferWindow, SaveWhileALoadRunsDoesNothing) {
  LoadDevice();
  // Kept to show that the edited PIN does not reach the record while the link is busy.
  const std::string record2 = form->Model.ParamRecords[2];
  form->PIN->SetText("4321");
  form->Link.LinkIdle = false;
  form->SavePhoneClick(nullptr);
  EXPECT_EQ(TakeSent(), Commands{});
  EXPECT_FALSE(form->Link.WritingParams);
  EXPECT_FALSE(form->Link.PhoneBookAfterParams);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(form->Model.ParamRecords[2], record2);
}

TEST_F(TransferWindow, SaveNamesTheRowsItWillNotWrite) {
  LoadDevice();
  std::vector<AnsiString> rows{"A=1", "NONUMBER=", "=123", "Q\"UOTE=1", "B=1,2"};
  // Five rows plus these seven make 12, two more than the 10 free positions.
  for (int i = 0; i < 7; ++i) rows.push_back("R" + std::to_string(i) + "=5");
  FillQuietly(rows);
  form->SavePhoneClick(nullptr);
  ASSERT_EQ(dialogs.Count(Kind::Message), 1);
  const std::string text = dialogs.Texts(Kind::Message)[0];
  EXPECT_NE(text.find("Row 2: a name without"), std::string::npos) << text;
  EXPECT_NE(text.find("Row 3: a number without"), std::string::npos) << text;
  EXPECT_NE(text.find("Rows 4, 5: a double quote"), std::string::npos) << text;
  EXPECT_NE(text.find("Rows 11, 12: the SIM has only 10"), std::string::npos) << text;
}

// ---- The write, one position per answer

struct WriteCase {
  const char* name;
  const char* family;
  Lines grid;
  Commands want;  // after the hand-over
};
// Appends the erasure of the positions from here to 10 and the read-back: Erasing({"AT"}, 2) gives
// "AT", nine erasures and "AT+CPBR=1,20".
Commands Erasing(Commands head, int from) {
  for (int p = from; p <= kFree; ++p) head.push_back("AT+CPBW=" + std::to_string(p));
  head.push_back(kReadAll);
  return head;
}
// A skipped position still sends a bare "AT", because the next step needs an answer to start it.
// Positions do not close up: with rows 1 and 2 unusable, the third row goes to position 3. An
// empty grid leaves position 1 as it is and erases 2 to 10.
const WriteCase kWrites[] = {
    {"RowsThenErasure", "3", {"PETR=602123456", "JANA=+420603"},
     Erasing({"AT+CPBW=1,602123456,,\"PETR\"", "AT+CPBW=2,+420603,,\"JANA\""}, 3)},
    {"EmptyGridSkipsTheFirstAndErasesTheRest", "3", {}, Erasing({"AT"}, 2)},
    {"RowsWithHalfARowKeepTheirPositions", "3", {"ONLYNAME=", "=123", "C=3"},
     Erasing({"AT", "AT", "AT+CPBW=3,3,,\"C\""}, 4)},
    {"RowsThatWouldChangeTheCommandAreSkipped", "3", {"A\"B=1", "C=1,2", "D=12-34", "E=*#@+1"},
     Erasing({"AT", "AT", "AT", "AT+CPBW=4,*#@+1,,\"E\""}, 5)},
    {"FamilySevenQuotesNumbers", "7", {"D=12-34", "E=1\"2"},
     Erasing({"AT+CPBW=1,\"12-34\",,\"D\"", "AT"}, 3)},
    {"RowsPastTheFreePositionsAreNotWritten", "3",
     {"A=1", "B=2", "C=3", "D=4", "E=5", "F=6", "G=7", "H=8", "I=9", "J=10", "K=11", "L=12"},
     {"AT+CPBW=1,1,,\"A\"", "AT+CPBW=2,2,,\"B\"", "AT+CPBW=3,3,,\"C\"", "AT+CPBW=4,4,,\"D\"",
      "AT+CPBW=5,5,,\"E\"", "AT+CPBW=6,6,,\"F\"", "AT+CPBW=7,7,,\"G\"", "AT+CPBW=8,8,,\"H\"",
      "AT+CPBW=9,9,,\"I\"", "AT+CPBW=10,10,,\"J\"", kReadAll}},
};
class PhoneBookWrite : public TransferWindow, public testing::WithParamInterface<WriteCase> {};
TEST_P(PhoneBookWrite, CommandsInOrder) {
  LoadDevice(GetParam().family);
  FillQuietly(GetParam().grid);
  HandOver();
  EXPECT_EQ(RunWrite(), GetParam().want);
  EXPECT_FALSE(form->Link.WritingPhoneBook);
  EXPECT_TRUE(GridRows().empty());
  // The step runs one past the last free position, 10 + 1 = 11, and that step sends the read-back.
  EXPECT_EQ(form->Monitor->Lines().Items().back(), "write Phone Book pos:11");
}
INSTANTIATE_TEST_SUITE_P(PhoneBookTransfer, PhoneBookWrite, testing::ValuesIn(kWrites),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferWindow, NoFreePositionsSendsTheReadBackAtOnce) {
  LoadDevice();
  // 20 positions minus 20 records leaves none for the phone book.
  form->Link.ParamRecordCount = kN;
  HandOver();
  Receive("OK");
  EXPECT_EQ(TakeSent(), Commands{kReadAll});
}

TEST_F(TransferWindow, PositionRefusedOnceIsWrittenAgain) {
  LoadDevice();
  FillQuietly({"A=1", "B=2"});
  HandOver();
  bool refused = false;
  const Commands sent = RunWrite([&](const std::string& c) {
    if (c == "AT+CPBW=2,2,,\"B\"" && !refused) {
      refused = true;
      return std::string("+CME ERROR: 20");
    }
    return std::string("OK");
  });
  // The refusal is answered with "AT", and the "OK" to that brings the same position again.
  EXPECT_EQ(sent, Erasing({"AT+CPBW=1,1,,\"A\"", "AT+CPBW=2,2,,\"B\"", "AT", "AT+CPBW=2,2,,\"B\""},
                          3));
  const auto& monitor = form->Monitor->Lines().Items();
  EXPECT_EQ(std::count(monitor.begin(), monitor.end(), "write Phone Book pos:2"), 2);
  EXPECT_EQ(dialogs.Count(Kind::Message), 0);
}

TEST_F(TransferWindow, PositionRefusedAlwaysIsGivenUpAfterThreeTriesAndNamed) {
  LoadDevice();
  FillQuietly({"A=1", "B=2", "C=3"});
  HandOver();
  const std::string b = "AT+CPBW=2,2,,\"B\"";
  const Commands sent = RunWrite([&](const std::string& c) {
    return std::string(c == b ? "ERROR" : "OK");
  });
  // Three refused tries, each followed by "AT"; the "OK" to the third "AT" brings position 3.
  EXPECT_EQ(sent, Erasing({"AT+CPBW=1,1,,\"A\"", b, "AT", b, "AT", b, "AT", "AT+CPBW=3,3,,\"C\""},
                          4));
  ASSERT_EQ(dialogs.Count(Kind::Message), 1);
  EXPECT_NE(dialogs.Texts(Kind::Message)[0].find("position 2 3 times"), std::string::npos);
  // the read-back ends the save and unlocks the buttons
  ReceiveRecords();
  Receive("OK");
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(form->Link.LinkIdle);
}

TEST_F(TransferWindow, CommandQueuedAtTheHandOverOwnsTheNextAnswer) {
  LoadDevice("6");
  FillQuietly({"A=1", "B=2"});
  HandOver();
  form->Link.PendingCommand = "AT+CPBR=11,19";  // queued by an event-monitor answer
  Receive("OK");
  // The queued command uses up this "OK", so position 1 waits for the "OK" that ends the queued
  // read.
  EXPECT_EQ(TakeSent(), Commands{"AT+CPBR=11,19"});
  ReceiveRecords();
  EXPECT_FALSE(form->LoadError->Visible());
  Receive("OK");
  EXPECT_EQ(TakeSent(), Commands{"AT+CPBW=1,1,,\"A\""});
  Receive("OK");
  EXPECT_EQ(TakeSent(), Commands{"AT+CPBW=2,2,,\"B\""});
}

TEST_F(TransferWindow, RefusedQueuedCommandIsNoRefusedPosition) {
  LoadDevice("6");
  FillQuietly({"A=1"});
  HandOver();
  form->Link.PendingCommand = "AT+CGDCONT?";
  Receive("OK");
  EXPECT_EQ(TakeSent(), Commands{"AT+CGDCONT?"});
  // The "ERROR" belongs to the queued question, so no position is counted as refused and position
  // 1 follows after the "AT".
  Receive("ERROR");
  EXPECT_EQ(TakeSent(), Commands{"AT"});
  Receive("OK");
  EXPECT_EQ(TakeSent(), Commands{"AT+CPBW=1,1,,\"A\""});
  EXPECT_EQ(form->Link.SequenceStep, 1);
}

TEST_F(TransferWindow, ReadBackRefillsTheGridAndEndsWithoutALoadError) {
  LoadDevice();
  FillQuietly({"A=1"});
  form->SavePhoneClick(nullptr);
  // Jumps over the writing of the records; the buttons stay locked from the click.
  HandOver();
  RunWrite();
  ReceiveLines({EntryLine(1, "1", "A"), EntryLine(5, "555", "OLD")});
  ReceiveRecords();
  Receive("OK");
  EXPECT_EQ(GridRows(), (Lines{"A=1", "OLD=555"}));
  EXPECT_FALSE(form->LoadError->Visible());
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(form->OK->Visible());
  EXPECT_EQ(TakeSent(), Commands{});  // no SMS-centre query after a save
}

TEST_F(TransferWindow, TestModeWaitsForTheReadBack) {
  LoadDevice("6");
  std::string par;
  for (int n = 1; n <= 10; ++n) par += RecordOf(sim, n) + "\r\n";
  WriteFile(root + "/test.par", par);
  form->App.TestMode = true;
  FillQuietly({"A=1"});
  HandOver();
  form->Link.PendingCommand = "AT+CPBR=11,19";
  Receive("OK");
  ReceiveRecords();  // PARAM2 in the middle of the write
  // Record 2 has passed, but test mode must not start its own write while positions are still
  // going out.
  EXPECT_FALSE(form->Link.WritingParams);
  Receive("OK");
  RunWrite();
  ReceiveRecords();  // the read-back's PARAM2 starts test-mode programming
  EXPECT_TRUE(form->Link.WritingParams);
  EXPECT_EQ(TakeSent(), Commands{"AT"});
}

}  // namespace
