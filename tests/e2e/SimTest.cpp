// The simulated Torvik over the real serial stack: the component on QSerialPort on the
// simulator's pseudo-terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/Os.h"
#include "platform/serial/ApdComPort.h"
#include "support/MemoryLine.h"
#include "support/ScriptedDialogs.h"
#include "support/SimProcess.h"

namespace {

// The simulator is built with this number and the port is set to it in Start, so the two must
// agree for the component to find the simulator's line.
constexpr int kCom = 21;
// Defined above kBook and kReplies because both copy it while the globals are initialised, which
// runs in order of definition within a source file. Moved below them, they would read a string not
// yet constructed.
const std::string kParam1 = "8*00#7391#41000#0#0";

// One tool-side port talking to one simulator process. Bytes arrive through the port's event
// handler and pile up in rx; Ask sends a command and cuts its reply out of rx by position. Call
// Start first, since port is null until then, and then usually EchoOff, so that replies can be
// compared exactly.
class SimConversation {
 public:
  SimConversation() : scoped_(dialogs) {}

  // Returns false when the simulator does not start, and port then stays null, which is why the
  // tests assert on the result. An empty book skips SetSim, so the simulator runs with its own
  // initial SIM rather than a blank one; ADumpStartsAnotherSimulator finds PARAM1 at position 250
  // that way.
  bool Start(const std::vector<std::string>& args, const SimBook& book = {}) {
    if (!book.empty()) sim.SetSim(book);
    if (!sim.Start(args)) return false;
    port = std::make_unique<TApdComPort>("ApdComPort1");
    // Set before the port opens, so that no early byte goes by without a handler. It takes exactly
    // the n characters announced by the event, and it captures this, so the object must stay where
    // it was built.
    port->OnTriggerAvail = [this](TApdComPort* cp, unsigned short n) {
      ++events;
      for (int i = 0; i < n; ++i) rx += cp->TakeChar();
    };
    port->SetComNumber(kCom);
    port->OpenPort();
    return true;
  }

  // Sends a command and returns what came back up to its final result.
  std::string Ask(const std::string& command, int timeoutMs = 10000) {
    // rx keeps the whole conversation, so the mark stops the OK of an earlier command from ending
    // this wait. Anything still on its way from before the send lands behind the mark and becomes
    // part of this reply, which is why callers let the line settle first.
    const size_t mark = rx.size();
    port->SendText(command);
    // The result is not checked: on a timeout the caller gets whatever has arrived, possibly
    // nothing. Tests of a silent module rely on that, passing a short timeout and expecting "".
    SpinUntil([&] { return Final(mark); }, timeoutMs);
    return rx.substr(mark);
  }

  bool Final(size_t mark) const {
    // The line ends on both sides belong to the match, so the letters OK or ERROR inside a name or
    // an echoed command do not end the wait. The mark must not lie beyond the end of rx, or substr
    // throws.
    const std::string got = rx.substr(mark);
    return got.find("\r\nOK\r\n") != std::string::npos ||
           got.find("\r\nERROR\r\n") != std::string::npos;
  }

  // This is a command like the others and counts in options such as --hangup-after-commands: with
  // 2, the ATE0 sent here is the first and the test's own first command is the second.
  void EchoOff() {
    Ask("ATE0\r\n");
    SpinFor(50);  // the echoed line feed comes after the result
  }

  // Receives the error dialogs raised during the test so they can be counted. It is declared
  // before scoped_, which refers to it, and therefore outlives it.
  ScriptedDialogs dialogs;
  SimProcess sim{kCom};
  std::unique_ptr<TApdComPort> port;
  // Everything received since the start. Only the echo test clears it; a mark taken before such a
  // clear would no longer be valid.
  std::string rx;
  // Number of data events, not of bytes or replies; SplitReplyComesInPieces measures with it how
  // finely a reply was cut.
  int events = 0;

 private:
  ScopedDialogs scoped_;
};

SimBook Book(std::initializer_list<std::pair<const int, SimEntry>> entries) { return SimBook(entries); }

// ---- one command, one reply ----

struct ReplyCase {
  // Becomes the last part of the test's name, so it must be unique within the table and consist of
  // letters, digits and underscores, as GoogleTest demands.
  const char* name;
  std::vector<std::string> args;
  SimBook book;
  std::string command;
  // The complete reply, compared byte for byte, including the empty lines around the information
  // text.
  std::string want;
};

// Position 2 is left free for the empty read, and 250 is the last position of a SIM of default
// size. The number type follows the number: 145 with a leading plus, 129 without.
const SimBook kBook = Book({{1, {"+420777111222", 145, "CALLIN1D"}},
                            {3, {"602123456", 129, "PETR"}},
                            {249, {"1234#5678#0", 129, "PARAM2"}},
                            {250, {kParam1, 129, "PARAM1"}}});

// Several rows sit just past a limit: the SIM reports 1-250 and names of 14 characters, so
// position 251 and a name of 15 letters are refused. The garbage row gives its length of 4
// explicitly because its first byte is zero; built from the bare literal, the string would end
// before it began.
const ReplyCase kReplies[] = {
    {"SignalValue", {"--csq", "23,5"}, {}, "AT+CSQ\r\n", "\r\n+CSQ: 23,5\r\n\r\nOK\r\n"},
    {"SignalPollWithTwoLineEnds", {}, {}, "AT+CSQ\r\n\r\n", "\r\n+CSQ: 17,0\r\n\r\nOK\r\n"},
    {"Operator", {"--operator", "TestNet"}, {}, "AT+COPS?\r\n",
     "\r\n+COPS: 0,0,\"TestNet\"\r\n\r\nOK\r\n"},
    {"SimSize", {"--sim-size", "100"}, {}, "AT+CPBR=?\r\n", "\r\n+CPBR: (1-100),40,14\r\n\r\nOK\r\n"},
    {"SmsCentre", {}, {}, "AT+CSCA?\r\n", "\r\n+CSCA: \"+420603052000\",145\r\n\r\nOK\r\n"},
    {"BoardVoltage", {"--adc", "1187"}, {}, "AT#ADC=1,2\r\n", "\r\n#ADC: 1187\r\n\r\nOK\r\n"},
    {"HangUp", {}, {}, "ATH\r\n", "\r\nOK\r\n"},
    {"CommandNotModelledIsAccepted", {"--lenient"}, {}, "AT+CMEE=1\r\n", "\r\nOK\r\n"},
    {"CommandNotModelledIsRefused", {}, {}, "AT+CMEE=1\r\n", "\r\nERROR\r\n"},
    {"PlainAt", {}, {}, "AT\r\n", "\r\nOK\r\n"},
    {"MisspeltQueryRefused", {}, {}, "AT#EVMONY?\r\n", "\r\nERROR\r\n"},
    {"QueryWithTrailingTextRefused", {}, {}, "AT+CSQ?\r\n", "\r\nERROR\r\n"},
    {"LenientStillRefusesANonCommand", {"--lenient"}, {}, "HELLO\r\n", "\r\nERROR\r\n"},
    {"SimSizeDefault", {}, {}, "AT+CPBR=?\r\n", "\r\n+CPBR: (1-250),40,14\r\n\r\nOK\r\n"},
    {"VoltageOnlyWithModeTwo", {}, {}, "AT#ADC=1,1\r\n", "\r\nERROR\r\n"},
    {"NoVoltageOnFamily3", {"--family", "3"}, {}, "AT#ADC=1,2\r\n", "\r\nERROR\r\n"},
    {"Version", {"--family", "3"}, {}, "AT+GMR\r\n", "\r\n07.02.504\r\n\r\nOK\r\n"},
    {"Imei", {"--imei", "490154203237518"}, {}, "AT+CGSN\r\n",
     "\r\n490154203237518\r\n\r\nOK\r\n"},
    {"AudioProfileQuery", {}, {}, "AT#PSEL?\r\n", "\r\n#PSEL: 0\r\n\r\nOK\r\n"},
    {"AudioProfileOutOfRange", {}, {}, "AT#PSEL=4\r\n", "\r\nERROR\r\n"},
    {"AudioParameters", {}, {}, "AT#PSET=0,0,-1,2,50,-20,12,6,6,18,0,32\r\n", "\r\nOK\r\n"},
    {"AudioParametersEmpty", {}, {}, "AT#PSET=\r\n", "\r\nERROR\r\n"},
    {"AudioParametersNotNumbers", {}, {}, "AT#PSET=0,a\r\n", "\r\nERROR\r\n"},
    {"AudioSave", {}, {}, "AT#PSAV\r\n", "\r\nOK\r\n"},
    {"NetworkMonitor", {"--family", "3", "--operator", "TestNet"}, {}, "AT#MONI\r\n",
     "\r\n#MONI: TestNet BSIC:62 RxQual:0 LAC:D5BD Id:3A0F ARFCN:40 PWR:-68dbm TA:0\r\n\r\nOK\r\n"},
    {"NeighbourCells", {"--family", "7"}, {}, "AT^SMONP\r\n",
     "\r\n2G:\r\n\r\nchann,rs,dBm,MCC,MNC,BCC,C1,C2,LAC,cell\r\n"
     "\r\n40,27,-68,230,01,6,35,35,D5BD,3A0F\r\n\r\n52,22,-79,230,01,2,24,24,D5BD,3A11\r\n"
     "\r\nOK\r\n"},
    {"AccessPointQuery", {"--family", "9"}, {}, "AT+CGDCONT?\r\n",
     "\r\n+CGDCONT: 1,\"IPV4V6\",\"lte.t-net\",\"0.0.0.0\",0,0\r\n\r\nOK\r\n"},
    {"LowerCaseCommand", {}, {}, "at+csq\r\n", "\r\n+CSQ: 17,0\r\n\r\nOK\r\n"},
    {"NotACommand", {}, {}, "HELLO\r\n", "\r\nERROR\r\n"},
    {"ReadOneRecord", {}, kBook, "AT+CPBR=250\r\n",
     "\r\n+CPBR: 250,\"" + kParam1 + "\",129,\"PARAM1\"\r\n\r\nOK\r\n"},
    {"ReadEmptyPositionGivesOnlyOk", {}, kBook, "AT+CPBR=2\r\n", "\r\nOK\r\n"},
    {"ReadRangeOccupiedAscending", {}, kBook, "AT+CPBR=1,250\r\n",
     "\r\n+CPBR: 1,\"+420777111222\",145,\"CALLIN1D\"\r\n"
     "\r\n+CPBR: 3,\"602123456\",129,\"PETR\"\r\n"
     "\r\n+CPBR: 249,\"1234#5678#0\",129,\"PARAM2\"\r\n"
     "\r\n+CPBR: 250,\"" + kParam1 + "\",129,\"PARAM1\"\r\n\r\nOK\r\n"},
    {"ReadPastTheSim", {}, kBook, "AT+CPBR=251\r\n", "\r\nERROR\r\n"},
    {"ReadRangeBackwards", {}, kBook, "AT+CPBR=5,2\r\n", "\r\nERROR\r\n"},
    {"WriteNameTooLong", {}, {}, "AT+CPBW=4,\"12\",,\"ABCDEFGHIJKLMNO\"\r\n", "\r\nERROR\r\n"},
    {"WritePastTheSim", {"--sim-size", "100"}, {}, "AT+CPBW=101,\"12\",,\"A\"\r\n", "\r\nERROR\r\n"},
    {"WriteNumberWithALetter", {}, {}, "AT+CPBW=4,\"12A\",,\"A\"\r\n", "\r\nERROR\r\n"},
    {"WriteNumberWithAQuote", {}, {}, "AT+CPBW=4,12\"3,,\"A\"\r\n", "\r\nERROR\r\n"},
    {"WriteNameWithoutQuotes", {}, {}, "AT+CPBW=4,\"12\",,A\r\n", "\r\nERROR\r\n"},
    {"WriteNameWithoutNumber", {}, {}, "AT+CPBW=4,\"\",,\"A\"\r\n", "\r\nERROR\r\n"},
    {"WriteLateFamilyFiller", {}, {}, "AT+CPBW=4,@@@@,,\"PARAM8\"\r\n", "\r\nOK\r\n"},
    {"ErrorInjectedAtPosition", {"--error-on", "AT+CPBW=245"}, {},
     "AT+CPBW=245,\"12\",,\"A\"\r\n", "\r\nERROR\r\n"},
    {"ErrorInjectionLeavesOtherPositions", {"--error-on", "AT+CPBW=245"}, {},
     "AT+CPBW=246,\"12\",,\"A\"\r\n", "\r\nOK\r\n"},
    {"GarbageBeforeTheReply", {"--garbage-on", "AT+CSQ"}, {}, "AT+CSQ\r\n",
     std::string("\x00\xff\x13~", 4) + "\r\n+CSQ: 17,0\r\n\r\nOK\r\n"},
};

class SimReply : public ::testing::TestWithParam<ReplyCase> {};

// Each row runs against a freshly started simulator, so injected faults, settings and SIM writes
// of one row cannot reach another.
TEST_P(SimReply, AnswersAsTheModule) {
  const ReplyCase& c = GetParam();
  SimConversation t;
  ASSERT_TRUE(t.Start(c.args, c.book)) << t.sim.Error();
  t.EchoOff();
  EXPECT_EQ(t.Ask(c.command), c.want);
}

// The lambda names the tests after the rows, for example
// Sim/SimReply.AnswersAsTheModule/SignalValue, instead of numbering them.
INSTANTIATE_TEST_SUITE_P(Sim, SimReply, ::testing::ValuesIn(kReplies),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- echo and framing ----

TEST(SimEcho, EchoesUntilAte0AndAgainAfterAte1) {
  SimConversation t;
  ASSERT_TRUE(t.Start({})) << t.sim.Error();
  // Each step: the command, then a moment for the echoed line feed that follows the result.
  auto step = [&](const std::string& command) {
    // With rx emptied, the step returns the late line feed as well as the reply. Ask alone would
    // stop at the final result and miss it.
    t.rx.clear();
    t.Ask(command);
    SpinFor(100);
    return t.rx;
  };
  // The module acts on the carriage return: first the echo "AT\r", then the reply "\r\nOK\r\n",
  // and last the echo of the line feed that was still to be read.
  EXPECT_EQ(step("AT\r\n"), "AT\r\r\nOK\r\n\n");
  EXPECT_EQ(step("ATE0\r\n"), "ATE0\r\r\nOK\r\n");  // echo ends with this command
  EXPECT_EQ(step("AT+CSQ\r\n"), "\r\n+CSQ: 17,0\r\n\r\nOK\r\n");
  // The mirror image of ATE0: the command text is not echoed, but echo is on by the time its line
  // feed is read, so only that comes back.
  EXPECT_EQ(step("ATE1\r\n"), "\r\nOK\r\n\n");
  EXPECT_EQ(step("AT\r\n"), "AT\r\r\nOK\r\n\n");
}

TEST(SimEcho, EmptyCommandLineGetsNoReply) {
  SimConversation t;
  ASSERT_TRUE(t.Start({})) << t.sim.Error();
  t.EchoOff();
  t.port->SendText("\r\n\r\n");
  SpinFor(200);
  EXPECT_EQ(t.Ask("AT\r\n"), "\r\nOK\r\n");
}

// ---- the phone book ----

TEST(SimPhoneBook, WritesQuotedAndUnquotedNumbersAndErases) {
  SimConversation t;
  ASSERT_TRUE(t.Start({}, kBook)) << t.sim.Error();
  t.EchoOff();
  EXPECT_EQ(t.Ask("AT+CPBW=5,\"+420123456\",,\"CALLMAX\"\r\n"), "\r\nOK\r\n");
  // The number is sent without quotes and with trailing @ characters, which are kept as part of
  // it: the dump is expected to hold "8*00#1111#42@@@".
  EXPECT_EQ(t.Ask("AT+CPBW=248,8*00#1111#42@@@,,\"PARAM3\"\r\n"), "\r\nOK\r\n");
  EXPECT_EQ(t.Ask("AT+CPBW=3\r\n"), "\r\nOK\r\n");
  EXPECT_EQ(t.Ask("AT+CPBR=5\r\n"), "\r\n+CPBR: 5,\"+420123456\",145,\"CALLMAX\"\r\n\r\nOK\r\n");
  // The expected SIM is the starting book with the same three changes applied, so a write that
  // spilled into another position would show up as well.
  SimBook want = kBook;
  want.erase(3);
  want[5] = {"+420123456", 145, "CALLMAX"};
  want[248] = {"8*00#1111#42@@@", 129, "PARAM3"};
  EXPECT_EQ(t.sim.ReadSim(), want);  // dumped after every change
  EXPECT_EQ(t.sim.Stop(), 0);
  // The dump must also be readable, and unchanged, once the process has ended.
  EXPECT_EQ(t.sim.ReadSim(), want);
}

TEST(SimPhoneBook, LoadsQuotedSimFiles) {
  SimConversation t;
  const std::string file = t.sim.Dir() + "/quoted.txt";
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the simulator is started with it. The comment and the empty line are there to be
  // skipped, and the lines end in CR LF.
  std::ofstream(file) << "# a comment\r\n\r\n7,\"+420999\",145,\"CALLTEST\"\r\n";
  ASSERT_TRUE(t.Start({"--sim", file})) << t.sim.Error();
  t.EchoOff();
  // Reading the whole range shows that the file replaces the initial SIM instead of being added to
  // it.
  EXPECT_EQ(t.Ask("AT+CPBR=1,250\r\n"), "\r\n+CPBR: 7,\"+420999\",145,\"CALLTEST\"\r\n\r\nOK\r\n");
}

// ---- faults ----

TEST(SimFaults, ErrorOnceThenTheRepeatSucceeds) {
  SimConversation t;
  // The comma ties the fault to position 7; without it the text would also be the beginning of a
  // write to position 70.
  ASSERT_TRUE(t.Start({"--error-once", "AT+CPBW=7,"})) << t.sim.Error();
  t.EchoOff();
  EXPECT_EQ(t.Ask("AT+CPBW=7,\"1\",,\"A\"\r\n"), "\r\nERROR\r\n");
  EXPECT_EQ(t.Ask("AT+CPBW=7,\"1\",,\"A\"\r\n"), "\r\nOK\r\n");
  // The repeat must have been carried out, not merely answered with OK.
  EXPECT_EQ(t.sim.ReadSim().count(7), 1u);
}

TEST(SimFaults, SilentCommandGetsNoAnswerAndTheNextOneDoes) {
  SimConversation t;
  ASSERT_TRUE(t.Start({"--silent-on", "AT+COPS?"})) << t.sim.Error();
  t.EchoOff();
  const size_t mark = t.rx.size();
  // Sent without Ask, which would wait for a final result that is not coming.
  t.port->SendText("AT+COPS?\r\n");
  SpinFor(300);
  EXPECT_EQ(t.rx.substr(mark), "");
  EXPECT_EQ(t.Ask("AT\r\n"), "\r\nOK\r\n");
}

TEST(SimFaults, SplitReplyComesInPieces) {
  SimConversation t;
  ASSERT_TRUE(t.Start({"--split", "30"})) << t.sim.Error();
  t.EchoOff();
  // EchoOff has already caused events, so only the difference belongs to this reply.
  const int before = t.events;
  EXPECT_EQ(t.Ask("AT+CSQ\r\n"), "\r\n+CSQ: 17,0\r\n\r\nOK\r\n");
  EXPECT_GE(t.events - before, 3);
}

TEST(SimFaults, RingOnRequest) {
  SimConversation t;
  ASSERT_TRUE(t.Start({})) << t.sim.Error();
  t.EchoOff();
  t.sim.Control("ring");
  EXPECT_TRUE(SpinUntil([&] { return t.rx.find("\r\nRING\r\n") != std::string::npos; }));
}

TEST(SimFaults, HangupAfterCommandsLeavesOneLineError) {
  SimConversation t;
  ASSERT_TRUE(t.Start({"--hangup-after-commands", "2"})) << t.sim.Error();
  t.EchoOff();
  EXPECT_EQ(t.Ask("AT\r\n"), "\r\nOK\r\n") << t.sim.ReadLog();
  // Without --comeback the simulator process ends after hanging up. The answer to the second
  // command, checked just above, still gets through first.
  EXPECT_TRUE(t.sim.WaitExit(10000));
  ASSERT_TRUE(SpinUntil([&] { return t.dialogs.Count(ScriptedDialogs::Kind::Error) > 0; }));
  // Time for a second dialog to appear, so that the count of one means the error is not repeated.
  SpinFor(200);
  EXPECT_EQ(t.dialogs.Count(ScriptedDialogs::Kind::Error), 1);
  EXPECT_FALSE(t.port->Open());
}

TEST(SimFaults, RuntimeErrorInjection) {
  SimConversation t;
  ASSERT_TRUE(t.Start({})) << t.sim.Error();
  t.EchoOff();
  t.sim.Control("error-on AT+CSQ");
  SpinFor(100);  // the simulator reads its control FIFO between commands
  EXPECT_EQ(t.Ask("AT+CSQ\r\n"), "\r\nERROR\r\n");
  // error-on stays in force until it is cleared, unlike the error-once option.
  t.sim.Control("clear-faults");
  SpinFor(100);
  EXPECT_EQ(t.Ask("AT+CSQ\r\n"), "\r\n+CSQ: 17,0\r\n\r\nOK\r\n");
}

// ---- the scans each family's module answers ----

struct ScanCase {
  const char* name;
  const char* family;
  const char* command;
  // True when the scan returns lines and then OK, false when the module answers ERROR.
  bool answered;
};

// Families 6 and 9 send both network scans; their module refuses one of them.
const ScanCase kScans[] = {
    {"Family3Moni", "3", "AT#MONI", true},
    {"Family3CaretMoni", "3", "AT^MONI=5", false},
    {"Family6Moni", "6", "AT#MONI", true},
    {"Family6CaretMoni", "6", "AT^MONI=5", false},
    {"Family7Neighbours", "7", "AT^SMONP", true},
    {"Family7Moni", "7", "AT#MONI", false},
    {"Family8CaretMoni", "8", "AT^MONI=5", true},
    {"Family8Neighbours", "8", "AT^SMONP", false},
    {"Family9Moni", "9", "AT#MONI", true},
    {"Family9CaretMoni", "9", "AT^MONI=5", false},
};

class SimScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(SimScan, AnsweredOrRefusedByTheFamilysModule) {
  const ScanCase& c = GetParam();
  SimConversation t;
  ASSERT_TRUE(t.Start({"--family", c.family})) << t.sim.Error();
  t.EchoOff();
  const std::string reply = t.Ask(std::string(c.command) + "\r\n");
  // Only the end of the reply is compared, since the lines before it differ from family to family.
  const std::string end = c.answered ? "\r\nOK\r\n" : "\r\nERROR\r\n";
  // An assertion rather than an expectation: with a shorter reply the unsigned subtraction below
  // would wrap round and substr would throw.
  ASSERT_GE(reply.size(), end.size()) << reply;
  EXPECT_EQ(reply.substr(reply.size() - end.size()), end) << reply;
  if (c.answered) {
    // A bare OK would pass the comparison above, so an answered scan must also be longer than
    // that.
    EXPECT_GT(reply.size(), end.size()) << "a scan answers with its lines";
  }
}

INSTANTIATE_TEST_SUITE_P(Sim, SimScan, ::testing::ValuesIn(kScans),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimScanReport, CaretScanReportsPeriodicallyUntilTheNextCommand) {
  SimConversation t;
  ASSERT_TRUE(t.Start({"--family", "8", "--moni-period", "50"})) << t.sim.Error();
  t.EchoOff();
  // The command itself returns only the column heading and OK; the cell lines follow on their own,
  // one each period.
  EXPECT_EQ(t.Ask("AT^MONI=5\r\n"), "\r\nchann rs  dBm  MCC MNC BCC C1  C2  LAC   cell\r\n\r\nOK\r\n");
  const std::string report = "\r\n 40  27  -68  230  01   6  35  35  D5BD  3A0F\r\n";
  auto reports = [&] {
    int n = 0;
    for (size_t at = t.rx.find(report); at != std::string::npos; at = t.rx.find(report, at + 1)) ++n;
    return n;
  };
  // Two reports are needed to show repetition; a single one could be a late part of the reply.
  ASSERT_TRUE(SpinUntil([&] { return reports() >= 2; })) << t.rx;
  // Searched rather than compared, because a report may still slip in between the mark and the OK.
  EXPECT_NE(t.Ask("AT\r\n").find("\r\nOK\r\n"), std::string::npos);
  const int stopped = reports();
  // Six periods of 50 ms, long enough for a report that had not stopped to be seen.
  SpinFor(300);
  EXPECT_EQ(reports(), stopped) << "a character stops the report";
}

TEST(SimModuleInfo, ProfileShowsEchoAndAudioProfile) {
  SimConversation t;
  ASSERT_TRUE(t.Start({})) << t.sim.Error();
  t.EchoOff();
  EXPECT_EQ(t.Ask("AT#PSEL=3\r\n"), "\r\nOK\r\n");
  EXPECT_EQ(t.Ask("AT#PSEL?\r\n"), "\r\n#PSEL: 3\r\n\r\nOK\r\n");
  const std::string profile = t.Ask("AT&V\r\n");
  EXPECT_NE(profile.find("\r\nCOMMAND ECHO            : E0\r\n"), std::string::npos) << profile;
  EXPECT_NE(profile.find("#PSEL=3\r\n"), std::string::npos) << profile;
  // Six is the length of "\r\nOK\r\n".
  EXPECT_EQ(profile.substr(profile.size() - 6), "\r\nOK\r\n");
}

// ---- every write kept, and read back as the load reads it ----

TEST(SimEventMonitor, WritesAreReadBackAndReportedAsChanged) {
  SimConversation t;
  ASSERT_TRUE(t.Start({"--family", "9"})) << t.sim.Error();
  t.EchoOff();
  // Both ways a value can differ from what was typed are covered: \22 in the action comes back as
  // a quotation mark, and leading zeros are dropped, so 0820 reads back as 820 and 06 as 6.
  const char* writes[] = {
      "AT#ENAEVMONI=1",
      "AT#EVMONI=\"ADCL1\",0,2,0820",
      "AT#EVMONI=\"ADCL1\",0,0,\"AT+CMGF=1;#CMGS=+420111,\\22Battery low\\22\"",
      "AT#EVMONI=\"REGISTERED\",1",
      "AT#EVMONI=\"RING\",0,1,06",
      "AT#EVMONI=\"GPIO3\",0,0,\"\"",
      "AT#EVMONI=\"GPIO4\",0,2,1",
      "AT+CGDCONT=1,\"IPV4V6\",\"my.apn\"",
      "AT#PSEL=2",
  };
  for (const char* w : writes) EXPECT_EQ(t.Ask(std::string(w) + "\r\n"), "\r\nOK\r\n") << w;

  // The lines also hold values that were not written, such as the 30 of ADCL1 and the 3,1,5 of
  // GPIO3; they show that writing one parameter leaves its neighbours alone.
  const std::string answer = t.Ask("AT#EVMONI?\r\n");
  for (const std::string line : {
           "\r\n#EVMONI: \"ADCL1\",1,\"AT+CMGF=1;#CMGS=+420111,\"Battery low\"\",1,820,30\r\n",
           "\r\n#EVMONI: \"REGISTERED\",1,\"\"\r\n",
           "\r\n#EVMONI: \"RING\",1,\"AT+CMGF=1;#CMGS=602333444,\"Missed call\"\",6\r\n",
           "\r\n#EVMONI: \"GPIO3\",1,\"\",3,1,5\r\n",
           "\r\n#EVMONI: \"GPIO4\",0,\"\",4,1,2\r\n",
           "\r\n#EVMONI: \"SMSIN\",0,\"\"\r\n"})
    EXPECT_NE(answer.find(line), std::string::npos) << line << "\nin\n" << answer;
  EXPECT_EQ(t.Ask("AT+CGDCONT?\r\n"),
            "\r\n+CGDCONT: 1,\"IPV4V6\",\"my.apn\",\"0.0.0.0\",0,0\r\n\r\nOK\r\n");

  // Settings are named by event and parameter: "ADCL1",0,2,0820 is ADCL1.2, parameter 0 is
  // ADCL1.command, and switching an event on or off is its mode.
  const SimState state = t.sim.ReadState();
  // Same value written again (ENAEVMONI 1, RING 6) is a write, not a change.
  EXPECT_EQ(state.changedSettings,
            (std::set<std::string>{"ADCL1.2", "ADCL1.command", "REGISTERED.mode", "GPIO3.command",
                                   "GPIO4.2", "CGDCONT.1", "PSEL"}));
  // All nine accepted writes in the order sent, whereas changedSettings holds only the seven whose
  // value differs from before.
  EXPECT_EQ(state.settingWrites,
            (std::vector<std::string>{"ENAEVMONI", "ADCL1.2", "ADCL1.command", "REGISTERED.mode",
                                      "RING.1", "GPIO3.command", "GPIO4.2", "CGDCONT.1", "PSEL"}));
  EXPECT_EQ(state.settings.at("ADCL1.command"), "AT+CMGF=1;#CMGS=+420111,\"Battery low\"");
  EXPECT_EQ(state.settings.at("CGDCONT.1"), "IPV4V6,my.apn");
  // This set is about SIM positions, which settings do not touch.
  EXPECT_TRUE(state.changed.empty());
}

TEST(SimEventMonitor, RefusedSettingsChangeNothing) {
  SimConversation t;
  ASSERT_TRUE(t.Start({"--family", "9"})) << t.sim.Error();
  t.EchoOff();
  // Each line breaks one rule. An empty parameter value is refused here, while an empty action in
  // quotes is accepted, as the GPIO3 write of the previous test shows.
  const char* refused[] = {
      "AT#EVMONI=\"ADCL1\",0,4,1",                                 // no fourth parameter
      "AT#EVMONI=\"ADCL2\",1",                                     // no such event
      "AT#EVMONI=\"REGISTERED\",0,1,5",                            // log-in has no parameter
      "AT#EVMONI=\"ADCL1\",0,3,",                                  // empty value
      "AT#EVMONI=\"RING\",0,0,\"AT+CMGF=1;#CMGS=1,\"x\"\"",        // bare quotes in the action
      "AT#EVMONI=\"RING\",2",                                      // neither on nor off
      "AT#ENAEVMONI=2",
      "AT+CGDCONT=1,\"IPV4V7\",\"apn\"",
      "AT+CGDCONT=1,IPV4V6,\"apn\"",
      "AT+CGDCONT=1,\"IPV4V6\",apn",
      "AT+CGDCONT=0,\"IP\",\"apn\"",
  };
  for (const char* r : refused) EXPECT_EQ(t.Ask(std::string(r) + "\r\n"), "\r\nERROR\r\n") << r;
  const SimState state = t.sim.ReadState();
  EXPECT_TRUE(state.changedSettings.empty());
  // Refused commands are not recorded as writes either, so this list can be read as what the
  // module accepted.
  EXPECT_TRUE(state.settingWrites.empty());
}

TEST(SimEventMonitor, ModuleWithoutTheMonitorRefusesItsCommands) {
  SimConversation t;
  ASSERT_TRUE(t.Start({"--family", "3"})) << t.sim.Error();
  t.EchoOff();
  for (const char* c : {"AT#EVMONI?", "AT#ENAEVMONI=1", "AT#EVMONI=\"RING\",1"})
    EXPECT_EQ(t.Ask(std::string(c) + "\r\n"), "\r\nERROR\r\n") << c;
  // The setting does not exist at all for this family, rather than existing with some initial
  // value.
  EXPECT_EQ(t.sim.ReadState().settings.count("RING.mode"), 0u);
}

TEST(SimPhoneBook, ReportsWritesInOrderAndPositionsThatChanged) {
  SimConversation t;
  ASSERT_TRUE(t.Start({}, kBook)) << t.sim.Error();
  t.EchoOff();
  EXPECT_EQ(t.Ask("AT+CPBW=3,602123456,,\"PETR\"\r\n"), "\r\nOK\r\n");  // as it was
  EXPECT_EQ(t.Ask("AT+CPBW=5,\"777\",,\"EVA\"\r\n"), "\r\nOK\r\n");
  // Number and name must both be empty to erase; an empty number with a name is refused, as
  // WriteNameWithoutNumber expects.
  EXPECT_EQ(t.Ask("AT+CPBW=1,\"\",,\"\"\r\n"), "\r\nOK\r\n");  // an empty write erases
  EXPECT_EQ(t.Ask("AT+CPBW=249\r\n"), "\r\nOK\r\n");
  EXPECT_EQ(t.Ask("AT+CPBW=6,\"12A\",,\"X\"\r\n"), "\r\nERROR\r\n");
  EXPECT_EQ(t.Ask("AT+CPBW=7\r\n"), "\r\nOK\r\n");  // erasing an empty position changes nothing
  const SimState state = t.sim.ReadState();
  // Accepted writes in order, including 3, which was rewritten as it was, and 7, which was already
  // empty. The refused write to 6 is missing. The changed set below leaves out 3 and 7 too.
  EXPECT_EQ(state.writes, (std::vector<int>{3, 5, 1, 249, 7}));
  EXPECT_EQ(state.changed, (std::set<int>{1, 5, 249}));
  EXPECT_EQ(state.sim.count(1), 0u);
  EXPECT_EQ(state.sim.at(5), (SimEntry{"777", 129, "EVA"}));
}

TEST(SimPhoneBook, ADumpStartsAnotherSimulator) {
  SimBook dumped;
  {
    SimConversation t;
    ASSERT_TRUE(t.Start({"--family", "6"})) << t.sim.Error();
    t.EchoOff();
    EXPECT_EQ(t.Ask("AT#EVMONI=\"RING\",0\r\n"), "\r\nOK\r\n");
    dumped = t.sim.ReadSim();
    // Created inside the same block, so the first simulator is still alive when its dump is
    // loaded. The first one is not spoken to again after this, as both use the same COM number.
    SimConversation again;
    ASSERT_TRUE(again.Start({"--sim", t.sim.DumpPath()})) << again.sim.Error();
    again.EchoOff();
    EXPECT_EQ(again.sim.ReadSim(), dumped);
  }
  EXPECT_EQ(dumped.at(250).name, "PARAM1");
}

// ---- faults ----

// One conversation: each command and the exact reply; "" for no answer at all.
struct ScriptCase {
  const char* name;
  std::vector<std::string> args;
  // The steps share one simulator and run in order, so counters and faults that strike once carry
  // over from step to step. Commands are written without their line end, which the test adds.
  std::vector<std::pair<std::string, std::string>> steps;
};

// These strings stand above kScripts because its rows copy them during initialisation.
const std::string kOk = "\r\nOK\r\n", kError = "\r\nERROR\r\n";
// The pair tells matching by position from matching by text: "70" begins with "7", yet a fault set
// for position 7 must leave position 70 working.
const std::string kWrite7 = "AT+CPBW=7,\"1\",,\"A\"", kWrite70 = "AT+CPBW=70,\"1\",,\"A\"";

// Where commands are counted, EchoOff is number one. With --mute-after-commands 2 the first AT is
// number two and still gets its OK; the next two are met with silence, and the fourth step is
// answered again because --mute-for-commands is 2.
const ScriptCase kScripts[] = {
    {"PositionRefusedOnce", {"--refuse-position-once", "7"},
     {{kWrite7, kError}, {kWrite7, kOk}, {kWrite7, kOk}}},
    {"PositionRefusedAlways", {"--refuse-position", "7"},
     {{kWrite7, kError}, {kWrite7, kError}, {"AT+CPBW=7", kError}, {kWrite70, kOk}}},
    {"SilentForTheNextCommands", {"--mute-after-commands", "2", "--mute-for-commands", "2"},
     {{"AT", kOk}, {"AT", ""}, {"AT+CSQ", ""}, {"AT", kOk}}},
    {"SilentForGood", {"--mute-after-commands", "2"},
     {{"AT", kOk}, {"AT", ""}, {"AT", ""}, {"AT", ""}}},
    {"SilentOnceAtOnePosition", {"--silent-once", "AT+CPBW=7,"},
     {{kWrite7, ""}, {kWrite70, kOk}, {kWrite7, kOk}}},
    {"CharacterSetsListedChosenAndReported", {},
     {{"AT+CSCS=?", "\r\n+CSCS: (\"GSM\",\"IRA\")\r\n" + kOk},
      {"AT+CSCS?", "\r\n+CSCS: \"IRA\"\r\n" + kOk},
      {"AT+CSCS=\"GSM\"", kOk},
      {"AT+CSCS?", "\r\n+CSCS: \"GSM\"\r\n" + kOk},
      {"AT+CSCS=\"UCS2\"", kError},
      {"AT+CSCS?", "\r\n+CSCS: \"GSM\"\r\n" + kOk}}},
    {"ErrorAtEveryEventStep", {"--family", "9", "--error-on", "AT#EVMONI="},
     {{"AT#EVMONI=\"RING\",1", kError}, {"AT#ENAEVMONI=1", kOk}, {"AT#EVMONI=\"RING\",0", kError}}},
};

class SimScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(SimScript, AnswersEachStep) {
  const ScriptCase& c = GetParam();
  SimConversation t;
  ASSERT_TRUE(t.Start(c.args)) << t.sim.Error();
  t.EchoOff();
  for (const auto& [command, want] : c.steps) {
    // No answer is waited for a while; an answer ends the wait.
    EXPECT_EQ(t.Ask(command + "\r\n", want.empty() ? 500 : 10000), want) << command;
  }
}

INSTANTIATE_TEST_SUITE_P(Sim, SimScript, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

// Echo is deliberately left on at first, so that a module which was still listening would give
// itself away by echoing.
TEST(SimFaults, MutedModuleNeitherEchoesNorActsAndComesBack) {
  SimConversation t;
  ASSERT_TRUE(t.Start({})) << t.sim.Error();
  ASSERT_TRUE(t.sim.Control("mute"));
  EXPECT_EQ(t.Ask("AT+CPBW=9,\"1\",,\"A\"\r\n", 500), "");  // not even the echo
  EXPECT_EQ(t.sim.ReadSim().count(9), 0u);
  ASSERT_TRUE(t.sim.Control("unmute"));
  t.EchoOff();
  EXPECT_EQ(t.Ask("AT\r\n"), "\r\nOK\r\n");
  ASSERT_TRUE(t.sim.Control("mute-commands 1"));
  EXPECT_EQ(t.Ask("AT+CPBW=9,\"1\",,\"A\"\r\n", 500), "");
  // Two things at once: the mute lasted for just one command, and the write sent during it was
  // dropped, since position 9 reads as empty.
  EXPECT_EQ(t.Ask("AT+CPBR=9\r\n"), "\r\nOK\r\n");
}

TEST(SimFaults, SilentForSecondsThenBack) {
  SimConversation t;
  ASSERT_TRUE(t.Start({})) << t.sim.Error();
  t.EchoOff();
  ASSERT_TRUE(t.sim.Control("mute-seconds 1"));
  EXPECT_EQ(t.Ask("AT\r\n", 300), "");
  // Together with the 300 ms already waited this passes the one second of silence; asked sooner,
  // the module could still be mute.
  SpinFor(1000);
  EXPECT_EQ(t.Ask("AT\r\n"), "\r\nOK\r\n");
}

TEST(SimFaults, ReplyInSingleBytes) {
  SimConversation t;
  ASSERT_TRUE(t.Start({"--split-bytes", "1"})) << t.sim.Error();
  t.EchoOff();
  EXPECT_EQ(t.Ask("AT+CSQ\r\n"), "\r\n+CSQ: 17,0\r\n\r\nOK\r\n");
  // Every piece the simulator wrote after the first command went out alone.
  const std::string log = t.sim.ReadLog();
  // The log is read from this command on, which leaves out the traffic of ATE0. The assertion must
  // come before substr, which throws when given npos.
  const size_t csq = log.find("<- AT+CSQ");
  ASSERT_NE(csq, std::string::npos) << log;
  std::istringstream in(log.substr(csq));
  std::string line;
  int pieces = 0;
  while (std::getline(in, line)) {
    const size_t at = line.find(" -> ");
    if (at == std::string::npos) continue;
    // Skips the four characters of " -> " to reach the logged bytes.
    const std::string bytes = line.substr(at + 4);
    // The log writes a carriage return or line feed as a two-character escape, so such a single
    // byte has length two here.
    EXPECT_TRUE(bytes.size() == 1 || bytes == "\\r" || bytes == "\\n") << line;
    ++pieces;
  }
  // Without this the test would pass on a log in which no reply line was found, as the loop would
  // have checked nothing.
  EXPECT_GT(pieces, 1);
}

TEST(SimLineSpeed, ToolAtAnotherSpeedHearsGarbageAndIsNotUnderstood) {
  SimConversation t;
  // Only the simulator is told the speed; the port keeps its own until SetBaud below.
  ASSERT_TRUE(t.Start({"--baud", "115200"})) << t.sim.Error();
  const size_t mark = t.rx.size();
  t.port->SendText("AT+CPBW=9,\"1\",,\"A\"\r\n");
  SpinFor(300);
  EXPECT_EQ(t.rx.substr(mark), "") << "a command heard at the wrong speed is noise";
  EXPECT_EQ(t.sim.ReadSim().count(9), 0u);
  // Only the speed changes, on a port that is already open. The exchange that follows shows the
  // earlier noise left nothing behind that spoils the next command.
  t.port->SetBaud(115200);
  t.EchoOff();
  EXPECT_EQ(t.Ask("AT\r\n"), "\r\nOK\r\n");

  // The module switched to 19200 at run time: its reply reaches the tool as garbage.
  ASSERT_TRUE(t.sim.Control("baud 19200"));
  // Confirms that the switch has taken effect before the ring, which would otherwise arrive
  // readable.
  EXPECT_EQ(t.sim.ReadState().speed, "19200");
  const size_t ring = t.rx.size();
  ASSERT_TRUE(t.sim.Control("ring"));
  // "\r\nRING\r\n" is 2 + 4 + 2 = 8 bytes, and each arrives as one wrong byte. The short wait
  // afterwards would let a ninth show up.
  ASSERT_TRUE(SpinUntil([&] { return t.rx.size() >= ring + 8; }));
  SpinFor(100);
  const std::string garbage = t.rx.substr(ring);
  EXPECT_EQ(garbage.size(), 8u);  // "\r\nRING\r\n" at the wrong speed
  // Not one byte may be among the characters of the real message; a single one getting through
  // would mean the speeds are not kept apart.
  EXPECT_EQ(garbage.find_first_of("\r\nRING"), std::string::npos) << garbage;
  t.port->SetBaud(19200);
  EXPECT_EQ(t.Ask("AT\r\n"), "\r\nOK\r\n");
}

TEST(SimFaults, LineComesBackAfterTheHangUpWithTheModulesState) {
  SimConversation t;
  t.sim.UseLink();
  // The three commands are the ATE0 of EchoOff, the write and the AT.
  ASSERT_TRUE(t.Start({"--hangup-after-commands", "3", "--comeback", "300"})) << t.sim.Error();
  t.EchoOff();
  EXPECT_EQ(t.Ask("AT+CPBW=9,\"1\",,\"A\"\r\n"), "\r\nOK\r\n");
  EXPECT_EQ(t.Ask("AT\r\n"), "\r\nOK\r\n");  // the third command: then the line is gone
  ASSERT_TRUE(SpinUntil([&] { return t.dialogs.Count(ScriptedDialogs::Kind::Error) > 0; }));
  EXPECT_FALSE(t.port->Open());
  // With a comeback the process lives on, and so keeps its echo setting and SIM, whereas a plain
  // hang-up ends it.
  EXPECT_TRUE(t.sim.Running());
  // The link reappears when the new line is ready, and asking earlier would find nothing to open.
  // OpenPort is not called again: the next Ask depends on SendText to open the closed port.
  ASSERT_TRUE(SpinUntil([&] { return access(t.sim.LinkPath().c_str(), F_OK) == 0; }));
  // The same COM number finds the new line; the module kept its echo setting and its SIM.
  EXPECT_EQ(t.Ask("AT+CPBR=9\r\n"), "\r\n+CPBR: 9,\"1\",129,\"A\"\r\n\r\nOK\r\n");
  EXPECT_EQ(t.Ask("AT\r\n"), "\r\nOK\r\n") << "the hang-up happens once";
}

// ---- the log, and pauses on the wire ----

std::vector<double> ReceivedTimes(const std::string& log, const std::string& bytes) {
  // Times, in log order, of the pieces received from the tool that match exactly. The bytes are
  // given as the log writes them, with escapes, so a command is passed as "AT\\r\\n"; one logged
  // in two pieces would not be found.
  std::vector<double> times;
  std::istringstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    double t;
    std::string dir, rest;
    l >> t >> dir;
    // Skips the blank after the direction, then takes the rest of the line whole, since commands
    // may contain spaces.
    std::getline(l >> std::ws, rest);
    if (dir == "<-" && rest == bytes) times.push_back(t);
  }
  return times;
}

TEST(SimLog, RecordsBothDirectionsAndThePauseBetweenCommands) {
  SimConversation t;
  ASSERT_TRUE(t.Start({})) << t.sim.Error();
  t.EchoOff();
  t.port->SendText("AT\r\n");
  Sleep(200);  // the send must reach the line before the pause, not after it
  t.port->SendText("AT\r\n");
  ASSERT_TRUE(SpinUntil([&] { return ReceivedTimes(t.sim.ReadLog(), "AT\\r\\n").size() == 2; }));
  const std::string log = t.sim.ReadLog();
  EXPECT_NE(log.find("-> \\r\\nOK\\r\\n"), std::string::npos) << log;
  const auto times = ReceivedTimes(log, "AT\\r\\n");
  // The pause is 0.2 s, and the 50 ms of slack covers a first command that is logged a little
  // late. There is no upper limit, so a slow machine does not fail the test.
  EXPECT_GE(times[1] - times[0], 0.15) << log;
}

}  // namespace
