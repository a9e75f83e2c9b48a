#pragma once
// Runs the simulated Torvik (torvik-sim) as a process of its own for an end-to-end test:
// its pseudo-terminal becomes COM<n> through TORVIK_COM<n>, its state dump and conversation
// log land in a private directory. Every wait is bounded.
#include <sys/types.h>

#include <map>
#include <set>
#include <string>
#include <vector>

struct SimEntry {
  std::string number;
  int type = 0;
  std::string name;
  bool operator==(const SimEntry&) const = default;
};
using SimBook = std::map<int, SimEntry>;  // by SIM position

// The module's state as the simulator dumped it.
struct SimState {
  SimBook sim;
  std::set<int> changed;      // SIM positions whose entry differs from the start
  std::vector<int> writes;    // every accepted write or erase, in order
  // Event monitor ("ENAEVMONI", "ADCL1.mode", "ADCL1.command", "ADCL1.2", ...), access points
  // ("CGDCONT.1" = type,APN) and audio ("PSEL", "PSET", "PSET.saved").
  std::map<std::string, std::string> settings;
  std::set<std::string> changedSettings;    // keys whose value differs from the start
  std::vector<std::string> settingWrites;   // every accepted setting command's key, in order
  std::string speed;                        // the module's line speed, or "any"
  long controls = 0;                        // control commands carried out
};

class SimProcess {
 public:
  explicit SimProcess(int comNumber = 1);
  ~SimProcess();  // stops the process, restores TORVIK_COM<n>, removes the directory
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  // Writes the SIM the simulator starts with; Start then passes it with --sim.
  void SetSim(const SimBook& book);
  // COM<n> names a link to the line that the simulator keeps (and removes while the line is
  // gone), so that a line coming back (--comeback MS) is found again. Before Start.
  void UseLink() { linked_ = true; }
  // Starts torvik-sim with these extra options and waits for its "PTY" line.
  bool Start(const std::vector<std::string>& args = {});
  const std::string& Error() const { return error_; }

  const std::string& SlavePath() const { return slave_; }
  int ComNumber() const { return comNumber_; }
  const std::string& Dir() const { return dir_; }

  // A run-time trigger (ring, hangup, dump, csq R,B, error-on P, mute, baud B, ...; see the
  // simulator's options); waits until the simulator has carried it out.
  bool Control(const std::string& command);
  // True while the process runs (it exits by itself after a hang-up).
  bool Running();
  // Waits up to timeoutMs for the process to end by itself.
  bool WaitExit(int timeoutMs);
  // SIGTERM, then a bounded wait (SIGKILL after it); returns the exit status, -1 if killed.
  int Stop();

  // The SIM and the rest of the module's state as last dumped, and the conversation log.
  SimBook ReadSim() const;
  SimState ReadState() const;
  std::string ReadLog() const;
  std::string SimPath() const { return dir_ + "/start-sim.txt"; }
  std::string DumpPath() const { return dir_ + "/sim-dump.txt"; }
  std::string LogPath() const { return dir_ + "/sim-log.txt"; }
  std::string ControlPath() const { return dir_ + "/control"; }
  std::string LinkPath() const { return dir_ + "/tty"; }

  static std::string Program();  // path of torvik-sim

 private:
  int comNumber_;
  std::string dir_, slave_, error_;
  std::string envName_, envBefore_;
  bool hadEnv_ = false, simSet_ = false, linked_ = false;
  pid_t pid_ = -1;
  int status_ = 0;
  long controlsSent_ = 0;
};

// The simulator's dump, or a SIM file in its format ("index,number,type,name" lines; number
// and name may be quoted; blank and '#' lines skipped; the SIM ends at the first "[" line).
SimState ParseSimState(const std::string& text);
SimBook ParseSimDump(const std::string& text);
SimBook ReadSimFile(const std::string& path);
