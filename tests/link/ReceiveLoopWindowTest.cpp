// The receive loop of a real window over the in-memory line: assembly, logging, the
// dispatch, the "OK" and "ERROR" rules, the status replies and button locking.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "link/ReceiveLoop.h"
#include "platform/os/Os.h"
#include "support/MemoryLine.h"
#include "support/ScriptedDialogs.h"

namespace {

constexpr double kScale = 0.05;  // 200 ms pauses take 10 ms

// Builds its own window on the in-memory line and leaves discovery undone, so a test can begin at
// the first "OK" or skip ahead with Discovered(). A fed carriage return ends a line, the loop logs
// it and dispatches it, and the tests look at the wire, the panes and form->Link.
class ReceiveLoopWindow : public testing::Test {
 protected:
  void SetUp() override {
    // Set before the window exists and put back after it is gone, so pauses at both ends are
    // scaled too.
    SetTimeScale(kScale);
    form = std::make_unique<TForm1>();
    // The number comes first, because opening a port without one would ask for it.
    form->ApdComPort1->SetComNumber(1);
    form->ApdComPort1->OpenPort();
    // The timers have tests of their own: here a poll would join what is compared and the
    // indicator timer would hide the LED being looked at.
    form->Timer1->SetEnabled(false);
    form->Timer2->SetEnabled(false);
  }
  void TearDown() override {
    // The hook's lambda holds this fixture's address; left in place it would write to a destroyed
    // trace at the next pause.
    if (traceHook_) RemovePauseHook(traceHook_);
    form.reset();
    SetTimeScale(1.0);
  }

  int MemoLines() const {
    return form->Monitor->Lines().Count() + form->GSMmonitor->Lines().Count();
  }

  // Feeds bytes as one delivery and runs the loop until every line in them was logged.
  void Receive(const std::string& bytes) { ReceivePieces({bytes}); }
  // The target is worked out before feeding, from the carriage returns: "\r\nOK\r\n" has two and
  // adds two lines, and in passive mode "OK\r" adds two as well, the stamped line and an empty
  // one. Line feeds count for nothing. Counting both panes keeps the wait independent of a running
  // scan.
  void ReceivePieces(const std::vector<std::string>& pieces) {
    int lines = 0;
    for (const auto& p : pieces) lines += static_cast<int>(std::count(p.begin(), p.end(), '\r'));
    const int perLine = form->Rezim->ItemIndex() > 0 ? 2 : 1;
    const int want = MemoLines() + lines * perLine;
    line.FeedPieces(pieces);
    ASSERT_TRUE(SpinUntil([&] { return MemoLines() >= want; }));
    SpinFor(10);  // what the handler queued reaches the wire
  }

  std::vector<AnsiString> MonitorLines() const { return form->Monitor->Lines().Items(); }
  // The marker makes a comparison fail plainly on an empty pane instead of indexing line -1.
  AnsiString LastMonitorLine() const {
    const auto& l = form->Monitor->Lines();
    return l.Count() ? l[l.Count() - 1] : AnsiString("<none>");
  }

  // Records sends and pauses in the order they happen.
  void TraceSendsAndPauses() {
    form->ApdComPort1->onSent = [this](const std::string& s) { trace.push_back("send " + s); };
    // The hook gets the pause already scaled, which is why Pause() scales too: Pause(200) is
    // "pause 10".
    traceHook_ = AddPauseHook([this](int budget) {
      trace.push_back("pause " + std::to_string(budget));
    });
  }
  // Closes the port first: the component reopens an open port at once, asking for one.
  void NoPort() {
    form->ApdComPort1->ClosePort();
    form->ApdComPort1->SetComNumber(0);
  }
  static std::string Pause(int ms) { return "pause " + std::to_string(ScaledMs(ms)); }

  // The window after discovery: signal and operator known, nothing queued.
  void Discovered() {
    // Both values matter: with level 0 the next "OK" would ask "AT+CSQ", and without a name a
    // signal reply would queue "AT+COPS?". The quotes belong to the name, as the reply carries
    // them.
    form->Link.SignalLevel = 17;
    form->Link.OperatorName = "\"Operator\"";
  }

  ScriptedDialogs dialogs;
  // Declared after dialogs, which it refers to, so it is built later and destroyed earlier.
  ScopedDialogs scoped{dialogs};
  MemoryLine line;
  std::unique_ptr<TForm1> form;
  std::vector<std::string> trace;

 private:
  int traceHook_ = 0;
};

// ---- Line assembly and logging

TEST_F(ReceiveLoopWindow, FirstOkPollsTheSignalWithTwoLineEnds) {
  Receive("\r\nOK\r\n");
  ASSERT_TRUE(line.WaitForSent("AT+CSQ"));
  EXPECT_EQ(line.Sent(), "AT+CSQ\r\n\r\n");
  EXPECT_EQ(MonitorLines(), (std::vector<AnsiString>{"", "OK"}));
}

TEST_F(ReceiveLoopWindow, OkSplitOverTwoEventsIsOneLine) {
  // The text before the carriage return has to survive between two events.
  ReceivePieces({"O", "K\r"});
  ASSERT_TRUE(line.WaitForSent("AT+CSQ\r\n\r\n"));
  EXPECT_EQ(MonitorLines(), (std::vector<AnsiString>{"OK"}));
}

TEST_F(ReceiveLoopWindow, LineFeedNeverEndsALine) {
  Discovered();
  // The line feed is dropped and joins the halves into "OKOK", which is no "OK", so nothing is
  // sent.
  Receive("OK\nOK\r");
  EXPECT_EQ(MonitorLines(), (std::vector<AnsiString>{"OKOK"}));
  EXPECT_EQ(line.Sent(), "");
}

TEST_F(ReceiveLoopWindow, ControlCharactersDroppedHighCharactersKept) {
  // The tab, 0x01 and 0x1F disappear, while the blank, 0x80 and 0xFF stay.
  Receive(std::string("A\tB\x01\x1f\x80\xff C\r", 10));
  EXPECT_EQ(LastMonitorLine(), "AB\x80\xff C");
}

struct NotOkCase {
  const char* name;
  const char* line;
};
// Only the exact text "OK" counts: lower case, a blank at either end or further letters make
// another line of it.
const NotOkCase kNotOk[] = {
    {"LowerCase", "ok"}, {"TrailingBlank", "OK "}, {"LeadingBlank", " OK"}, {"Longer", "OKAY"}};

class NotOkLine : public ReceiveLoopWindow, public testing::WithParamInterface<NotOkCase> {};

TEST_P(NotOkLine, IsOnlyLogged) {
  form->Link.SignalLevel = 0;  // an OK would send "AT+CSQ" now
  Receive(std::string(GetParam().line) + "\r");
  EXPECT_EQ(LastMonitorLine(), GetParam().line);
  EXPECT_EQ(line.Sent(), "");
}
INSTANTIATE_TEST_SUITE_P(ReceiveLoop, NotOkLine, testing::ValuesIn(kNotOk),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiveLoopWindow, DataLightsTheIndicatorYellow) {
  Discovered();
  Receive("\r");
  EXPECT_TRUE(form->LED->Visible());
  EXPECT_EQ(form->LED->BrushColor(), RGB(255, 255, 0));
}

TEST_F(ReceiveLoopWindow, LinesGoToTheSignalPaneWhileAScanRuns) {
  Discovered();
  // Without the handler the change below starts no poll; the position of the switch alone must
  // choose the pane.
  form->SignalStrengthScan->OnClick = nullptr;
  Receive("first\r");
  form->SignalStrengthScan->SetItemIndex(0);
  Receive("second\r");
  EXPECT_EQ(MonitorLines(), (std::vector<AnsiString>{"first"}));
  ASSERT_EQ(form->GSMmonitor->Lines().Count(), 1);
  EXPECT_EQ(form->GSMmonitor->Lines()[0], "second");
}

TEST_F(ReceiveLoopWindow, PassiveModeStampsEachLineThenAddsAnEmptyOne) {
  Discovered();
  form->Rezim->SetItemIndex(1);
  Receive("+CSQ: 20,0\r");
  const auto lines = MonitorLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\[\d\d:\d\d:\d\d\]   \+CSQ: 20,0)")))
      << lines[0];
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(form->Link.SignalLevel, 17);  // not interpreted
}

TEST_F(ReceiveLoopWindow, PassiveModeKeepsTheQueuedCommandUntilTheNextActiveOk) {
  Discovered();
  form->Link.PendingCommand = "AT+COPS?";
  form->Rezim->SetItemIndex(1);
  Receive("OK\r");
  // Gives a wrongly released command time to reach the wire before the check.
  SpinFor(20);
  EXPECT_EQ(line.Sent(), "");
  EXPECT_EQ(form->Link.PendingCommand, "AT+COPS?");
  form->Rezim->SetItemIndex(0);
  Receive("OK\r");
  ASSERT_TRUE(line.WaitForSent("AT+COPS?\r\n"));
  EXPECT_EQ(line.Sent(), "AT+COPS?\r\n");
}

// ---- The safe form of logged lines

const char kParam1Line[] = "+CPBR: 250,\"81234567890123456789\",129,\"PARAM1\"";
// Characters 6 to 9 of the number are replaced one for one, so the line keeps its length.
const char kParam1Masked[] = "+CPBR: 250,\"81234****90123456789\",129,\"PARAM1\"";

TEST_F(ReceiveLoopWindow, Param1PasswordMaskedInActiveMode) {
  Discovered();
  form->Link.LinkIdle = true;
  Receive(std::string(kParam1Line) + "\r");
  EXPECT_EQ(LastMonitorLine(), kParam1Masked);
}

TEST_F(ReceiveLoopWindow, Param1PasswordMaskedInPassiveMode) {
  Discovered();
  form->Rezim->SetItemIndex(1);
  Receive(std::string(kParam1Line) + "\r");
  const auto lines = MonitorLines();
  ASSERT_EQ(lines.size(), 2u);
  // A time stamp stands before the text, so only the end of the line is compared.
  EXPECT_EQ(lines[0].substr(lines[0].size() - std::string(kParam1Masked).size()), kParam1Masked);
  EXPECT_EQ(lines[0].find(kParam1Line), std::string::npos);
}

TEST_F(ReceiveLoopWindow, EchoedRecordWriteIsMasked) {
  Discovered();
  // A write command echoed by the device carries the record too; for record 2 characters 11 to 14
  // are covered, "1234" here.
  Receive("AT+CPBW=249,12345678901234567890,,\"PARAM2\"\r");
  EXPECT_EQ(LastMonitorLine(), "AT+CPBW=249,1234567890****567890,,\"PARAM2\"");
}

// ---- The pending command and the "OK" rule

TEST_F(ReceiveLoopWindow, LaterQueueingReplacesTheEarlier) {
  Discovered();
  Receive("+COPS: 0,0,\"Operator\"\r");  // queues "AT+CPBR=?"
  EXPECT_EQ(form->Link.PendingCommand, "AT+CPBR=?");
  Receive("RING\r");  // queues "ATH"
  // There is one slot, not a queue: "ATH" has replaced "AT+CPBR=?", so this "OK" sends only "ATH".
  Receive("OK\r");
  ASSERT_TRUE(line.WaitForSent("ATH\r\n"));
  SpinFor(20);
  EXPECT_EQ(line.Sent(), "ATH\r\n");
  EXPECT_EQ(form->Link.PendingCommand, "");
}

TEST_F(ReceiveLoopWindow, SignalZeroReplacesTheQueuedQuestion) {
  form->Link.PendingCommand = "AT+COPS?";
  // The level is still 0, so the poll takes the slot and "AT+COPS?" is lost.
  Receive("OK\r");
  ASSERT_TRUE(line.WaitForSent("AT+CSQ"));
  SpinFor(20);
  EXPECT_EQ(line.Sent(), "AT+CSQ\r\n\r\n");
}

TEST_F(ReceiveLoopWindow, QueuedCommandThenSmsCentreQueryWithTheirPauses) {
  Discovered();
  form->Link.PendingCommand = "AT+COPS?";
  form->Link.SmscQueried = false;
  TraceSendsAndPauses();
  Receive("OK\r");
  // The queued command has a pause on each side, and the SMS-centre question waits a further 100
  // ms after that.
  EXPECT_EQ(trace, (std::vector<std::string>{Pause(200), "send AT+COPS?\r\n", Pause(200),
                                             Pause(100), "send AT+CSCA?\r\n"}));
  EXPECT_TRUE(form->Link.SmscQueried);
  // The pauses separate the commands on the wire.
  const auto& w = line.Writes();
  ASSERT_EQ(w.size(), 2u);
  // 200 + 100 = 300 ms lie between the two writes, scaled to 15 ms here.
  EXPECT_GE(w[1].at - w[0].at, std::chrono::milliseconds(ScaledMs(300)));
}

TEST_F(ReceiveLoopWindow, SmsCentreIsAskedOnlyOnce) {
  Discovered();
  form->Link.SmscQueried = false;
  Receive("OK\r");
  Receive("OK\r");
  SpinFor(20);
  EXPECT_EQ(line.Sent(), "AT+CSCA?\r\n");
}

TEST_F(ReceiveLoopWindow, WithoutAPortTheOkRuleDropsTheQueuedCommand) {
  Discovered();
  NoPort();
  form->Link.PendingCommand = "AT+COPS?";
  form->Link.SmscQueried = false;
  TraceSendsAndPauses();
  // With no port no line can arrive, so the text is placed where the loop would leave it and
  // dispatched directly.
  form->Link.RxText = "OK";
  DispatchLine(*form);
  // The pause before each send still runs; the one after the send goes with the command that is
  // not sent.
  EXPECT_EQ(trace, (std::vector<std::string>{Pause(200), Pause(100)}));
  EXPECT_EQ(form->Link.PendingCommand, "");
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::ComPort), 0);
}

TEST_F(ReceiveLoopWindow, OkDuringAWriteLeavesButtonsAndOkLabel) {
  Discovered();
  form->LockButtons();
  form->OK->Show();
  form->Prubeh->Show();
  // While the flag is set an "OK" only answers one step of the write, so the finish, which unlocks
  // the buttons and hides the label and the bar, has to wait.
  form->Link.WritingParams = true;
  Receive("OK\r");
  EXPECT_FALSE(form->SetToTorvik->Enabled());
  EXPECT_TRUE(form->OK->Visible());
  form->Link.WritingParams = false;
  Receive("OK\r");
  EXPECT_TRUE(form->SetToTorvik->Enabled());
  EXPECT_FALSE(form->OK->Visible());
  EXPECT_FALSE(form->Prubeh->Visible());
}

struct LoadCheckCase {
  const char* name;
  int decoded;
  int recordCount;
  bool errorShown;
  int decodedAfter;
};
// A count above 1 is compared with the record count and then reset to 0, whether it matched or
// not: 5 of 10 shows the error, 10 of 10 does not. 14 records are complete at 13. Counts 0 and 1
// are left alone; with 1, only the first record has been read so far.
const LoadCheckCase kLoadChecks[] = {
    {"CountShort", 5, 10, true, 0},
    {"CountMatches", 10, 10, false, 0},
    {"EightComplete", 8, 8, false, 0},
    {"EightShort", 3, 8, true, 0},
    {"FourteenCountsThirteen", 13, 14, false, 0},
    {"OneLeftAlone", 1, 10, false, 1},
    {"ZeroLeftAlone", 0, 10, false, 0},
};
class LoadCheck : public ReceiveLoopWindow, public testing::WithParamInterface<LoadCheckCase> {};
TEST_P(LoadCheck, RunsOnTheIdleOk) {
  const LoadCheckCase& c = GetParam();
  Discovered();
  form->LoadError->Hide();
  form->Model.ParamRecordsDecoded = c.decoded;
  form->Link.ParamRecordCount = c.recordCount;
  Receive("OK\r");
  EXPECT_EQ(form->LoadError->Visible(), c.errorShown);
  EXPECT_EQ(form->Model.ParamRecordsDecoded, c.decodedAfter);
}
INSTANTIATE_TEST_SUITE_P(ReceiveLoop, LoadCheck, testing::ValuesIn(kLoadChecks),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The "ERROR" rule

TEST_F(ReceiveLoopWindow, ErrorTurnsTheLightRedAndSendsAt) {
  Discovered();
  form->Link.PendingCommand = "AT+CPBR=?";
  TraceSendsAndPauses();
  Receive("+CME ERROR: 10\r");
  EXPECT_EQ(trace, (std::vector<std::string>{Pause(200), "send AT\r\n"}));
  EXPECT_EQ(form->LED->BrushColor(), RGB(255, 0, 0));
  EXPECT_EQ(form->Link.PendingCommand, "AT+CPBR=?");  // goes out with the OK of that AT
  Receive("OK\r");
  ASSERT_TRUE(line.WaitForSent("AT+CPBR=?\r\n"));
}

TEST_F(ReceiveLoopWindow, ErrorWithoutAPortSendsNothing) {
  Discovered();
  NoPort();
  form->Link.RxText = "ERROR";
  DispatchLine(*form);
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::ComPort), 0);
  EXPECT_EQ(line.Sent(), "");
}

struct RepeatCase {
  const char* name;
  int step;
  int stepAfter;
};
// Positions 1 to 250 - 10 = 240 belong to the grid. A refusal at 240 steps back to 239, so the
// next "OK" sends 240 again; 241 is past them and stays.
const RepeatCase kRepeats[] = {
    {"GridPositionRepeated", 5, 4},
    {"LastGridPositionRepeated", 240, 239},
    {"RecordPositionNotRepeated", 241, 241},
};
class PhoneBookWriteError : public ReceiveLoopWindow,
                            public testing::WithParamInterface<RepeatCase> {};
TEST_P(PhoneBookWriteError, StepsBackOnlyOverGridPositions) {
  Discovered();
  form->Link.WritingPhoneBook = true;
  form->Link.PhoneBookSize = 250;
  form->Link.ParamRecordCount = 10;
  form->Link.SequenceStep = GetParam().step;
  Receive("ERROR\r");
  EXPECT_EQ(form->Link.SequenceStep, GetParam().stepAfter);
  ASSERT_TRUE(line.WaitForSent("AT\r\n"));
}
INSTANTIATE_TEST_SUITE_P(ReceiveLoop, PhoneBookWriteError, testing::ValuesIn(kRepeats),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiveLoopWindow, ConversionErrorShowsTheErrorBoxAndTheRestComesLater) {
  Discovered();
  form->Link.PendingCommand = "ATH";
  // The signal reply is recognised before the "ERROR" rule, and turning "ERROR" into a number
  // raises.
  Receive("+CSQ: ERROR\rOK\r");
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::Error), 1);
  EXPECT_NE(form->LED->BrushColor(), RGB(255, 0, 0));  // taken by the signal reply
  // The buffer must be empty after the exception, or the next line would be joined to the failed
  // one.
  EXPECT_EQ(form->Link.RxText, "");
  ASSERT_TRUE(line.WaitForSent("ATH\r\n"));  // the OK after it came in a later event
  EXPECT_EQ(MonitorLines(), (std::vector<AnsiString>{"+CSQ: ERROR", "OK"}));
}

TEST_F(ReceiveLoopWindow, FreedPortTakesNothing) {
  // A late event may still call the handler after the port is gone; it must return without
  // reading.
  form->FreeComPort();
  EXPECT_NO_THROW(form->ApdComPort1TriggerAvail(form->ApdComPort1, 5));
  EXPECT_EQ(MemoLines(), 0);
}

// ---- Discovery

TEST_F(ReceiveLoopWindow, DiscoveryChainFromTheFirstOkToTheRecordRead) {
  // Each reply queues the next question and each "OK" sends it, so the replies must come in this
  // order.
  Receive("OK\r");
  ASSERT_TRUE(line.WaitForSent("AT+CSQ\r\n\r\n"));
  Receive("+CSQ: 17,0\r");
  EXPECT_FALSE(form->Cekani->Visible());
  EXPECT_EQ(form->Smeter->Progress(), 17);
  // The bar is cyan at 17; in the tests below a level of 22 is green and an unknown 99 is red.
  EXPECT_EQ(form->Smeter->ForeColor(), RGB(0, 255, 255));
  EXPECT_FALSE(form->Link.LinkIdle);
  Receive("OK\r");
  ASSERT_TRUE(line.WaitForSent("AT+COPS?\r\n"));
  Receive("+COPS: 0,0,\"Operator\"\r");
  EXPECT_EQ(form->StatusBar1->PanelText(0), "Operator: \"Operator\"");
  Receive("OK\r");
  ASSERT_TRUE(line.WaitForSent("AT+CPBR=?\r\n"));
  Receive("+CPBR: (1-250),40,14\r");
  EXPECT_EQ(form->StatusBar1->PanelText(2), "SIM: 250");
  EXPECT_EQ(form->Link.PhoneBookSize, 250);
  Receive("OK\r");
  // Record 1 sits at the last position, 250 here, so that position is read on its own first.
  ASSERT_TRUE(line.WaitForSent("AT+CPBR=250\r\n"));
  EXPECT_EQ(line.Sent(), "AT+CSQ\r\n\r\nAT+COPS?\r\nAT+CPBR=?\r\nAT+CPBR=250\r\n");
}

TEST_F(ReceiveLoopWindow, SecondSizeReplyChangesNothing) {
  Discovered();
  Receive("+CPBR: (1-250),40,14\r");
  // Cleared by hand, so that an effect of the second reply would show.
  form->Link.PendingCommand.clear();
  form->Link.LinkIdle = true;
  Receive("+CPBR: (1-100),40,14\r");
  EXPECT_EQ(form->Link.PhoneBookSize, 250);
  EXPECT_EQ(form->StatusBar1->PanelText(2), "SIM: 250");
  EXPECT_EQ(form->Link.PendingCommand, "");
  EXPECT_TRUE(form->Link.LinkIdle);
}

TEST_F(ReceiveLoopWindow, SmallSimIsShownButNotRead) {
  Discovered();
  form->Link.LinkIdle = true;
  Receive("+CPBR: (1-9),40,14\r");
  EXPECT_EQ(form->StatusBar1->PanelText(2), "SIM: 9");
  EXPECT_EQ(form->Link.PendingCommand, "");
  EXPECT_TRUE(form->Link.LinkIdle);
}

TEST_F(ReceiveLoopWindow, SizeReplyWithoutBracketRaisesAndChangesNothing) {
  Discovered();
  // Without the ")" the size has no end to cut at. The raise comes before anything is stored, so
  // the size stays 0 and a later good reply can still be accepted.
  Receive("+CPBR: (1-250\r");
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::Error), 1);
  EXPECT_EQ(form->Link.PhoneBookSize, 0);
  EXPECT_EQ(form->StatusBar1->PanelText(2), " SIM:");
}

struct NextQuestionCase {
  const char* name;
  bool operatorKnown;
  bool scan;
  bool portSet;
  bool ver679, ver7, ver8, ver8Late;
  // An empty text means that nothing is queued and the earlier "ATH" stays.
  const char* queued;
  bool idle;
};
// The cases are tried in order: an unknown operator wins over a running scan, and a scan over the
// voltage. A scan without a port queues nothing yet still leaves the link busy. Family 7 also sets
// Ver679, and Ver7 is what keeps it from the voltage question.
const NextQuestionCase kNextQuestions[] = {
    {"OperatorFirst", false, true, true, true, false, false, false, "AT+COPS?", false},
    {"ScanPolls", true, true, true, true, false, false, false, "AT+CSQ", false},
    {"ScanWithoutPortBusyAnyway", true, true, false, false, false, false, false, "", false},
    {"Family8AsksVoltage", true, false, true, false, false, true, false, "AT#ADC=1,2", true},
    {"LateFamily8AsksVoltage", true, false, true, false, false, false, true, "AT#ADC=1,2", true},
    {"Family6AsksVoltage", true, false, true, true, false, false, false, "AT#ADC=1,2", true},
    {"Family7DoesNot", true, false, true, true, true, false, false, "", true},
    {"Family3Nothing", true, false, true, false, false, false, false, "", true},
};
class SignalNextQuestion : public ReceiveLoopWindow,
                           public testing::WithParamInterface<NextQuestionCase> {};
TEST_P(SignalNextQuestion, QueuesTheFirstCaseThatApplies) {
  const NextQuestionCase& c = GetParam();
  if (c.operatorKnown) form->Link.OperatorName = "\"Operator\"";
  form->Link.SignalScanOn = c.scan;
  if (!c.portSet) NoPort();
  form->Model.Ver679 = c.ver679;
  form->Model.Ver7 = c.ver7;
  form->Model.Ver8 = c.ver8;
  form->Model.Ver8Late = c.ver8Late;
  form->Link.PendingCommand = "ATH";  // an incoming call queued earlier
  // A value other than 0 shows that the reply resets the count.
  form->Link.NoAnswerTicks = 3;
  form->Link.RxText = "+CSQ: 22,0";
  DispatchLine(*form);
  EXPECT_EQ(form->Link.PendingCommand, *c.queued ? c.queued : "ATH");
  EXPECT_EQ(form->Link.LinkIdle, c.idle);
  EXPECT_EQ(form->Link.NoAnswerTicks, 0);
  EXPECT_EQ(form->Smeter->ForeColor(), RGB(0, 255, 0));
}
INSTANTIATE_TEST_SUITE_P(Discovery, SignalNextQuestion, testing::ValuesIn(kNextQuestions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiveLoopWindow, UnknownSignalFillsARedBar) {
  Discovered();
  Receive("+CSQ: 99,99\r");
  EXPECT_EQ(form->Link.SignalLevel, 99);
  // The level keeps the reported 99, while the bar stops at 31.
  EXPECT_EQ(form->Smeter->Progress(), 31);
  EXPECT_EQ(form->Smeter->ForeColor(), RGB(255, 0, 0));
}

TEST_F(ReceiveLoopWindow, SmsCentreShownInItsPanel) {
  Discovered();
  Receive("+CSCA: \"+420603052000\",145\r");
  EXPECT_EQ(form->StatusBar1->PanelText(1), "SMS centrum: +420603052000");
}

struct VoltageCase {
  const char* name;
  const char* reply;
  const char* caption;
  bool pageEnabled;
};
// The reply is in hundredths, padded to four digits: 500 becomes "0500" and shows as 05.00V, while
// 12345 keeps "2345" and shows as 23.45V. Of these values only 12.34 V enables the page; 5, 20 and
// 23.45 V turn it off.
const VoltageCase kVoltages[] = {
    {"Plausible", "#ADC: 1234", "Voltage on board: 12.34V", true},
    {"Low", "#ADC: 500", "Voltage on board: 05.00V", false},
    {"High", "#ADC: 2000", "Voltage on board: 20.00V", false},
    {"LongKeepsLastFour", "#ADC: 12345", "Voltage on board: 23.45V", false},
};
class VoltageShown : public ReceiveLoopWindow, public testing::WithParamInterface<VoltageCase> {};
TEST_P(VoltageShown, CaptionAndPage) {
  Discovered();
  // Starts at the opposite state, so the reply itself has to set it.
  form->EventVoltage->SetEnabled(!GetParam().pageEnabled);
  Receive(std::string(GetParam().reply) + "\r");
  EXPECT_EQ(form->VoltageBoard->Caption(), GetParam().caption);
  EXPECT_EQ(form->EventVoltage->Enabled(), GetParam().pageEnabled);
}
INSTANTIATE_TEST_SUITE_P(Discovery, VoltageShown, testing::ValuesIn(kVoltages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiveLoopWindow, VoltageWithLettersKeepsTheDigitsAndRaises) {
  Discovered();
  Receive("#ADC: 1a\r");
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::Error), 1);
  // The padded text is stored before the conversion raises.
  EXPECT_EQ(form->Link.VoltageText, "001a");
}

TEST_F(ReceiveLoopWindow, OperatorAmenaShowsOrange) {
  Discovered();
  Receive("+COPS: 0,0,\"AMENA\"\r");
  EXPECT_EQ(form->StatusBar1->PanelText(0), "Operator: ORANGE");
}

TEST_F(ReceiveLoopWindow, IncomingCallLosesToTheVoltageQuestion) {
  Discovered();
  form->Model.Ver8 = true;
  Receive("RING\r");
  EXPECT_EQ(form->Link.PendingCommand, "ATH");
  // The signal reply of a family 8 device queues the voltage question over the waiting "ATH", so
  // this "OK" does not hang up the call.
  Receive("+CSQ: 20,0\r");
  Receive("OK\r");
  ASSERT_TRUE(line.WaitForSent("AT#ADC=1,2\r\n"));
  SpinFor(20);
  EXPECT_EQ(line.Sent().find("ATH"), std::string::npos);
}

TEST_F(ReceiveLoopWindow, ReloadRunsTheWholeChainAgain) {
  Discovered();
  Receive("+CPBR: (1-250),40,14\r");
  form->ReLoad->Click();
  ASSERT_TRUE(line.WaitForSent("AT+CSQ\r\n"));
  EXPECT_EQ(form->Link.OperatorName, "");
  EXPECT_EQ(form->Link.PhoneBookSize, 0);
  EXPECT_EQ(form->StatusBar1->PanelText(2), "");
  // Works only because ReLoad set the size back to 0; SecondSizeReplyChangesNothing shows the
  // reply ignored otherwise.
  Receive("+CPBR: (1-100),40,14\r");  // accepted again
  EXPECT_EQ(form->StatusBar1->PanelText(2), "SIM: 100");
  EXPECT_EQ(form->Link.PendingCommand, "AT+CPBR=100");
}

TEST_F(ReceiveLoopWindow, SignalScanStartStopsTheNetworkScanAndPolls) {
  Discovered();
  // Without its handler the network scan switch moves but sends nothing, both here and when the
  // signal scan turns it back.
  form->GSMScan->OnClick = nullptr;
  form->GSMScan->SetItemIndex(0);
  form->SignalStrengthScan->SetItemIndex(0);
  EXPECT_EQ(form->GSMScan->ItemIndex(), 1);
  EXPECT_TRUE(form->Link.SignalScanOn);
  ASSERT_TRUE(line.WaitForSent("AT+CSQ\r\n"));
  Receive("+CSQ: 20,0\r");
  EXPECT_EQ(form->Link.PendingCommand, "AT+CSQ");
  EXPECT_EQ(form->GSMmonitor->Lines().Count(), 1);  // the scan's replies go to its pane
  form->SignalStrengthScan->SetItemIndex(1);
  EXPECT_FALSE(form->Link.SignalScanOn);
}

// ---- Button locking

std::vector<TControl*> LockedSet(const TForm1& f) {
  // Written out by hand so that the tests check the window's list against a second one; a control
  // added to the lock belongs here too.
  return {f.LoadSIMPC,  f.SaveSIMPC,   f.LoadSMSPC,     f.SaveSMSPC,       f.Sort,
          f.Find,       f.FindNext,    f.LoadPHONE,     f.SavePhone,       f.Test,
          f.ButtonLoadSMS, f.ButtonSaveSMS, f.ButtonDeleteSMS, f.PhoneBook1, f.LoadFromTorvik,
          f.LoadFromTorvik1, f.SetToTorvik, f.SetToTorvik1, f.InsLine, f.DelLine};
}

TEST_F(ReceiveLoopWindow, LockDisablesTheSetAndNothingElse) {
  // These start enabled, so a disabled control can only come from the lock.
  for (TControl* c : LockedSet(*form)) c->SetEnabled(true);
  form->ReLoad->SetEnabled(true);
  form->LoadParamPC->SetEnabled(true);
  form->LockButtons();
  for (TControl* c : LockedSet(*form)) EXPECT_FALSE(c->Enabled()) << c->Name();
  EXPECT_TRUE(form->ReLoad->Enabled());
  EXPECT_TRUE(form->LoadParamPC->Enabled());
  EXPECT_TRUE(form->App.ButtonsLocked);
}

TEST_F(ReceiveLoopWindow, TwoLocksOneUnlockEnablesAll) {
  form->LockButtons();
  form->LockButtons();
  // Locks are not counted and earlier states are not remembered: one unlock enables even a control
  // switched off in between.
  form->SetToTorvik->SetEnabled(false);
  form->UnlockButtons();
  for (TControl* c : LockedSet(*form)) EXPECT_TRUE(c->Enabled()) << c->Name();
  EXPECT_FALSE(form->App.ButtonsLocked);
}

TEST_F(ReceiveLoopWindow, UnlockWithoutLockChangesNothing) {
  form->SetToTorvik->SetEnabled(false);
  form->LoadPHONE->SetEnabled(false);
  Discovered();
  // A signal reply asks for an unlock, but with ButtonsLocked false the disabled controls stay as
  // they are.
  Receive("+CSQ: 20,0\r");
  EXPECT_FALSE(form->SetToTorvik->Enabled());
  EXPECT_FALSE(form->LoadPHONE->Enabled());
}

TEST_F(ReceiveLoopWindow, SignalReplyUnlocksDuringATransfer) {
  Discovered();
  form->Link.WritingPhoneBook = true;
  form->LockButtons();
  Receive("OK\r");
  EXPECT_FALSE(form->LoadPHONE->Enabled());
  // During the transfer an "OK" leaves the lock in place, but a signal reply lifts it.
  Receive("+CSQ: 20,0\r");
  EXPECT_TRUE(form->LoadPHONE->Enabled());
  EXPECT_FALSE(form->App.ButtonsLocked);
}

}  // namespace
