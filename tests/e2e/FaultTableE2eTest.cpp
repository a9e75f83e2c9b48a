// Every conversation of the main road against a simulated Torvik that misbehaves: "ERROR",
// silence, garbage, replies in single bytes, the line lost and the device node coming back.
// For each case the program stays responsive and idle, says what happened, leaves the
// files of its folder alone and never shows a write or a read as complete when it is not.
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QTimer>

#include "e2e/ReceiveLoopE2eSupport.h"
#include "platform/vcl/Application.h"
#include "support/TestFiles.h"
#include "support/WindowFixture.h"

namespace {

using e2e::LogPiece;
using Kind = ScriptedDialogs::Kind;
using Lines = std::vector<AnsiString>;

// The silence timer ticks every 300 ms, a write step pauses 15 ms.
constexpr double kScale = 0.03;
constexpr int kTickMs = 300;
constexpr int kCom = 9;
constexpr int kSize = 40;     // SIM positions
constexpr int kRecords = 10;  // family 6: PARAM1 to PARAM10 at 40 down to 31
constexpr int kFree = kSize - kRecords;

enum class Talk { Discovery, DeviceLoad, Write, PhoneBookLoad, PhoneBookSave };

// What the technician must be told; nothing when the conversation must end as if no fault
// had happened.
enum class Told { Nothing, Something };

struct FaultCase {
  const char* name;
  Talk talk;
  std::vector<std::string> simArgs;   // from the start (the load before a later talk too)
  std::vector<std::string> controls;  // just before the conversation starts
  const char* hangupAfter;            // the line is cut when the module has received this
  bool comeback;                      // the device node comes back after a cut
  Told told;
  const char* says;  // words one of the boxes or the load-error label must hold
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec +
         u.ru_stime.tv_usec / 1e6;
}

SimEntry E(const std::string& number, const std::string& name) { return {number, 129, name}; }

// Twelve entries on the SIM's ordinary positions.
SimBook StartBook() {
  SimBook book;
  for (int p = 1; p <= 12; ++p) book[p] = E("60200" + std::to_string(1000 + p), "NAME" + std::to_string(p));
  return book;
}

// The rows a save is asked to write: one changed, one new, positions 9 and after erased.
Lines SaveRows() {
  Lines rows;
  for (int p = 1; p <= 8; ++p) rows.push_back("NAME" + std::to_string(p) + "=60200" + std::to_string(1000 + p));
  rows[2] = "NAME3=777333";
  rows.push_back("NEW=999");
  return rows;
}

// One command the tool sent and the reply bytes the module sent before the next command.
struct Exchange {
  std::string command;
  std::string reply;
};

std::vector<Exchange> Exchanges(const std::vector<LogPiece>& log) {
  std::vector<Exchange> out;
  std::string pending;
  for (const LogPiece& p : log) {
    if (!p.toModule) {
      if (!out.empty()) out.back().reply += p.bytes;
      continue;
    }
    pending += p.bytes;
    for (size_t cr; (cr = pending.find('\r')) != std::string::npos;) {
      std::string c = pending.substr(0, cr);
      pending.erase(0, cr + 1);
      if (!pending.empty() && pending[0] == '\n') pending.erase(0, 1);
      if (!c.empty() && c[0] == '\n') c.erase(0, 1);
      out.push_back({c, ""});
    }
  }
  return out;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// The key under which the simulator keeps what a setting command sets ("" for others).
std::string SettingKey(const std::string& command) {
  if (StartsWith(command, "AT#ENAEVMONI=")) return "ENAEVMONI";
  const std::string ev = "AT#EVMONI=\"";
  if (!StartsWith(command, ev)) return {};
  const size_t close = command.find('"', ev.size());
  if (close == std::string::npos) return {};
  const std::string label = command.substr(ev.size(), close - ev.size());
  const std::string rest = command.substr(close + 2);
  if (rest.find(',') == std::string::npos) return label + ".mode";
  const size_t c2 = rest.find(',', 2);
  const std::string which = rest.substr(2, c2 - 2);
  return which == "0" ? label + ".command" : label + "." + which;
}

class FaultTable : public testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override {
    SetTimeScale(kScale);
    ASSERT_TRUE(dir.Enter());
    WriteFile(root + "/TorvikSet.ini", "[Form]\r\nPort=" + std::to_string(kCom) + "\r\n");
    WriteFile(root + "/firm.par", ReadFile(std::string(TORVIK_FIXTURES) + "/par/family6.par"));
    WriteFile(root + "/blank.phb", "CALLTEST=\r\nOFFICE=6020011\r\n");
    WriteFile(root + "/customer.par", ReadFile(std::string(TORVIK_FIXTURES) + "/par/family6.par"));
    WriteFile(root + "/customer.phb", "ALICE=111\r\nBOB=222\r\n");
    files = Files();
  }
  void TearDown() override {
    form.reset();
    sim.Stop();
    ASSERT_TRUE(dir.Leave());
    SetTimeScale(1.0);
  }

  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(root))
      out[e.path().filename().string()] = ReadFile(e.path().string());
    return out;
  }

  bool Start(const FaultCase& c) {
    sim.SetSim(StartBook());
    // Through the link, which is gone while the line is: a window whose line was lost never
    // opens the pseudo-terminal of another test that got the same number.
    sim.UseLink();
    std::vector<std::string> args{"--family", "6", "--records", std::to_string(kRecords),
                                  "--sim-size", std::to_string(kSize)};
    args.insert(args.end(), c.simArgs.begin(), c.simArgs.end());
    if (c.comeback) args.insert(args.end(), {"--comeback", std::to_string(3 * kTickMs)});
    if (!sim.Start(args)) {
      ADD_FAILURE() << sim.Error();
      return false;
    }
    start = sim.ReadState();
    form = CreateForm(root + "/TorvikSet");
    form->Rezim->OnClick = nullptr;
    // The load before a later conversation runs without the silence timer, which a busy
    // machine could set off; the conversation itself has it.
    if (c.talk != Talk::Discovery) form->Timer1->SetInterval(0);
    return true;
  }

  SimEntry SimRecord(const SimState& s, int k) const {
    const auto it = s.sim.find(kSize - k + 1);
    return it == s.sim.end() ? SimEntry{} : it->second;
  }
  SimBook Ordinary(const SimBook& book) const {
    SimBook out;
    for (const auto& [p, e] : book)
      if (p <= kFree) out[p] = e;
    return out;
  }

  // The module has answered the last command the tool sent.
  bool Answered() const {
    const auto all = Exchanges(e2e::ParseSimLog(sim.ReadLog()));
    return !all.empty() && (all.back().reply.find("OK\r\n") != std::string::npos ||
                            all.back().reply.find("ERROR") != std::string::npos);
  }

  // The device load has read every record and its "OK" has run the idle check.
  bool Loaded() const {
    return form->Link.LinkIdle && !form->Link.WritingParams && !form->Link.WritingPhoneBook &&
           !form->App.ButtonsLocked && form->Model.ParamRecords[2] == SimRecord(start, 2).number &&
           form->Model.ParamRecordsDecoded == 0 && form->SavePhone->Enabled();
  }
  bool Idle() const {
    return form->Link.LinkIdle && !form->Link.WritingParams && !form->Link.WritingPhoneBook &&
           !form->Link.PhoneBookAfterParams && !form->App.ButtonsLocked &&
           form->Model.ParamRecordsDecoded == 0;
  }

  std::vector<std::string> Said() const {
    std::vector<std::string> said;
    for (const auto& b : dialogs.Shown()) said.push_back(b.text);
    if (form->LoadError->Visible()) said.push_back("LoadError: " + form->LoadError->Caption());
    const auto& lines = form->Monitor->Lines().Items();
    for (size_t i = std::min(logged, lines.size()); i < lines.size(); ++i)
      if (lines[i].find("was stopped") != std::string::npos) said.push_back(lines[i]);
    return said;
  }
  bool SaidWords(const std::string& words) const {
    for (const auto& s : Said())
      if (s.find(words) != std::string::npos) return true;
    return false;
  }
  std::string SaidText() const {
    std::string all;
    for (const auto& s : Said()) all += "[" + s + "] ";
    return all;
  }

  void Click(void (TForm1::*handler)(TObject*)) {
    Application->Dispatch([&] { (form.get()->*handler)(nullptr); });
  }

  // What the tool sent since the conversation began.
  std::vector<Exchange> Since() const {
    auto all = Exchanges(e2e::ParseSimLog(sim.ReadLog()));
    return {all.begin() + std::min(begun, all.size()), all.end()};
  }
  std::string Sent() const {
    std::string s;
    for (const auto& x : Since()) {
      std::string r;
      for (char ch : x.reply) r += ch == '\r' ? std::string("\\r") : ch == '\n' ? std::string("\\n") : std::string(1, ch);
      s += x.command + "  ->  " + r + "\n";
    }
    return s;
  }

  std::string MonitorText() const {
    std::string t;
    const auto& lines = form->Monitor->Lines().Items();
    for (size_t i = std::min(logged, lines.size()); i < lines.size(); ++i) t += lines[i] + "\n";
    return t;
  }
  bool WriteReachedItsEnd() const {
    const auto& lines = form->Monitor->Lines().Items();
    return std::find(lines.begin() + std::min(logged, lines.size()), lines.end(),
                     "write command no:48") != lines.end();
  }

  // Every write and setting command the conversation sent has been carried out by the
  // module, and the records on the SIM are the ones last sent.
  void ExpectEveryWriteHeld(const SimState& end) {
    std::map<int, std::string> lastRecord;
    std::set<std::string> keys;
    for (const auto& x : Since()) {
      const std::string& c = x.command;
      if (StartsWith(c, "AT+CPBW=")) {
        const int p = std::atoi(c.c_str() + 8);
        const size_t comma = c.find(',');
        if (p > kFree && comma != std::string::npos)
          lastRecord[p] = c.substr(comma + 1, c.find(',', comma + 1) - comma - 1);
      }
      if (const std::string k = SettingKey(c); !k.empty()) keys.insert(k);
    }
    EXPECT_EQ(lastRecord.size(), static_cast<size_t>(kRecords)) << Sent();
    for (const auto& [p, number] : lastRecord) {
      ASSERT_TRUE(end.sim.count(p)) << p;
      EXPECT_EQ(end.sim.at(p).number, number) << "position " << p;
    }
    const std::vector<std::string> accepted(end.settingWrites.begin() + std::min(start.settingWrites.size(), end.settingWrites.size()),
                                            end.settingWrites.end());
    EXPECT_EQ(keys.size(), 26u) << Sent();
    for (const auto& k : keys)
      EXPECT_NE(std::find(accepted.begin(), accepted.end(), k), accepted.end())
          << k << " was shown as written but the module did not take it";
  }

  WorkingDir dir;
  const std::string root = dir.Root();
  std::map<std::string, std::string> files;
  ScriptedDialogs dialogs;
  ScopedDialogs scoped{dialogs};
  SimProcess sim{kCom};
  SimState start;
  size_t begun = 0;   // exchanges before the conversation
  size_t logged = 0;  // monitor lines before it
  std::unique_ptr<TForm1> form;
};

TEST_P(FaultTable, HoldsUp) {
  const FaultCase& c = GetParam();
  ASSERT_TRUE(Start(c));

  // The conversations after start-up begin on a loaded device.
  if (c.talk != Talk::Discovery) {
    ASSERT_TRUE(SpinUntil([&] { return Loaded() && Answered(); }, 20000))
        << SaidText() << "\nsent:\n" << Sent() << "\nmonitor:\n" << MonitorText();
    if (c.talk == Talk::PhoneBookSave) {
      Click(&TForm1::LoadPHONEClick);
      ASSERT_TRUE(SpinUntil([&] { return Idle() && form->Link.SmscQueried && Answered(); }, 20000));
      TStrings s;
      for (const auto& l : SaveRows()) s.Add(l);
      form->PhoneBook1->Strings().Assign(s);
    }
    SpinFor(100);  // the last answer reaches the window
    dialogs.Clear();
    start = sim.ReadState();
    begun = Exchanges(e2e::ParseSimLog(sim.ReadLog())).size();
    logged = form->Monitor->Lines().Items().size();
    for (const auto& ctl : c.controls) ASSERT_TRUE(sim.Control(ctl)) << ctl;
    form->Timer1->SetInterval(10000);
    switch (c.talk) {
      case Talk::DeviceLoad: Click(&TForm1::LoadFromTorvikClick); break;
      case Talk::Write: Click(&TForm1::SetToTorvikClick); break;
      case Talk::PhoneBookLoad: Click(&TForm1::LoadPHONEClick); break;
      case Talk::PhoneBookSave: Click(&TForm1::SavePhoneClick); break;
      case Talk::Discovery: break;
    }
  }

  // The conversation runs until it ends or the technician has been told.
  bool cut = false;
  auto ended = [&] {
    if (c.hangupAfter && !cut && Sent().find(c.hangupAfter) != std::string::npos) {
      cut = true;
      sim.Control("hangup");
    }
    const bool done = c.talk == Talk::Discovery || c.talk == Talk::DeviceLoad ? Loaded() : Idle();
    return (done && form->Link.SmscQueried) || (c.told == Told::Something && SaidWords(c.says));
  };
  const bool over = SpinUntil(ended, 15000);
  SpinFor(2 * kTickMs);  // whatever the end sets off
  if (c.hangupAfter) {
    EXPECT_TRUE(cut) << "the line was never cut: " << Sent();
  }

  // Quiet: the window answers at once and the process does not spin.
  const double before = CpuSeconds();
  bool answered = false;
  QTimer::singleShot(0, [&] { answered = true; });
  EXPECT_TRUE(SpinUntil([&] { return answered; }, 500)) << "the window does not answer";
  SpinFor(1000);
  EXPECT_LT(CpuSeconds() - before, 0.5) << "the process keeps the CPU busy";

  // Told in words.
  if (c.told == Told::Something) {
    EXPECT_TRUE(SaidWords(c.says)) << "wanted \"" << c.says << "\", said: " << SaidText()
                                   << "\nsent:\n" << Sent() << "\nmonitor:\n" << MonitorText();
  } else {
    EXPECT_TRUE(over) << "did not end; said: " << SaidText() << "\nsent:\n" << Sent();
    EXPECT_EQ(dialogs.Shown().size(), 0u) << SaidText() << "\nsent:\n" << Sent();
    EXPECT_FALSE(form->LoadError->Visible());
  }

  // Each thing is said once, not again on every tick.
  std::map<std::string, int> times;
  for (const auto& b : dialogs.Shown()) ++times[b.text];
  for (const auto& [text, n] : times) EXPECT_LE(n, 2) << "said " << n << " times: " << text;

  // No file of the folder changed.
  EXPECT_EQ(Files(), files);

  // Nothing shown as done that is not.
  const SimState end = sim.ReadState();
  switch (c.talk) {
    case Talk::Discovery:
    case Talk::DeviceLoad:
    case Talk::PhoneBookLoad:
      EXPECT_TRUE(end.changed.empty() && end.changedSettings.empty()) << "a read wrote";
      if (!form->LoadError->Visible() && dialogs.Shown().empty() && Loaded()) {
        for (int k = 1; k <= kRecords; ++k)
          EXPECT_EQ(form->Model.ParamRecords[k], SimRecord(start, k).number) << "PARAM" << k;
      }
      if (c.talk == Talk::PhoneBookLoad && dialogs.Shown().empty() && Idle()) {
        Lines want;
        for (const auto& [p, e] : Ordinary(start.sim)) want.push_back(e.name + "=" + e.number);
        EXPECT_EQ(form->PhoneBook1->Strings().Items(), want);
      }
      break;
    case Talk::Write:
      // The end step shows the OK label unless a step was refused (the read that the event
      // monitor's answers queue may hide it again at once).
      if (WriteReachedItsEnd() && !SaidWords("refused")) {
        ExpectEveryWriteHeld(end);
      } else if (c.told == Told::Nothing) {
        ADD_FAILURE() << "the write did not end; sent:\n" << Sent();
      }
      EXPECT_FALSE(form->OK->Visible() && SaidWords("refused"));
      break;
    case Talk::PhoneBookSave: {
      EXPECT_FALSE(form->OK->Visible());
      if (dialogs.Shown().empty() && Idle()) {
        ExpectEveryWriteHeld(end);
        SimBook want;
        int p = 0;
        for (const auto& row : SaveRows()) {
          const size_t eq = row.find('=');
          want[++p] = E(row.substr(eq + 1), row.substr(0, eq));
        }
        EXPECT_EQ(Ordinary(end.sim), want) << "the save ended without a word but the SIM differs";
      }
      // After its read-back the grid shows what the SIM holds, or nothing.
      Lines held;
      for (const auto& [p, e] : Ordinary(end.sim)) held.push_back(e.name + "=" + e.number);
      const Lines rows = form->PhoneBook1->Strings().Items();
      const bool readBack = Sent().find("AT+CPBR=1," + std::to_string(kSize)) != std::string::npos;
      if (!rows.empty() && Idle() && readBack) {
        EXPECT_EQ(rows, held);
      }
      break;
    }
  }
}

const char kNoCom[] = "No communication";
const char kLost[] = "was lost";
const char kWriteStopped[] = "The write was stopped: the line to the device was lost";

const FaultCase kCases[] = {
    // ---- Discovery: ATE0, AT+CSQ, AT+COPS?, AT+CPBR=?, AT+CPBR=40
    {"DiscoveryErrorOnEchoOff", Talk::Discovery, {"--error-once", "ATE0"}, {}, nullptr, false, Told::Nothing, ""},
    {"DiscoveryErrorOnOperator", Talk::Discovery, {"--error-once", "AT+COPS?"}, {}, nullptr, false, Told::Nothing, ""},
    {"DiscoveryErrorOnFirstRecord", Talk::Discovery, {"--error-once", "AT+CPBR=40"}, {}, nullptr, false, Told::Something, "Load"},
    {"DiscoveryErrorOnSignal", Talk::Discovery, {"--error-once", "AT+CSQ"}, {}, nullptr, false, Told::Nothing, ""},
    {"DiscoveryErrorOnSize", Talk::Discovery, {"--error-once", "AT+CPBR=?"}, {}, nullptr, false, Told::Nothing, ""},
    {"DiscoverySilentOnEchoOff", Talk::Discovery, {"--silent-once", "ATE0"}, {}, nullptr, false, Told::Nothing, ""},
    {"DiscoverySilentOnSize", Talk::Discovery, {"--silent-once", "AT+CPBR=?"}, {}, nullptr, false, Told::Nothing, ""},
    {"DiscoverySilentOnFirstRecord", Talk::Discovery, {"--silent-once", "AT+CPBR=40"}, {}, nullptr, false, Told::Something, "Load"},
    {"DiscoveryModuleMute", Talk::Discovery, {"--mute-after-commands", "1"}, {}, nullptr, false, Told::Something, kNoCom},
    {"DiscoveryGarbage", Talk::Discovery, {"--garbage-on", "AT"}, {}, nullptr, false, Told::Nothing, ""},
    {"DiscoverySingleBytes", Talk::Discovery, {"--split-bytes", "1"}, {}, nullptr, false, Told::Nothing, ""},
    {"DiscoveryLineLost", Talk::Discovery, {"--hangup-after-commands", "3"}, {}, nullptr, false, Told::Something, kLost},
    {"DiscoveryLineComesBack", Talk::Discovery, {"--hangup-after-commands", "3"}, {}, nullptr, true, Told::Something, kLost},

    // ---- Device load (Load): AT#EVMONI?, AT+CPBR=31,39, AT+CSCA?
    {"LoadErrorOnEventQuery", Talk::DeviceLoad, {}, {"error-once AT#EVMONI?"}, nullptr, false, Told::Something, "Load"},
    {"LoadErrorOnRecords", Talk::DeviceLoad, {}, {"error-once AT+CPBR=31"}, nullptr, false, Told::Something, "Load"},
    {"LoadErrorOnSmsCentre", Talk::DeviceLoad, {}, {"error-once AT+CSCA?"}, nullptr, false, Told::Nothing, ""},
    {"LoadSilentOnEventQuery", Talk::DeviceLoad, {}, {"silent-once AT#EVMONI?"}, nullptr, false, Told::Something, "Load"},
    {"LoadSilentOnRecords", Talk::DeviceLoad, {}, {"silent-once AT+CPBR=31"}, nullptr, false, Told::Something, "Load"},
    {"LoadSilentOnSmsCentre", Talk::DeviceLoad, {}, {"silent-once AT+CSCA?"}, nullptr, false, Told::Nothing, ""},
    {"LoadModuleMute", Talk::DeviceLoad, {}, {"mute"}, nullptr, false, Told::Something, kNoCom},
    {"LoadGarbage", Talk::DeviceLoad, {}, {"garbage-on AT"}, nullptr, false, Told::Nothing, ""},
    {"LoadSingleBytes", Talk::DeviceLoad, {"--split-bytes", "1"}, {}, nullptr, false, Told::Nothing, ""},
    {"LoadLineLost", Talk::DeviceLoad, {}, {}, "AT#EVMONI?", false, Told::Something, kLost},
    {"LoadLineComesBack", Talk::DeviceLoad, {}, {}, "AT#EVMONI?", true, Told::Something, kLost},

    // ---- Write: AT, PARAM1 at 40 ... PARAM10 at 31, event steps, AT, AT#EVMONI?
    {"WriteErrorOnFirstRecord", Talk::Write, {}, {"error-once AT+CPBW=40,"}, nullptr, false, Told::Something, "refused write command no: 1"},
    {"WriteErrorOnMiddleRecord", Talk::Write, {}, {"error-once AT+CPBW=35,"}, nullptr, false, Told::Something, "refused write command no: 6"},
    {"WriteErrorOnLastRecord", Talk::Write, {}, {"error-once AT+CPBW=31,"}, nullptr, false, Told::Something, "refused write command no: 10"},
    {"WriteErrorOnFirstEvent", Talk::Write, {}, {"error-once AT#ENAEVMONI"}, nullptr, false, Told::Something, "refused write command no: 20"},
    {"WriteErrorOnMiddleEvent", Talk::Write, {}, {"error-once AT#EVMONI=\"RING\",0,1"}, nullptr, false, Told::Something, "refused write command no: 28"},
    {"WriteErrorOnLastEvent", Talk::Write, {}, {"error-once AT#EVMONI=\"GPIO5\",0,0"}, nullptr, false, Told::Something, "refused write command no: 44"},
    {"WriteErrorOnEventQuery", Talk::Write, {}, {"error-once AT#EVMONI?"}, nullptr, false, Told::Something, "refused write command no: 47"},
    {"WriteErrorOnEveryRecord", Talk::Write, {}, {"error-on AT+CPBW"}, nullptr, false, Told::Something, "refused write command no: 1, 2"},
    {"WriteSilentOnFirstRecord", Talk::Write, {}, {"silent-once AT+CPBW=40,"}, nullptr, false, Told::Nothing, ""},
    {"WriteSilentOnMiddleEvent", Talk::Write, {}, {"silent-once AT#EVMONI=\"RING\",0,1"}, nullptr, false, Told::Nothing, ""},
    {"WriteSilentOnEventQuery", Talk::Write, {}, {"silent-once AT#EVMONI?"}, nullptr, false, Told::Nothing, ""},
    {"WriteSilentOnRecordForGood", Talk::Write, {}, {"silent-on AT+CPBW=35,"}, nullptr, false, Told::Something, "did not answer write command no: 6"},
    {"WriteModuleMute", Talk::Write, {}, {"mute"}, nullptr, false, Told::Something, kNoCom},
    {"WriteGarbage", Talk::Write, {}, {"garbage-on AT"}, nullptr, false, Told::Nothing, ""},
    {"WriteSingleBytes", Talk::Write, {"--split-bytes", "1"}, {}, nullptr, false, Told::Nothing, ""},
    {"WriteLineLostInRecords", Talk::Write, {}, {}, "AT+CPBW=35,", false, Told::Something, kWriteStopped},
    {"WriteLineLostInEvents", Talk::Write, {}, {}, "AT#EVMONI=\"RING\",0,1", false, Told::Something, kWriteStopped},
    {"WriteLineComesBack", Talk::Write, {}, {}, "AT+CPBW=35,", true, Told::Something, kWriteStopped},

    // ---- Phone-book load: AT+CPBR=1,40, AT+CSCA?
    {"PhoneBookLoadError", Talk::PhoneBookLoad, {}, {"error-once AT+CPBR=1,"}, nullptr, false, Told::Something, "Load"},
    {"PhoneBookLoadErrorOnSmsCentre", Talk::PhoneBookLoad, {}, {"error-once AT+CSCA?"}, nullptr, false, Told::Nothing, ""},
    {"PhoneBookLoadSilent", Talk::PhoneBookLoad, {}, {"silent-once AT+CPBR=1,"}, nullptr, false, Told::Something, "Load"},
    {"PhoneBookLoadSilentOnSmsCentre", Talk::PhoneBookLoad, {}, {"silent-once AT+CSCA?"}, nullptr, false, Told::Nothing, ""},
    {"PhoneBookLoadModuleMute", Talk::PhoneBookLoad, {}, {"mute"}, nullptr, false, Told::Something, kNoCom},
    {"PhoneBookLoadGarbage", Talk::PhoneBookLoad, {}, {"garbage-on AT"}, nullptr, false, Told::Nothing, ""},
    {"PhoneBookLoadSingleBytes", Talk::PhoneBookLoad, {"--split-bytes", "1"}, {}, nullptr, false, Told::Nothing, ""},
    {"PhoneBookLoadLineLost", Talk::PhoneBookLoad, {}, {}, "AT+CPBR=1,", false, Told::Something, kLost},
    {"PhoneBookLoadLineComesBack", Talk::PhoneBookLoad, {}, {}, "AT+CPBR=1,", true, Told::Something, kLost},

    // ---- Phone-book save: PARAM2 at 39, the write's steps, positions 1 to 30, AT+CPBR=1,40
    {"SaveErrorOnRecordTwo", Talk::PhoneBookSave, {}, {"error-once AT+CPBW=39,"}, nullptr, false, Told::Nothing, ""},
    {"SaveErrorOnMiddleEvent", Talk::PhoneBookSave, {}, {"error-once AT#EVMONI=\"RING\",0,1"}, nullptr, false, Told::Something, "refused write command no: 28"},
    {"SaveErrorOnFirstPosition", Talk::PhoneBookSave, {}, {"error-once AT+CPBW=1,"}, nullptr, false, Told::Nothing, ""},
    {"SaveErrorOnFirstPositionForGood", Talk::PhoneBookSave, {}, {"error-on AT+CPBW=1,"}, nullptr, false, Told::Something, "position 1"},
    {"SaveErrorOnLastErase", Talk::PhoneBookSave, {}, {"error-on AT+CPBW=30"}, nullptr, false, Told::Something, "position 30"},
    {"SaveErrorOnReadBack", Talk::PhoneBookSave, {}, {"error-once AT+CPBR=1,"}, nullptr, false, Told::Something, "Load"},
    {"SaveSilentOnRecordTwo", Talk::PhoneBookSave, {}, {"silent-once AT+CPBW=39,"}, nullptr, false, Told::Nothing, ""},
    {"SaveSilentOnFirstPosition", Talk::PhoneBookSave, {}, {"silent-once AT+CPBW=1,"}, nullptr, false, Told::Nothing, ""},
    {"SaveSilentOnMiddleErase", Talk::PhoneBookSave, {}, {"silent-once AT+CPBW=20"}, nullptr, false, Told::Nothing, ""},
    {"SaveSilentOnPositionForGood", Talk::PhoneBookSave, {}, {"silent-on AT+CPBW=3,"}, nullptr, false, Told::Something, "did not answer the write of position 3"},
    {"SaveSilentOnReadBack", Talk::PhoneBookSave, {}, {"silent-once AT+CPBR=1,"}, nullptr, false, Told::Something, "Load"},
    {"SaveModuleMute", Talk::PhoneBookSave, {}, {"mute"}, nullptr, false, Told::Something, kNoCom},
    {"SaveGarbage", Talk::PhoneBookSave, {}, {"garbage-on AT"}, nullptr, false, Told::Nothing, ""},
    {"SaveSingleBytes", Talk::PhoneBookSave, {"--split-bytes", "1"}, {}, nullptr, false, Told::Nothing, ""},
    {"SaveLineLostInPositions", Talk::PhoneBookSave, {}, {}, "AT+CPBW=5,", false, Told::Something, kWriteStopped},
    {"SaveLineLostInEvents", Talk::PhoneBookSave, {}, {}, "AT#EVMONI=\"RING\",0,1", false, Told::Something, kWriteStopped},
    {"SaveLineComesBack", Talk::PhoneBookSave, {}, {}, "AT+CPBW=5,", true, Told::Something, kWriteStopped},
};

INSTANTIATE_TEST_SUITE_P(Faults, FaultTable, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
