#pragma once
// Times one conversation of a real window with the simulated box, over the real serial
// stack, the box paced at the line speed and every pause at its real length, and sets it
// against its floor: every byte on the line, both ways, at 10 bits at the baud rate, plus
// the pauses the behaviour requires between the first command and the last reply.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "support/ScriptedDialogs.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"

// One conversation: how it starts, how the window shows it has ended, what it must pause.
struct Conversation {
  std::function<void(TForm1&)> start;  // a click, or window creation
  // True once its last reply has been handled; asked after every data event.
  std::function<bool(TForm1&)> ended;
  int pausesMs = 0;  // the pauses required between its first command and its last reply
  int timeoutMs = 120000;
};

struct ConversationTiming {
  bool ended = false;
  std::string error;       // empty when the conversation ran as it should
  double measuredS = 0;    // first command out to the end of the data event that ended it
  double fromStartS = 0;   // the same from the click, the pauses before its first command too
  double pausesS = 0;      // required
  double pausesMadeS = 0;  // what the program paused meanwhile: a check on pausesS
  long long sent = 0, received = 0;
  double lineS = 0;        // sent and received at 10 bits a byte
  double FloorS() const { return lineS + pausesS; }
  double Ratio() const { return FloorS() > 0 ? measuredS / FloorS() : 0; }
};

class ConversationRig {
 public:
  // Starts the box (torvik-sim with simArgs, its line at baud and paced at it) on a COM
  // number of its own and makes the window as the program body does, in a private working
  // folder, its port at baud too; window creation itself is left to the first conversation
  // (StartUp below).
  ConversationRig(int baud, std::vector<std::string> simArgs, const SimBook& sim = {});
  ~ConversationRig();
  ConversationRig(const ConversationRig&) = delete;
  ConversationRig& operator=(const ConversationRig&) = delete;

  bool Ready() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  TForm1& Form() { return *form_; }
  SimProcess& Sim() { return sim_; }
  ScriptedDialogs& Dialogs() { return dialogs_; }
  int Baud() const { return baud_; }
  // The record the box started with at SIM position N - n + 1 (empty when absent).
  std::string BoxRecord(int n) const;

  ConversationTiming Time(const Conversation& c);
  // Waits until the line has been quiet for quietMs with the link idle (a reply the last
  // conversation's end still asked for, such as the SMS centre's), so that the next one
  // starts alone on the line.
  bool Settle(int quietMs = 500, int timeoutMs = 30000);

  // The start-up conversation: window creation sends "ATE0"; discovery, the first record,
  // the event monitor and the other records follow. Ends with the "OK" after PARAM2.
  Conversation StartUp(int pausesMs) const;
  // The start-up conversation, untimed, then Settle: where most conversations start.
  // Returns the error, empty when the window is ready.
  std::string StartUpAndSettle(int pausesMs);
  // A conversation started by click that ends with the "OK" after the SMS centre's reply
  // (the Load buttons ask for it once their read has ended).
  static Conversation EndingWithSmsCentre(std::function<void(TForm1&)> click, int pausesMs);

 private:
  int baud_;
  std::string error_;
  WorkingDir dir_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<ScopedDialogs> scoped_;
  SimProcess sim_;
  SimBook book_;
  std::unique_ptr<TForm1> form_;
  int pauseHook_ = 0;
  double lastData_ = 0;  // the last data event, timed or not

  // The conversation being timed.
  const Conversation* current_ = nullptr;
  bool armed_ = false;
  double started_ = -1, first_ = -1, end_ = -1;
  long long sent_ = 0, received_ = 0;
  long long pausedMs_ = 0;
};

// The timing as the row's figures: measured time as the manual time, floor and ratio as
// counters; a conversation that went wrong skips the row with its error.
void ReportConversation(benchmark::State& state, const ConversationTiming& t);

// Seconds on a steady clock.
double NowS();
