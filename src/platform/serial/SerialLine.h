#pragma once
// The narrow transport under the serial component: the real serial port, or an in-memory
// line in tests. Every byte sent or received passes through one of these.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/AnsiString.h"

class SerialLine {
 public:
  virtual ~SerialLine() = default;
  // Opens the device at 8N1, no flow control, DTR off and RTS on where the line has them.
  // Raises EComPortError with a message naming the device and what to check.
  virtual void Open(const std::string& device, int baud) = 0;
  virtual bool IsOpen() const = 0;
  virtual void Close() = 0;
  virtual void SetBaud(int baud) = 0;
  // Queues bytes and returns at once.
  virtual void Write(const std::string& bytes) = 0;
  // Writes what is queued to the line, waiting at most timeoutMs.
  virtual void Flush(int timeoutMs) = 0;
  // Everything received and not read yet.
  virtual std::string ReadAll() = 0;

  // Set by the serial component; called on the window's thread.
  std::function<void()> onReadyRead;
  // The line failed (unplugged, read or write error): called once; the line is closed first.
  std::function<void(const std::string& message)> onError;
};

// The directories where a lock file may claim a serial device, in the order the real line
// looks at them.
const std::vector<std::string>& LockFileDirectories();
// Why a device that we may read and write cannot be opened: the lock file that claims it
// (a stale one named), or another program holding it.
std::string PortHeldMessage(const std::string& device,
                            const std::vector<std::string>& lockDirs = LockFileDirectories());

using SerialLineFactory = std::function<std::unique_ptr<SerialLine>()>;

// The real line over QSerialPort.
std::unique_ptr<SerialLine> MakeQtSerialLine();
