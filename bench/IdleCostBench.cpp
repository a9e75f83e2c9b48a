// What the program itself costs while the link is idle: the real TorvikSet against the
// simulated box, its CPU time (user and system, every thread) over a minute after the
// start-up load, when only its two timers should wake it.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/SimProcess.h"
#include "support/TestFiles.h"

namespace {

constexpr int kCom = 10;
constexpr int kIdleSeconds = 60;

// User and system time of a running process, in seconds; -1 when it cannot be read.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');  // the command name may hold blanks
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Waits until the log holds text and then has not grown for quietMs; false on timeout.
bool WaitForQuietAfter(const SimProcess& sim, const std::string& text, int quietMs,
                       int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  size_t size = 0;
  auto grew = Clock::now();
  while (Clock::now() < deadline) {
    const std::string log = sim.ReadLog();
    if (log.size() != size) {
      size = log.size();
      grew = Clock::now();
    }
    if (log.find(text) != std::string::npos &&
        Clock::now() - grew > std::chrono::milliseconds(quietMs))
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void BM_IdleCost(benchmark::State& state) {
  for (auto _ : state) {
    TempDir dir;
    SimProcess sim(kCom);
    if (!dir.IsValid() || !sim.Start({"--family", "6", "--records", "10"})) {
      state.SkipWithError(("torvik-sim did not start: " + sim.Error()).c_str());
      break;
    }
    WriteFile(dir.Path("TorvikSet.ini"), "[Form]\r\nPort=" + std::to_string(kCom) + "\r\n");
    const std::string link = dir.Path("TorvikSet");
    if (symlink(TORVIK_PROGRAM_PATH, link.c_str()) != 0) {
      state.SkipWithError("cannot link the program into its folder");
      break;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.Root().c_str()) != 0) _exit(127);
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      execl(link.c_str(), "TorvikSet", static_cast<char*>(nullptr));
      _exit(127);
    }
    // The start-up load ends with the read of the other records and its "OK".
    if (pid < 0 || !WaitForQuietAfter(sim, "AT+CPBR=241,249", 2000, 30000)) {
      if (pid > 0) kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
      state.SkipWithError("the program did not finish the start-up load");
      break;
    }
    const size_t pollsBefore = Occurrences(sim.ReadLog(), "AT+CSQ");
    const double cpuBefore = CpuSeconds(pid);
    std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
    const double cpuAfter = CpuSeconds(pid);
    const size_t polls = Occurrences(sim.ReadLog(), "AT+CSQ") - pollsBefore;
    int status = 0;
    const bool stillRunning = waitpid(pid, &status, WNOHANG) == 0;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (!stillRunning || cpuBefore < 0 || cpuAfter < 0) {
      state.SkipWithError("the program ended during the idle minute");
      break;
    }
    state.SetIterationTime(cpuAfter - cpuBefore);
    state.counters["cpu_s"] = cpuAfter - cpuBefore;
    state.counters["idle_s"] = kIdleSeconds;
    state.counters["polls"] = static_cast<double>(polls);
  }
}
BENCHMARK(BM_IdleCost)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
