#include "platform/vcl/Application.h"

#include <QApplication>
#include <QCoreApplication>

#include "platform/vcl/Dialogs.h"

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
  Dialogs().ShowError(Title, ErrorBoxText(e.what()));
}

AnsiString ErrorBoxText(const AnsiString& message) {
  if (message.empty() || static_cast<unsigned char>(message.back()) <= '.') return message;
  return message + ".";
}
