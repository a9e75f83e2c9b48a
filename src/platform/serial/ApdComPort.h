#pragma once
// The serial port component: COM numbers mapped to Linux devices, opening on the first
// send, received characters handed over through OnTriggerAvail on the window's thread.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/serial/SerialLine.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"

class TApdComPort;
using TTriggerAvailEvent = std::function<void(TApdComPort* CP, unsigned short Count)>;

class TApdComPort : public TComponent {
 public:
  explicit TApdComPort(std::string name);
  ~TApdComPort() override;

  int ComNumber() const { return comNumber_; }
  // Changing the number of an open port closes it and opens the new one at once (with 0
  // that asks in the port dialog; cancel raises EComPortError); a closed port opens on the
  // next send.
  void SetComNumber(int n);
  int Baud() const { return baud_; }
  void SetBaud(int baud);  // applies at once to an open port
  bool Open() const;
  // Opens now: with ComNumber 0 asks in the port dialog first (cancel raises EComPortError).
  void OpenPort();
  // True while the port dialog of OpenPort is open (its nested loop runs other events).
  bool Choosing() const { return choosing_; }
  void ClosePort();
  // Frees the component for good: the port is closed, ComNumber reads 0, and nothing is
  // sent, opened or reported after it.
  void Free();
  bool Freed() const { return freed_; }
  // The line was lost (reported once) and has not been opened again since.
  bool LineLost() const { return lost_ && !Open(); }

  // Queues text for the line and returns at once; opens the port first when needed.
  void SendText(const AnsiString& text);
  // The next received character; raises EComPortError when none is waiting.
  char TakeChar();
  bool CharReady() const { return !rx_.empty(); }
  int InBuffUsed() const { return static_cast<int>(rx_.size()); }
  // Drops received characters not taken yet.
  void DiscardReceived();

  // Runs on the window's thread through Application->Dispatch. It is never re-entered:
  // data that arrives while it runs (also inside a modal box it opens) waits for a later event.
  TTriggerAvailEvent OnTriggerAvail;
  // The line was lost (an unplugged adapter, a read or write error): runs once, through
  // Application->Dispatch, just before the error box says so.
  TNotifyEvent OnLineLost;

  // Where the lines come from (the real serial port unless a test puts another in place).
  static void SetLineFactory(SerialLineFactory factory);  // empty restores the default
  // Every byte sent, as it leaves (tests and taps).
  std::function<void(const std::string&)> onSent;
  // Every byte received, as it comes from the line and before OnTriggerAvail sees it; also
  // what DiscardReceived drops from the line.
  std::function<void(const std::string&)> onReceived;

 private:
  void EnsureOpen();
  void DataArrived();
  void LineFailed(const std::string& message);
  void ScheduleTrigger();
  void FireTrigger();

  int comNumber_ = 0;
  int baud_ = 19200;
  std::unique_ptr<SerialLine> line_;
  std::string device_;
  std::deque<char> rx_;
  bool freed_ = false;
  bool choosing_ = false;
  bool inTrigger_ = false;
  bool triggerScheduled_ = false;
  bool arrivedInTrigger_ = false;  // data came while the handler ran
  bool lost_ = false;              // the line was lost and not opened again since
  unsigned long taken_ = 0;        // characters taken so far
  bool failed_ = false;            // the line failure has been reported
  int pauseHook_ = 0;
  std::shared_ptr<bool> alive_;
};

// The device a COM number stands for: $TORVIK_COM<n> when set; otherwise COM 1-32 are
// /dev/ttyS0-31, 33-64 /dev/ttyUSB0-31, 65-96 /dev/ttyACM0-31; empty outside those.
std::string ComDevicePath(int comNumber);
// True when the device exists (also when another program holds it).
bool PortExists(int comNumber);
// The COM numbers whose devices exist, with their paths, ascending.
std::vector<ComPortChoice> ExistingComPorts();

// The port dialog: lists the COM numbers that exist; returns the chosen number, 0 on cancel.
class TComSelectForm {
 public:
  static int Select(int current);
};
