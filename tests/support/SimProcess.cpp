#include "SimProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/TestFiles.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

std::string SimProcess::Program() {
#ifdef TORVIK_SIM_PATH
  return TORVIK_SIM_PATH;
#else
  return "torvik-sim";
#endif
}

// For COM 3 the variable is TORVIK_COM3. Its earlier value is kept here because Start overwrites
// it. If the directory can't be made, dir_ stays empty and Start reports it.
SimProcess::SimProcess(int comNumber) : comNumber_(comNumber) {
  char tmpl[] = "/tmp/torvik-sim-XXXXXX";
  if (char* d = mkdtemp(tmpl)) dir_ = d;
  envName_ = "TORVIK_COM" + std::to_string(comNumber);
  if (const char* before = std::getenv(envName_.c_str())) {
    hadEnv_ = true;
    envBefore_ = before;
  }
}

SimProcess::~SimProcess() {
  // The child goes first, as it works with files in the directory removed below.
  Stop();
  if (hadEnv_)
    setenv(envName_.c_str(), envBefore_.c_str(), 1);
  else
    unsetenv(envName_.c_str());
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

void SimProcess::SetSim(const SimBook& book) {
  std::ofstream out(SimPath(), std::ios::binary | std::ios::trunc);
  for (const auto& [index, e] : book)
    out << index << ',' << e.number << ',' << e.type << ',' << e.name << '\n';
  simSet_ = true;
}

bool SimProcess::Start(const std::vector<std::string>& extra) {
  if (dir_.empty()) {
    error_ = "no temporary directory";
    return false;
  }
  std::vector<std::string> args = {Program(), "--dump", DumpPath(), "--log", LogPath(),
                                   "--control", ControlPath()};
  if (simSet_) args.insert(args.end(), {"--sim", SimPath()});
  if (linked_) args.insert(args.end(), {"--link", LinkPath()});
  args.insert(args.end(), extra.begin(), extra.end());

  int out[2];
  if (pipe(out) != 0) {
    error_ = std::strerror(errno);
    return false;
  }
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) {
    error_ = std::strerror(errno);
    return false;
  }
  if (pid_ == 0) {
    // A test that crashes takes its simulator with it: a simulator left behind would hold
    // the test's output open and keep ctest waiting until its timeout.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);

  // The first line is "PTY <path>"; a few seconds is plenty.
  std::string first;
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (first.find('\n') == std::string::npos && Clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[256];
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    first.append(buf, static_cast<size_t>(n));
  }
  close(out[0]);
  const std::string prefix = "PTY ";
  size_t nl = first.find('\n');
  if (nl == std::string::npos || first.compare(0, prefix.size(), prefix) != 0) {
    error_ = "torvik-sim (" + Program() + ") did not report its pseudo-terminal";
    Stop();
    return false;
  }
  slave_ = first.substr(prefix.size(), nl - prefix.size());
  setenv(envName_.c_str(), linked_ ? LinkPath().c_str() : slave_.c_str(), 1);
  return true;
}

bool SimProcess::Control(const std::string& command) {
  int fd = open(ControlPath().c_str(), O_WRONLY | O_NONBLOCK);
  if (fd < 0) return false;  // the simulator is gone
  std::string line = command + "\n";
  const bool sent = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  close(fd);
  if (!sent) return false;
  ++controlsSent_;
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (ReadState().controls < controlsSent_) {
    if (Clock::now() >= deadline || !Running()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Also collects the exit status when the child has ended. Clearing pid_ then keeps Stop from
// signalling a number the system may have given to another process.
bool SimProcess::Running() {
  if (pid_ <= 0) return false;
  pid_t r = waitpid(pid_, &status_, WNOHANG);
  if (r == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

bool SimProcess::WaitExit(int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Running()) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Asks with SIGTERM, then kills after 3 seconds. A child that had already ended still yields its
// exit code from the kept status; one ended by a signal gives -1.
int SimProcess::Stop() {
  if (Running()) {
    kill(pid_, SIGTERM);
    if (!WaitExit(3000)) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status_, 0);
      pid_ = -1;
      return -1;
    }
  }
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

SimBook SimProcess::ReadSim() const { return ReadState().sim; }

SimState SimProcess::ReadState() const { return ParseSimState(ReadFile(DumpPath())); }

std::string SimProcess::ReadLog() const { return ReadFile(LogPath()); }

namespace {

std::string Unquote(const std::string& s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

}  // namespace

SimState ParseSimState(const std::string& text) {
  SimState state;
  std::istringstream in(text);
  std::string section, line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      section = line;
      continue;
    }
    if (!section.empty() && line.empty()) continue;
    if (section.empty()) {
      if (line.empty() || line[0] == '#') continue;
      const size_t c1 = line.find(','), c2 = line.find(',', c1 + 1), c3 = line.find(',', c2 + 1);
      if (c3 == std::string::npos) continue;
      SimEntry e;
      e.number = Unquote(line.substr(c1 + 1, c2 - c1 - 1));
      e.type = std::atoi(line.substr(c2 + 1, c3 - c2 - 1).c_str());
      e.name = Unquote(line.substr(c3 + 1));
      state.sim[std::atoi(line.substr(0, c1).c_str())] = e;
    } else if (section == "[changed]") {
      state.changed.insert(std::atoi(line.c_str()));
    } else if (section == "[writes]") {
      state.writes.push_back(std::atoi(line.c_str()));
    } else if (section == "[settings]") {
      const size_t eq = line.find('=');
      if (eq != std::string::npos) state.settings[line.substr(0, eq)] = line.substr(eq + 1);
    } else if (section == "[changed-settings]") {
      state.changedSettings.insert(line);
    } else if (section == "[setting-writes]") {
      state.settingWrites.push_back(line);
    } else if (section == "[speed]") {
      state.speed = line;
    } else if (section == "[controls]") {
      state.controls = std::atol(line.c_str());
    }
  }
  return state;
}

SimBook ParseSimDump(const std::string& text) { return ParseSimState(text).sim; }

SimBook ReadSimFile(const std::string& path) { return ParseSimDump(ReadFile(path)); }
