#include "platform/vcl/Application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Exception.h"

namespace {
TApplication theApplication;
}  // namespace

TApplication* Application = &theApplication;

// Each Terminate ends one Run, also one asked for before the loop started.
void TApplication::Run() {
  if (!terminated_ && QCoreApplication::instance()) {
    running_ = true;
    QApplication::exec();
    running_ = false;
  }
  terminated_ = false;
}

void TApplication::Terminate() {
  terminated_ = true;
  // exit(), not quit(): quit() may close the windows and so run their closing handlers.
  // Only while Run's loop runs: outside it, exit() would leave every later nested loop
  // (each modal box) returning at once.
  if (running_) QCoreApplication::exit(0);
}

void TApplication::ProcessMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool TApplication::Dispatch(const std::function<void()>& handler) {
  try {
    if (handler) handler();
    return true;
  } catch (const std::exception& e) {
    ShowException(e);
  } catch (...) {
    Dialogs().ShowError(Title, ErrorBoxText("Unknown exception"));
  }
  return false;
}

void TApplication::ShowException(const std::exception& e) {
  // The tool's own errors keep every byte; what() would stop at a NUL.
  const auto* own = dynamic_cast<const Exception*>(&e);
  Dialogs().ShowError(Title, ErrorBoxText(own ? own->Message() : AnsiString(e.what())));
}

namespace {
const char* const kControlNames[32] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "TAB", "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
}  // namespace

AnsiString ErrorBoxText(const AnsiString& message) {
  const bool stop = !message.empty() && static_cast<unsigned char>(message.back()) > '.';
  AnsiString shown;
  for (const char ch : stop ? message + "." : message) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\n')
      shown += ch;  // a line break of the tool's own message
    else if (c < 0x20)
      shown += std::string("<") + kControlNames[c] + ">";
    else if (c == 0x7f)
      shown += "<DEL>";
    else
      shown += ch;
  }
  return shown;
}

void TApplication::HoldEvents() { ++holds_; }

void TApplication::ReleaseEvents() {
  if (holds_ == 0 || --holds_ > 0) return;
  for (auto& entry : deferred_) released_.push_back(std::move(entry));
  deferred_.clear();
  // They run from the message loop, each as its own event, in the order they waited.
  QTimer::singleShot(0, [this] {
    while (!released_.empty() && !EventsHeld()) {
      auto event = std::move(released_.front().second);
      released_.erase(released_.begin());
      Dispatch(event);
    }
  });
}

void TApplication::RunOrDefer(const void* source, std::function<void()> event) {
  if (!EventsHeld()) {
    event();
    return;
  }
  for (auto& entry : deferred_) {
    if (entry.first == source) {
      entry.second = std::move(event);
      return;
    }
  }
  deferred_.emplace_back(source, std::move(event));
}

void TApplication::ForgetDeferred(const void* source) {
  std::erase_if(deferred_, [source](const auto& entry) { return entry.first == source; });
  std::erase_if(released_, [source](const auto& entry) { return entry.first == source; });
}
