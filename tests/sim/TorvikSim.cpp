// torvik-sim: a simulated Torvik GSM module on a pseudo-terminal.
//
// It prints "PTY <slave path>" as its first line on stdout, then answers AT commands on the
// master side as the box's GSM module would. It shares no code with the tool on purpose.
//
// Options:
//   --sim FILE              load the SIM phone book (lines "index,number,type,name"; number and
//                           name may be in double quotes; blank lines and '#' lines ignored)
//   --sim-size N            SIM phone-book capacity (default 250)
//   --dump FILE             write the phone book (same format) after every change and on exit
//   --csq R,B               signal reply values (default 17,0)
//   --operator TEXT         operator name (default Operator)
//   --csca NUMBER           SMS centre (default +420603052000)
//   --adc VALUE             board voltage reply value (default 1234)
//   --log FILE              conversation log: every byte in and out, time-stamped
//   --pace BAUD             send at the line speed (10 bits per byte)
//   --error-on PREFIX       answer ERROR to commands starting with PREFIX (repeatable)
//   --error-once PREFIX     the same, only the first time (repeatable)
//   --silent-on PREFIX      never answer commands starting with PREFIX (repeatable)
//   --silent-once PREFIX    the same, only the first time (repeatable)
//   --garbage-on PREFIX     send garbage bytes before the reply to PREFIX (repeatable)
//   --split MS              send every reply line in two pieces, MS milliseconds apart
//   --hangup-after-commands N   after answering N commands close the line and exit
//   --control FIFO          run-time triggers, one per line: ring, hangup, dump, csq R,B,
//                           error-on P, error-once P, silent-on P, clear-faults
//   --family F              the box's family: 3, 3x08, 6, 7, 8, 8late or 9. Preloads the SIM
//                           with that family's parameter records (over --sim) and answers as
//                           its GSM module: the event monitor (#EVMONI) on 6, 7, 8 and 9 only,
//                           the board voltage (#ADC) on 6, 8 and 9, the access point report
//                           ("SMSIN") on the LTE module of family 9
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
};

constexpr int kNumberLength = 40;
constexpr int kNameLength = 14;

struct Fault {
  std::string prefix;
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

std::optional<int> ToInt(std::string_view s) {
  if (s.empty() || s.size() > 9) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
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

struct Options {
  std::string simFile, dumpFile, logFile, controlPath;
  int simSize = 250;
  std::string csq = "17,0";
  std::string operatorName = "Operator";
  std::string csca = "+420603052000";
  std::string adc = "1234";
  int paceBaud = 0;
  int splitMs = 0;
  long hangupAfter = 0;
  std::vector<Fault> errorOn, silentOn, garbageOn;
  std::string family;  // empty: a module that answers every command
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
};

ModuleKind ModuleOf(const std::string& family) {
  if (family.empty()) return {};
  if (family == "3" || family == "3x08") return {false, false, false};
  if (family == "7") return {true, false, false};
  if (family == "9") return {true, true, true};
  return {true, true, false};  // 6, 8, 8late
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
      // 11: record count (8, 9; 0 to 7 for 10 to 17); 12-20: AMR off, call back, reject SMS,
      // speed-dial wait 3, line detection, -, missed-call SMS, "01".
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
  void Send(const std::string& bytes);
  void SendResult(const Result& r, bool garbage);
  void Log(char direction, const std::string& bytes);
  void ReceiveBytes(const char* data, size_t n);
  void HandleCommand(const std::string& command);
  void Hangup();

  // Device state.
  bool LoadSim();
  void DumpSim();
  Result Dispatch(const std::string& command);
  Result PhoneBookRead(std::string_view args);
  Result PhoneBookWrite(std::string_view args);
  Result EventMonitorQuery();
  Result EventMonitorSet(std::string_view args);
  Result ContextQuery();
  Result ContextSet(std::string_view args);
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
  bool hungUp_ = false;
  long commands_ = 0;
  std::string line_;
  std::string controlBuf_;
  std::map<int, Entry> sim_;
  ModuleKind kind_;
  std::vector<MonitoredEvent> events_ = DefaultEvents();
  bool eventMonitorEnabled_ = true;
  std::map<int, std::pair<std::string, std::string>> contexts_;  // cid -> type, APN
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

  if (!opt_.logFile.empty()) {
    log_ = std::fopen(opt_.logFile.c_str(), "w");
    if (!log_) {
      std::perror(("torvik-sim: " + opt_.logFile).c_str());
      return false;
    }
  }
  if (!opt_.controlPath.empty()) OpenControl();
  if (!opt_.controlPath.empty() && control_ < 0) return false;
  DumpSim();
  std::printf("PTY %s\n", slavePath.c_str());
  std::fflush(stdout);
  return true;
}

int Module::Run() {
  char buf[4096];
  while (!gStop && !hungUp_) {
    if (gDumpRequest) {
      gDumpRequest = 0;
      DumpSim();
    }
    pollfd fds[2] = {{master_, POLLIN, 0}, {control_, POLLIN, 0}};
    int n = poll(fds, 2, 200);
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
    if (control_ >= 0 && (fds[1].revents & POLLIN)) ReadControl();
  }
  DumpSim();
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  if (log_) std::fclose(log_);
  return 0;
}

void Module::Log(char direction, const std::string& bytes) {
  if (!log_) return;
  double t = std::chrono::duration<double>(Clock::now() - start_).count();
  std::fprintf(log_, "%10.6f %s ", t, direction == '<' ? "<-" : "->");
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

void Module::Send(const std::string& bytes) {
  if (hungUp_ || bytes.empty()) return;
  Log('>', bytes);
  size_t done = 0;
  auto lastProgress = Clock::now();
  while (done < bytes.size() && !gStop) {
    size_t chunk = bytes.size() - done;
    if (opt_.paceBaud > 0) {
      // 10 bits a byte: a few bytes at a time, each piece leaving no earlier than the line allows.
      chunk = std::min<size_t>(chunk, 4);
      std::this_thread::sleep_until(paceUntil_);
    }
    ssize_t w = write(master_, bytes.data() + done, chunk);
    if (w > 0) {
      done += static_cast<size_t>(w);
      lastProgress = Clock::now();
      if (opt_.paceBaud > 0) {
        auto perByte = std::chrono::microseconds(10'000'000LL / opt_.paceBaud);
        paceUntil_ = std::max(paceUntil_, Clock::now()) + perByte * w;
      }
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
    if (opt_.splitMs > 0 && p.size() > 1) {
      size_t half = p.size() / 2;
      Send(p.substr(0, half));
      std::this_thread::sleep_for(std::chrono::milliseconds(opt_.splitMs));
      Send(p.substr(half));
      std::this_thread::sleep_for(std::chrono::milliseconds(opt_.splitMs));
    } else {
      Send(p);
    }
  }
}

void Module::ReceiveBytes(const char* data, size_t n) {
  std::string bytes(data, n);
  Log('<', bytes);
  // Echo goes out as it comes in, and before the reply to the command it ends.
  std::string echo;
  for (char c : bytes) {
    if (echo_) echo += c;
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
  if (!TakeFault(opt_.silentOn, command)) {
    bool garbage = TakeFault(opt_.garbageOn, command);
    SendResult(TakeFault(opt_.errorOn, command) ? Error() : Dispatch(command), garbage);
  }
  if (opt_.hangupAfter > 0 && commands_ >= opt_.hangupAfter) Hangup();
}

void Module::Hangup() {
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
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  master_ = slave_ = -1;
}

// The module's commands, in first-match order. The command name is matched without regard
// to case, as modules do; the arguments are passed on as sent.
Result Module::Dispatch(const std::string& command) {
  const std::string up = Upper(command);
  if (!StartsWith(up, "AT")) return Error();
  struct Row {
    std::string_view prefix;
    std::function<Result(std::string_view args)> run;
  };
  const Row table[] = {
      {"ATE0", [&](std::string_view) { echo_ = false; return Ok(); }},
      {"ATE1", [&](std::string_view) { echo_ = true; return Ok(); }},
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
      {"AT#ADC=",
       [&](std::string_view) { return kind_.voltage ? Ok({"#ADC: " + opt_.adc}) : Error(); }},
      {"AT#EVMONI?", [&](std::string_view) { return EventMonitorQuery(); }},
      {"AT#EVMONI=", [&](std::string_view a) { return EventMonitorSet(a); }},
      {"AT#ENAEVMONI=",
       [&](std::string_view a) {
         if (!kind_.eventMonitor || (a != "0" && a != "1")) return Error();
         eventMonitorEnabled_ = a == "1";
         return Ok();
       }},
      {"AT+CGDCONT?", [&](std::string_view) { return ContextQuery(); }},
      {"AT+CGDCONT=", [&](std::string_view a) { return ContextSet(a); }},
      {"ATH", [&](std::string_view) { return Ok(); }},
  };
  for (const Row& row : table)
    if (StartsWith(up, row.prefix)) return row.run(std::string_view(command).substr(row.prefix.size()));
  // Commands not modelled yet are accepted.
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

// index[,number,[type],name]: the number quoted or not, the name quoted; index alone erases.
Result Module::PhoneBookWrite(std::string_view args) {
  std::string a(args);
  size_t comma = a.find(',');
  auto index = ToInt(a.substr(0, comma));
  if (!index || *index < 1 || *index > opt_.simSize) return Error();
  if (comma == std::string::npos) {
    sim_.erase(*index);
    DumpSim();
    return Ok();
  }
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
  std::string name = Unquote(a.substr(typeEnd + 1));
  if (number.empty() || number.size() > kNumberLength || name.size() > kNameLength) return Error();
  Entry e;
  e.number = number;
  e.name = name;
  e.type = number[0] == '+' ? 145 : 129;
  if (!typeText.empty()) {
    auto t = ToInt(typeText);
    if (!t) return Error();
    e.type = *t;
  }
  sim_[*index] = e;
  DumpSim();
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
    return Ok();
  }
  if (*first != 0) return Error();
  rest = rest.substr(comma + 1);
  comma = rest.find(',');
  auto which = ToInt(rest.substr(0, comma));
  if (!which || comma == std::string::npos) return Error();
  std::string value = rest.substr(comma + 1);
  if (*which == 0) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return Error();
    value = value.substr(1, value.size() - 2);
    std::string command;
    for (size_t i = 0; i < value.size(); ++i) {
      if (value.compare(i, 3, "\\22") == 0) {
        command += '"';
        i += 2;
      } else {
        command += value[i];
      }
    }
    event->command = command;
    return Ok();
  }
  if (*which > event->parameters || !ToInt(value)) return Error();
  event->values[*which - 1] = std::to_string(*ToInt(value));
  return Ok();
}

Result Module::ContextQuery() {
  std::vector<std::string> lines;
  for (const auto& [cid, c] : contexts_)
    lines.push_back("+CGDCONT: " + std::to_string(cid) + ",\"" + c.first + "\",\"" + c.second +
                    "\",\"0.0.0.0\",0,0");
  return Ok(std::move(lines));
}

// cid,"type","apn"
Result Module::ContextSet(std::string_view args) {
  std::string a(args);
  size_t c1 = a.find(',');
  auto cid = ToInt(a.substr(0, c1));
  if (!cid || *cid < 1 || *cid > 16 || c1 == std::string::npos) return Error();
  size_t c2 = a.find(',', c1 + 1);
  if (c2 == std::string::npos) return Error();
  contexts_[*cid] = {Unquote(a.substr(c1 + 1, c2 - c1 - 1)), Unquote(a.substr(c2 + 1))};
  return Ok();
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

void Module::DumpSim() {
  if (opt_.dumpFile.empty()) return;
  // Written aside and renamed, so a reader never sees half a file.
  std::string tmp = opt_.dumpFile + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    for (const auto& [index, e] : sim_)
      out << index << ',' << e.number << ',' << e.type << ',' << e.name << '\n';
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
    if (hungUp_) return;
  }
}

void Module::ControlCommand(const std::string& line) {
  size_t space = line.find(' ');
  std::string word = line.substr(0, space);
  std::string arg = space == std::string::npos ? "" : line.substr(space + 1);
  if (word == "ring")
    Ring();
  else if (word == "hangup")
    Hangup();
  else if (word == "dump")
    DumpSim();
  else if (word == "csq")
    opt_.csq = arg;
  else if (word == "error-on")
    opt_.errorOn.push_back({arg});
  else if (word == "error-once")
    opt_.errorOn.push_back({arg, true});
  else if (word == "silent-on")
    opt_.silentOn.push_back({arg});
  else if (word == "clear-faults")
    opt_.errorOn.clear(), opt_.silentOn.clear(), opt_.garbageOn.clear();
  else if (!word.empty())
    std::fprintf(stderr, "torvik-sim: unknown control command: %s\n", line.c_str());
}

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr,
               "torvik-sim: %s\n"
               "usage: torvik-sim [--sim FILE] [--sim-size N] [--dump FILE] [--csq R,B]\n"
               "  [--operator TEXT] [--csca NUMBER] [--adc VALUE] [--log FILE] [--pace BAUD]\n"
               "  [--error-on P] [--error-once P] [--silent-on P] [--silent-once P]\n"
               "  [--garbage-on P] [--split MS] [--hangup-after-commands N] [--control FIFO]\n"
               "  [--family 3|3x08|6|7|8|8late|9] [--password NNNN] [--records C]\n"
               "  [--missing-record n] [--evmoni-labels L,L,...]\n",
               why);
  std::exit(2);
}

[[noreturn]] void Help() {
  std::fputs(
      "usage: torvik-sim [options]\n"
      "A simulated Torvik GSM module on a pseudo-terminal; prints \"PTY <slave path>\" first.\n"
      "  --sim FILE              SIM phone book from a file (lines \"index,number,type,name\")\n"
      "  --sim-size N            SIM phone-book capacity (default 250)\n"
      "  --dump FILE             write the phone book after every change and on exit\n"
      "  --csq R,B               signal reply values (default 17,0)\n"
      "  --operator TEXT         operator name (default Operator)\n"
      "  --csca NUMBER           SMS centre (default +420603052000)\n"
      "  --adc VALUE             board voltage reply value (default 1234)\n"
      "  --log FILE              conversation log, time-stamped\n"
      "  --pace BAUD             send at the line speed\n"
      "  --error-on P            answer ERROR to commands starting with P (repeatable)\n"
      "  --error-once P          the same, only the first time\n"
      "  --silent-on P           never answer commands starting with P (repeatable)\n"
      "  --silent-once P         the same, only the first time\n"
      "  --garbage-on P          garbage bytes before the reply to P (repeatable)\n"
      "  --split MS              every reply line in two pieces, MS milliseconds apart\n"
      "  --hangup-after-commands N   after N commands close the line, as an unplugged adapter\n"
      "  --control FIFO          run-time triggers: ring, hangup, dump, csq R,B, error-on P,\n"
      "                          error-once P, silent-on P, clear-faults\n"
      "  --family F              a box of family 3, 3x08, 6, 7, 8, 8late or 9, its parameter\n"
      "                          records on the SIM (over --sim)\n"
      "  --password NNNN         programming password in PARAM1 (default 7391)\n"
      "  --records C             number of parameter records, 8 to 17 (default 10)\n"
      "  --missing-record n      leave record n out (repeatable)\n"
      "  --evmoni-labels L,L     the events AT#EVMONI? reports, in order\n"
      "  --help                  this text\n",
      stdout);
  std::exit(0);
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string opt = argv[i];
    if (opt == "--help" || opt == "-h") Help();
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
    else if (opt == "--log") o.logFile = v;
    else if (opt == "--pace") o.paceBaud = number(1);
    else if (opt == "--error-on") o.errorOn.push_back({v});
    else if (opt == "--error-once") o.errorOn.push_back({v, true});
    else if (opt == "--silent-on") o.silentOn.push_back({v});
    else if (opt == "--silent-once") o.silentOn.push_back({v, true});
    else if (opt == "--garbage-on") o.garbageOn.push_back({v});
    else if (opt == "--split") o.splitMs = number(0);
    else if (opt == "--hangup-after-commands") o.hangupAfter = number(1);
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
