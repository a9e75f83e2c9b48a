// The monitor page's module commands and scans of a real window over the in-memory line.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "model/DeviceFamily.h"
#include "platform/os/Os.h"
#include "support/MemoryLine.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowFixture.h"

namespace {

using Commands = std::vector<std::string>;

// Starts each test from a window past discovery, so a click sends its own commands rather than the
// start-up questions. The tests vary the family, the port and the action, and SentAfter turns an
// action into the list of commands it caused.
class ModuleCommandsWindow : public OpenWindowTest {
 protected:
  void SetUp() override {
    OpenWindowTest::SetUp();  // no polls between the commands
    Discovered();
  }

  // What the handler sent, once it has reached the wire.
  Commands SentAfter(const std::function<void()>& action) {
    // Commands of earlier steps, such as a scan started just before, are dropped so that the
    // result belongs to this action alone.
    line.ClearSent();
    action();
    SpinFor(20);
    return line.SentCommands();
  }
};

// ---- Per family: the version question and the network scan's start

struct FamilyCase {
  const char* name;
  // Passed to Family(), which puts the window in that device family before the clicks.
  const char* param1;
  // An empty list means that the click must send nothing, as for Family2 and DefaultRecord.
  Commands version;
  Commands scanStart;
};

// Families 6 and 9 start the scan with two commands, whose order counts because the lists are
// compared element by element.
const FamilyCase kFamilies[] = {
    {"Family3", "3*08", {"AT+GMR"}, {"AT#MONI"}},
    {"Family6", "6*10", {"AT+GMR"}, {"AT^MONI=5", "AT#MONI"}},
    {"Family7", "7*10", {"AT+GMR"}, {"AT^SMONP"}},
    {"Family8", "8*40", {"AT+GMR"}, {"AT^MONI=5"}},
    {"LateFamily8", "8*52", {"AT+GMR"}, {"AT^MONI=5"}},
    {"Family9", "9*21", {"AT+GMR"}, {"AT^MONI=5", "AT#MONI"}},
    {"Family2", "2*10", {}, {"AT^MONI=5"}},
    {"DefaultRecord", "0000", {}, {"AT^MONI=5"}},
};

class FamilyCommands : public ModuleCommandsWindow,
                       public testing::WithParamInterface<FamilyCase> {};

TEST_P(FamilyCommands, VersionAndScanStart) {
  Family(GetParam().param1);
  EXPECT_EQ(SentAfter([&] { form->Version->Click(); }), GetParam().version);
  EXPECT_EQ(SentAfter([&] { form->GSMScan->SetItemIndex(0); }), GetParam().scanStart);
  // Stopping sends a bare "AT" only because the line above started the scan;
  // StopWhenStoppedSendsNothing covers the other case.
  EXPECT_EQ(SentAfter([&] { form->GSMScan->SetItemIndex(1); }), Commands{"AT"});
}
INSTANTIATE_TEST_SUITE_P(ModuleCommands, FamilyCommands, testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The plain commands

struct ButtonCase {
  const char* name;
  // A member pointer, because the table is built before a window exists; each test applies it to
  // its own form.
  TButton* TForm1::*button;
  Commands want;
  std::vector<AnsiString> wantMonitor;  // lines the click adds to Monitor
};

const ButtonCase kButtons[] = {
    {"Profile", &TForm1::Profil, {"AT&V"}, {}},
    {"Imei", &TForm1::IMEI, {"AT+CGSN"}, {"", "IMEI:"}},
    {"EchoProfileQuery", &TForm1::PSEL, {"AT#PSEL?"}, {}},
    {"EchoProfileProgram", &TForm1::EchoSet,
     {"AT#PSET=0,0,-1,2,50,-20,12,6,6,18,0,32", "AT#PSAV"},
     {"", "AT#PSET=0,0,-1,2,50,-20,12,6,6,18,0,32"}},
};

class ButtonCommands : public ModuleCommandsWindow,
                       public testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonCommands, SendWithAPort) {
  // std::unique_ptr has no ->* operator, so the raw pointer is needed to apply the member pointer.
  TButton* button = form.get()->*GetParam().button;
  EXPECT_EQ(SentAfter([&] { button->Click(); }), GetParam().want);
  EXPECT_EQ(form->Monitor->Lines().Items(), GetParam().wantMonitor);
}

TEST_P(ButtonCommands, SendAndShowNothingWithoutAPort) {
  NoPort();
  TButton* button = form.get()->*GetParam().button;
  EXPECT_EQ(SentAfter([&] { button->Click(); }), Commands{});
  EXPECT_EQ(form->Monitor->Lines().Count(), 0);
  EXPECT_TRUE(dialogs.Shown().empty());
}
INSTANTIATE_TEST_SUITE_P(ModuleCommands, ButtonCommands, testing::ValuesIn(kButtons),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleCommandsWindow, VersionWithoutAPortSendsNothing) {
  // With a port this family asks "AT+GMR", so an empty list here comes from the closed port and
  // not from the family.
  Family("3*08");
  NoPort();
  EXPECT_EQ(SentAfter([&] { form->Version->Click(); }), Commands{});
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(ModuleCommandsWindow, EchoProgramLeavesAGapBeforeTheSave) {
  form->EchoSet->Click();
  SpinFor(20);
  const auto& w = line.Writes();
  ASSERT_EQ(line.SentCommands().size(), 2u);
  // The sizes are asserted first because w[0] and w[1] are read below.
  ASSERT_EQ(w.size(), 2u);
  // The gap is scaled like the window's own pauses, so the test holds at whatever time scale the
  // fixture sets.
  EXPECT_GE(w[1].at - w[0].at, std::chrono::milliseconds(ScaledMs(500)));
}

TEST_F(ModuleCommandsWindow, EmptyProfileStringIsSentAsItStands) {
  form->App.PsetString = "";
  EXPECT_EQ(SentAfter([&] { form->EchoSet->Click(); }), (Commands{"AT#PSET=", "AT#PSAV"}));
  EXPECT_EQ(form->Monitor->Lines().Items(), (std::vector<AnsiString>{"", "AT#PSET="}));
}

TEST_F(ModuleCommandsWindow, ImeiHeadingStaysInTheSystemMonitorWhileAScanRuns) {
  Family("8*40");
  form->GSMScan->SetItemIndex(0);
  form->IMEI->Click();
  line.Feed("\r\n123456789012345\r\n\r\nOK\r\n");
  // Four carriage returns were fed, so four lines are due: an empty one, the digits, an empty one
  // and "OK".
  ASSERT_TRUE(SpinUntil([&] { return form->GSMmonitor->Lines().Count() == 4; }));
  EXPECT_EQ(form->Monitor->Lines().Items(), (std::vector<AnsiString>{"", "IMEI:"}));
  EXPECT_EQ(form->GSMmonitor->Lines().Items(),
            (std::vector<AnsiString>{"", "123456789012345", "", "OK"}));
}

// ---- The two scans

TEST_F(ModuleCommandsWindow, NetworkScanStartStopsTheSignalScan) {
  Family("6*10");
  form->SignalStrengthScan->SetItemIndex(0);
  // Checked first, since the EXPECT_FALSE at the end would prove nothing if the scan had not
  // started.
  ASSERT_TRUE(form->Link.SignalScanOn);
  EXPECT_EQ(SentAfter([&] { form->GSMScan->SetItemIndex(0); }),
            (Commands{"AT^MONI=5", "AT#MONI"}));
  EXPECT_EQ(form->SignalStrengthScan->ItemIndex(), 1);
  EXPECT_FALSE(form->Link.SignalScanOn);
}

TEST_F(ModuleCommandsWindow, SignalScanStartStopsTheNetworkScan) {
  Family("8*40");
  form->GSMScan->SetItemIndex(0);
  // The leading "AT" stops the network scan before the first poll; stopping the signal scan in the
  // test above needs no command.
  EXPECT_EQ(SentAfter([&] { form->SignalStrengthScan->SetItemIndex(0); }),
            (Commands{"AT", "AT+CSQ"}));
  EXPECT_EQ(form->GSMScan->ItemIndex(), 1);
}

TEST_F(ModuleCommandsWindow, StopWhenStoppedSendsNothing) {
  EXPECT_EQ(SentAfter([&] { form->GSMScan->SetItemIndex(1); }), Commands{});
}

TEST_F(ModuleCommandsWindow, StartWithoutAPortStillStopsTheSignalScan) {
  Family("8*40");
  form->SignalStrengthScan->SetItemIndex(0);
  NoPort();
  EXPECT_EQ(SentAfter([&] { form->GSMScan->SetItemIndex(0); }), Commands{});
  // The signal scan is switched off even though the network scan cannot send its start.
  EXPECT_EQ(form->SignalStrengthScan->ItemIndex(), 1);
  EXPECT_FALSE(form->Link.SignalScanOn);
  EXPECT_TRUE(dialogs.Shown().empty());
}

}  // namespace
