// The phone-book transfer against the simulated Torvik over the real serial stack: the load
// of the whole SIM, the write of every position and the read-back, refusals, and the SIM the
// simulator ends with.
#include <algorithm>
#include <string>
#include <vector>

#include "e2e/ReceiveLoopE2eSupport.h"
#include "platform/vcl/Application.h"
#include "support/TestFiles.h"
#include "support/WindowFixture.h"

namespace {

using e2e::SentByTool;
using Kind = ScriptedDialogs::Kind;
using Lines = std::vector<AnsiString>;

// The port number links the settings file to the simulator: the program opens the port written in
// the file, and SimProcess is built with the same number.
constexpr int kCom = 8;
// The records take the highest positions of the SIM and the phone book gets the rest. With 250
// positions, 1 to 240 are ordinary and 241 to 250 are records; with 30, 1 to 20 and 21 to 30.
constexpr int kRecords = 10;

// Each test calls Start once, changes the grid or clicks, waits for idle, and then compares the
// simulator's SIM with what it should hold. The SIM is the proof; the grid and the boxes are
// checked beside it.
class PhoneBookE2e : public testing::Test {
 protected:
  void SetUp() override {
    SetTimeScale(e2e::kTimeScale);
    ASSERT_TRUE(dir.Enter());
    // Must exist before Start creates the form, which is given this path without the extension.
    WriteFile(root + "/TorvikSet.ini", "[Form]\r\nPort=" + std::to_string(kCom) + "\r\n");
  }
  void TearDown() override {
    // The window goes first, while the simulator and the working folder it uses are still there.
    form.reset();
    sim.Stop();
    ASSERT_TRUE(dir.Leave());
    SetTimeScale(1.0);
  }

  // The box with its records and these entries; the program started and the device loaded.
  void Start(const std::string& family, int simSize, const SimBook& entries,
             std::vector<std::string> faults = {}) {
    // Ordinary and Records work out their border from this size, so it must match the one given to
    // the simulator.
    size = simSize;
    sim.SetSim(entries);
    std::vector<std::string> args{"--family", family, "--records", std::to_string(kRecords),
                                  "--sim-size", std::to_string(simSize)};
    args.insert(args.end(), faults.begin(), faults.end());
    ASSERT_TRUE(sim.Start(args)) << sim.Error();
    // Taken before the window exists, so it holds the entries and the simulator's own records as
    // they were before the program could write anything.
    start = sim.ReadSim();
    form = CreateForm(root + "/TorvikSet");
    form->Rezim->OnClick = nullptr;
    // The window begins by reading the device on its own. A click made before that ends would meet
    // a running sequence.
    ASSERT_TRUE(WaitForIdle()) << Sent();
    ASSERT_TRUE(form->SavePhone->Enabled());
  }

  // No sequence runs, the last read has ended and its "OK" has unlocked the buttons.
  bool WaitForIdle(int timeoutMs = 30000) {
    // The conditions are tested together in one pass, so the wait ends only when none is
    // outstanding. On a timeout it returns false and the callers print the commands sent so far.
    return SpinUntil(
        [&] {
          return form->Link.LinkIdle && !form->Link.WritingPhoneBook && !form->Link.WritingParams &&
                 !form->App.ButtonsLocked && form->Model.ParamRecordsDecoded == 0 &&
                 form->Link.SmscQueried;
        },
        timeoutMs);
  }

  // Calls the handler itself and not the button, so a disabled button does not stop it: what holds
  // back a click at the wrong moment must be in the handler. The sender is null.
  void Click(void (TForm1::*handler)(TObject*)) {
    Application->Dispatch([&] { (form.get()->*handler)(nullptr); });
  }

  // The save: the click writes record 2; the records and the event monitor follow, then
  // the phone-book write and its read-back.
  void Save() {
    Click(&TForm1::SavePhoneClick);
    ASSERT_TRUE(WaitForIdle(60000)) << Sent();
  }

  // Replaces the whole grid. Row i, counted from zero, stands for SIM position i + 1.
  void SetGrid(const Lines& lines) {
    TStrings s;
    for (const auto& l : lines) s.Add(l);
    form->PhoneBook1->Strings().Assign(s);
  }
  Lines GridRows() const { return form->PhoneBook1->Strings().Items(); }
  std::string Sent() const { return SentByTool(e2e::ParseSimLog(sim.ReadLog())); }

  // The SIM's ordinary positions 1 to N - C.
  SimBook Ordinary(const SimBook& book) const {
    SimBook out;
    for (const auto& [p, e] : book)
      if (p <= size - kRecords) out[p] = e;
    return out;
  }
  SimBook Records(const SimBook& book) const {
    // The complement of Ordinary: each entry of a book falls in exactly one of the two.
    SimBook out;
    for (const auto& [p, e] : book)
      if (p > size - kRecords) out[p] = e;
    return out;
  }

  // Members are built in this order, which matters: root takes its value from dir, and scoped
  // refers to dialogs.
  WorkingDir dir;
  const std::string root = dir.Root();
  ScriptedDialogs dialogs;
  ScopedDialogs scoped{dialogs};
  SimProcess sim{kCom};
  SimBook start;
  int size = 250;
  std::unique_ptr<TForm1> form;
};

// The type is 145 for a number with a leading "+" and 129 for others, so "+420600000003" gets 145
// and "777" gets 129.
SimEntry E(const std::string& number, const std::string& name) {
  return {number, number[0] == '+' ? 145 : 129, name};
}

// 236 entries at positions 1 to 236 of a 250-position SIM.
SimBook FullBook() {
  SimBook book;
  for (int p = 1; p <= 236; ++p)
    book[p] = E("60" + std::to_string(2000000 + p), "NAME" + std::to_string(p));
  // Replaces the generated entry, so the book still has 236 entries. The load test expects this
  // number in the CALLTEST field too.
  book[7] = E("+420777888999", "CALLTEST");
  return book;
}

struct FamilyCase {
  const char* name;
  const char* family;
};
const FamilyCase kFamilies[] = {{"WithoutEventMonitor", "3"}, {"WithEventMonitor", "6"}};

class PhoneBookFamilyE2e : public PhoneBookE2e, public testing::WithParamInterface<FamilyCase> {};

TEST_P(PhoneBookFamilyE2e, LoadReadsEveryEntryOfAFullSim) {
  Start(GetParam().family, 250, FullBook());
  Click(&TForm1::LoadPHONEClick);
  ASSERT_TRUE(WaitForIdle()) << Sent();
  const Lines rows = GridRows();
  ASSERT_EQ(rows.size(), 236u);
  const SimBook book = FullBook();
  for (int p = 1; p <= 236; ++p) {
    const SimEntry& e = book.at(p);
    // Position 3 is rows[2], "NAME3=602000003".
    EXPECT_EQ(rows[static_cast<size_t>(p - 1)], e.name + "=" + e.number) << p;
  }
  EXPECT_EQ(form->CALLTEST->Text(), "+420777888999");
  EXPECT_EQ(form->Numbers->Caption(), "236");
  EXPECT_FALSE(form->LoadError->Visible());
  // One command asks for the whole SIM, records included, yet the grid above has only the 236
  // ordinary entries.
  EXPECT_NE(Sent().find("AT+CPBR=1,250\r\n"), std::string::npos);
  EXPECT_EQ(dialogs.Count(Kind::Error), 0);
}

TEST_P(PhoneBookFamilyE2e, SaveWritesEveryPositionAndReadsTheSimBack) {
  Start(GetParam().family, 250, FullBook());
  Click(&TForm1::LoadPHONEClick);
  ASSERT_TRUE(WaitForIdle()) << Sent();
  Lines rows = GridRows();
  rows[2] = "NAME3=+420600000003";   // edited
  rows[4] = "NAME5=";                // name only: position 5 keeps its entry
  rows.resize(230);                  // 231 to 240 erased
  rows.push_back("NEW=777");         // row 231
  SetGrid(rows);
  // Drops the boxes shown up to here, so that the count below is of the save's own messages.
  dialogs.Clear();
  Save();

  SimBook want = FullBook();
  // Leaves 1 to 230; the new row then takes 231. Position 5 is not touched here, since a row
  // without a number must not change the SIM.
  want.erase(want.find(231), want.end());
  want[3] = E("+420600000003", "NAME3");
  want[231] = E("777", "NEW");
  const SimBook end = sim.ReadSim();
  EXPECT_EQ(Ordinary(end), want);
  EXPECT_EQ(Records(end), Records(start));
  ASSERT_EQ(dialogs.Texts(Kind::Message).size(), 1u);  // the name-only row
  EXPECT_NE(dialogs.Texts(Kind::Message)[0].find("Row 5: a name without a number"),
            std::string::npos);
  // The grid shows what the SIM holds.
  ASSERT_EQ(GridRows().size(), 231u);
  // The read-back restores the number that the edited row lacked: "NAME5=602000005".
  EXPECT_EQ(GridRows()[4], FullBook().at(5).name + "=" + FullBook().at(5).number);
  EXPECT_EQ(GridRows()[230], "NEW=777");
  EXPECT_FALSE(form->LoadError->Visible());
  EXPECT_FALSE(form->App.ButtonsLocked);
  const std::string sent = Sent();
  EXPECT_NE(sent.find("AT+CPBW=3,+420600000003,,\"NAME3\"\r\n"), std::string::npos);
  // A write with only a position erases it. Erasing runs on to 240, the last ordinary position,
  // although 237 to 240 were empty already; 241 is the first record and must not be touched.
  EXPECT_NE(sent.find("AT+CPBW=240\r\n"), std::string::npos);
  EXPECT_EQ(sent.find("AT+CPBW=241\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(PhoneBookTransfer, PhoneBookFamilyE2e, testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhoneBookE2e, SaveClickedWhileALoadRunsWritesNothing) {
  Start("3", 30, {{1, E("602", "A")}});
  Click(&TForm1::LoadPHONEClick);
  // No wait between the clicks, so the save meets the load still running and has to be refused by
  // its handler.
  Click(&TForm1::SavePhoneClick);
  ASSERT_TRUE(WaitForIdle()) << Sent();
  EXPECT_EQ(Sent().find("AT+CPBW"), std::string::npos) << Sent();
  EXPECT_EQ(sim.ReadSim(), start);
}

struct SaveCase {
  const char* name;
  SimBook before;
  Lines grid;
  std::vector<std::string> faults;
  SimBook after;  // positions 1 to 20 of a 30-position SIM
  const char* message;  // a part of the one message shown, "" for none
};
// Each case uses 30 positions, 20 of them ordinary. The comma in the fault text "AT+CPBW=5," keeps
// it to a write with a number: an erase of position 5 has no comma, and position 15 does not
// match. Refused once, the position ends as "E"; refused each time, it keeps "OLD" and the message
// gives 3 tries.
const SaveCase kSaves[] = {
    {"EmptyGridKeepsTheFirstAndErasesTheRest",
     {{1, E("601", "FIRST")}, {2, E("602", "SECOND")}, {20, E("620", "LAST")}},
     {}, {}, {{1, E("601", "FIRST")}}, ""},
    {"RowWithOnlyANameKeepsTheOldEntry",
     {{1, E("601", "FIRST")}, {2, E("602", "SECOND")}},
     {"ONLYNAME=", "B=2"}, {}, {{1, E("601", "FIRST")}, {2, E("2", "B")}},
     "Row 1: a name without a number"},
    {"RowsPastTheFreePositionsAreDropped", {},
     {"R1=1", "R2=2", "R3=3", "R4=4", "R5=5", "R6=6", "R7=7", "R8=8", "R9=9", "R10=10", "R11=11",
      "R12=12", "R13=13", "R14=14", "R15=15", "R16=16", "R17=17", "R18=18", "R19=19", "R20=20",
      "R21=21", "R22=22"},
     {},
     {{1, E("1", "R1")}, {2, E("2", "R2")}, {3, E("3", "R3")}, {4, E("4", "R4")},
      {5, E("5", "R5")}, {6, E("6", "R6")}, {7, E("7", "R7")}, {8, E("8", "R8")},
      {9, E("9", "R9")}, {10, E("10", "R10")}, {11, E("11", "R11")}, {12, E("12", "R12")},
      {13, E("13", "R13")}, {14, E("14", "R14")}, {15, E("15", "R15")}, {16, E("16", "R16")},
      {17, E("17", "R17")}, {18, E("18", "R18")}, {19, E("19", "R19")}, {20, E("20", "R20")}},
     "Rows 21, 22: the SIM has only 20 positions"},
    {"PositionRefusedOnceIsWrittenOnTheRepeat", {{5, E("605", "OLD")}},
     {"A=1", "B=2", "C=3", "D=4", "E=5", "F=6"}, {"--error-once", "AT+CPBW=5,"},
     {{1, E("1", "A")}, {2, E("2", "B")}, {3, E("3", "C")}, {4, E("4", "D")}, {5, E("5", "E")},
      {6, E("6", "F")}},
     ""},
    {"PositionRefusedAlwaysIsSkippedAndNamed", {{5, E("605", "OLD")}},
     {"A=1", "B=2", "C=3", "D=4", "E=5", "F=6"}, {"--error-on", "AT+CPBW=5,"},
     {{1, E("1", "A")}, {2, E("2", "B")}, {3, E("3", "C")}, {4, E("4", "D")},
      {5, E("605", "OLD")}, {6, E("6", "F")}},
     "position 5 3 times"},
};

class PhoneBookSaveE2e : public PhoneBookE2e, public testing::WithParamInterface<SaveCase> {};

TEST_P(PhoneBookSaveE2e, SimEndsAsExpected) {
  const SaveCase& c = GetParam();
  Start("3", 30, c.before, c.faults);
  // The grid is filled without a load before it, so the rows come from the case alone.
  SetGrid(c.grid);
  dialogs.Clear();
  Save();
  const SimBook end = sim.ReadSim();
  EXPECT_EQ(Ordinary(end), c.after);
  EXPECT_EQ(Records(end), Records(start));
  const auto texts = dialogs.Texts(Kind::Message);
  if (*c.message == 0) {
    // The text after the check is evaluated only when it fails, and then there is a first message
    // to show.
    EXPECT_TRUE(texts.empty()) << texts.front();
  } else {
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(c.message), std::string::npos) << texts[0];
  }
  // The expected rows come from the SIM's end state, not from the grid that was saved. For the
  // position refused each time, row 5 must read "OLD=605" and not "E=5".
  Lines want;
  for (const auto& [p, e] : c.after) want.push_back(e.name + "=" + e.number);
  EXPECT_EQ(GridRows(), want);
  EXPECT_FALSE(form->App.ButtonsLocked);
  EXPECT_EQ(dialogs.Count(Kind::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(PhoneBookTransfer, PhoneBookSaveE2e, testing::ValuesIn(kSaves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
