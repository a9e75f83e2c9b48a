// The simulated Torvik over the real serial stack: the component on QSerialPort on the
// simulator's pseudo-terminal.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/Os.h"
#include "platform/serial/ApdComPort.h"
#include "support/MemoryLine.h"
#include "support/ScriptedDialogs.h"
#include "support/SimProcess.h"

namespace {

constexpr int kCom = 21;
const std::string kParam1 = "8*00#7391#41000#0#0";

// One simulator and one real port component joined by kCom. The port's event handler appends each
// received character to rx, and Ask cuts a single reply out of that growing text. Start must
// succeed before anything else is used, because port is null until then.
class SimConversation {
 public:
  SimConversation() : scoped_(dialogs) {}

  // An empty book skips SetSim, which leaves a test free to name its own SIM file in args.
  bool Start(const std::vector<std::string>& args, const SimBook& book = {}) {
    if (!book.empty()) sim.SetSim(book);
    if (!sim.Start(args)) return false;
    port = std::make_unique<TApdComPort>("ApdComPort1");
    // The handler is in place before the port opens, so bytes that arrive right after opening also
    // land in rx.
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
    // Only text after this mark counts, so the "OK" of an earlier command cannot end the wait. On
    // a timeout the caller gets whatever has arrived, and the comparison in the test then shows
    // the partial reply.
    const size_t mark = rx.size();
    port->SendText(command);
    SpinUntil([&] { return Final(mark); }, timeoutMs);
    return rx.substr(mark);
  }

  // The line ends are part of the search, so an "OK" or "ERROR" inside a longer line is not taken
  // for the final result.
  bool Final(size_t mark) const {
    const std::string got = rx.substr(mark);
    return got.find("\r\nOK\r\n") != std::string::npos ||
           got.find("\r\nERROR\r\n") != std::string::npos;
  }

  // The tests compare whole replies without echo, so they call this first. The echo of "ATE0"
  // itself still lands in rx, ahead of the next mark.
  void EchoOff() {
    Ask("ATE0\r\n");
    SpinFor(50);  // the echoed line feed comes after the result
  }

  // Members are destroyed in reverse order: scoped_ goes first, the port goes before the
  // simulator, and dialogs outlives them all.
  ScriptedDialogs dialogs;
  SimProcess sim{kCom};
  std::unique_ptr<TApdComPort> port;
  std::string rx;
  int events = 0;

 private:
  ScopedDialogs scoped_;
};

SimBook Book(std::initializer_list<std::pair<const int, SimEntry>> entries) { return SimBook(entries); }

// ---- one command, one reply ----

struct ReplyCase {
  // Becomes part of the generated test name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  std::vector<std::string> args;
  SimBook book;
  std::string command;
  std::string want;
};

// Position 2 is left free for the empty read, and the range read must skip the gaps. kReplies
// copies this book and kParam1 during static initialisation, which runs from top to bottom, so the
// three must stay in this order.
const SimBook kBook = Book({{1, {"+420777111222", 145, "CALLIN1D"}},
                            {3, {"602123456", 129, "PETR"}},
                            {249, {"1234#5678#0", 129, "PARAM2"}},
                            {250, {kParam1, 129, "PARAM1"}}});

// Each row gets its own simulator, so no row sees another's writes or faults. The name that is
// refused has 15 letters, one more than the 14 given at the end of the size reply. The garbage
// text passes its length, 4, because it starts with a zero byte that would otherwise end it.
const ReplyCase kReplies[] = {
    {"SignalValue", {"--csq", "23,5"}, {}, "AT+CSQ\r\n", "\r\n+CSQ: 23,5\r\n\r\nOK\r\n"},
    {"SignalPollWithTwoLineEnds", {}, {}, "AT+CSQ\r\n\r\n", "\r\n+CSQ: 17,0\r\n\r\nOK\r\n"},
    {"Operator", {"--operator", "TestNet"}, {}, "AT+COPS?\r\n",
     "\r\n+COPS: 0,0,\"TestNet\"\r\n\r\nOK\r\n"},
    {"SimSize", {"--sim-size", "100"}, {}, "AT+CPBR=?\r\n", "\r\n+CPBR: (1-100),40,14\r\n\r\nOK\r\n"},
    {"SmsCentre", {}, {}, "AT+CSCA?\r\n", "\r\n+CSCA: \"+420603052000\",145\r\n\r\nOK\r\n"},
    {"BoardVoltage", {"--adc", "1187"}, {}, "AT#ADC=1,2\r\n", "\r\n#ADC: 1187\r\n\r\nOK\r\n"},
    {"HangUp", {}, {}, "ATH\r\n", "\r\nOK\r\n"},
    {"CommandNotModelledIsAccepted", {}, {}, "AT#PSEL=1\r\n", "\r\nOK\r\n"},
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
    {"ErrorInjectedAtPosition", {"--error-on", "AT+CPBW=245"}, {},
     "AT+CPBW=245,\"12\",,\"A\"\r\n", "\r\nERROR\r\n"},
    {"ErrorInjectionLeavesOtherPositions", {"--error-on", "AT+CPBW=245"}, {},
     "AT+CPBW=246,\"12\",,\"A\"\r\n", "\r\nOK\r\n"},
    {"GarbageBeforeTheReply", {"--garbage-on", "AT+CSQ"}, {}, "AT+CSQ\r\n",
     std::string("\x00\xff\x13~", 4) + "\r\n+CSQ: 17,0\r\n\r\nOK\r\n"},
};

class SimReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(SimReply, AnswersAsTheModule) {
  const ReplyCase& c = GetParam();
  SimConversation t;
  ASSERT_TRUE(t.Start(c.args, c.book)) << t.sim.Error();
  t.EchoOff();
  EXPECT_EQ(t.Ask(c.command), c.want);
}

INSTANTIATE_TEST_SUITE_P(Sim, SimReply, ::testing::ValuesIn(kReplies),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- echo and framing ----

TEST(SimEcho, EchoesUntilAte0AndAgainAfterAte1) {
  SimConversation t;
  ASSERT_TRUE(t.Start({})) << t.sim.Error();
  // Each step: the command, then a moment for the echoed line feed that follows the result.
  auto step = [&](const std::string& command) {
    // With rx emptied, the step can return all of it, including bytes that come after Ask has seen
    // the final result.
    t.rx.clear();
    t.Ask(command);
    SpinFor(100);
    return t.rx;
  };
  // The module acts on the carriage return: it echoes "AT\r", sends the framed "OK", and only then
  // echoes the line feed.
  EXPECT_EQ(step("AT\r\n"), "AT\r\r\nOK\r\n\n");
  EXPECT_EQ(step("ATE0\r\n"), "ATE0\r\r\nOK\r\n");  // echo ends with this command
  EXPECT_EQ(step("AT+CSQ\r\n"), "\r\n+CSQ: 17,0\r\n\r\nOK\r\n");
  // Echo is still off while the command's letters arrive and on again when its line feed does, so
  // only that line feed comes back.
  EXPECT_EQ(step("ATE1\r\n"), "\r\nOK\r\n\n");
  EXPECT_EQ(step("AT\r\n"), "AT\r\r\nOK\r\n\n");
}

TEST(SimEcho, EmptyCommandLineGetsNoReply) {
  SimConversation t;
  ASSERT_TRUE(t.Start({})) << t.sim.Error();
  t.EchoOff();
  // Sent without Ask, which would wait out its whole timeout for a final result.
  t.port->SendText("\r\n\r\n");
  SpinFor(200);
  EXPECT_EQ(t.Ask("AT\r\n"), "\r\nOK\r\n");
}

// ---- the phone book ----

TEST(SimPhoneBook, WritesQuotedAndUnquotedNumbersAndErases) {
  SimConversation t;
  ASSERT_TRUE(t.Start({}, kBook)) << t.sim.Error();
  t.EchoOff();
  // The command leaves the number type empty; the leading "+" makes the stored type 145, as the
  // read of position 5 shows. The number without "+" below gets 129.
  EXPECT_EQ(t.Ask("AT+CPBW=5,\"+420123456\",,\"CALLMAX\"\r\n"), "\r\nOK\r\n");
  EXPECT_EQ(t.Ask("AT+CPBW=248,8*00#1111#42@@@,,\"PARAM3\"\r\n"), "\r\nOK\r\n");
  // A write with a position and nothing else erases the record.
  EXPECT_EQ(t.Ask("AT+CPBW=3\r\n"), "\r\nOK\r\n");
  EXPECT_EQ(t.Ask("AT+CPBR=5\r\n"), "\r\n+CPBR: 5,\"+420123456\",145,\"CALLMAX\"\r\n\r\nOK\r\n");
  SimBook want = kBook;
  want.erase(3);
  want[5] = {"+420123456", 145, "CALLMAX"};
  want[248] = {"8*00#1111#42@@@", 129, "PARAM3"};
  EXPECT_EQ(t.sim.ReadSim(), want);  // dumped after every change
  EXPECT_EQ(t.sim.Stop(), 0);
  // Read again after the stop, because ending the simulator must not lose or change the dumped
  // records.
  EXPECT_EQ(t.sim.ReadSim(), want);
}

TEST(SimPhoneBook, LoadsQuotedSimFiles) {
  SimConversation t;
  const std::string file = t.sim.Dir() + "/quoted.txt";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // simulator loads it. The comment, the empty line and the carriage returns must not show up in
  // the record.
  std::ofstream(file) << "# a comment\r\n\r\n7,\"+420999\",145,\"CALLTEST\"\r\n";
  ASSERT_TRUE(t.Start({"--sim", file})) << t.sim.Error();
  t.EchoOff();
  EXPECT_EQ(t.Ask("AT+CPBR=1,250\r\n"), "\r\n+CPBR: 7,\"+420999\",145,\"CALLTEST\"\r\n\r\nOK\r\n");
}

// ---- faults ----

TEST(SimFaults, ErrorOnceThenTheRepeatSucceeds) {
  SimConversation t;
  // The comma ends the position, so a write to position 70 would not match.
  ASSERT_TRUE(t.Start({"--error-once", "AT+CPBW=7,"})) << t.sim.Error();
  t.EchoOff();
  EXPECT_EQ(t.Ask("AT+CPBW=7,\"1\",,\"A\"\r\n"), "\r\nERROR\r\n");
  EXPECT_EQ(t.Ask("AT+CPBW=7,\"1\",,\"A\"\r\n"), "\r\nOK\r\n");
  EXPECT_EQ(t.sim.ReadSim().count(7), 1u);
}

TEST(SimFaults, SilentCommandGetsNoAnswerAndTheNextOneDoes) {
  SimConversation t;
  ASSERT_TRUE(t.Start({"--silent-on", "AT+COPS?"})) << t.sim.Error();
  t.EchoOff();
  const size_t mark = t.rx.size();
  // Ask would wait for a result that never comes, so the test sends directly and looks at rx after
  // a fixed time.
  t.port->SendText("AT+COPS?\r\n");
  SpinFor(300);
  EXPECT_EQ(t.rx.substr(mark), "");
  EXPECT_EQ(t.Ask("AT\r\n"), "\r\nOK\r\n");
}

TEST(SimFaults, SplitReplyComesInPieces) {
  SimConversation t;
  ASSERT_TRUE(t.Start({"--split", "30"})) << t.sim.Error();
  t.EchoOff();
  const int before = t.events;
  EXPECT_EQ(t.Ask("AT+CSQ\r\n"), "\r\n+CSQ: 17,0\r\n\r\nOK\r\n");
  // The text above is the same as for an unsplit reply; only the number of data events shows that
  // it came in pieces.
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
  // "ATE0" from EchoOff is the first command and "AT" the second, so the line goes only after "AT"
  // was answered.
  ASSERT_TRUE(t.Start({"--hangup-after-commands", "2"})) << t.sim.Error();
  t.EchoOff();
  EXPECT_EQ(t.Ask("AT\r\n"), "\r\nOK\r\n") << t.sim.ReadLog();
  EXPECT_TRUE(t.sim.WaitExit(10000));
  ASSERT_TRUE(SpinUntil([&] { return t.dialogs.Count(ScriptedDialogs::Kind::Error) > 0; }));
  // More time after the first error, so that a repeated one would be counted below.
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
  t.sim.Control("clear-faults");
  SpinFor(100);
  // The same command works again on the same running simulator, so the fault was lifted without a
  // restart.
  EXPECT_EQ(t.Ask("AT+CSQ\r\n"), "\r\n+CSQ: 17,0\r\n\r\nOK\r\n");
}

// ---- the log, and pauses on the wire ----

std::vector<double> ReceivedTimes(const std::string& log, const std::string& bytes) {
  std::vector<double> times;
  std::istringstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    double t;
    std::string dir, rest;
    l >> t >> dir;
    // Takes the rest of the line as logged, with its escapes. Callers therefore pass "\\r\\n", a
    // backslash and a letter, not real line ends.
    std::getline(l >> std::ws, rest);
    // The whole piece must match, so "ATE0" is not counted as "AT".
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
  // Both times come from the simulator's log. The limit of 0.15 s leaves 50 ms of the 200 ms pause
  // for delays in delivery.
  EXPECT_GE(times[1] - times[0], 0.15) << log;
}

}  // namespace
