// torvik-sim: a simulated Torvik GSM module on a pseudo-terminal.
//
// It prints "PTY <slave path>" as its first line on stdout, then answers AT commands on the
// master side as the box's GSM module would. It shares no code with the tool on purpose.
// A command it does not model is answered "ERROR", as a module answers a misspelt one.
//
// Options:
//   --sim FILE              load the SIM phone book (lines "index,number,type,name"; number and
//                           name may be in double quotes; blank lines and '#' lines ignored;
//                           a dump of this program is read up to its first "[" line)
//   --sim-size N            SIM phone-book capacity (default 250)
//   --dump FILE             the module's state after every change, on "dump" and on exit: the
//                           SIM lines, then the sections [changed] (positions that differ from
//                           the start), [writes] (every accepted write or erase, in order),
//                           [settings] (key=value: event monitor, access points, audio),
//                           [changed-settings], [setting-writes], [speed], [controls]
//   --csq R,B               signal reply values (default 17,0)
//   --operator TEXT         operator name (default Operator)
//   --csca NUMBER           SMS centre (default +420603052000)
//   --adc VALUE             board voltage reply value (default 1234)
//   --imei DIGITS           the module's IMEI (default 356938035643809)
//   --log FILE              conversation log: every byte in and out, time-stamped
//   --pace BAUD             the line speed (10 bits per byte): replies go out and commands
//                           come in no faster, one direction at a time
//   --baud B|any            the module's line speed (default 19200): a tool whose port is set
//                           to another speed hears garbage and is not understood
//   --lenient               answer "OK" to commands it does not model
//   --error-on PREFIX       answer ERROR to commands starting with PREFIX (repeatable)
//   --error-once PREFIX     the same, only the first time (repeatable)
//   --silent-on PREFIX      never answer commands starting with PREFIX (repeatable)
//   --silent-once PREFIX    the same, only the first time (repeatable)
//   --garbage-on PREFIX     send garbage bytes before the reply to PREFIX (repeatable)
//   --refuse-position P     ERROR to every write or erase of SIM position P (repeatable)
//   --refuse-position-once P  the same, only the first time (repeatable)
//   --split MS              send every reply line in two pieces, MS milliseconds apart
//   --split-bytes MS        send every reply byte by itself, MS milliseconds apart
//   --mute-after-commands N  after answering N commands fall silent (no echo, no reply, no
//                           effect): for good, or as long as one of the next two says
//   --mute-for-commands M   ... for the next M commands
//   --mute-for-seconds S    ... for S seconds
//   --hangup-after-commands N   after answering N commands close the line (as when an adapter
//                           is unplugged) and exit, or come back with --comeback
//   --link PATH             a symbolic link to the line's device node, removed while the line
//                           is gone
//   --comeback MS           after a hang-up, a new line appears MS milliseconds later (use with
//                           --link); the module keeps its state
//   --moni-period MS        the period of the AT^MONI= report (default: the command's seconds)
//   --control FIFO          run-time triggers, one per line: ring, hangup, dump, csq R,B,
//                           error-on P, error-once P, silent-on P, silent-once P, garbage-on P,
//                           refuse-position P, refuse-position-once P, mute, mute-seconds S,
//                           mute-commands N, unmute, baud B|any, clear-faults. Each is counted
//                           in [controls] of the dump once done.
//   --family F              the box's family: 3, 3x08, 6, 7, 8, 8late or 9. Preloads the SIM
//                           with that family's parameter records (over --sim) and answers as
//                           its GSM module: the event monitor (#EVMONI) on 6, 7, 8 and 9 only,
//                           the board voltage (#ADC) on 6, 8 and 9, the access point report
//                           ("SMSIN") on the LTE module of family 9; the network scans #MONI
//                           on 3, 6 and 9, ^MONI on 7 and 8, ^SMONP on 7. Without a family the
//                           module answers every command it models.
//   --password NNNN         programming password in the preloaded PARAM1 (default 7391)
//   --records C             number of parameter records preloaded, 8 to 17 (default 10)
//   --missing-record n      leave record n out of the preloaded SIM (repeatable)
//   --evmoni-labels L,L     the events AT#EVMONI? reports, in order; "" for a module without
//                           an event monitor
// SIGTERM or SIGINT: dump and exit; SIGUSR1: dump.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

volatile sig_atomic_t gStop = 0;
volatile sig_atomic_t gDumpRequest = 0;

void OnStopSignal(int) { gStop = 1; }
void OnDumpSignal(int) { gDumpRequest = 1; }

struct Entry {
  std::string number;
  int type = 129;
  std::string name;
  bool operator==(const Entry&) const = default;
};

constexpr int kNumberLength = 40;
constexpr int kNameLength = 14;
constexpr std::string_view kNumberCharacters = "0123456789+*#@";
const std::string kFactoryAudio = "0,0,-1,2,50,-20,12,6,6,18,0,32";

struct Fault {
  std::string prefix;
  bool once = false;
  bool used = false;
};

struct PositionFault {
  int position = 0;
  bool once = false;
  bool used = false;
};

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string Unquote(const std::string& s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

// The text between the quotes of a quoted field, or nothing when it is not one.
std::optional<std::string> Quoted(const std::string& s) {
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
  std::string inner = s.substr(1, s.size() - 2);
  if (inner.find('"') != std::string::npos) return std::nullopt;
  return inner;
}

std::optional<int> ToInt(std::string_view s) {
  if (s.empty() || s.size() > 9) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::optional<int> ToSignedInt(std::string_view s) {
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    auto v = ToInt(s.substr(1));
    if (!v) return std::nullopt;
    return s[0] == '-' ? -*v : *v;
  }
  return ToInt(s);
}

std::vector<std::string> SplitCommas(const std::string& s) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t comma = s.find(',', start);
    parts.push_back(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

// Matches the first fault whose prefix begins the command; a one-shot fault is spent.
bool TakeFault(std::vector<Fault>& faults, const std::string& command) {
  for (Fault& f : faults) {
    if (f.used || !StartsWith(command, f.prefix)) continue;
    if (f.once) f.used = true;
    return true;
  }
  return false;
}

bool TakePositionFault(std::vector<PositionFault>& faults, int position) {
  for (PositionFault& f : faults) {
    if (f.used || f.position != position) continue;
    if (f.once) f.used = true;
    return true;
  }
  return false;
}

// The termios constant of a line speed; B0 for one the module does not know.
speed_t SpeedConstant(int baud) {
  switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return B0;
  }
}

struct Options {
  std::string simFile, dumpFile, logFile, controlPath, linkPath;
  int simSize = 250;
  std::string csq = "17,0";
  std::string operatorName = "Operator";
  std::string csca = "+420603052000";
  std::string adc = "1234";
  std::string imei = "356938035643809";
  int paceBaud = 0;
  int baud = 19200;  // 0: hears every speed
  bool lenient = false;
  int splitMs = 0;
  int splitBytesMs = -1;
  long hangupAfter = 0;
  long muteAfter = 0, muteForCommands = 0, muteForSeconds = 0;
  int comebackMs = -1;
  int moniPeriodMs = 0;
  std::vector<Fault> errorOn, silentOn, garbageOn;
  std::vector<PositionFault> refusePositions;
  std::string family;  // empty: a module that answers every command it models
  std::string password = "7391";
  int records = 10;
  std::vector<int> missingRecords;
  std::optional<std::vector<std::string>> evmoniLabels;
};

// What a family's GSM module can do.
struct ModuleKind {
  bool eventMonitor = true;
  bool voltage = true;
  bool accessPointReport = false;  // reports "SMSIN" after "CONSUME5"
  bool hashScan = true;            // AT#MONI
  bool caretScan = true;           // AT^MONI=
  bool neighbourScan = true;       // AT^SMONP
  std::string revision = "10.01.146";
};

ModuleKind ModuleOf(const std::string& family) {
  ModuleKind k;
  if (family.empty()) return k;
  if (family == "3" || family == "3x08") {
    k.eventMonitor = k.voltage = false;
    k.caretScan = k.neighbourScan = false;
    k.revision = "07.02.504";
  } else if (family == "7") {
    k.voltage = false;
    k.hashScan = false;
    k.revision = "REVISION 03.001";
  } else if (family == "8" || family == "8late") {
    k.hashScan = k.neighbourScan = false;
    k.revision = "REVISION 02.000";
  } else {  // 6, 9
    k.caretScan = k.neighbourScan = false;
    k.accessPointReport = family == "9";
    if (family == "9") k.revision = "25.30.226";
  }
  return k;
}

// One event of the module's event monitor, as AT#EVMONI= left it.
struct MonitoredEvent {
  std::string label;
  int mode = 0;
  std::string command;      // with the SMS text's quotes as real quotes
  int parameters = 0;       // how many numeric parameters the event has
  std::string values[3];
};

std::vector<MonitoredEvent> DefaultEvents() {
  return {
      {"ADCL1", 1, "AT+CMGF=1;#CMGS=+420602111222,\"Low voltage\"", 3, {"1", "1150", "30"}},
      {"REGISTERED", 0, "", 0, {}},
      {"RING", 1, "AT+CMGF=1;#CMGS=602333444,\"Missed call\"", 1, {"6"}},
      {"GPIO3", 1, "AT+CMGF=1;#CMGS=+420777000111,\"Input 1\"", 3, {"3", "1", "5"}},
      {"GPIO4", 0, "", 3, {"4", "0", "2"}},
      {"GPIO5", 0, "", 3, {"4", "0", "2"}},
      {"DTR", 0, "", 0, {}},
      {"CONSUME5", 0, "", 0, {}},
      {"SMSIN", 0, "", 0, {}},
  };
}

// ---- Parameter records of a family, written from the record layouts (not from the tool).

struct FamilyRecords {
  std::string version;  // characters 1-4 of PARAM1
  bool newLayout;
  char filler;
};

std::optional<FamilyRecords> RecordsOf(const std::string& family) {
  if (family == "3") return FamilyRecords{"3*10", false, '*'};
  if (family == "3x08") return FamilyRecords{"3*08", false, '*'};
  if (family == "6") return FamilyRecords{"6*12", true, '*'};
  if (family == "7") return FamilyRecords{"7*05", true, '*'};
  if (family == "8") return FamilyRecords{"8*32", true, '*'};
  if (family == "8late") return FamilyRecords{"8*52", true, '@'};
  if (family == "9") return FamilyRecords{"9*01", true, '*'};
  return std::nullopt;
}

std::string WithFiller(std::string s, char filler) {
  for (char& c : s)
    if (c == '*') c = filler;
  return s;
}

// Record n (1 to count) of a box of the family.
std::string RecordText(const FamilyRecords& f, int n, int count, const std::string& password) {
  switch (n) {
    case 1: {
      // Character 11 is the record count (8, 9; 0 to 7 for 10 to 17); characters 12 to 20
      // are AMR off, call back, reject SMS, speed-dial wait 3, line detection, -,
      // missed-call SMS, "01".
      const char digit = static_cast<char>('0' + count % 10);
      return f.version + "#" + password + "#" + digit + "011310101";
    }
    case 2:  // restart, 7 days # 12 kHz every 5 s # PIN # CLIP # CLIR # volume 3
      return std::string("0007#1205#1234#") + (f.newLayout ? "1" : "2") + "#1#3";
    case 3: return WithFiller("12**#0***#****", f.filler);
    case 4: return WithFiller("****#****#****", f.filler);
    case 5: return WithFiller("9***#88**#****", f.filler);
    case 6:  // position 15: DTMF out of band (new layout) or dial type DTMF (old)
      return std::string("1#2#3#1#0#1#1#") + (f.newLayout ? "1" : "2") + "#4#1";
    case 7:  // 1-2: echo profile 2 (new layout) or ringing 1.5 s (old)
      return std::string(f.newLayout ? "02" : "15") + "#06#24#00#19#19#1";
    case 8: return "+420601234567";
    case 9: return "0601111222";
    case 10: return "111";
    case 11: return "********************";
    case 12: return "*21#";
    case 13: return "+4412";
    default: return std::to_string(n) + "000000000000000000";
  }
}

// A result: information lines, then OK or ERROR. No answer at all is a nullopt.
struct Result {
  std::vector<std::string> lines;
  bool ok = true;
};
Result Ok(std::vector<std::string> lines = {}) { return {std::move(lines), true}; }
Result Error() { return {{}, false}; }

class Module {
 public:
  explicit Module(Options o) : opt_(std::move(o)) {}

  bool Setup();
  int Run();

 private:
  // Line side.
  bool OpenLine();
  // followsOn: the bytes leave right behind the last ones sent (the next piece of a reply).
  void Send(const std::string& bytes, bool followsOn = false);
  void SendResult(const Result& r, bool garbage);
  void Log(char direction, const std::string& bytes);
  void ReceiveBytes(const char* data, size_t n);
  // One byte's time on the line at the paced speed (in nanoseconds: 115200 baud is 86.8 us).
  std::chrono::nanoseconds PerByte() const {
    return std::chrono::nanoseconds(10'000'000'000LL / opt_.paceBaud);
  }
  void HandleCommand(const std::string& command);
  void Hangup();
  bool SpeedMatches() const;
  bool Muted() const;
  void MuteAfterAnswer();
  void PeriodicReport();

  // Device state.
  bool LoadSim();
  void DumpState();
  std::map<std::string, std::string> Settings() const;
  void Wrote(const std::string& key);
  Result Dispatch(const std::string& command);
  Result PhoneBookRead(std::string_view args);
  Result PhoneBookWrite(std::string_view args);
  Result EventMonitorQuery();
  Result EventMonitorSet(std::string_view args);
  Result ContextQuery();
  Result ContextSet(std::string_view args);
  Result CaretScan(std::string_view args);
  Result ProfileSelect(std::string_view args);
  Result AudioSet(std::string_view args);
  std::vector<std::string> Profile() const;
  void PreloadRecords();
  void Ring() { Send("\r\nRING\r\n"); }

  // Run-time triggers.
  void OpenControl();
  void ReadControl();
  void ControlCommand(const std::string& line);

  Options opt_;
  int master_ = -1, slave_ = -1, control_ = -1, controlKeep_ = -1;
  FILE* log_ = nullptr;
  Clock::time_point start_ = Clock::now();
  Clock::time_point paceUntil_ = Clock::now();
  bool echo_ = true;
  std::string charset_ = "IRA";  // the character set of names (AT+CSCS)
  bool hungUp_ = false;
  long commands_ = 0;
  long controls_ = 0;
  std::string line_;
  std::string controlBuf_;
  std::map<int, Entry> sim_, startSim_;
  std::vector<int> writes_;
  ModuleKind kind_;
  std::vector<MonitoredEvent> events_ = DefaultEvents();
  bool eventMonitorEnabled_ = true;
  std::map<int, std::pair<std::string, std::string>> contexts_;  // cid -> type, APN
  int audioProfile_ = 0;
  std::string audio_ = kFactoryAudio, audioSaved_ = kFactoryAudio;
  std::map<std::string, std::string> startSettings_;
  std::vector<std::string> settingWrites_;
  bool muteForever_ = false;
  long muteCommandsLeft_ = 0;
  Clock::time_point muteUntil_{};
  std::optional<Clock::time_point> nextReport_;  // the AT^MONI= report runs
  std::chrono::milliseconds reportPeriod_{5000};
};

bool Module::Setup() {
  if (!LoadSim()) return false;
  kind_ = ModuleOf(opt_.family);
  if (opt_.evmoniLabels) {
    std::vector<MonitoredEvent> chosen;
    for (const std::string& label : *opt_.evmoniLabels) {
      MonitoredEvent e;
      e.label = label;
      for (const MonitoredEvent& d : events_)
        if (d.label == label) e = d;
      chosen.push_back(e);
    }
    events_ = chosen;
    kind_.eventMonitor = !events_.empty();
  } else if (!kind_.accessPointReport) {
    events_.pop_back();  // SMSIN is the LTE module's
  }
  contexts_[1] = opt_.family == "9" ? std::pair<std::string, std::string>{"IPV4V6", "lte.t-net"}
                                    : std::pair<std::string, std::string>{"IP", "internet"};
  PreloadRecords();
  startSim_ = sim_;
  startSettings_ = Settings();

  if (!opt_.logFile.empty()) {
    log_ = std::fopen(opt_.logFile.c_str(), "w");
    if (!log_) {
      std::perror(("torvik-sim: " + opt_.logFile).c_str());
      return false;
    }
  }
  if (!opt_.controlPath.empty()) OpenControl();
  if (!opt_.controlPath.empty() && control_ < 0) return false;
  if (!OpenLine()) return false;
  DumpState();
  std::printf("PTY %s\n", ptsname(master_));
  std::fflush(stdout);
  return true;
}

bool Module::OpenLine() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    std::perror("torvik-sim: pseudo-terminal");
    return false;
  }
  const char* name = ptsname(master_);
  if (!name) {
    std::perror("torvik-sim: ptsname");
    return false;
  }
  std::string slavePath = name;
  // Held open for the whole run: the line is raw before the tool opens it, and the master
  // never sees EIO while the tool is not connected.
  slave_ = open(slavePath.c_str(), O_RDWR | O_NOCTTY);
  termios t{};
  if (slave_ < 0 || tcgetattr(slave_, &t) != 0) {
    std::perror("torvik-sim: slave");
    return false;
  }
  cfmakeraw(&t);
  tcsetattr(slave_, TCSANOW, &t);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  if (!opt_.linkPath.empty()) {
    unlink(opt_.linkPath.c_str());
    if (symlink(slavePath.c_str(), opt_.linkPath.c_str()) != 0) {
      std::perror(("torvik-sim: " + opt_.linkPath).c_str());
      return false;
    }
  }
  hungUp_ = false;
  return true;
}

int Module::Run() {
  char buf[4096];
  while (!gStop) {
    if (hungUp_) {
      if (opt_.comebackMs < 0) break;
      const auto back = Clock::now() + std::chrono::milliseconds(opt_.comebackMs);
      while (!gStop && Clock::now() < back) {
        if (control_ >= 0) {
          pollfd p{control_, POLLIN, 0};
          if (poll(&p, 1, 20) > 0 && (p.revents & POLLIN)) ReadControl();
        } else {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
      }
      if (gStop || !OpenLine()) break;
      // The adapter comes back once; the fault that unplugged it is spent.
      opt_.hangupAfter = 0;
      DumpState();
      continue;
    }
    if (gDumpRequest) {
      gDumpRequest = 0;
      DumpState();
    }
    int timeout = 200;
    if (nextReport_) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*nextReport_ - Clock::now());
      timeout = static_cast<int>(std::clamp<long long>(left.count(), 0, 200));
    }
    pollfd fds[2] = {{master_, POLLIN, 0}, {control_, POLLIN, 0}};
    int n = poll(fds, 2, timeout);
    if (n < 0) continue;  // EINTR from a signal
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      ssize_t got = read(master_, buf, sizeof buf);
      if (got > 0) {
        ReceiveBytes(buf, static_cast<size_t>(got));
      } else if (got < 0 && errno == EIO) {
        // No peer on the slave side yet.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    if (!hungUp_ && control_ >= 0 && (fds[1].revents & POLLIN)) ReadControl();
    if (!hungUp_) PeriodicReport();
  }
  DumpState();
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  if (!opt_.linkPath.empty()) unlink(opt_.linkPath.c_str());
  if (log_) std::fclose(log_);
  return 0;
}

void Module::Log(char direction, const std::string& bytes) {
  if (!log_) return;
  double t = std::chrono::duration<double>(Clock::now() - start_).count();
  std::fprintf(log_, "%10.6f %s ", t, direction == '<' ? "<-" : direction == '>' ? "->" : "<?");
  for (unsigned char c : bytes) {
    if (c == '\r')
      std::fputs("\\r", log_);
    else if (c == '\n')
      std::fputs("\\n", log_);
    else if (c == '\\')
      std::fputs("\\\\", log_);
    else if (c >= 32 && c < 127)
      std::fputc(c, log_);
    else
      std::fprintf(log_, "\\x%02x", c);
  }
  std::fputc('\n', log_);
  std::fflush(log_);
}

// The tool's port speed, as it set it on the line, against the module's own.
bool Module::SpeedMatches() const {
  if (opt_.baud == 0 || slave_ < 0) return true;
  termios t{};
  if (tcgetattr(slave_, &t) != 0) return true;
  return cfgetospeed(&t) == SpeedConstant(opt_.baud);
}

bool Module::Muted() const {
  return muteForever_ || muteCommandsLeft_ > 0 || Clock::now() < muteUntil_;
}

void Module::MuteAfterAnswer() {
  if (opt_.muteAfter <= 0 || commands_ != opt_.muteAfter) return;
  if (opt_.muteForCommands > 0)
    muteCommandsLeft_ = opt_.muteForCommands;
  else if (opt_.muteForSeconds > 0)
    muteUntil_ = Clock::now() + std::chrono::seconds(opt_.muteForSeconds);
  else
    muteForever_ = true;
}

void Module::Send(const std::string& raw, bool followsOn) {
  if (hungUp_ || raw.empty()) return;
  std::string bytes = raw;
  if (!SpeedMatches()) {
    // At the wrong speed every character arrives as something else, never as a line end.
    for (char& c : bytes) c = static_cast<char>((static_cast<unsigned char>(c) ^ 0x5a) | 0x80);
  }
  Log('>', bytes);
  // Back-to-back bytes run on one schedule from where the line became free, so that the
  // lateness of each wake-up does not add up over a long reply.
  if (!followsOn) paceUntil_ = std::max(paceUntil_, Clock::now());
  size_t done = 0, paced = 0;
  auto lastProgress = Clock::now();
  while (done < bytes.size() && !gStop) {
    size_t chunk = bytes.size() - done;
    if (opt_.paceBaud > 0) {
      // 10 bits a byte: a few bytes at a time, each piece handed over once it has crossed
      // the line, as the far end of a real line would see it.
      chunk = std::min<size_t>(chunk, 4);
      if (paced < done + chunk) {
        paceUntil_ += PerByte() * static_cast<long long>(done + chunk - paced);
        paced = done + chunk;
      }
      std::this_thread::sleep_until(paceUntil_);
    }
    ssize_t w = write(master_, bytes.data() + done, chunk);
    if (w > 0) {
      done += static_cast<size_t>(w);
      lastProgress = Clock::now();
      continue;
    }
    if (w < 0 && errno != EAGAIN && errno != EINTR) return;
    // Nobody reads the line: a real module's bytes would be lost the same way.
    if (Clock::now() - lastProgress > std::chrono::seconds(2)) return;
    pollfd p{master_, POLLOUT, 0};
    poll(&p, 1, 50);
  }
}

void Module::SendResult(const Result& r, bool garbage) {
  std::vector<std::string> pieces;
  if (garbage) pieces.push_back(std::string("\x00\xff\x13~", 4));
  for (const std::string& l : r.lines) pieces.push_back("\r\n" + l + "\r\n");
  pieces.push_back(r.ok ? "\r\nOK\r\n" : "\r\nERROR\r\n");
  for (const std::string& p : pieces) {
    if (opt_.splitBytesMs >= 0) {
      for (char c : p) {
        Send(std::string(1, c));
        std::this_thread::sleep_for(std::chrono::milliseconds(opt_.splitBytesMs));
      }
    } else if (opt_.splitMs > 0 && p.size() > 1) {
      size_t half = p.size() / 2;
      Send(p.substr(0, half));
      std::this_thread::sleep_for(std::chrono::milliseconds(opt_.splitMs));
      Send(p.substr(half));
      std::this_thread::sleep_for(std::chrono::milliseconds(opt_.splitMs));
    } else {
      Send(p, &p != &pieces.front());
    }
  }
}

void Module::ReceiveBytes(const char* data, size_t n) {
  std::string bytes(data, n);
  if (opt_.paceBaud > 0) {
    // A command is heard only once its bytes could have crossed the line.
    paceUntil_ = std::max(paceUntil_, Clock::now()) + PerByte() * static_cast<long long>(n);
    std::this_thread::sleep_until(paceUntil_);
  }
  if (!SpeedMatches()) {
    // Heard at the wrong speed: noise, and whatever command was half received is spoilt.
    Log('?', bytes);
    line_.clear();
    return;
  }
  Log('<', bytes);
  // Any character stops the periodic network report, as it does on the module.
  if (nextReport_) nextReport_.reset();
  // Echo goes out as it comes in, and before the reply to the command it ends; a silent
  // module echoes nothing of what it heard while silent.
  const bool silent = Muted();
  std::string echo;
  for (char c : bytes) {
    if (echo_ && !silent) echo += c;
    if (c == '\r') {
      Send(echo);
      echo.clear();
      std::string command;
      command.swap(line_);
      if (!command.empty()) HandleCommand(command);
      if (hungUp_) return;
    } else if (c != '\n') {
      line_ += c;
    }
  }
  Send(echo);
}

void Module::HandleCommand(const std::string& command) {
  ++commands_;
  if (Muted()) {
    if (muteCommandsLeft_ > 0) --muteCommandsLeft_;
    return;
  }
  if (!TakeFault(opt_.silentOn, command)) {
    bool garbage = TakeFault(opt_.garbageOn, command);
    SendResult(TakeFault(opt_.errorOn, command) ? Error() : Dispatch(command), garbage);
  }
  MuteAfterAnswer();
  if (opt_.hangupAfter > 0 && commands_ >= opt_.hangupAfter) Hangup();
}

void Module::Hangup() {
  if (hungUp_) return;
  // Let the tool read what was already sent (a hang-up drops the unread input), then the
  // line vanishes under it as an unplugged adapter.
  const auto deadline = Clock::now() + std::chrono::milliseconds(500);
  // The pty hands written bytes to the reader's side a moment later.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  int unread = 0;
  while (slave_ >= 0 && ioctl(slave_, FIONREAD, &unread) == 0 && unread > 0 &&
         Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  hungUp_ = true;
  nextReport_.reset();
  line_.clear();
  if (!opt_.linkPath.empty()) unlink(opt_.linkPath.c_str());
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  master_ = slave_ = -1;
}

void Module::PeriodicReport() {
  if (!nextReport_ || Clock::now() < *nextReport_) return;
  *nextReport_ += reportPeriod_;
  if (!Muted()) Send("\r\n 40  27  -68  230  01   6  35  35  D5BD  3A0F\r\n");
}

// The module's commands. The command name is matched without regard to case, as modules
// do; the arguments are passed on as sent. A row either is the whole command or, ending
// in "=", takes the rest as its arguments.
Result Module::Dispatch(const std::string& command) {
  const std::string up = Upper(command);
  struct Row {
    std::string_view name;
    std::function<Result(std::string_view args)> run;
  };
  auto only = [](bool can, std::vector<std::string> lines = {}) {
    return can ? Ok(std::move(lines)) : Error();
  };
  const Row table[] = {
      {"AT", [&](std::string_view) { return Ok(); }},
      {"ATE0", [&](std::string_view) { echo_ = false; return Ok(); }},
      {"ATE1", [&](std::string_view) { echo_ = true; return Ok(); }},
      {"ATH", [&](std::string_view) { return Ok(); }},
      {"AT+CSQ", [&](std::string_view) { return Ok({"+CSQ: " + opt_.csq}); }},
      {"AT+COPS?", [&](std::string_view) { return Ok({"+COPS: 0,0,\"" + opt_.operatorName + "\""}); }},
      {"AT+CPBR=?",
       [&](std::string_view) {
         return Ok({"+CPBR: (1-" + std::to_string(opt_.simSize) + ")," +
                    std::to_string(kNumberLength) + "," + std::to_string(kNameLength)});
       }},
      {"AT+CPBR=", [&](std::string_view a) { return PhoneBookRead(a); }},
      {"AT+CPBW=", [&](std::string_view a) { return PhoneBookWrite(a); }},
      {"AT+CSCA?", [&](std::string_view) { return Ok({"+CSCA: \"" + opt_.csca + "\",145"}); }},
      // Other phone-book programs ask for the character sets before they read.
      {"AT+CSCS=?", [&](std::string_view) { return Ok({"+CSCS: (\"GSM\",\"IRA\")"}); }},
      {"AT+CSCS?", [&](std::string_view) { return Ok({"+CSCS: \"" + charset_ + "\""}); }},
      {"AT+CSCS=",
       [&](std::string_view a) {
         const auto set = Quoted(std::string(a));
         if (!set || (*set != "GSM" && *set != "IRA")) return Error();
         charset_ = *set;
         return Ok();
       }},
      {"AT#ADC=",
       [&](std::string_view a) {
         const auto p = SplitCommas(std::string(a));
         const auto adc = ToInt(p[0]);
         const bool valid = p.size() == 2 && adc && *adc >= 1 && *adc <= 3 && p[1] == "2";
         return only(kind_.voltage && valid, {"#ADC: " + opt_.adc});
       }},
      {"AT#EVMONI?", [&](std::string_view) { return EventMonitorQuery(); }},
      {"AT#EVMONI=", [&](std::string_view a) { return EventMonitorSet(a); }},
      {"AT#ENAEVMONI=",
       [&](std::string_view a) {
         if (!kind_.eventMonitor || (a != "0" && a != "1")) return Error();
         eventMonitorEnabled_ = a == "1";
         Wrote("ENAEVMONI");
         return Ok();
       }},
      {"AT+CGDCONT?", [&](std::string_view) { return ContextQuery(); }},
      {"AT+CGDCONT=", [&](std::string_view a) { return ContextSet(a); }},
      {"AT#MONI",
       [&](std::string_view) {
         return only(kind_.hashScan, {"#MONI: " + opt_.operatorName +
                                          " BSIC:62 RxQual:0 LAC:D5BD Id:3A0F ARFCN:40 PWR:-68dbm TA:0"});
       }},
      {"AT^MONI=", [&](std::string_view a) { return CaretScan(a); }},
      {"AT^SMONP",
       [&](std::string_view) {
         return only(kind_.neighbourScan, {"2G:", "chann,rs,dBm,MCC,MNC,BCC,C1,C2,LAC,cell",
                                           "40,27,-68,230,01,6,35,35,D5BD,3A0F",
                                           "52,22,-79,230,01,2,24,24,D5BD,3A11"});
       }},
      {"AT+GMR", [&](std::string_view) { return Ok({kind_.revision}); }},
      {"AT&V", [&](std::string_view) { return Ok(Profile()); }},
      {"AT+CGSN", [&](std::string_view) { return Ok({opt_.imei}); }},
      {"AT#PSEL?", [&](std::string_view) { return Ok({"#PSEL: " + std::to_string(audioProfile_)}); }},
      {"AT#PSEL=", [&](std::string_view a) { return ProfileSelect(a); }},
      {"AT#PSET=", [&](std::string_view a) { return AudioSet(a); }},
      {"AT#PSAV",
       [&](std::string_view) {
         audioSaved_ = audio_;
         Wrote("PSET.saved");
         return Ok();
       }},
  };
  for (const Row& row : table) {
    const bool takesArguments = row.name.back() == '=';
    if (takesArguments ? StartsWith(up, row.name) : up == row.name)
      return row.run(std::string_view(command).substr(row.name.size()));
  }
  return opt_.lenient && StartsWith(up, "AT") ? Ok() : Error();
}

std::vector<std::string> Module::Profile() const {
  return {"COMMAND ECHO            : E" + std::string(echo_ ? "1" : "0"),
          "RESULT MESSAGES         : Q0",
          "VERBOSE MESSAGES        : V1",
          "EXTENDED MESSAGES       : X1",
          "LINE PER SECOND         : +IPR=" + std::to_string(opt_.baud ? opt_.baud : 19200),
          "DTR BEHAVIOUR           : &D0",
          "AUDIO PROFILE           : #PSEL=" + std::to_string(audioProfile_)};
}

Result Module::CaretScan(std::string_view args) {
  const auto seconds = ToInt(args);
  if (!kind_.caretScan || !seconds || *seconds < 1 || *seconds > 254) return Error();
  reportPeriod_ = opt_.moniPeriodMs > 0 ? std::chrono::milliseconds(opt_.moniPeriodMs)
                                        : std::chrono::milliseconds(*seconds * 1000);
  nextReport_ = Clock::now() + reportPeriod_;
  return Ok({"chann rs  dBm  MCC MNC BCC C1  C2  LAC   cell"});
}

Result Module::ProfileSelect(std::string_view args) {
  const auto profile = ToInt(args);
  if (!profile || *profile > 3) return Error();
  audioProfile_ = *profile;
  Wrote("PSEL");
  return Ok();
}

// Twelve or so signed numbers, as the module's audio parameters are given.
Result Module::AudioSet(std::string_view args) {
  const std::string a(args);
  for (const std::string& p : SplitCommas(a))
    if (!ToSignedInt(p)) return Error();
  audio_ = a;
  Wrote("PSET");
  return Ok();
}

Result Module::PhoneBookRead(std::string_view args) {
  std::string a(args);
  size_t comma = a.find(',');
  auto first = ToInt(a.substr(0, comma));
  auto last = comma == std::string::npos ? first : ToInt(a.substr(comma + 1));
  if (!first || !last || *first < 1 || *last > opt_.simSize || *first > *last) return Error();
  std::vector<std::string> lines;
  for (auto it = sim_.lower_bound(*first); it != sim_.end() && it->first <= *last; ++it) {
    lines.push_back("+CPBR: " + std::to_string(it->first) + ",\"" + it->second.number + "\"," +
                    std::to_string(it->second.type) + ",\"" + it->second.name + "\"");
  }
  return Ok(std::move(lines));
}

// index[,number,[type],"name"]: the number quoted or not, the name quoted; the index alone,
// or an empty number with an empty name, erases the position.
Result Module::PhoneBookWrite(std::string_view args) {
  std::string a(args);
  size_t comma = a.find(',');
  auto index = ToInt(a.substr(0, comma));
  if (!index || *index < 1 || *index > opt_.simSize) return Error();
  if (TakePositionFault(opt_.refusePositions, *index)) return Error();
  auto erase = [&] {
    sim_.erase(*index);
    writes_.push_back(*index);
    DumpState();
    return Ok();
  };
  if (comma == std::string::npos) return erase();
  size_t pos = comma + 1;
  std::string number;
  if (pos < a.size() && a[pos] == '"') {
    size_t close = a.find('"', pos + 1);
    if (close == std::string::npos) return Error();
    number = a.substr(pos + 1, close - pos - 1);
    pos = close + 1;
  } else {
    size_t end = a.find(',', pos);
    number = a.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? a.size() : end;
  }
  if (pos >= a.size() || a[pos] != ',') return Error();
  size_t typeEnd = a.find(',', pos + 1);
  if (typeEnd == std::string::npos) return Error();
  std::string typeText = a.substr(pos + 1, typeEnd - pos - 1);
  const auto name = Quoted(a.substr(typeEnd + 1));
  if (!name) return Error();
  if (number.empty() && name->empty()) return erase();
  if (number.empty() || number.size() > kNumberLength || name->size() > kNameLength) return Error();
  if (number.find_first_not_of(kNumberCharacters) != std::string::npos) return Error();
  Entry e;
  e.number = number;
  e.name = *name;
  e.type = number[0] == '+' ? 145 : 129;
  if (!typeText.empty()) {
    auto t = ToInt(typeText);
    if (!t) return Error();
    e.type = *t;
  }
  sim_[*index] = e;
  writes_.push_back(*index);
  DumpState();
  return Ok();
}

Result Module::EventMonitorQuery() {
  if (!kind_.eventMonitor) return Error();
  std::vector<std::string> lines;
  for (const MonitoredEvent& e : events_) {
    std::string l = "#EVMONI: \"" + e.label + "\"," + std::to_string(e.mode) + ",\"" + e.command + "\"";
    for (int i = 0; i < e.parameters; ++i) l += "," + e.values[i];
    lines.push_back(l);
  }
  return Ok(std::move(lines));
}

// "LABEL",1 | "LABEL",0 switch the event; "LABEL",0,N,value sets parameter N;
// "LABEL",0,0,"command" sets its action ("\22" stands for a quote inside the command).
Result Module::EventMonitorSet(std::string_view args) {
  if (!kind_.eventMonitor) return Error();
  std::string a(args);
  if (a.size() < 2 || a[0] != '"') return Error();
  size_t close = a.find('"', 1);
  if (close == std::string::npos) return Error();
  const std::string label = a.substr(1, close - 1);
  MonitoredEvent* event = nullptr;
  for (MonitoredEvent& e : events_)
    if (e.label == label) event = &e;
  if (!event || close + 1 >= a.size() || a[close + 1] != ',') return Error();
  std::string rest = a.substr(close + 2);
  size_t comma = rest.find(',');
  auto first = ToInt(rest.substr(0, comma));
  if (!first || *first > 1) return Error();
  if (comma == std::string::npos) {
    event->mode = *first;
    Wrote(label + ".mode");
    return Ok();
  }
  if (*first != 0) return Error();
  rest = rest.substr(comma + 1);
  comma = rest.find(',');
  auto which = ToInt(rest.substr(0, comma));
  if (!which || comma == std::string::npos) return Error();
  std::string value = rest.substr(comma + 1);
  if (*which == 0) {
    // The command's own quotes travel as \22; a bare quote would end the field.
    const auto inner = Quoted(value);
    if (!inner) return Error();
    std::string command;
    for (size_t i = 0; i < inner->size(); ++i) {
      if (inner->compare(i, 3, "\\22") == 0) {
        command += '"';
        i += 2;
      } else {
        command += (*inner)[i];
      }
    }
    event->command = command;
    Wrote(label + ".command");
    return Ok();
  }
  if (*which > event->parameters || !ToInt(value)) return Error();
  event->values[*which - 1] = std::to_string(*ToInt(value));
  Wrote(label + "." + std::to_string(*which));
  return Ok();
}

Result Module::ContextQuery() {
  std::vector<std::string> lines;
  for (const auto& [cid, c] : contexts_)
    lines.push_back("+CGDCONT: " + std::to_string(cid) + ",\"" + c.first + "\",\"" + c.second +
                    "\",\"0.0.0.0\",0,0");
  return Ok(std::move(lines));
}

// cid,"type","apn" with a type the module knows.
Result Module::ContextSet(std::string_view args) {
  std::string a(args);
  size_t c1 = a.find(',');
  auto cid = ToInt(a.substr(0, c1));
  if (!cid || *cid < 1 || *cid > 16 || c1 == std::string::npos) return Error();
  size_t c2 = a.find(',', c1 + 1);
  if (c2 == std::string::npos) return Error();
  const auto type = Quoted(a.substr(c1 + 1, c2 - c1 - 1));
  const auto apn = Quoted(a.substr(c2 + 1));
  if (!type || !apn || (*type != "IP" && *type != "IPV6" && *type != "IPV4V6")) return Error();
  contexts_[*cid] = {*type, *apn};
  Wrote("CGDCONT." + std::to_string(*cid));
  return Ok();
}

// What a write can change besides the SIM, as key=value.
std::map<std::string, std::string> Module::Settings() const {
  std::map<std::string, std::string> s;
  if (kind_.eventMonitor) {
    s["ENAEVMONI"] = eventMonitorEnabled_ ? "1" : "0";
    for (const MonitoredEvent& e : events_) {
      s[e.label + ".mode"] = std::to_string(e.mode);
      s[e.label + ".command"] = e.command;
      for (int i = 0; i < e.parameters; ++i) s[e.label + "." + std::to_string(i + 1)] = e.values[i];
    }
  }
  for (const auto& [cid, c] : contexts_) s["CGDCONT." + std::to_string(cid)] = c.first + "," + c.second;
  s["PSEL"] = std::to_string(audioProfile_);
  s["PSET"] = audio_;
  s["PSET.saved"] = audioSaved_;
  return s;
}

void Module::Wrote(const std::string& key) {
  settingWrites_.push_back(key);
  DumpState();
}

void Module::PreloadRecords() {
  auto family = RecordsOf(opt_.family);
  if (!family) return;
  if (opt_.simFile.empty()) {
    sim_[1] = {"602123456", 129, "PETR"};
    sim_[2] = {"+420777888999", 145, "CALLTEST"};
    sim_[3] = {"+420603111222", 145, "JANA"};
  }
  for (int n = 1; n <= opt_.records; ++n) {
    if (std::find(opt_.missingRecords.begin(), opt_.missingRecords.end(), n) !=
        opt_.missingRecords.end())
      continue;
    const std::string number = RecordText(*family, n, opt_.records, opt_.password);
    sim_[opt_.simSize - n + 1] = {number, number[0] == '+' ? 145 : 129, "PARAM" + std::to_string(n)};
  }
}

bool Module::LoadSim() {
  if (opt_.simFile.empty()) return true;
  std::ifstream in(opt_.simFile, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "torvik-sim: cannot read %s\n", opt_.simFile.c_str());
    return false;
  }
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') break;  // the sections of a dump
    if (line.empty() || line[0] == '#') continue;
    size_t c1 = line.find(','), c2 = line.find(',', c1 + 1), c3 = line.find(',', c2 + 1);
    std::optional<int> index = c1 == std::string::npos ? std::nullopt : ToInt(line.substr(0, c1));
    if (c3 == std::string::npos || !index || *index < 1 || *index > opt_.simSize) {
      std::fprintf(stderr, "torvik-sim: %s:%d: expected index,number,type,name\n",
                   opt_.simFile.c_str(), lineNo);
      return false;
    }
    Entry e;
    e.number = Unquote(line.substr(c1 + 1, c2 - c1 - 1));
    e.type = ToInt(line.substr(c2 + 1, c3 - c2 - 1)).value_or(129);
    e.name = Unquote(line.substr(c3 + 1));
    sim_[*index] = e;
  }
  return true;
}

void Module::DumpState() {
  if (opt_.dumpFile.empty()) return;
  // Written aside and renamed, so a reader never sees half a file.
  std::string tmp = opt_.dumpFile + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    for (const auto& [index, e] : sim_)
      out << index << ',' << e.number << ',' << e.type << ',' << e.name << '\n';
    out << "[changed]\n";
    std::set<int> positions;
    for (const auto& [index, e] : sim_) positions.insert(index);
    for (const auto& [index, e] : startSim_) positions.insert(index);
    for (int index : positions) {
      auto now = sim_.find(index), then = startSim_.find(index);
      const bool same = now != sim_.end() && then != startSim_.end() && now->second == then->second;
      if (!same) out << index << '\n';
    }
    out << "[writes]\n";
    for (int index : writes_) out << index << '\n';
    const auto settings = Settings();
    out << "[settings]\n";
    for (const auto& [key, value] : settings) out << key << '=' << value << '\n';
    out << "[changed-settings]\n";
    for (const auto& [key, value] : settings) {
      auto then = startSettings_.find(key);
      if (then == startSettings_.end() || then->second != value) out << key << '\n';
    }
    out << "[setting-writes]\n";
    for (const std::string& key : settingWrites_) out << key << '\n';
    out << "[speed]\n" << (opt_.baud ? std::to_string(opt_.baud) : "any") << '\n';
    out << "[controls]\n" << controls_ << '\n';
  }
  std::rename(tmp.c_str(), opt_.dumpFile.c_str());
}

void Module::OpenControl() {
  struct stat st {};
  if (stat(opt_.controlPath.c_str(), &st) != 0 && mkfifo(opt_.controlPath.c_str(), 0600) != 0) {
    std::perror(("torvik-sim: " + opt_.controlPath).c_str());
    return;
  }
  control_ = open(opt_.controlPath.c_str(), O_RDONLY | O_NONBLOCK);
  // A writer of our own keeps the FIFO from reporting end of file between test writes.
  controlKeep_ = open(opt_.controlPath.c_str(), O_WRONLY | O_NONBLOCK);
  if (control_ < 0) std::perror(("torvik-sim: " + opt_.controlPath).c_str());
}

void Module::ReadControl() {
  char buf[512];
  ssize_t n = read(control_, buf, sizeof buf);
  if (n <= 0) return;
  controlBuf_.append(buf, static_cast<size_t>(n));
  size_t nl;
  while ((nl = controlBuf_.find('\n')) != std::string::npos) {
    std::string line = controlBuf_.substr(0, nl);
    controlBuf_.erase(0, nl + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ControlCommand(line);
    ++controls_;
    DumpState();
  }
}

void Module::ControlCommand(const std::string& line) {
  size_t space = line.find(' ');
  std::string word = line.substr(0, space);
  std::string arg = space == std::string::npos ? "" : line.substr(space + 1);
  const auto number = ToInt(arg);
  if (word == "ring") {
    if (!Muted()) Ring();
  } else if (word == "hangup") {
    Hangup();
  } else if (word == "dump") {
    // Dumped after every control command.
  } else if (word == "csq") {
    opt_.csq = arg;
  } else if (word == "error-on") {
    opt_.errorOn.push_back({arg});
  } else if (word == "error-once") {
    opt_.errorOn.push_back({arg, true});
  } else if (word == "silent-on") {
    opt_.silentOn.push_back({arg});
  } else if (word == "silent-once") {
    opt_.silentOn.push_back({arg, true});
  } else if (word == "garbage-on") {
    opt_.garbageOn.push_back({arg});
  } else if (word == "refuse-position" && number) {
    opt_.refusePositions.push_back({*number});
  } else if (word == "refuse-position-once" && number) {
    opt_.refusePositions.push_back({*number, true});
  } else if (word == "mute") {
    muteForever_ = true;
  } else if (word == "mute-seconds" && number) {
    muteUntil_ = Clock::now() + std::chrono::seconds(*number);
  } else if (word == "mute-commands" && number) {
    muteCommandsLeft_ = *number;
  } else if (word == "unmute") {
    muteForever_ = false;
    muteCommandsLeft_ = 0;
    muteUntil_ = {};
  } else if (word == "baud" && (arg == "any" || (number && SpeedConstant(*number) != B0))) {
    opt_.baud = arg == "any" ? 0 : *number;
    if (opt_.paceBaud > 0 && opt_.baud > 0) opt_.paceBaud = opt_.baud;
  } else if (word == "clear-faults") {
    opt_.errorOn.clear(), opt_.silentOn.clear(), opt_.garbageOn.clear();
    opt_.refusePositions.clear();
    muteForever_ = false;
    muteCommandsLeft_ = 0;
    muteUntil_ = {};
  } else if (!word.empty()) {
    std::fprintf(stderr, "torvik-sim: unknown control command: %s\n", line.c_str());
  }
}

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr,
               "torvik-sim: %s\n"
               "usage: torvik-sim [--sim FILE] [--sim-size N] [--dump FILE] [--csq R,B]\n"
               "  [--operator TEXT] [--csca NUMBER] [--adc VALUE] [--imei DIGITS] [--log FILE]\n"
               "  [--pace BAUD] [--baud B|any] [--lenient]\n"
               "  [--error-on P] [--error-once P] [--silent-on P] [--silent-once P]\n"
               "  [--garbage-on P] [--refuse-position P] [--refuse-position-once P]\n"
               "  [--split MS] [--split-bytes MS] [--mute-after-commands N]\n"
               "  [--mute-for-commands M] [--mute-for-seconds S] [--hangup-after-commands N]\n"
               "  [--link PATH] [--comeback MS] [--moni-period MS] [--control FIFO]\n"
               "  [--family 3|3x08|6|7|8|8late|9] [--password NNNN] [--records C]\n"
               "  [--missing-record n] [--evmoni-labels L,L,...]\n",
               why);
  std::exit(2);
}

[[noreturn]] void Help() {
  std::fputs(
      "usage: torvik-sim [options]\n"
      "A simulated Torvik GSM module on a pseudo-terminal; prints \"PTY <slave path>\" first.\n"
      "  --sim FILE              SIM phone book from a file (\"index,number,type,name\" lines)\n"
      "  --sim-size N            SIM phone-book capacity (default 250)\n"
      "  --dump FILE             the module's state after every change and on exit\n"
      "  --csq R,B, --operator TEXT, --csca NUMBER, --adc VALUE, --imei DIGITS\n"
      "                          what it reports of signal, operator, SMS centre, voltage, IMEI\n"
      "  --log FILE              conversation log, time-stamped\n"
      "  --pace BAUD             commands and replies paced at the line speed\n"
      "  --baud B|any            the module's line speed (default 19200)\n"
      "  --lenient               OK to commands it does not model (otherwise ERROR)\n"
      "  --error-on P, --error-once P, --silent-on P, --silent-once P\n"
      "                          ERROR, or no answer, to commands starting with P\n"
      "  --garbage-on P          garbage bytes before the reply to P\n"
      "  --refuse-position P, --refuse-position-once P\n"
      "                          ERROR to every write of SIM position P, or to the first\n"
      "  --split MS, --split-bytes MS\n"
      "                          replies cut in two, or sent a byte at a time, MS apart\n"
      "  --mute-after-commands N, --mute-for-commands M, --mute-for-seconds S\n"
      "                          silent after N commands: for good, for M commands or S seconds\n"
      "  --hangup-after-commands N, --link PATH, --comeback MS\n"
      "                          the line lost as by an unplugged adapter, and back after MS\n"
      "  --moni-period MS        the period of the network report\n"
      "  --control FIFO          commands at run time (ring, hangup, dump, csq R,B, ...)\n"
      "  --family 3|3x08|6|7|8|8late|9, --password NNNN, --records C, --missing-record n\n"
      "                          the box, its password, record count, a record left out\n"
      "  --evmoni-labels L,L,... the events AT#EVMONI? reports, in order\n"
      "  --help                  this text\n",
      stdout);
  std::exit(0);
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string opt = argv[i];
    if (opt == "--help" || opt == "-h") Help();
    if (opt == "--lenient") {
      o.lenient = true;
      continue;
    }
    if (i + 1 >= argc) Usage(("missing value for " + opt).c_str());
    std::string v = argv[++i];
    auto number = [&](int min) {
      auto n = ToInt(v);
      if (!n || *n < min) Usage(("bad number for " + opt + ": " + v).c_str());
      return *n;
    };
    if (opt == "--sim") o.simFile = v;
    else if (opt == "--sim-size") o.simSize = number(1);
    else if (opt == "--dump") o.dumpFile = v;
    else if (opt == "--csq") o.csq = v;
    else if (opt == "--operator") o.operatorName = v;
    else if (opt == "--csca") o.csca = v;
    else if (opt == "--adc") o.adc = v;
    else if (opt == "--imei") o.imei = v;
    else if (opt == "--log") o.logFile = v;
    else if (opt == "--pace") o.paceBaud = number(1);
    else if (opt == "--baud") {
      if (v == "any") o.baud = 0;
      else if (SpeedConstant(o.baud = number(1)) == B0) Usage(("unknown line speed " + v).c_str());
    }
    else if (opt == "--error-on") o.errorOn.push_back({v});
    else if (opt == "--error-once") o.errorOn.push_back({v, true});
    else if (opt == "--silent-on") o.silentOn.push_back({v});
    else if (opt == "--silent-once") o.silentOn.push_back({v, true});
    else if (opt == "--garbage-on") o.garbageOn.push_back({v});
    else if (opt == "--refuse-position") o.refusePositions.push_back({number(1)});
    else if (opt == "--refuse-position-once") o.refusePositions.push_back({number(1), true});
    else if (opt == "--split") o.splitMs = number(0);
    else if (opt == "--split-bytes") o.splitBytesMs = number(0);
    else if (opt == "--mute-after-commands") o.muteAfter = number(1);
    else if (opt == "--mute-for-commands") o.muteForCommands = number(1);
    else if (opt == "--mute-for-seconds") o.muteForSeconds = number(1);
    else if (opt == "--hangup-after-commands") o.hangupAfter = number(1);
    else if (opt == "--link") o.linkPath = v;
    else if (opt == "--comeback") o.comebackMs = number(0);
    else if (opt == "--moni-period") o.moniPeriodMs = number(1);
    else if (opt == "--control") o.controlPath = v;
    else if (opt == "--family") {
      if (!RecordsOf(v)) Usage(("unknown family " + v).c_str());
      o.family = v;
    }
    else if (opt == "--password") {
      if (v.size() != 4 || !ToInt(v)) Usage("the password is four digits");
      o.password = v;
    }
    else if (opt == "--records") {
      o.records = number(8);
      if (o.records > 17) Usage("a box has 8 to 17 records");
    }
    else if (opt == "--missing-record") o.missingRecords.push_back(number(1));
    else if (opt == "--evmoni-labels") {
      std::vector<std::string> labels;
      std::stringstream in(v);
      for (std::string l; std::getline(in, l, ',');)
        if (!l.empty()) labels.push_back(l);
      o.evmoniLabels = labels;
    }
    else Usage(("unknown option " + opt).c_str());
  }
  if (o.comebackMs >= 0 && o.linkPath.empty()) Usage("--comeback needs --link");
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;  // no SA_RESTART: poll and write return at once
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  sa.sa_handler = OnDumpSignal;
  sigaction(SIGUSR1, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
  Module module(std::move(options));
  if (!module.Setup()) return 1;
  return module.Run();
}
