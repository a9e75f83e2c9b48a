// The real line: QSerialPort on a device path.
#include <signal.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QObject>
#include <QSerialPort>
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sys/stat.h>

#include "platform/serial/SerialLine.h"
#include "platform/vcl/Exception.h"

namespace {

// The process a lock file names: the first line holds its number (also in the uucp form,
// blanks then digits); 0 when none.
long LockOwner(const std::string& path) {
  std::ifstream in(path);
  long pid = 0;
  if (!(in >> pid) || pid <= 0) return 0;
  return pid;
}

bool ProcessRuns(long pid) { return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

const std::vector<std::string>& LockFileDirectories() {
  static const std::vector<std::string> dirs = [] {
    std::vector<std::string> d{"/var/lock",     "/etc/locks", "/var/spool/locks",
                               "/var/spool/uucp", "/tmp",      "/var/tmp",
                               "/var/lock/lockdev", "/run/lock"};
    const QString temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (!temp.isEmpty()) d.push_back(temp.toStdString());
    return d;
  }();
  return dirs;
}

std::string PortHeldMessage(const std::string& device, const std::vector<std::string>& lockDirs) {
  // The lock file's name: the device path without "/dev/", each '/' made '_'.
  std::string name = device.rfind("/dev/", 0) == 0 ? device.substr(5) : device;
  std::replace(name.begin(), name.end(), '/', '_');
  for (const std::string& dir : lockDirs) {
    const std::string path = dir + "/LCK.." + name;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) continue;
    const long pid = LockOwner(path);
    if (pid > 0 && !ProcessRuns(pid))
      return "The serial port " + device + " is blocked by the stale lock file " + path +
             ": process " + std::to_string(pid) +
             " that left it no longer runs, but the file cannot be removed. Delete it (as its "
             "owner or with sudo rm " + path + ") and try again";
    std::string holder = pid > 0 ? "process " + std::to_string(pid) + ", " : "";
    return "The serial port " + device + " is in use by another program (" + holder +
           "lock file " + path + "): close that program and try again";
  }
  return "The serial port " + device +
         " is in use by another program: close that program and try again";
}

namespace {

std::string OpenErrorMessage(const std::string& device, QSerialPort::SerialPortError error,
                             const QString& text) {
  struct stat st {};
  if (error == QSerialPort::DeviceNotFoundError || stat(device.c_str(), &st) != 0)
    return "The serial port " + device +
           " does not exist: check the cable/adapter and the COM number";
  if (error == QSerialPort::PermissionError) {
    // Qt reports a port held by another program (exclusive use, lock file) as a permission
    // error too; a device we may read and write is then simply busy.
    if (access(device.c_str(), R_OK | W_OK) != 0)
      return "No permission to open the serial port " + device +
             ": add your user to the dialout group (then log in again)";
    return PortHeldMessage(device);
  }
  return "The serial port " + device + " cannot be opened (" + text.toStdString() +
         "): check the cable/adapter and the COM number";
}

class QtSerialLine : public SerialLine {
 public:
  QtSerialLine() {
    QObject::connect(&port_, &QSerialPort::readyRead, &port_, [this] {
      if (onReadyRead) onReadyRead();
    });
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                     [this](QSerialPort::SerialPortError e) { ErrorOccurred(e); });
  }
  ~QtSerialLine() override {
    QObject::disconnect(&port_, nullptr, nullptr, nullptr);
    port_.close();
  }

  void Open(const std::string& device, int baud) override {
    Close();
    device_ = device;
    failed_ = false;
    port_.setPortName(QString::fromStdString(device));  // a full path is used as it stands
    port_.setBaudRate(baud);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    opening_ = true;
    bool ok = port_.open(QIODevice::ReadWrite);
    if (!ok) {
      opening_ = false;
      std::string message = OpenErrorMessage(device, port_.error(), port_.errorString());
      port_.clearError();
      throw EComPortError(message);
    }
    // A pseudo-terminal has no modem-control lines: "Inappropriate ioctl" is harmless.
    port_.setDataTerminalReady(false);
    port_.setRequestToSend(true);
    port_.clearError();
    opening_ = false;
  }

  bool IsOpen() const override { return port_.isOpen(); }

  void Close() override {
    if (port_.isOpen()) port_.close();
  }

  void SetBaud(int baud) override { port_.setBaudRate(baud); }

  void Write(const std::string& bytes) override {
    if (!port_.isOpen() || bytes.empty()) return;
    port_.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

  void Flush(int timeoutMs) override {
    if (!port_.isOpen()) return;
    port_.flush();
    // Runs only before a blocking pause, where waiting is what the caller wants.
    QDeadlineTimer deadline(timeoutMs > 0 ? timeoutMs : 0);
    while (port_.isOpen() && port_.bytesToWrite() > 0 && !deadline.hasExpired()) {
      if (!port_.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) break;
    }
  }

  std::string ReadAll() override {
    if (!port_.isOpen()) return {};
    return port_.readAll().toStdString();
  }

 private:
  void ErrorOccurred(QSerialPort::SerialPortError e) {
    if (opening_ || failed_) return;
    if (e != QSerialPort::ResourceError && e != QSerialPort::ReadError &&
        e != QSerialPort::WriteError)
      return;
    // Qt repeats the resource error in a tight loop while the port stays open: close it once.
    failed_ = true;
    std::string reason = port_.errorString().toStdString();
    port_.close();
    std::string message = "The serial line " + device_ + " was lost";
    if (!reason.empty()) message += " (" + reason + ")";
    message += ": check the cable or USB adapter";
    if (onError) onError(message);
  }

  QSerialPort port_;
  std::string device_;
  bool opening_ = false;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<SerialLine> MakeQtSerialLine() { return std::make_unique<QtSerialLine>(); }
