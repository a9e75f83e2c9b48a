#pragma once
// The application object: title, message loop, terminate, and the error box for an
// exception that leaves an event handler.
#include <functional>
#include <string>

#include "platform/vcl/AnsiString.h"

class TApplication {
 public:
  AnsiString Title = "GSM Torvik Set";

  // Runs the message loop until Terminate() (or the last window closing); returns at once
  // when Terminate() came before it.
  void Run();
  // Ends the message loop without running any window's closing handler.
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Handles pending events once (used by tests and by nested waits).
  void ProcessMessages();

  // Every event that comes from the event loop (a click, typing, a timer tick, serial data)
  // runs through here: an exception that leaves the handler is shown in the error box
  // (caption the title, the message with a full stop added) and the program goes on.
  // Returns true when the handler ran to its end.
  bool Dispatch(const std::function<void()>& handler);
  void ShowException(const std::exception& e);

 private:
  bool terminated_ = false;
  bool running_ = false;  // inside Run's message loop
};

extern TApplication* Application;

// The text the error box shows for a message: a full stop is added unless the text
// already ends in a character at or below '.' (as the class library does).
AnsiString ErrorBoxText(const AnsiString& message);
