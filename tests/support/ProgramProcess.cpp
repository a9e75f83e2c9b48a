#include "support/ProgramProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return done();
}

ProgramProcess::ProgramProcess() = default;

ProgramProcess::~ProgramProcess() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool ProgramProcess::Launch(const std::string& name) {
  const std::string link = dir_.Path(name);
  if (symlink(TORVIK_PROGRAM_PATH, link.c_str()) != 0) return false;
  const std::string boxes = BoxLogPath();
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    if (chdir(dir_.Root().c_str()) != 0) _exit(127);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("ALSA_CONFIG_PATH", "/dev/null", 1);  // no sound device, whatever the machine has
    setenv("TORVIK_BOX_LOG", boxes.c_str(), 1);
    execl(link.c_str(), name.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return true;
}

bool ProgramProcess::Running() {
  if (pid_ <= 0 || ended_) return false;
  if (waitpid(pid_, &status_, WNOHANG) == pid_) {
    ended_ = true;
    return false;
  }
  return true;
}

bool ProgramProcess::WaitExit(int timeoutMs) {
  return WaitUntil([&] { return !Running(); }, timeoutMs);
}

bool ProgramProcess::ExitedWithZero() const {
  return ended_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
}

double ProgramProcess::CpuSeconds() const {
  if (pid_ <= 0 || ended_) return -1;
  std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // the fields after the command name, which is in parentheses and may hold blanks
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int n = 3; fields >> field; ++n) {
    if (n == 14) utime = std::stol(field);
    if (n == 15) {
      stime = std::stol(field);
      return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
  }
  return -1;
}

std::vector<ProgramProcess::Box> ProgramProcess::Boxes() const {
  std::vector<Box> boxes;
  for (const std::string& line : FileLines(ReadFile(BoxLogPath()))) {
    const size_t t1 = line.find('\t');
    const size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    if (t2 == std::string::npos) continue;
    boxes.push_back({line.substr(0, t1), line.substr(t1 + 1, t2 - t1 - 1), line.substr(t2 + 1)});
  }
  return boxes;
}
