// The device load from start against the simulated Torvik of each family: window creation
// sends "ATE0", discovery finds the SIM, the records and the event monitor are read.
#include <unistd.h>

#include <fstream>

#include "e2e/ReceiveLoopE2eSupport.h"
#include "platform/vcl/Application.h"
#include "support/TestFiles.h"
#include "support/WindowFixture.h"

namespace {

using e2e::SentByTool;
using Kind = ScriptedDialogs::Kind;

constexpr int kCom = 7;
// The records sit at the top of the SIM and count downwards: PARAM1 is at position 250, PARAM2 at
// 249 and PARAM10 at 241.
constexpr int kSimSize = 250;

class DeviceLoadE2e : public testing::Test {
 protected:
  // The time scale is set before any window exists, so the pauses of the start-up are already
  // shortened. The port in the settings file keeps the port dialog from opening.
  void SetUp() override {
    SetTimeScale(e2e::kTimeScale);
    ASSERT_TRUE(dir.Enter());  // blank.phb, firm.par and test.par live here
    WriteFile(root + "/TorvikSet.ini", "[Form]\r\nPort=" + std::to_string(kCom) + "\r\n");
  }
  // The window goes first, while the box it talks to is still running, and the folder is left last
  // because both may still use it. The time scale is global and must return to 1.0 for the tests
  // that follow.
  void TearDown() override {
    form.reset();
    sim.Stop();
    ASSERT_TRUE(dir.Leave());
    SetTimeScale(1.0);
  }

  // Starts the box and the program as the program body does.
  void Start(const std::vector<std::string>& simArgs) {
    ASSERT_TRUE(sim.Start(simArgs)) << sim.Error();
    book = sim.ReadSim();
    form = CreateForm(root + "/TorvikSet");
    ASSERT_EQ(form->App.SelectedComNumber, kCom) << [&] {
      std::string boxes;
      for (const auto& shown : dialogs.Shown()) boxes += shown.text + "\n";
      return boxes;
    }();
  }

  // Record 3 is looked up at 250 - 3 + 1 = 248. A position that is not in the book gives an empty
  // string, which equals an empty record in the model.
  std::string Record(int n) const {
    const auto it = book.find(kSimSize - n + 1);
    return it == book.end() ? "" : it->second.number;
  }

  // The load has read PARAM2 and the "OK" after it has run the idle check.
  bool WaitForLoadEnd(int timeoutMs = 15000) {
    return SpinUntil(
        [&] {
          // PARAM2 marks the end because the range read climbs towards position 249, which is 250
          // - 2 + 1. Idle alone is not enough, as the link can also rest between two steps. A test
          // that leaves out a record must therefore not choose PARAM2.
          return form->Link.LinkIdle && form->Model.ParamRecords[2] == Record(2) &&
                 form->Model.ParamRecordsDecoded == 0;
        },
        timeoutMs);
  }

  // The log is read afresh on each call and covers the whole run. To look at one step, a test
  // notes the size before it and cuts the text there.
  std::string Sent() const { return SentByTool(e2e::ParseSimLog(sim.ReadLog())); }

  bool DeviceButtonsEnabled(bool enabled) const {
    for (TButton* b : DeviceButtons(*form))
      if (b->Enabled() != enabled) return false;
    return true;
  }

  // The window is declared last and so destroyed first, before the box, the dialogs and the folder
  // it relies on. This keeps the order of TearDown() even when a test ends early.
  WorkingDir dir;
  const std::string root = dir.Root();
  ScriptedDialogs dialogs;
  ScopedDialogs scoped{dialogs};
  SimProcess sim{kCom};
  SimBook book;
  std::unique_ptr<TForm1> form;
};

// ---- The whole read per family

struct FamilyCase {
  const char* name;
  const char* family;
  int records;
  bool eventMonitor;
  bool newLayout;
  const char* accessPoint;  // CGDCONT after the load
};
// The two variants of family 8 are separate rows because they differ in record count and in the
// window's adaptation. Family 3 is the only one without an event monitor, and family 9 the only
// one with an access point.
const FamilyCase kFamilies[] = {
    {"Family3", "3", 8, false, false, ""},
    {"Family6", "6", 10, true, true, ""},
    {"Family7", "7", 9, true, true, ""},
    {"Family8Early", "8", 13, true, true, ""},
    {"Family8Late", "8late", 12, true, true, ""},
    {"Family9", "9", 17, true, true, "lte.t-net"},
};

class FamilyLoadE2e : public DeviceLoadE2e, public testing::WithParamInterface<FamilyCase> {};

TEST_P(FamilyLoadE2e, ReadsTheRecordsAndTheEventMonitor) {
  const FamilyCase& c = GetParam();
  Start({"--family", c.family, "--records", std::to_string(c.records)});
  ASSERT_TRUE(WaitForLoadEnd()) << Sent();

  EXPECT_EQ(dialogs.Count(Kind::Message), 0);
  EXPECT_EQ(dialogs.Count(Kind::Error), 0);
  EXPECT_FALSE(form->LoadError->Visible());
  EXPECT_TRUE(DeviceButtonsEnabled(true));
  EXPECT_EQ(form->Link.ParamRecordCount, c.records);
  // The comparison stops at PARAM14, so of the 17 records of family 9 the last three are not
  // compared here.
  for (int n = 1; n <= std::min(c.records, 14); ++n)
    EXPECT_EQ(form->Model.ParamRecords[n], Record(n)) << "PARAM" << n;
  EXPECT_EQ(form->StatusPhone->Text(), "+420601234567");
  // Family 3 has eight records and therefore no PARAM9, so the field must stay empty there.
  EXPECT_EQ(form->memGSM->Text(), c.records >= 9 ? "0601111222" : "");  // PARAM9

  const std::string sent = Sent();
  EXPECT_EQ(sent.find("AT#EVMONI?") != std::string::npos, c.eventMonitor) << sent;
  // With ten records the range is 241 to 249, with seventeen 234 to 249. Position 250 is left out
  // because PARAM1 is read on its own before the range.
  const std::string rangeRead = "AT+CPBR=" + std::to_string(kSimSize - c.records + 1) + "," +
                                std::to_string(kSimSize - 1) + "\r\n";
  EXPECT_NE(sent.find(rangeRead), std::string::npos) << sent;

  // The window's adaptation to the family.
  EXPECT_EQ(form->CLIPBGB->Visible(), c.newLayout);
  EXPECT_EQ(form->CLIP->Visible(), !c.newLayout);
  EXPECT_EQ(form->Link.NumberQuote, std::string(c.family) == "7" ? "\"" : "");
  // Whole strings are compared, so "8" does not take in "8late". The conversion to std::string is
  // needed because == on two char pointers would compare addresses.
  EXPECT_EQ(form->TabSheet12->TabVisible(), std::string(c.family) == "8");
  EXPECT_EQ(form->EventInp->Enabled(),
            std::string(c.family) != "9" && std::string(c.family) != "8late");
  EXPECT_EQ(form->CGDCONT->Text(), c.accessPoint);

  // The Events page shows what the module reported; without a monitor it is as created.
  if (c.eventMonitor) {
    // A visible Activate with a hidden Deactivate stands for an event that is on, and the reverse
    // for one that is off. The simulated module reports both kinds, so each direction is covered.
    EXPECT_TRUE(form->EvVActivate->Visible());
    EXPECT_FALSE(form->EvVDeactivate->Visible());
    EXPECT_EQ(form->EVoltageV->Text(), "11");
    EXPECT_EQ(form->EVoltageDV->Text(), "50");
    EXPECT_EQ(form->EVTime->Text(), "30");
    EXPECT_EQ(form->EVSMS->Text(), "Low voltage");
    EXPECT_FALSE(form->EvLActivate->Visible());
    EXPECT_TRUE(form->EvLDeactivate->Visible());
    EXPECT_EQ(form->ERings->Text(), "06");
    EXPECT_EQ(form->ERPhone->Text(), "602333444");
    EXPECT_TRUE(form->EvP1Activate->Visible());
    EXPECT_TRUE(form->Port1Hi->Checked());
    EXPECT_EQ(form->EP1Phone->Text(), "+420777000111");
    EXPECT_FALSE(form->EvP2Activate->Visible());
    EXPECT_TRUE(form->Port2Lo->Checked());
  } else {
    EXPECT_TRUE(form->EvVActivate->Visible());
    EXPECT_TRUE(form->EvVDeactivate->Visible());
  }
}
INSTANTIATE_TEST_SUITE_P(DeviceLoad, FamilyLoadE2e, testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Password

TEST_F(DeviceLoadE2e, WrongPasswordStopsTheLoadWithTheButtonsDisabled) {
  // Only the box is given a password; the password field in the window is left as creation filled
  // it, so the two differ.
  Start({"--family", "6", "--password", "1234"});
  ASSERT_TRUE(SpinUntil([&] { return dialogs.Count(Kind::Message) > 0; }, 10000)) << Sent();
  EXPECT_EQ(dialogs.Texts(Kind::Message), (std::vector<AnsiString>{"Incorrect password"}));
  // Time for a load that wrongly went on to send its next command, without which the checks for
  // absent commands would prove little.
  SpinFor(300);
  EXPECT_TRUE(DeviceButtonsEnabled(false));
  const std::string sent = Sent();
  EXPECT_EQ(sent.find("AT#EVMONI?"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("AT+CPBR=241"), std::string::npos) << sent;
  // PARAM1 carries the password, so it has to be read before the password can be judged, and it
  // stays in the model after the refusal.
  EXPECT_EQ(form->Model.ParamRecords[1], Record(1));
}

TEST_F(DeviceLoadE2e, OwnPasswordOfTheBoxIsAccepted) {
  Start({"--family", "8late", "--password", "4711"});
  form->Pass->SetText("4711");  // typed before the first reply is handled
  ASSERT_TRUE(WaitForLoadEnd()) << Sent();
  // The load must leave the typed password in the field.
  EXPECT_EQ(form->Pass->Text(), "4711");
  EXPECT_EQ(dialogs.Count(Kind::Message), 0);
  EXPECT_TRUE(DeviceButtonsEnabled(true));
}

// ---- The Load button

TEST_F(DeviceLoadE2e, LoadAgainReadsThroughTheEventMonitor) {
  Start({"--family", "9", "--records", "10"});
  ASSERT_TRUE(WaitForLoadEnd()) << Sent();
  const size_t before = Sent().size();
  // The two clicks make the window differ from the module. Only a real reading of the event
  // monitor can then bring the button back, which the check near the end relies on.
  form->EvVDeactivateClick(form->EvVDeactivate);
  form->EvVActivateClick(form->EvVActivate);  // off in the window only
  ASSERT_FALSE(form->EvVActivate->Visible());
  form->LoadFromTorvikClick(form->LoadFromTorvik);
  ASSERT_TRUE(WaitForLoadEnd()) << Sent();
  const std::string again = Sent().substr(before);
  // Position 0 means that the event monitor query is the very first thing the button sends.
  EXPECT_EQ(again.find("AT#EVMONI?\r\n"), 0u) << again;
  EXPECT_NE(again.find("AT+CGDCONT?\r\n"), std::string::npos) << again;
  EXPECT_NE(again.find("AT+CPBR=241,249\r\n"), std::string::npos) << again;
  EXPECT_NE(again.find("AT+CSCA?\r\n"), std::string::npos) << again;
  EXPECT_TRUE(form->EvVActivate->Visible());  // the module's state again
  EXPECT_FALSE(form->LoadError->Visible());
}

TEST_F(DeviceLoadE2e, LoadAddsTheEntryBelowTheRecordsOnce) {
  SimBook start;
  start[kSimSize - 8] = {"222333444", 129, "OFFICE"};  // N - C, just below the records
  sim.SetSim(start);
  Start({"--family", "3", "--records", "8"});
  ASSERT_TRUE(WaitForLoadEnd()) << Sent();
  auto rows = form->PhoneBook1->Strings().Items();
  ASSERT_EQ(std::count(rows.begin(), rows.end(), "OFFICE=222333444"), 0);
  rows.push_back("OFFICE=222333444");  // the first Load shows it, the second adds nothing
  for (int i = 0; i < 2; ++i) {
    const size_t before = Sent().size();
    form->LoadFromTorvikClick(form->LoadFromTorvik);
    ASSERT_TRUE(WaitForLoadEnd()) << Sent();
    EXPECT_NE(Sent().substr(before).find("AT+CPBR=242,250\r\n"), std::string::npos);
    EXPECT_EQ(form->PhoneBook1->Strings().Items(), rows) << "Load " << i + 1;
    EXPECT_FALSE(form->LoadError->Visible());
  }
}

// An adapter unplugged half-way through the read: the values shown are not the device's.
TEST_F(DeviceLoadE2e, ALineLostDuringTheReadShowsTheLoadError) {
  // the line goes after the event monitor's answer, before the records' read; the device
  // node goes with it, so the polls that try it again cannot reach another test's terminal
  sim.UseLink();
  Start({"--family", "6", "--records", "10", "--hangup-after-commands", "6"});
  ASSERT_TRUE(SpinUntil([&] { return dialogs.Count(Kind::Error) > 0; })) << Sent();
  EXPECT_NE(Sent().find("AT#EVMONI?\r\n"), std::string::npos) << Sent();
  EXPECT_TRUE(form->LoadError->Visible());
  SpinFor(300);
  EXPECT_EQ(dialogs.Count(Kind::Error), 1);
  EXPECT_NE(dialogs.Texts(Kind::Error)[0].find(sim.LinkPath()), std::string::npos)
      << dialogs.Texts(Kind::Error)[0];
}

// ---- The load check, per record count, after complete and incomplete reads

struct CheckCase {
  int records;
  bool complete;
};
// Ten counts, each complete and incomplete, make twenty cases.
std::vector<CheckCase> AllCounts() {
  std::vector<CheckCase> cases;
  for (int c = 8; c <= 17; ++c) cases.insert(cases.end(), {{c, true}, {c, false}});
  return cases;
}
class LoadCheckE2e : public DeviceLoadE2e, public testing::WithParamInterface<CheckCase> {};

TEST_P(LoadCheckE2e, ErrorShownExactlyForAnIncompleteRead) {
  const CheckCase& c = GetParam();
  std::vector<std::string> args = {"--family", "3", "--records", std::to_string(c.records)};
  // Record 6 exists for every count from 8 up, and its absence does not disturb WaitForLoadEnd(),
  // which watches PARAM2.
  if (!c.complete) args.insert(args.end(), {"--missing-record", "6"});
  Start(args);
  ASSERT_TRUE(WaitForLoadEnd()) << Sent();
  EXPECT_EQ(form->LoadError->Visible(), !c.complete);
}
INSTANTIATE_TEST_SUITE_P(DeviceLoad, LoadCheckE2e, testing::ValuesIn(AllCounts()),
                         [](const auto& info) {
                           return std::to_string(info.param.records) +
                                  (info.param.complete ? "Complete" : "Incomplete");
                         });

}  // namespace
