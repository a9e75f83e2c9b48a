// The silence timer, the indicator timer, the monitor modes and the line speed of a real
// window over the in-memory line, with time scaled down: a silent tick every 100 ms.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "model/DeviceFamily.h"
#include "platform/os/Os.h"
#include "platform/vcl/Application.h"
#include "support/MemoryLine.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowFixture.h"

namespace {

constexpr double kScale = 0.01;
constexpr int kTickMs = 100;  // 10 s at kScale

using Kind = ScriptedDialogs::Kind;

class SilenceTimerWindow : public OpenWindowTest {
 protected:
  SilenceTimerWindow() : OpenWindowTest(kScale) {}
  void SetUp() override {
    OpenWindowTest::SetUp();  // each test starts the countdown when it is set up
    form->Timer2->SetEnabled(false);  // the indicator's test starts it itself
  }

  // The window after discovery: signal and operator known, the link idle.
  void Discovered() {
    OpenWindowTest::Discovered();
    form->Link.LinkIdle = true;
  }

  // Starts the countdown and waits for the first tick's command, then stops the timer.
  std::vector<std::string> OneTick() {
    line.ClearSent();
    form->Timer1->SetEnabled(true);
    const bool sent = SpinUntil([&] { return !line.SentCommands().empty(); }, 50 * kTickMs);
    form->Timer1->SetEnabled(false);
    SpinFor(5);
    EXPECT_TRUE(sent) << "no tick sent anything";
    return line.SentCommands();
  }
};

// ---- One silent tick: the poll, the retry of a running sequence, the family-3 scan

struct TickCase {
  const char* name;
  const char* param1;  // the family of the last PARAM1 decoded
  bool scanStarted;    // GSMScan at "Start"
  bool linkIdle, writingParams, writingPhoneBook;
  int step;
  std::vector<std::string> want;
  int wantStep;
};

const TickCase kTicks[] = {
    {"IdleLinkPollsTheSignal", "8*40", false, true, false, false, 0, {"AT+CSQ"}, 0},
    {"BusyLinkAtStepZeroPolls", "8*40", false, false, false, false, 0, {"AT+CSQ"}, 0},
    {"WriteAtARecordStepRepeatsIt", "8*40", false, false, true, false, 5, {"AT"}, 4},
    {"WriteAtAnEventStepRepeatsIt", "6*10", false, false, true, false, 30, {"AT"}, 29},
    {"WriteJustStartedPolls", "8*40", false, false, true, false, 0, {"AT+CSQ"}, 0},
    {"PhoneBookWriteRepeatsItsPosition", "8*40", false, false, false, true, 7, {"AT"}, 6},
    // a stalled load after an ended write: the count left by the write is not a sequence
    {"StepLeftByAnEndedWritePolls", "8*40", false, false, false, false, 48, {"AT+CSQ"}, 48},
    {"LoadThatStoppedAWritePolls", "8*40", false, false, false, false, 30, {"AT+CSQ"}, 30},
    {"Family3ScanRepeatsTheScanOnly", "3*08", true, false, true, false, 5, {"AT#MONI"}, 5},
    {"Family6ScanPollsAsUsual", "6*10", true, true, false, false, 0, {"AT+CSQ"}, 0},
    {"Family3WithoutScanPolls", "3*08", false, true, false, false, 0, {"AT+CSQ"}, 0},
};

class SilentTick : public SilenceTimerWindow, public testing::WithParamInterface<TickCase> {};

TEST_P(SilentTick, SendsOneCommand) {
  const TickCase& c = GetParam();
  Discovered();
  Family(c.param1);
  form->GSMScan->OnClick = nullptr;  // the scan's own commands are not this test's
  if (c.scanStarted) form->GSMScan->SetItemIndex(0);
  form->Link.LinkIdle = c.linkIdle;
  form->Link.WritingParams = c.writingParams;
  form->Link.WritingPhoneBook = c.writingPhoneBook;
  form->Link.SequenceStep = c.step;
  form->LED->Show();

  EXPECT_EQ(OneTick(), c.want);
  EXPECT_EQ(form->Link.SequenceStep, c.wantStep);
  EXPECT_EQ(form->Link.NoAnswerTicks, 1);
  // the scan's tick leaves the indicator as it was; every other tick darkens it
  EXPECT_EQ(form->LED->Visible(), c.scanStarted && form->Model.Ver3);
}
INSTANTIATE_TEST_SUITE_P(SilenceTimer, SilentTick, testing::ValuesIn(kTicks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SilenceTimerWindow, TheSignalReplyToThePollResetsTheCount) {
  Discovered();
  form->Link.NoAnswerTicks = 6;
  EXPECT_EQ(OneTick(), (std::vector<std::string>{"AT+CSQ"}));
  EXPECT_EQ(form->Link.NoAnswerTicks, 7);
  line.Feed("+CSQ: 20,0\r");
  ASSERT_TRUE(SpinUntil([&] { return form->Link.SignalLevel == 20; }));
  EXPECT_EQ(form->Link.NoAnswerTicks, 0);
}

TEST_F(SilenceTimerWindow, LoadPressedDuringAWriteIsFreedByTheFirstPoll) {
  Discovered();
  form->Link.LinkIdle = false;
  form->Link.WritingParams = true;
  form->Link.SequenceStep = 30;
  form->LoadFromTorvikClick(form->LoadFromTorvik);  // stops the write, the link stays busy
  ASSERT_FALSE(form->Link.WritingParams);
  EXPECT_EQ(OneTick(), (std::vector<std::string>{"AT+CSQ"}));
  line.Feed("+CSQ: 17,0\r");
  ASSERT_TRUE(SpinUntil([&] { return form->Link.LinkIdle; }));
  EXPECT_EQ(form->Link.SequenceStep, 0);  // the stopped write left no step to repeat
}

TEST_F(SilenceTimerWindow, ReceivedDataRestartsTheCountdown) {
  Discovered();
  form->Timer1->SetEnabled(true);
  // data every half tick keeps the timer from firing
  for (int i = 0; i < 8; ++i) {
    line.Feed("x\r");
    SpinFor(kTickMs / 2);
  }
  EXPECT_EQ(line.Sent(), "");
  ASSERT_TRUE(line.WaitForSent("AT+CSQ\r\n", 50 * kTickMs));
}

TEST_F(SilenceTimerWindow, WithoutAPortTheFamily3ScanSendsNothing) {
  Discovered();
  Family("3*08");
  form->GSMScan->OnClick = nullptr;
  form->GSMScan->SetItemIndex(0);
  NoPort();
  form->Timer1->SetEnabled(true);
  ASSERT_TRUE(SpinUntil([&] { return form->Link.NoAnswerTicks >= 2; }, 50 * kTickMs));
  form->Timer1->SetEnabled(false);
  EXPECT_EQ(line.Sent(), "");
  EXPECT_TRUE(dialogs.Shown().empty());
}

// ---- The change-port question

TEST_F(SilenceTimerWindow, EleventhSilentTickAsksToChangeThePort) {
  Discovered();
  std::vector<std::string> sentBeforeTheBox;
  dialogs.OnShow = [&](const ScriptedDialogs::Box&) {
    form->Timer1->SetEnabled(false);
    SpinFor(5);
    sentBeforeTheBox = line.SentCommands();
  };
  dialogs.AnswerMessageBox(IDNO);
  form->Timer1->SetEnabled(true);
  ASSERT_TRUE(SpinUntil([&] { return dialogs.Count(Kind::MessageBox) > 0; }, 100 * kTickMs));

  EXPECT_EQ(sentBeforeTheBox, std::vector<std::string>(11, "AT+CSQ"));
  const auto box = dialogs.Shown(Kind::MessageBox).at(0);
  EXPECT_EQ(box.text, "No communication, change com?");
  EXPECT_EQ(box.caption, "COM1");
  EXPECT_EQ(box.flags, MB_YESNO | MB_ICONINFORMATION);
  // No: the port stays, the operator is asked for again, the count starts afresh
  EXPECT_EQ(form->ApdComPort1->ComNumber(), 1);
  EXPECT_TRUE(line.IsOpen());
  EXPECT_EQ(form->Link.OperatorName, "");
  EXPECT_EQ(form->Link.NoAnswerTicks, 0);
  EXPECT_FALSE(form->LED->Visible());
}

TEST_F(SilenceTimerWindow, QuestionUsesTheMessageFromTheSettings) {
  Discovered();
  form->App.MsgNoCommunication = "Keine Verbindung?";
  form->ApdComPort1->SetComNumber(12);
  form->Link.NoAnswerTicks = 10;
  OneTick();
  ASSERT_TRUE(SpinUntil([&] { return dialogs.Count(Kind::MessageBox) > 0; }));
  EXPECT_EQ(dialogs.Shown(Kind::MessageBox)[0].text, "Keine Verbindung?");
  EXPECT_EQ(dialogs.Shown(Kind::MessageBox)[0].caption, "COM12");
}

TEST_F(SilenceTimerWindow, YesReopensThePortChosenInTheDialog) {
  Discovered();
  form->App.SelectedComNumber = 1;
  form->Link.NoAnswerTicks = 10;
  dialogs.AnswerMessageBox(IDYES);
  dialogs.AnswerComPort(3);
  OneTick();
  ASSERT_TRUE(SpinUntil([&] { return dialogs.Count(Kind::ComPort) > 0; }));
  SpinFor(5);
  EXPECT_EQ(form->ApdComPort1->ComNumber(), 3);
  EXPECT_EQ(form->App.SelectedComNumber, 3);
  EXPECT_TRUE(line.IsOpen());
  EXPECT_EQ(line.Device(), ComDevicePath(3));
  EXPECT_TRUE(dialogs.Shown(Kind::Error).empty());
}

TEST_F(SilenceTimerWindow, YesThenCancelShowsTheErrorAndTheNextSendAsksAgain) {
  Discovered();
  form->Link.NoAnswerTicks = 10;
  dialogs.AnswerMessageBox(IDYES);  // the port dialog is then cancelled
  OneTick();
  ASSERT_TRUE(SpinUntil([&] { return dialogs.Count(Kind::Error) > 0; }));
  EXPECT_EQ(dialogs.Count(Kind::ComPort), 1);
  EXPECT_EQ(dialogs.Shown(Kind::Error)[0].text, "No serial port was chosen.");
  EXPECT_EQ(form->ApdComPort1->ComNumber(), 0);
  EXPECT_FALSE(line.IsOpen());

  // the next tick's poll asks for a port first
  dialogs.AnswerComPort(2);
  form->Timer1->SetEnabled(true);
  ASSERT_TRUE(SpinUntil([&] { return dialogs.Count(Kind::ComPort) == 2; }, 50 * kTickMs));
  form->Timer1->SetEnabled(false);
  ASSERT_TRUE(line.WaitForSent("AT+CSQ\r\n"));
  EXPECT_EQ(form->ApdComPort1->ComNumber(), 2);
}

TEST_F(SilenceTimerWindow, TicksInsideTheQuestionPollButAskNoSecondQuestion) {
  Discovered();
  form->Link.NoAnswerTicks = 10;
  std::vector<std::string> sentInTheBox;
  dialogs.OnShow = [&](const ScriptedDialogs::Box& box) {
    if (box.kind != Kind::MessageBox) return;
    line.ClearSent();
    form->Link.NoAnswerTicks = 20;  // long past the count: a second box would open now
    form->Timer1->SetEnabled(true);
    SpinUntil([&] { return line.SentCommands().size() >= 3; }, 50 * kTickMs);
    form->Timer1->SetEnabled(false);
    SpinFor(5);
    sentInTheBox = line.SentCommands();
  };
  dialogs.AnswerMessageBox(IDNO);
  OneTick();
  ASSERT_TRUE(SpinUntil([&] { return !sentInTheBox.empty(); }));
  EXPECT_EQ(sentInTheBox, std::vector<std::string>(3, "AT+CSQ"));
  EXPECT_EQ(dialogs.Count(Kind::MessageBox), 1);
  EXPECT_EQ(form->Link.NoAnswerTicks, 0);  // counted afresh from the answer
}

TEST_F(SilenceTimerWindow, TicksWhileThePortDialogIsOpenOpenNoSecondDialog) {
  Discovered();
  NoPort();
  int ticksInTheDialog = 0;
  dialogs.OnShow = [&](const ScriptedDialogs::Box& box) {
    if (box.kind != Kind::ComPort || dialogs.Count(Kind::ComPort) > 1) return;
    const int before = form->Link.NoAnswerTicks;
    SpinUntil([&] { return form->Link.NoAnswerTicks >= before + 3; }, 50 * kTickMs);
    ticksInTheDialog = form->Link.NoAnswerTicks - before;
    form->Timer1->SetEnabled(false);
  };
  dialogs.AnswerComPort(4);
  form->Timer1->SetEnabled(true);
  ASSERT_TRUE(SpinUntil([&] { return ticksInTheDialog > 0; }, 100 * kTickMs));
  SpinFor(5);
  EXPECT_GE(ticksInTheDialog, 3);
  EXPECT_EQ(dialogs.Count(Kind::ComPort), 1);
  // only the tick that opened the dialog sends, once the port is open
  EXPECT_EQ(line.SentCommands(), (std::vector<std::string>{"AT+CSQ"}));
  EXPECT_EQ(form->ApdComPort1->ComNumber(), 4);
}

// ---- The indicator

TEST_F(SilenceTimerWindow, IndicatorGoesDarkAfterTheData) {
  Discovered();
  form->Timer2->SetEnabled(false);
  line.Feed("x\r");
  ASSERT_TRUE(SpinUntil([&] { return form->Monitor->Lines().Count() == 1; }));
  EXPECT_TRUE(form->LED->Visible());
  form->Timer2->SetEnabled(true);
  EXPECT_TRUE(SpinUntil([&] { return !form->LED->Visible(); }, 50 * ScaledMs(1000)));
}

// ---- Monitor modes

TEST_F(SilenceTimerWindow, PassiveModeOnlyLogsAndNeverTicks) {
  form->Link.SignalLevel = 0;  // an interpreted "OK" would poll at once
  form->Link.PendingCommand = "AT+COPS?";
  form->Timer1->SetEnabled(true);
  form->Rezim->SetItemIndex(1);
  EXPECT_EQ(form->Timer1->Interval(), 0);
  EXPECT_EQ(form->Timer1->RemainingMs(), -1);
  line.Feed("OK\r");
  ASSERT_TRUE(SpinUntil([&] { return form->Monitor->Lines().Count() == 2; }));
  SpinFor(5 * kTickMs);
  EXPECT_EQ(line.Sent(), "");
  EXPECT_EQ(form->Link.NoAnswerTicks, 0);
  EXPECT_EQ(form->Link.PendingCommand, "AT+COPS?");
  EXPECT_EQ(form->Monitor->Lines()[1], "");

  // active again: the countdown restarts and the silence is polled
  form->Link.SignalLevel = 17;
  form->Rezim->SetItemIndex(0);
  EXPECT_EQ(form->Timer1->Interval(), 10000);
  ASSERT_TRUE(line.WaitForSent("AT+CSQ\r\n", 50 * kTickMs));
}

struct ModeCase {
  const char* name;
  const char* param1;
  bool wantSpeedGroupInPassive;
};
const ModeCase kModes[] = {
    {"Family8OffersTheSpeeds", "8*40", true},
    {"LateFamily8OffersTheSpeeds", "8*52", true},
    {"Family6DoesNot", "6*10", false},
    {"Family3DoesNot", "3*08", false},
    {"DefaultRecordDoesNot", "0000", false},
};

class ModeSwitch : public SilenceTimerWindow, public testing::WithParamInterface<ModeCase> {};

TEST_P(ModeSwitch, ShowsTheSpeedGroupInPassiveModeOnlyOnFamily8) {
  Family(GetParam().param1);
  form->Rezim->SetItemIndex(1);
  EXPECT_EQ(form->BdSet->Visible(), GetParam().wantSpeedGroupInPassive);
  EXPECT_TRUE(form->Bd19200->Checked());
  form->Rezim->SetItemIndex(0);
  EXPECT_FALSE(form->BdSet->Visible());
  EXPECT_TRUE(form->Bd19200->Checked());
}
INSTANTIATE_TEST_SUITE_P(SilenceTimer, ModeSwitch, testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Line speed

TEST_F(SilenceTimerWindow, FastStartDropsTo19200WithTheFirstModeSwitch) {
  form->ApdComPort1->SetBaud(115200);  // as an "LTE" executable starts
  ASSERT_EQ(line.Baud(), 115200);
  form->Rezim->SetItemIndex(1);
  EXPECT_EQ(line.Baud(), 19200);
  form->ApdComPort1->SetBaud(115200);
  form->Rezim->SetItemIndex(0);
  EXPECT_EQ(line.Baud(), 19200);
  EXPECT_EQ(form->ApdComPort1->Baud(), 19200);
}

TEST_F(SilenceTimerWindow, Family8PassiveSpeedsUntilTheNextModeSwitch) {
  Family("8*40");
  form->Rezim->SetItemIndex(1);
  form->Bd115200->SetChecked(true);
  EXPECT_EQ(line.Baud(), 115200);
  EXPECT_FALSE(form->Bd19200->Checked());
  form->Bd19200->SetChecked(true);
  EXPECT_EQ(line.Baud(), 19200);
  form->Bd115200->SetChecked(true);
  form->Rezim->SetItemIndex(0);
  EXPECT_EQ(line.Baud(), 19200);
  EXPECT_TRUE(form->Bd19200->Checked());
  EXPECT_FALSE(form->BdSet->Visible());
}

struct SpeedCase {
  const char* name;
  bool fast;
  int wantBaud;
};
const SpeedCase kSpeeds[] = {{"To115200", true, 115200}, {"To19200", false, 19200}};

class SpeedChoice : public SilenceTimerWindow, public testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedChoice, DropsUnreadDataThenSetsTheSpeed) {
  Family("8*40");
  form->Rezim->SetItemIndex(1);
  if (!GetParam().fast) form->Bd115200->SetChecked(true);
  Application->HoldEvents();  // the received data waits unread in the component
  line.Feed("stale\r");
  ASSERT_TRUE(SpinUntil([&] { return form->ApdComPort1->InBuffUsed() > 0; }));
  (GetParam().fast ? form->Bd115200 : form->Bd19200)->SetChecked(true);
  EXPECT_EQ(form->ApdComPort1->InBuffUsed(), 0);
  Application->ReleaseEvents();
  SpinFor(20);
  EXPECT_EQ(form->Monitor->Lines().Count(), 0);
  EXPECT_EQ(line.Baud(), GetParam().wantBaud);
  EXPECT_EQ(form->ApdComPort1->Baud(), GetParam().wantBaud);
}
INSTANTIATE_TEST_SUITE_P(SilenceTimer, SpeedChoice, testing::ValuesIn(kSpeeds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
