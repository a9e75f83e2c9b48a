#pragma once
// Runs the simulated Torvik (torvik-sim) as a process of its own for an end-to-end test:
// its pseudo-terminal becomes COM<n> through TORVIK_COM<n>, its SIM dump and conversation
// log land in a private directory. Every wait is bounded.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

struct SimEntry {
  std::string number;
  int type = 0;
  std::string name;
  bool operator==(const SimEntry&) const = default;
};
using SimBook = std::map<int, SimEntry>;  // by SIM position

class SimProcess {
 public:
  explicit SimProcess(int comNumber = 1);
  ~SimProcess();  // stops the process, restores TORVIK_COM<n>, removes the directory
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  // Writes the SIM the simulator starts with; Start then passes it with --sim.
  void SetSim(const SimBook& book);
  // Starts torvik-sim with these extra options and waits for its "PTY" line.
  bool Start(const std::vector<std::string>& args = {});
  const std::string& Error() const { return error_; }

  const std::string& SlavePath() const { return slave_; }
  int ComNumber() const { return comNumber_; }
  const std::string& Dir() const { return dir_; }

  // A run-time trigger for the simulator (ring, hangup, dump, csq R,B, error-on P, ...).
  void Control(const std::string& command);
  // True while the process runs (it exits by itself after a hang-up).
  bool Running();
  // Waits up to timeoutMs for the process to end by itself.
  bool WaitExit(int timeoutMs);
  // SIGTERM, then a bounded wait (SIGKILL after it); returns the exit status, -1 if killed.
  int Stop();

  // The SIM as the simulator last dumped it, and the conversation log.
  SimBook ReadSim() const;
  std::string ReadLog() const;
  std::string SimPath() const { return dir_ + "/start-sim.txt"; }
  std::string DumpPath() const { return dir_ + "/sim-dump.txt"; }
  std::string LogPath() const { return dir_ + "/sim-log.txt"; }
  std::string ControlPath() const { return dir_ + "/control"; }

  static std::string Program();  // path of torvik-sim

 private:
  int comNumber_;
  std::string dir_, slave_, error_;
  std::string envName_, envBefore_;
  bool hadEnv_ = false, simSet_ = false;
  pid_t pid_ = -1;
  int status_ = 0;
};

SimBook ParseSimDump(const std::string& text);
