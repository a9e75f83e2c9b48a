#pragma once
#include <stdexcept>
#include <string>

// Base of every error the tool raises; Message is what the error box shows. The message is
// kept whole: what() stops at a NUL byte, which a text read from a file may hold.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message), message_(message) {}
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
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
