// The serial component: COM mapping, opening, the data-available event, pauses, line loss.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/Os.h"
#include "platform/serial/ApdComPort.h"
#include "platform/serial/SerialLine.h"
#include "platform/vcl/Exception.h"
#include "support/MemoryLine.h"
#include "support/ScriptedDialogs.h"
#include "support/SimProcess.h"

namespace {

// Sets or clears one environment variable for a scope.
class ScopedEnv {
 public:
  // The old value is copied before the change, since the pointer from getenv may not survive
  // setenv. A null value removes the variable, which differs from setting it to an empty string.
  ScopedEnv(std::string name, const char* value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    if (value)
      setenv(name_.c_str(), value, 1);
    else
      unsetenv(name_.c_str());
  }
  ~ScopedEnv() {
    // An empty optional means the variable did not exist before, so it is removed again rather
    // than left behind as an empty one.
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// A pseudo-terminal of the test's own, for opening real ports without a simulator.
struct Pty {
  int master = -1;
  std::string slave;
  Pty() {
    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal. grantpt and
    // unlockpt must come before anyone opens the slave side, and the name is copied because
    // ptsname returns a static buffer.
    master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    slave = ptsname(master);
  }
  ~Pty() { close(master); }
};

// Runs f and returns the error's text, so one call checks both that EComPortError was thrown and
// what it says. Without a throw the placeholder text comes back and the searches for expected
// words fail; other exception types pass through.
std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const EComPortError& e) {
    return e.what();
  }
  return "(no EComPortError)";
}

double CpuSeconds() {
  // User plus system time of the whole process, all threads included, in seconds.
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

// ---- COM numbers ----

struct MappingCase {
  const char* name;
  int com;
  const char* want;
};

// Three blocks of 32 numbers, each counting its devices from 0: COM64 is 64 - 33 = 31, hence
// ttyUSB31, and COM65 starts again at ttyACM0. The rows test both edges of each block, and numbers
// outside 1 to 96 give an empty path.
const MappingCase kMapping[] = {
    {"Com1IsFirstBuiltIn", 1, "/dev/ttyS0"},
    {"Com32IsLastBuiltIn", 32, "/dev/ttyS31"},
    {"Com33IsFirstUsbAdapter", 33, "/dev/ttyUSB0"},
    {"Com64IsLastUsbAdapter", 64, "/dev/ttyUSB31"},
    {"Com65IsFirstAcmModem", 65, "/dev/ttyACM0"},
    {"Com96IsLastAcmModem", 96, "/dev/ttyACM31"},
    {"Com0IsNone", 0, ""},
    {"Com97IsOutOfRange", 97, ""},
    {"NegativeIsNone", -3, ""},
};

class ComMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(ComMapping, MapsToDevice) {
  const MappingCase& c = GetParam();
  // A variable set in the developer's shell would override the table, so it is cleared for the
  // test.
  ScopedEnv clear("TORVIK_COM" + std::to_string(c.com), nullptr);
  EXPECT_EQ(ComDevicePath(c.com), c.want);
}

INSTANTIATE_TEST_SUITE_P(Serial, ComMapping, ::testing::ValuesIn(kMapping),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComMappingOverride, EnvironmentVariableWinsAlsoOutsideTheTable) {
  // COM5 would be /dev/ttyS4 by the table and COM150 has no entry there, so the two cover
  // replacing an entry and adding one.
  ScopedEnv five("TORVIK_COM5", "/tmp/some-pty");
  ScopedEnv far("TORVIK_COM150", "/tmp/other-pty");
  ScopedEnv empty("TORVIK_COM6", "");
  EXPECT_EQ(ComDevicePath(5), "/tmp/some-pty");
  EXPECT_EQ(ComDevicePath(150), "/tmp/other-pty");
  EXPECT_EQ(ComDevicePath(6), "/dev/ttyS5");  // an empty variable does not count
}

TEST(PortExistsTest, TrueForExistingNodeAlsoWhenHeldElsewhere) {
  Pty pty;
  // Held exclusively, as another program holding the port does.
  int held = open(pty.slave.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(held, 0);
  // TIOCEXCL makes later opens by ordinary users fail with EBUSY. PortExists must therefore still
  // say true for a port that cannot be opened right now.
  ASSERT_EQ(ioctl(held, TIOCEXCL), 0);
  ScopedEnv com("TORVIK_COM7", pty.slave.c_str());
  ScopedEnv missing("TORVIK_COM8", "/tmp/torvik-no-such-device");
  EXPECT_TRUE(PortExists(7));
  EXPECT_FALSE(PortExists(8));
  EXPECT_FALSE(PortExists(0));
  EXPECT_FALSE(PortExists(97));
  bool listed = false;
  for (const ComPortChoice& c : ExistingComPorts()) {
    EXPECT_NE(c.ComNumber, 8);
    // Counts as listed only when the entry also carries the overriding path, not just the number
    // 7.
    if (c.ComNumber == 7) listed = c.DevicePath == pty.slave;
  }
  EXPECT_TRUE(listed);
  close(held);
}

// ---- opening ----

TEST(SerialOpen, MissingDeviceNamesItAndWhatToCheck) {
  ScopedEnv com("TORVIK_COM9", "/tmp/torvik-no-such-device");
  TApdComPort port("ApdComPort1");
  port.SetComNumber(9);
  // No OpenPort call is needed first: SendText opens the port itself, so a missing device shows up
  // here as its exception.
  const std::string m = Message([&] { port.SendText("AT\r\n"); });
  EXPECT_NE(m.find("/tmp/torvik-no-such-device"), std::string::npos) << m;
  EXPECT_NE(m.find("does not exist"), std::string::npos) << m;
  EXPECT_FALSE(port.Open());
}

TEST(SerialOpen, PortHeldByAnotherProgramSaysSo) {
  Pty pty;
  ScopedEnv com("TORVIK_COM9", pty.slave.c_str());
  TApdComPort first("first");
  first.SetComNumber(9);
  // The first component keeps the port open until the end of the test, so the second meets a busy
  // device even though both live in one process.
  first.OpenPort();
  ASSERT_TRUE(first.Open());
  TApdComPort second("second");
  second.SetComNumber(9);
  const std::string m = Message([&] { second.OpenPort(); });
  EXPECT_NE(m.find(pty.slave), std::string::npos) << m;
  EXPECT_NE(m.find("in use by another program"), std::string::npos) << m;
}

TEST(SerialOpen, NoPermissionPointsToTheDialoutGroup) {
  // Root bypasses the file mode, so the chmod to 0 below would not stop the open.
  if (geteuid() == 0) GTEST_SKIP() << "root may open any device; run as a normal user";
  Pty pty;
  ASSERT_EQ(chmod(pty.slave.c_str(), 0), 0);
  ScopedEnv com("TORVIK_COM9", pty.slave.c_str());
  TApdComPort port("ApdComPort1");
  port.SetComNumber(9);
  const std::string m = Message([&] { port.OpenPort(); });
  EXPECT_NE(m.find(pty.slave), std::string::npos) << m;
  EXPECT_NE(m.find("dialout"), std::string::npos) << m;
}

// A lock file that claims a device, in a lock directory of the test's own.
struct LockCase {
  const char* name;
  enum class Owner { None, Gone, Running } owner;
  const char* format;  // "qt": pid, program, host lines; "uucp": the pid right-aligned
  // Texts the message must contain; absent holds those it must not. The marks <lock> and <pid>
  // stand for values known only at run time and are filled in by the test.
  std::vector<std::string> want;
  std::vector<std::string> absent;
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }


// A process number that no longer runs: a child that has ended and been reaped.
long EndedProcess() {
  const pid_t child = fork();
  // _exit rather than exit, so that the child runs none of the exit handlers and flushes none of
  // the buffers it inherited from the test process.
  if (child == 0) _exit(0);
  // Until it is reaped, an ended child stays a zombie and its number still counts as an existing
  // process.
  waitpid(child, nullptr, 0);
  return child;
}

class PortHeld : public testing::TestWithParam<LockCase> {};

TEST_P(PortHeld, NamesWhatStandsInTheWay) {
  const LockCase& c = GetParam();
  // mkdtemp writes the final name over the X characters, so this must be a writable array, not a
  // string literal.
  char tmpl[] = "/tmp/torvik-locks-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  // The lock name is the device path below /dev/ with slashes turned into underscores:
  // serial/by-id/usb-Torvik becomes serial_by-id_usb-Torvik.
  const std::string lock = dir + "/LCK..serial_by-id_usb-Torvik";
  long pid = 0;
  if (c.owner != LockCase::Owner::None) {
    // The test's own process number serves as the running owner, since it is certain to exist
    // during the check.
    pid = c.owner == LockCase::Owner::Gone ? EndedProcess() : static_cast<long>(getpid());
    FILE* f = fopen(lock.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The width of 10 pads on the left, so 4321 is written after six spaces and the reader has to
    // skip them. The other format puts the bare number on the first line, followed by program and
    // host.
    if (std::string(c.format) == "uucp") fprintf(f, "%10ld\n", pid);
    else fprintf(f, "%ld\nminicom\nbench\n", pid);
    fclose(f);
  }
  // The first directory does not exist, so the search must pass over it and still find the lock in
  // the second.
  const std::string m =
      PortHeldMessage("/dev/serial/by-id/usb-Torvik", {dir + "/missing", dir});
  const auto fill = [&](std::string w) {
    for (auto [mark, text] : {std::pair<std::string, std::string>{"<lock>", lock},
                              {"<pid>", "process " + std::to_string(pid)}})
      if (const size_t at = w.find(mark); at != std::string::npos) w.replace(at, mark.size(), text);
    return w;
  };
  for (const std::string& want : c.want) {
    const std::string w = fill(want);
    EXPECT_NE(m.find(w), std::string::npos) << w << " missing from: " << m;
  }
  for (const std::string& a : c.absent) EXPECT_EQ(m.find(a), std::string::npos) << a << " in: " << m;
  // The file goes first because rmdir removes only an empty directory. Without a lock file the
  // unlink just fails, with no effect.
  unlink(lock.c_str());
  rmdir(dir.c_str());
}

// A lock whose owner is gone must be reported as stale and not as a port in use; a live owner
// gives the reverse. Without a lock file the message must not mention one.
const LockCase kLocks[] = {
    {"StaleLockFileIsNamed", LockCase::Owner::Gone, "qt",
     {"/dev/serial/by-id/usb-Torvik", "stale lock file <lock>", "<pid>", "no longer runs"},
     {"in use by another program"}},
    {"StaleUucpLockFileIsNamed", LockCase::Owner::Gone, "uucp",
     {"stale lock file <lock>", "<pid>"}, {"in use by another program"}},
    {"LockOfARunningProgram", LockCase::Owner::Running, "qt",
     {"in use by another program", "<pid>", "<lock>"}, {"stale"}},
    {"NoLockFile", LockCase::Owner::None, "qt",
     {"/dev/serial/by-id/usb-Torvik", "in use by another program"}, {"lock file", "stale"}},
};
INSTANTIATE_TEST_SUITE_P(Serial, PortHeld, testing::ValuesIn(kLocks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SerialOpen, NumberWithoutDeviceIsRefused) {
  MemoryLine line;
  ScopedEnv clear("TORVIK_COM120", nullptr);
  TApdComPort port("ApdComPort1");
  port.SetComNumber(120);
  EXPECT_NE(Message([&] { port.SendText("AT\r\n"); }).find("COM120"), std::string::npos);
  // The refusal comes before any attempt to open a line, and the error names the COM number
  // because there is no device path to name.
  EXPECT_EQ(line.OpenCount(), 0);
}

class SerialWithDialogs : public ::testing::Test {
 protected:
  // The order matters: scoped refers to dialogs, so dialogs is declared first and destroyed after
  // it.
  ScriptedDialogs dialogs;
  ScopedDialogs scoped{dialogs};
  MemoryLine line;
};

TEST_F(SerialWithDialogs, CancelledPortDialogRaisesAndKeepsNoPort) {
  TApdComPort port("ApdComPort1");
  // The number was never set and is still 0, which makes SendText ask for a port. No answer was
  // queued, so the port dialog counts as cancelled.
  const std::string m = Message([&] { port.SendText("ATE0\r\n"); });
  EXPECT_NE(m.find("No serial port was chosen"), std::string::npos) << m;
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::ComPort), 1);
  EXPECT_EQ(port.ComNumber(), 0);
  EXPECT_EQ(line.OpenCount(), 0);
}

TEST_F(SerialWithDialogs, ChosenPortIsOpenedAndKept) {
  ScopedEnv com("TORVIK_COM5", "/tmp/torvik-memory-com5");
  dialogs.AnswerComPort(5);
  TApdComPort port("ApdComPort1");
  port.SendText("ATE0\r\n");
  EXPECT_EQ(port.ComNumber(), 5);
  EXPECT_EQ(line.Device(), "/tmp/torvik-memory-com5");
  // No SetBaud call was made, so 19200 is the component's default rate.
  EXPECT_EQ(line.Baud(), 19200);
  ASSERT_TRUE(line.WaitForSent("ATE0\r\n"));
  port.SendText("AT\r\n");  // no second question
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::ComPort), 1);
}

TEST_F(SerialWithDialogs, NumberZeroOnAnOpenPortAsksAtOnce) {
  ScopedEnv com("TORVIK_COM5", "/tmp/torvik-memory-com5");
  TApdComPort port("ApdComPort1");
  port.SetComNumber(5);
  port.OpenPort();
  // Setting 0 asks at once rather than at the next send. The cancelled question leaves the port
  // closed and the number at 0, so the old COM5 is not kept.
  EXPECT_NE(Message([&] { port.SetComNumber(0); }).find("No serial port was chosen"),
            std::string::npos);
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::ComPort), 1);
  EXPECT_FALSE(port.Open());
  EXPECT_EQ(port.ComNumber(), 0);
}

TEST_F(SerialWithDialogs, BaudAppliesAtOnceToAnOpenPort) {
  ScopedEnv com("TORVIK_COM5", "/tmp/torvik-memory-com5");
  TApdComPort port("ApdComPort1");
  port.SetComNumber(5);
  port.SendText("AT\r\n");
  port.SetBaud(115200);
  // The line sees the new rate without a further send or a reopening.
  EXPECT_EQ(line.Baud(), 115200);
}

// ---- received data ----

class SerialReceive : public SerialWithDialogs {
 protected:
  void SetUp() override {
    port = std::make_unique<TApdComPort>("ApdComPort1");
    port->SetComNumber(5);
    port->OpenPort();
  }
  // Declared before port, so the port is destroyed first, while the variable is still set and the
  // base class's line and dialogs still exist.
  ScopedEnv com{"TORVIK_COM5", "/tmp/torvik-memory-com5"};
  std::unique_ptr<TApdComPort> port;
  std::string taken;
  // depth is the number of handler calls now active; maxDepth stays at 1 as long as no event
  // enters the handler while an earlier one is still running.
  int depth = 0, maxDepth = 0, events = 0;
  std::vector<int> counts;
};

TEST_F(SerialReceive, EveryCharacterOnceInOrderAcrossAModalBox) {
  port->OnTriggerAvail = [&](TApdComPort* cp, unsigned short count) {
    ++events;
    counts.push_back(count);
    maxDepth = std::max(maxDepth, ++depth);
    for (int i = 0; i < count; ++i) {
      const char c = cp->TakeChar();
      taken += c;
      // A box in the middle of the handler, as the password message opens one.
      if (c == '!') ShowMessage("Incorrect password");
    }
    --depth;
  };
  // While the box is open, more data arrives and the nested loop runs.
  dialogs.OnShow = [&](const ScriptedDialogs::Box&) {
    // Each SpinFor gives the nested loop time to deliver a data event, so a component that allowed
    // re-entry would be caught here.
    line.Feed("DEF");
    SpinFor(50);
    line.Feed("GHI");
    SpinFor(50);
  };
  line.Feed("AB!C");
  ASSERT_TRUE(SpinUntil([&] { return taken.size() == 10; }));
  // The extra wait gives a character delivered twice the chance to appear before the comparison.
  SpinFor(50);
  EXPECT_EQ(taken, "AB!CDEFGHI");
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::Message), 1);
  ASSERT_GE(counts.size(), 2u);
  // The first event announces AB!C as 4. The box opens at the third character, and C is still
  // taken by the same call after the box closes.
  EXPECT_EQ(counts[0], 4);
  EXPECT_EQ(counts[1], 6);  // what came during the box, in one later event
}

TEST_F(SerialReceive, CharactersLeftUntakenComeAgain) {
  port->OnTriggerAvail = [&](TApdComPort* cp, unsigned short count) {
    counts.push_back(count);
    // Nothing more is fed after the first four characters, so each later event comes only from
    // what was left over: counts of 4, 3, 2 and 1.
    taken += cp->TakeChar();  // one per event
  };
  line.Feed("OK\r\n");
  ASSERT_TRUE(SpinUntil([&] { return taken.size() == 4; }));
  EXPECT_EQ(taken, "OK\r\n");
  EXPECT_EQ(counts, (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(SerialReceive, AnErrorInTheHandlerIsShownAndTheRestComesLater) {
  port->OnTriggerAvail = [&](TApdComPort* cp, unsigned short count) {
    for (int i = 0; i < count; ++i) {
      const char c = cp->TakeChar();
      // The first carriage return has been taken but not yet appended when the throw happens, so
      // it is missing from the expected +CSQOK\r. The second one raises events to 2 and is
      // appended normally. OK\r was still waiting at the throw and must come in a later event.
      if (c == '\r' && taken.find("+CSQ") != std::string::npos && ++events == 1)
        throw EConvertError("'x' is not a valid integer value");
      taken += c;
    }
  };
  line.Feed("+CSQ\rOK\r");
  ASSERT_TRUE(SpinUntil([&] { return taken.find("OK\r") != std::string::npos; }));
  EXPECT_EQ(taken, "+CSQOK\r");
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::Error), 1);
}

TEST_F(SerialReceive, CountIsAtMost65535) {
  port->OnTriggerAvail = [&](TApdComPort* cp, unsigned short count) {
    counts.push_back(count);
    for (int i = 0; i < count; ++i) taken += cp->TakeChar();
  };
  // 70000 does not fit the 16-bit count and would wrap to 4464. It has to arrive as 65535 and then
  // the remaining 4465.
  line.Feed(std::string(70000, 'x'));
  ASSERT_TRUE(SpinUntil([&] { return taken.size() == 70000; }));
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0], 65535);
  EXPECT_EQ(counts[1], 70000 - 65535);
}

TEST_F(SerialReceive, DiscardDropsWhatWasNotTaken) {
  std::string tapped;  // the receive tap still sees what is dropped
  port->onReceived = [&](const std::string& bytes) { tapped += bytes; };
  port->OnTriggerAvail = [&](TApdComPort* cp, unsigned short) {
    // Takes A and drops the rest. D is never seen, so both feeds must be in the buffer by the time
    // this event runs.
    taken += cp->TakeChar();
    cp->DiscardReceived();
  };
  line.Feed("ABC");
  line.Feed("DEF");
  SpinFor(100);
  EXPECT_EQ(taken, "A");
  EXPECT_EQ(tapped, "ABCDEF");
  EXPECT_FALSE(port->CharReady());
  // Taking from an empty buffer raises an error instead of returning a filler character.
  EXPECT_THROW(port->TakeChar(), EComPortError);
}

// The receive tap: recorders and panes see what came from the line, before the handler.
TEST_F(SerialReceive, TapSeesEveryByteOnceInOrderBeforeTheHandler) {
  std::string tapped;
  bool tapAhead = true;
  port->onReceived = [&](const std::string& bytes) { tapped += bytes; };
  port->OnTriggerAvail = [&](TApdComPort* cp, unsigned short count) {
    for (int i = 0; i < count; ++i) {
      taken += cp->TakeChar();
      // What the handler has taken must at each step be a prefix of what the tap has seen. The
      // leading tapAhead keeps one failure from being hidden by a later success.
      tapAhead = tapAhead && tapped.compare(0, taken.size(), taken) == 0;
      if (taken.back() == '!') ShowMessage("Incorrect password");
    }
  };
  dialogs.OnShow = [&](const ScriptedDialogs::Box&) {
    line.Feed("+CSQ: 1");
    SpinFor(50);
  };
  line.FeedPieces({"OK\r", "AB!", "\r"});
  // 14 is 3 for OK\r, 3 for AB!, 1 for \r and 7 for the +CSQ: 1 fed while the box is open.
  ASSERT_TRUE(SpinUntil([&] { return taken.size() == 14; }));
  SpinFor(50);
  EXPECT_EQ(tapped, taken);
  EXPECT_EQ(tapped, "OK\rAB!\r+CSQ: 1");
  EXPECT_TRUE(tapAhead);
}

TEST_F(SerialReceive, HandlerMayFreeTheComponent) {
  port->OnTriggerAvail = [&](TApdComPort* cp, unsigned short) {
    taken += cp->TakeChar();
    ++events;
    port.reset();  // the end of test-mode programming frees the port inside the handler
  };
  line.Feed("AB");
  line.Feed("CD");
  SpinFor(100);
  // After the reset cp is dangling, so the component must not touch itself when the handler
  // returns. B, C and D were never taken, yet they must not cause a second event.
  EXPECT_EQ(events, 1);
  EXPECT_EQ(taken, "A");
}

TEST_F(SerialReceive, NothingRunsAfterTheComponentIsGone) {
  port->OnTriggerAvail = [&](TApdComPort*, unsigned short) { ++events; };
  line.Feed("AB");
  QCoreApplication::sendPostedEvents();  // the data arrives; its event is queued, not run
  ASSERT_TRUE(port->CharReady());
  port.reset();  // with its data-available event already queued
  SpinFor(100);
  // The handler would have counted the queued event, so 0 shows that destroying the component
  // cancelled it.
  EXPECT_EQ(events, 0);
}

// ---- sending ----

TEST_F(SerialWithDialogs, SentTextReachesTheLineBeforeAPause) {
  ScopedEnv com("TORVIK_COM5", "/tmp/torvik-memory-com5");
  TApdComPort port("ApdComPort1");
  port.SetComNumber(5);
  std::string tapped;
  port.onSent = [&](const std::string& s) { tapped += s; };
  port.SendText("AT+CPBW=1\r\n");
  Sleep(150);
  port.SendText("AT\r\n");
  // 11 is the length of the first text, nine characters of AT+CPBW=1 plus CR and LF.
  ASSERT_TRUE(line.WaitForSent("AT\r\n", 3000, 11));
  const auto& w = line.Writes();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].bytes, "AT+CPBW=1\r\n");
  EXPECT_EQ(w[1].bytes, "AT\r\n");
  // Sleep must not hold back the first text. If it went out only after the pause, both writes
  // would be close together; 120 instead of 150 leaves room for scheduling.
  EXPECT_GE(w[1].at - w[0].at, std::chrono::milliseconds(120));
  EXPECT_EQ(tapped, "AT+CPBW=1\r\nAT\r\n");
  EXPECT_EQ(line.SentCommands(), (std::vector<std::string>{"AT+CPBW=1", "AT"}));
}

// ---- a line that vanishes ----

TEST_F(SerialWithDialogs, LostLineGivesOneErrorAndReopensOnTheNextSend) {
  ScopedEnv com("TORVIK_COM5", "/tmp/torvik-memory-com5");
  TApdComPort port("ApdComPort1");
  port.SetComNumber(5);
  port.SendText("AT\r\n");
  line.Fail();
  // The loss is noticed from the message loop with no send in progress, so it appears as an error
  // box instead of an exception.
  ASSERT_TRUE(SpinUntil([&] { return dialogs.Count(ScriptedDialogs::Kind::Error) == 1; }));
  EXPECT_FALSE(port.Open());
  const std::string text = dialogs.Texts(ScriptedDialogs::Kind::Error)[0];
  EXPECT_NE(text.find("/tmp/torvik-memory-com5"), std::string::npos) << text;
  port.SendText("AT\r\n");
  // The second open shows that the send reopened the port by itself, with the number kept from
  // before the loss.
  EXPECT_EQ(line.OpenCount(), 2);
}

TEST(SerialLineLoss, UnpluggedAdapterGivesOneErrorAndNoBusyLoop) {
  ScriptedDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  SimProcess sim(11);
  // The device node goes with the line: the send that tries again must not open a terminal
  // that another test's simulator got meanwhile.
  sim.UseLink();
  ASSERT_TRUE(sim.Start()) << sim.Error();
  TApdComPort port("ApdComPort1");
  std::string rx;
  port.OnTriggerAvail = [&](TApdComPort* cp, unsigned short n) {
    for (int i = 0; i < n; ++i) rx += cp->TakeChar();
  };
  port.SetComNumber(11);
  port.SendText("AT\r\n");
  // The simulator's answer proves that the line works both ways before it is cut.
  ASSERT_TRUE(SpinUntil([&] { return rx.find("OK\r\n") != std::string::npos; })) << rx;

  sim.Control("hangup");
  ASSERT_TRUE(sim.WaitExit(10000));
  ASSERT_TRUE(SpinUntil([&] { return dialogs.Count(ScriptedDialogs::Kind::Error) >= 1; }));
  const double before = CpuSeconds();
  // One second for a fault to show. A loop woken without end by the dead descriptor would use
  // nearly a full second of processor time, against the limit of 0.5, and repeated errors would
  // raise the count checked next.
  SpinFor(1000);
  const double used = CpuSeconds() - before;
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::Error), 1);
  EXPECT_LT(used, 0.5) << "the lost line keeps the process busy";
  const std::string text = dialogs.Texts(ScriptedDialogs::Kind::Error)[0];
  EXPECT_NE(text.find(sim.LinkPath()), std::string::npos) << text;
  EXPECT_FALSE(port.Open());
  // The next send tries again and finds the device gone.
  EXPECT_NE(Message([&] { port.SendText("AT\r\n"); }).find(sim.LinkPath()), std::string::npos);
}

}  // namespace
