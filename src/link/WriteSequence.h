#pragma once
// The write sequence's pure parts: its named steps, the command texts it builds and the
// checks that keep outside text from changing what a command does.
#include <string_view>
#include <vector>

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Exception.h"

namespace writestep {
inline constexpr int kFirstRecord = 1;
inline constexpr int kLastRecord = 13;  // records above it are never written
inline constexpr int kFirstEvent = 20;  // where the sequence goes on after the device's last record
inline constexpr int kLastEvent = 45;
inline constexpr int kAccessPoint = 46;
inline constexpr int kEventQuery = 47;
}  // namespace writestep

// A write that must not go out: the message names the field or record and says why.
class EWriteRefused : public Exception {
 public:
  using Exception::Exception;
};

// "AT+CPBW=" position "," Q number Q ",," '"' name '"'.
AnsiString RecordWriteCommand(int position, const AnsiString& quote, const AnsiString& number,
                              const AnsiString& name);
// An event's SMS action: the module sends sms to phone when the event fires. The "\22" are
// the three characters the module reads as a double quote inside the quoted command.
AnsiString SmsActionCommand(const AnsiString& label, const AnsiString& phone,
                            const AnsiString& sms);

// What keeps a text out of a command, in words; empty when it may go.
// Between double quotes: no double quote, backslash or control character.
AnsiString QuotedTextProblem(std::string_view text);
// A record sent without quotes: digits, "+", "*", "#" and "@" only.
AnsiString BareRecordProblem(std::string_view text);
// A record as it goes out: without quotes (quote empty) or between them.
AnsiString RecordSendProblem(std::string_view record, std::string_view quote);
// A number parameter: digits only.
AnsiString DigitsProblem(std::string_view text);

// "3", "3 and 21", "3, 9 and 21".
AnsiString StepList(const std::vector<int>& steps);
