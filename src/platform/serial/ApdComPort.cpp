#include "platform/serial/ApdComPort.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

#include "platform/os/Os.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Exception.h"

extern char** environ;

namespace {

constexpr const char* kEnvPrefix = "TORVIK_COM";
constexpr int kLastMappedCom = 96;

SerialLineFactory& LineFactory() {
  static SerialLineFactory factory;
  return factory;
}

// Runs f later on the window's thread, unless the component is gone by then.
void Later(const std::weak_ptr<bool>& alive, std::function<void()> f) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(
      app,
      [alive, f = std::move(f)] {
        if (!alive.expired()) f();
      },
      Qt::QueuedConnection);
}

// The 8250 driver creates ttyS0-31 whether or not a UART sits behind them; the kernel gives
// such a node the type 0 ("unknown") in sysfs.
bool IsPhantomUart(const std::string& path) {
  const std::string prefix = "/dev/ttyS";
  if (path.compare(0, prefix.size(), prefix) != 0) return false;
  std::ifstream type("/sys/class/tty/" + path.substr(5) + "/type");
  int t = -1;
  return type >> t && t == 0;
}

}  // namespace

std::string ComDevicePath(int comNumber) {
  if (comNumber < 1) return {};
  if (const char* env = std::getenv((kEnvPrefix + std::to_string(comNumber)).c_str());
      env && *env)
    return env;
  if (comNumber <= 32) return "/dev/ttyS" + std::to_string(comNumber - 1);
  if (comNumber <= 64) return "/dev/ttyUSB" + std::to_string(comNumber - 33);
  if (comNumber <= kLastMappedCom) return "/dev/ttyACM" + std::to_string(comNumber - 65);
  return {};
}

bool PortExists(int comNumber) {
  const std::string path = ComDevicePath(comNumber);
  struct stat st {};
  // Existence of the node only: a port that another program holds still exists.
  return !path.empty() && stat(path.c_str(), &st) == 0 && !IsPhantomUart(path);
}

std::vector<ComPortChoice> ExistingComPorts() {
  std::set<int> numbers;
  for (int n = 1; n <= kLastMappedCom; ++n) numbers.insert(n);
  const std::string prefix = kEnvPrefix;
  for (char** e = environ; e && *e; ++e) {
    std::string var = *e;
    if (var.compare(0, prefix.size(), prefix) != 0) continue;
    size_t eq = var.find('=');
    std::string digits = var.substr(prefix.size(), eq - prefix.size());
    if (!digits.empty() && digits.size() < 6 &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      numbers.insert(std::stoi(digits));
  }
  std::vector<ComPortChoice> out;
  for (int n : numbers)
    if (PortExists(n)) out.push_back({n, ComDevicePath(n)});
  return out;
}

int TComSelectForm::Select(int current) {
  return Dialogs().SelectComPort(ExistingComPorts(), current);
}

TApdComPort::TApdComPort(std::string name)
    : TComponent(std::move(name)), alive_(std::make_shared<bool>(true)) {
  std::weak_ptr<bool> alive = alive_;
  // Qt writes from the event loop, which a blocking pause does not run: write first.
  pauseHook_ = AddPauseHook([this, alive](int budgetMs) {
    if (!alive.expired() && line_ && line_->IsOpen()) line_->Flush(std::max(budgetMs, 50));
  });
}

TApdComPort::~TApdComPort() {
  RemovePauseHook(pauseHook_);
  Application->ForgetDeferred(this);
  alive_.reset();
  if (line_) {
    line_->onReadyRead = nullptr;
    line_->onError = nullptr;
    line_->Close();
  }
}

void TApdComPort::SetComNumber(int n) {
  if (freed_ || n == comNumber_) return;
  const bool wasOpen = Open();
  ClosePort();
  comNumber_ = n;
  lost_ = false;
  // The component reopens a port that was open at once (with 0 that asks for a port).
  if (wasOpen) OpenPort();
}

void TApdComPort::SetBaud(int baud) {
  baud_ = baud;
  if (Open()) line_->SetBaud(baud);
}

bool TApdComPort::Open() const { return line_ && line_->IsOpen(); }

void TApdComPort::OpenPort() {
  if (freed_ || Open()) return;
  if (comNumber_ == 0) {
    choosing_ = true;
    int chosen = 0;
    try {
      chosen = TComSelectForm::Select(0);
    } catch (...) {
      choosing_ = false;
      throw;
    }
    choosing_ = false;
    if (chosen == 0) throw EComPortError("No serial port was chosen");
    comNumber_ = chosen;
  }
  device_ = ComDevicePath(comNumber_);
  if (device_.empty())
    throw EComPortError("COM" + std::to_string(comNumber_) +
                        " is not a serial port: choose a COM number from 1 to " +
                        std::to_string(kLastMappedCom));
  if (!line_) {
    const SerialLineFactory& factory = LineFactory();
    line_ = factory ? factory() : MakeQtSerialLine();
    line_->onReadyRead = [this] { DataArrived(); };
    line_->onError = [this](const std::string& message) { LineFailed(message); };
  }
  line_->Open(device_, baud_);
  failed_ = false;
  lost_ = false;
}

void TApdComPort::ClosePort() {
  if (line_) line_->Close();
  rx_.clear();
}

void TApdComPort::EnsureOpen() {
  if (!Open()) OpenPort();
}

void TApdComPort::SendText(const AnsiString& text) {
  if (freed_) return;
  EnsureOpen();
  if (onSent) onSent(text);
  line_->Write(text);
}

char TApdComPort::TakeChar() {
  if (rx_.empty()) throw EComPortError("No received character is waiting");
  const char c = rx_.front();
  rx_.pop_front();
  ++taken_;
  return c;
}

void TApdComPort::DiscardReceived() {
  rx_.clear();
  if (!Open()) return;
  const std::string dropped = line_->ReadAll();
  if (onReceived && !dropped.empty()) onReceived(dropped);
}

void TApdComPort::SetLineFactory(SerialLineFactory factory) { LineFactory() = std::move(factory); }

void TApdComPort::DataArrived() {
  if (!line_) return;
  const std::string data = line_->ReadAll();
  if (data.empty()) return;
  if (onReceived) onReceived(data);
  rx_.insert(rx_.end(), data.begin(), data.end());
  arrivedInTrigger_ = arrivedInTrigger_ || inTrigger_;
  ScheduleTrigger();
}

void TApdComPort::ScheduleTrigger() {
  // While the handler runs (also in a modal box it opens) nothing is scheduled: the end of
  // the handler schedules what came meanwhile.
  if (triggerScheduled_ || inTrigger_ || rx_.empty()) return;
  triggerScheduled_ = true;
  Later(alive_, [this] {
    triggerScheduled_ = false;
    FireTrigger();
  });
}

void TApdComPort::Free() {
  freed_ = true;
  OnTriggerAvail = nullptr;
  OnLineLost = nullptr;
  ClosePort();
  comNumber_ = 0;
}

void TApdComPort::FireTrigger() {
  if (freed_ || inTrigger_ || rx_.empty() || !OnTriggerAvail) return;
  if (Application->EventsHeld()) {
    // window creation is still running: the data waits for its end
    Application->RunOrDefer(this, [this] { FireTrigger(); });
    return;
  }
  const auto count = static_cast<unsigned short>(std::min<size_t>(rx_.size(), 65535));
  const unsigned long takenBefore = taken_;
  std::weak_ptr<bool> alive = alive_;
  inTrigger_ = true;
  arrivedInTrigger_ = false;
  TTriggerAvailEvent handler = OnTriggerAvail;  // the handler may free the component
  Application->Dispatch([&] { handler(this, count); });
  if (alive.expired()) return;
  inTrigger_ = false;
  // Left-over characters come again, but only if the handler took some or more came: a
  // handler that takes nothing would otherwise be called in a busy loop.
  if (taken_ != takenBefore || arrivedInTrigger_) ScheduleTrigger();
}

void TApdComPort::LineFailed(const std::string& message) {
  if (failed_) return;
  failed_ = true;
  lost_ = true;
  // Reported from the event loop, not from inside the port's own error signal.
  Later(alive_, [this, message] {
    if (OnLineLost && !freed_) {
      TNotifyEvent handler = OnLineLost;
      Application->Dispatch([&] { handler(this); });
    }
    Application->ShowException(EComPortError(message));
  });
}
