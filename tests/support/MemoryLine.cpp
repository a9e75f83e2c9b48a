/*
 * Stands in for the serial port by giving the component an end whose traffic lands in a shared
 * State the test can inspect and fill. Outgoing bytes wait in a queue until a posted event or a
 * flush moves them to the record of writes. Incoming bytes take the opposite way: an event appends
 * them, then calls the component's onReadyRead. Posted events hold State weakly, so one that
 * outlives the line does nothing.
 */
#include "MemoryLine.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <thread>

#include "platform/serial/ApdComPort.h"
#include "platform/vcl/Exception.h"

class MemoryLineEnd;

// Shared by the test's object and the ends made by the factory; `line` is a plain pointer, so
// whoever ends first must clear it.
struct MemoryLine::State {
  std::vector<Write> writes;
  std::string queued;    // written by the component, not on the wire yet
  std::string incoming;  // fed, not read by the component yet
  MemoryLineEnd* line = nullptr;  // the open end, if any
  bool open = false;
  std::string device;
  int baud = 0;
  int openCount = 0;
  std::string failNextOpen;

  // Everything queued becomes one record with one time: "AT" and "\r\n" written before the loop
  // runs give a single "AT\r\n". The later event then finds an empty queue and adds nothing.
  void Drain() {
    if (queued.empty()) return;
    writes.push_back({queued, Clock::now()});
    queued.clear();
  }
};

namespace {

// Queued even when called from the application's own thread, so f never runs inside the caller.
// Needs a live QCoreApplication.
void Post(std::function<void()> f) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(f), Qt::QueuedConnection);
}

}  // namespace

// The component's end of the line.
class MemoryLineEnd : public SerialLine {
 public:
  explicit MemoryLineEnd(std::shared_ptr<MemoryLine::State> s) : state_(std::move(s)) {}
  ~MemoryLineEnd() override {
    // An end that a later one has replaced must not close its successor's line.
    if (state_->line == this) {
      state_->line = nullptr;
      state_->open = false;
    }
  }

  void Open(const std::string& device, int baud) override {
    // The swap empties the stored message, so only one open fails, and the throw comes before any
    // state changes.
    if (!state_->failNextOpen.empty()) {
      std::string message;
      message.swap(state_->failNextOpen);
      throw EComPortError(message);
    }
    state_->line = this;
    state_->open = true;
    state_->device = device;
    state_->baud = baud;
    ++state_->openCount;
    // Bytes fed before the open are still waiting; the notice is posted so that onReadyRead comes
    // after Open has returned.
    if (!state_->incoming.empty()) ReadyLater();
  }
  bool IsOpen() const override { return state_->line == this && state_->open; }
  void Close() override {
    if (state_->line == this) state_->open = false;
  }
  void SetBaud(int baud) override { state_->baud = baud; }
  void Write(const std::string& bytes) override {
    if (!IsOpen()) return;
    state_->queued += bytes;
    // Like QSerialPort: the bytes leave from the event loop.
    std::weak_ptr<MemoryLine::State> weak = state_;
    Post([weak] {
      if (auto s = weak.lock()) s->Drain();
    });
  }
  // Moves the bytes at once, without the event loop; the wait time is ignored.
  void Flush(int) override {
    if (IsOpen()) state_->Drain();
  }
  std::string ReadAll() override {
    if (!IsOpen()) return {};
    std::string out;
    out.swap(state_->incoming);
    return out;
  }

  // The conditions are tested when the event runs, since the port may have been closed or the
  // bytes already read by then.
  void ReadyLater() {
    std::weak_ptr<MemoryLine::State> weak = state_;
    Post([weak] {
      auto s = weak.lock();
      if (s && s->line && s->open && !s->incoming.empty() && s->line->onReadyRead)
        s->line->onReadyRead();
    });
  }

 private:
  std::shared_ptr<MemoryLine::State> state_;
};

// At the deadline done() is asked once more, so a condition met during the last pass still counts.
// The short sleep leaves processor time to other threads and processes.
bool SpinUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto deadline = MemoryLine::Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (MemoryLine::Clock::now() >= deadline) return done();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void SpinFor(int ms) {
  SpinUntil([] { return false; }, ms);
}

// The factory holds State weakly so that it doesn't keep it alive; once State is gone it hands out
// the real line.
MemoryLine::MemoryLine() : state_(std::make_shared<State>()) {
  std::weak_ptr<State> weak = state_;
  TApdComPort::SetLineFactory([weak]() -> std::unique_ptr<SerialLine> {
    auto s = weak.lock();
    if (!s) return MakeQtSerialLine();
    return std::make_unique<MemoryLineEnd>(s);
  });
}

// An end still held by a component keeps State alive, so it is marked closed here: its later
// writes are dropped and its reads return nothing.
MemoryLine::~MemoryLine() {
  TApdComPort::SetLineFactory(nullptr);
  state_->line = nullptr;
  state_->open = false;
}

const std::vector<MemoryLine::Write>& MemoryLine::Writes() const { return state_->writes; }

std::string MemoryLine::Sent() const {
  std::string all;
  for (const Write& w : state_->writes) all += w.bytes;
  return all;
}

// Cuts the joined text, so a command split over several writes comes out whole. An unfinished tail
// is left out: "AT\r\nATI" gives only "AT".
std::vector<std::string> MemoryLine::SentCommands() const {
  std::vector<std::string> out;
  const std::string all = Sent();
  size_t start = 0, end;
  while ((end = all.find("\r\n", start)) != std::string::npos) {
    out.push_back(all.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

// Drains first, or bytes already queued would turn up after the clearing.
void MemoryLine::ClearSent() {
  state_->Drain();
  state_->writes.clear();
}

// Bytes that arrive while the port is closed stay in `incoming` until an open announces them.
void MemoryLine::Feed(const std::string& bytes) {
  std::weak_ptr<State> weak = state_;
  Post([weak, bytes] {
    auto s = weak.lock();
    if (!s) return;
    s->incoming += bytes;
    if (s->line && s->open && s->line->onReadyRead) s->line->onReadyRead();
  });
}

void MemoryLine::FeedPieces(const std::vector<std::string>& pieces) {
  for (const std::string& p : pieces) Feed(p);
}

void MemoryLine::Fail() {
  std::weak_ptr<State> weak = state_;
  Post([weak] {
    auto s = weak.lock();
    if (!s || !s->line || !s->open) return;
    // Closed before onError, so the handler already sees a closed port and a second Fail without a
    // reopen does nothing.
    s->open = false;
    if (s->line->onError)
      s->line->onError("The serial line " + s->device + " was lost: check the cable or USB adapter");
  });
}

void MemoryLine::FailNextOpen(const std::string& message) { state_->failNextOpen = message; }

bool MemoryLine::IsOpen() const { return state_->line && state_->open; }
const std::string& MemoryLine::Device() const { return state_->device; }
int MemoryLine::Baud() const { return state_->baud; }
int MemoryLine::OpenCount() const { return state_->openCount; }

// `from` is an offset into Sent(): after "AT\r\n", 4 skips that command and waits for a new one.
// ClearSent() makes earlier offsets meaningless.
bool MemoryLine::WaitForSent(const std::string& text, int timeoutMs, size_t from) {
  return SpinUntil(
      [&] {
        const std::string all = Sent();
        return all.size() >= from && all.find(text, from) != std::string::npos;
      },
      timeoutMs);
}
