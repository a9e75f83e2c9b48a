#pragma once
#include <stdexcept>
#include <string>

// Base of every error the tool raises; Message is what the error box shows.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// A text that does not convert to a number.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A file that cannot be opened, read or written.
class EInOutError : public Exception {
 public:
  using Exception::Exception;
};

// The serial port: missing device, no permission, held by another program, line gone,
// or the port dialog cancelled.
class EComPortError : public Exception {
 public:
  using Exception::Exception;
};
