#pragma once
// The built TorvikSet program as a process of its own, started through a link in a private
// folder that it works in (its settings file beside the link), on the offscreen platform,
// with every box it opens noted in a file (TORVIK_BOX_LOG). Every wait is bounded; the
// destructor kills a process still running.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TestFiles.h"

class ProgramProcess {
 public:
  struct Box {
    std::string kind;  // "message", "question", "error" or "ports"
    std::string caption;
    std::string text;  // line breaks as "\n"
  };

  ProgramProcess();
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool IsValid() const { return dir_.IsValid(); }
  std::string Path(const std::string& file) const { return dir_.Path(file); }

  // Starts the program through the link `name` in the folder; false if it could not start.
  bool Launch(const std::string& name = "TorvikSet");
  // True while the process runs; once it has ended, its wait status is kept.
  bool Running();
  // Waits up to timeoutMs for the process to end; true when it did.
  bool WaitExit(int timeoutMs);
  // Ended by itself with exit status 0.
  bool ExitedWithZero() const;
  int WaitStatus() const { return status_; }
  pid_t Pid() const { return pid_; }
  // The processor time the process has used so far, in seconds (-1 when it is gone).
  double CpuSeconds() const;

  std::vector<Box> Boxes() const;
  std::string BoxLogPath() const { return dir_.Path("boxes.log"); }

 private:
  TempDir dir_;
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
};

// Waits up to timeoutMs for done(), looking every 100 ms.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs);
