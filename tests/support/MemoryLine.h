#pragma once
// An in-memory serial line for window tests. While a MemoryLine lives, every TApdComPort
// that opens its port gets a line connected to it: the test sees what reached the wire
// (with the moment it left) and feeds replies, which arrive through the event loop as on
// a real line.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Runs the event loop until done() holds or timeoutMs passes; returns done().
bool SpinUntil(const std::function<bool()>& done, int timeoutMs = 10000);
// Runs the event loop for about ms milliseconds.
void SpinFor(int ms);

class MemoryLine {
 public:
  using Clock = std::chrono::steady_clock;
  struct Write {
    std::string bytes;
    Clock::time_point at;  // when it reached the wire
  };

  MemoryLine();   // puts itself in place as the serial component's line
  ~MemoryLine();  // restores the real line
  MemoryLine(const MemoryLine&) = delete;
  MemoryLine& operator=(const MemoryLine&) = delete;

  // What reached the wire, in order. Bytes the component queued leave when the event loop
  // runs or when a pause flushes them, as on the real port.
  const std::vector<Write>& Writes() const;
  std::string Sent() const;  // all of it, one text
  // Sent() cut at each CR LF, without it ("AT+CSQ\r\n\r\n" gives "AT+CSQ" and "").
  std::vector<std::string> SentCommands() const;
  void ClearSent();

  // Received bytes, delivered by the event loop; each call is one delivery.
  void Feed(const std::string& bytes);
  void FeedPieces(const std::vector<std::string>& pieces);
  // The line fails as an unplugged adapter: closed, then onError once.
  void Fail();
  // The next open raises EComPortError with this message.
  void FailNextOpen(const std::string& message);

  bool IsOpen() const;
  const std::string& Device() const;  // path of the last open
  int Baud() const;
  int OpenCount() const;

  // Spins until Sent() contains text (counting only what was sent after `from` bytes).
  bool WaitForSent(const std::string& text, int timeoutMs = 10000, size_t from = 0);

  struct State;

 private:
  std::shared_ptr<State> state_;
};
