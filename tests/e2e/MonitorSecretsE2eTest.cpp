// The programming password and the SIM PIN never show in clear in either monitor pane or in
// a saved .mon file: the window over the real serial stack against the simulated Torvik, in
// the programming-station runs and with a module that echoes (also in passive mode).
#include <algorithm>
#include <string>
#include <vector>

#include "e2e/ReceiveLoopE2eSupport.h"
#include "e2e/StationSupport.h"
#include "support/TestFiles.h"

namespace {

using Kind = ScriptedDialogs::Kind;

enum class Scenario {
  Station,  // test mode: read, write test.par, end (or the failure)
  EchoOn,   // read, then the module echoes: write, read again
  Passive,  // read, then passive mode: the records read again, only logged
  PassiveEchoOn,
};

struct SecretCase {
  const char* name;
  const char* family;
  std::vector<std::string> simArgs;
  Scenario run;
};

void PrintTo(const SecretCase& c, std::ostream* os) { *os << c.name; }

const SecretCase kCases[] = {
    {"Station", "6", {}, Scenario::Station},
    {"StationQuotedNumbers", "7", {}, Scenario::Station},
    {"StationLateFamily8", "8late", {}, Scenario::Station},
    {"StationWrongPassword", "9", {"--password", "1111"}, Scenario::Station},
    {"StationRefusedStep", "8", {"--refuse-position", "248"}, Scenario::Station},
    {"StationLineLost", "6", {"--hangup-after-commands", "14"}, Scenario::Station},
    {"EchoedWriteAndRead", "6", {}, Scenario::EchoOn},
    {"EchoedWriteQuotedNumbers", "7", {}, Scenario::EchoOn},
    {"EchoedWriteFamily3", "3", {}, Scenario::EchoOn},
    {"Passive", "9", {}, Scenario::Passive},
    {"PassiveEchoOn", "8", {}, Scenario::PassiveEchoOn},
};

class MonitorSecrets : public e2e::SimWindow, public testing::WithParamInterface<SecretCase> {
 protected:
  std::vector<std::string> SimArgs() const override {
    std::vector<std::string> args = {"--family", GetParam().family};
    args.insert(args.end(), GetParam().simArgs.begin(), GetParam().simArgs.end());
    return args;
  }
  // A lost line takes its device node along: nothing tried again reaches another terminal.
  void PrepareSim() override {
    for (const std::string& a : GetParam().simArgs)
      if (a == "--hangup-after-commands") sim.UseLink();
  }

  void SetUp() override {
    ASSERT_TRUE(work.Enter());
    e2e::SimWindow::SetUp();
    before = sim.ReadSim();
    ASSERT_TRUE(before.count(e2e::kStationSimSize));
    WriteFile(work.Path("test.par"), e2e::ParText(e2e::StationRecords(before)));
  }
  void TearDown() override {
    e2e::SimWindow::TearDown();
    work.Leave();
  }

  int LinesWith(const std::string& text) const {
    const auto& lines = form->Monitor->Lines().Items();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const AnsiString& l) {
      return l.find(text) != std::string::npos;
    }));
  }
  bool PortFreed() const { return form->ApdComPort1 == nullptr || form->ApdComPort1->Freed(); }
  bool Shown() const {
    return dialogs.Count(Kind::Message) + dialogs.Count(Kind::Error) > 0;
  }
  // The read ended: PARAM2 taken and the link idle again after the closing "OK".
  bool Loaded() const { return LinesWith("\"PARAM2\"") > 0 && form->Link.LinkIdle; }

  // Its "OK" is handled before anything else goes out, or it would answer the next command.
  void TurnEchoOn() {
    const int oks = LinesWith("OK");
    form->ApdComPort1->SendText("ATE1\r\n");
    ASSERT_TRUE(WaitForModuleToReceive("ATE1\r\n"));
    ASSERT_TRUE(SpinUntil([&] { return LinesWith("OK") > oks && form->Link.LinkIdle; }));
    SpinFor(300);
  }

  std::string PaneText(const TMemo* pane) const {
    std::string all;
    for (const auto& l : pane->Lines().Items()) all += l + "\n";
    return all;
  }

  WorkingDir work;
  SimBook before;
};

TEST_P(MonitorSecrets, NeitherPaneNorMonFileShowsThem) {
  OpenWindow();
  const Scenario run = GetParam().run;
  if (run == Scenario::Station) {
    form->App.TestMode = true;
    ASSERT_TRUE(SpinUntil([&] { return PortFreed() || Shown(); }, 60000)) << SentByTool(Log());
    SpinFor(1000);
  } else {
    ASSERT_TRUE(SpinUntil([&] { return Loaded(); }, 30000)) << SentByTool(Log());
    SpinFor(300);
    if (run == Scenario::EchoOn) {
      TurnEchoOn();
      form->SetToTorvik->Click();
      ASSERT_TRUE(form->Link.WritingParams);
      ASSERT_TRUE(SpinUntil([&] { return !form->Link.WritingParams && form->Link.LinkIdle; }, 30000))
          << SentByTool(Log());
      EXPECT_GT(LinesWith("AT+CPBW=250,"), 0);  // the echo of the PARAM1 write
      const int reads = LinesWith("+CPBR: 249,");
      form->LoadFromTorvik->Click();
      ASSERT_TRUE(SpinUntil([&] { return LinesWith("+CPBR: 249,") > reads && form->Link.LinkIdle; },
                            30000));
    } else {
      if (run == Scenario::PassiveEchoOn) TurnEchoOn();
      form->Rezim->SetItemIndex(1);
      const int reads = LinesWith("+CPBR: 249,");
      form->ApdComPort1->SendText("AT+CPBR=249,250\r\n");
      ASSERT_TRUE(SpinUntil([&] { return LinesWith("+CPBR: 250,") > 0 && LinesWith("+CPBR: 249,") > reads; }));
      SpinFor(300);
      EXPECT_GT(LinesWith("]   +CPBR: 250,"), 0);  // logged as a passive line
    }
  }
  EXPECT_EQ(dialogs.Count(Kind::Error), GetParam().simArgs.size() > 0 &&
                                            GetParam().simArgs[0] == "--hangup-after-commands"
                                            ? 1
                                            : 0)
      << (dialogs.Shown().empty() ? "" : dialogs.Shown().back().text);

  // The record lines are there, masked.
  const std::string p1 = before.at(e2e::kStationSimSize).number;
  EXPECT_GT(LinesWith(p1.substr(0, 5) + "****"), 0) << PaneText(form->Monitor);

  const std::string monitor = PaneText(form->Monitor), signal = PaneText(form->GSMmonitor);
  e2e::ExpectNoSecretInClear(before, monitor, "the system monitor");
  e2e::ExpectNoSecretInClear(before, signal, "the signal monitor");
  const std::string monFile = work.Path("system.mon"), gsmFile = work.Path("signal.mon");
  dialogs.AnswerFile(monFile);
  form->SaveMonitor->Click();
  dialogs.AnswerFile(gsmFile);
  form->SaveGSMMonitor->Click();
  ASSERT_NE(ReadFile(monFile), "");
  e2e::ExpectNoSecretInClear(before, ReadFile(monFile), "system.mon");
  e2e::ExpectNoSecretInClear(before, ReadFile(gsmFile), "signal.mon");
  std::string boxes;
  for (const auto& b : dialogs.Shown()) boxes += b.caption + " " + b.text + "\n";
  e2e::ExpectNoSecretInClear(before, boxes, "a box");
}

INSTANTIATE_TEST_SUITE_P(E2e, MonitorSecrets, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
