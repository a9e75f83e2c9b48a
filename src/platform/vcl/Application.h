#pragma once
// The application object: title, message loop, terminate, and the error box for an
// exception that leaves an event handler.
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

  // While events are held (window creation), timer ticks and serial data wait: each
  // source's waiting event runs once, from the message loop, after ReleaseEvents.
  void HoldEvents();
  void ReleaseEvents();
  bool EventsHeld() const { return holds_ > 0; }
  // Runs event now, or keeps it (one per source, the latest) until the hold ends.
  void RunOrDefer(const void* source, std::function<void()> event);
  // A source that goes away drops its waiting event.
  void ForgetDeferred(const void* source);

 private:
  bool terminated_ = false;
  bool running_ = false;  // inside Run's message loop
  int holds_ = 0;
  std::vector<std::pair<const void*, std::function<void()>>> deferred_;
  std::vector<std::pair<const void*, std::function<void()>>> released_;
};

extern TApplication* Application;

// The text the error box shows for a message: a full stop is added unless the text
// already ends in a character at or below '.' (as the class library does), and a control
// character other than a line break shows as its name, "<NUL>", "<CR>", "<DEL>".
AnsiString ErrorBoxText(const AnsiString& message);
