#pragma once
// Reply lines of the GSM module: the dispatch order as a table, and pure parsers that cut
// each reply the way its branch reads it. No window, no port.
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Controls.h"

// ---- Cutting helpers: a missing delimiter deletes nothing and gives empty text.

// Removes everything up to and including the first delim; nothing when delim is absent.
void CutThrough(AnsiString& s, std::string_view delim);
// The text before the first delim; empty when delim is absent.
AnsiString TextBefore(std::string_view s, std::string_view delim);

// ---- Dispatch table

enum class ReplyKind {
  Ok,
  SmsCentre,
  Signal,
  Voltage,
  Operator,
  SimSize,
  EntryLine,
  IncomingCall,
  EventVoltage,
  EventLogIn,
  EventRings,
  EventInput1,
  EventInput2,
  EventInput3,
  EventConsume,
  EventSmsIn,
  AccessPoint,
  Error,
  None,  // only logged
};
// The kinds a dispatch row can give: every one but None.
inline constexpr std::size_t kReplyKinds = static_cast<std::size_t>(ReplyKind::None);

struct DispatchContext {
  bool LinkIdle = false;
};

struct DispatchRow {
  ReplyKind Kind;
  bool (*Matches)(std::string_view line);
  bool (*Guard)(const DispatchContext& ctx);  // nullptr: always
};

// Tested top to bottom; the first row whose test and guard hold takes the line. One row
// per kind; the receive loop's handler table is checked against it when it compiles.
extern const std::array<DispatchRow, kReplyKinds> kDispatchTable;

// Only "OK" is compared as a whole line, case-sensitively.
bool IsOkLine(std::string_view line);
// The module's echo of a command the tool sent: only logged.
bool IsEchoedCommand(std::string_view line);
ReplyKind ClassifyReply(std::string_view line, const DispatchContext& ctx);

// ---- Status replies

// "+CSCA: "+420...",145": the number between the first two double quotes.
AnsiString ParseSmscReply(std::string_view line);
// "+CSQ: 17,99": the value before the first comma after the colon; raises EConvertError.
int ParseSignalReply(std::string_view line);
// Bar colour of the signal gauge for a signal value.
TColor SignalBarColour(int level);
// "#ADC: 1234": the last four characters of "0000" + the trimmed value (no conversion).
AnsiString ParseVoltageReply(std::string_view line);
// The four voltage digits as a number; raises EConvertError.
int VoltageValue(std::string_view digits);
// The page for the voltage event is usable only for a plausible board voltage.
bool VoltagePlausible(int value);
// "1234" -> "12.34".
AnsiString VoltageForDisplay(AnsiString digits);
// "+COPS: 0,0,"Operator"": up to 20 characters from the first double quote (quotes kept),
// or the first 20 characters without one; "AMENA" or "21403" read as "ORANGE".
AnsiString ParseOperatorReply(std::string_view line);
// "+CPBR: (1-250),40,14": the capacity between the first "-" and the first ")" after it;
// raises EConvertError.
int ParseSizeReply(std::string_view line);
// Only the first size reply after start or a reload is used: the size panel must not show
// a size yet (its text sorts at or before "SIM: ").
bool SizeReplyAccepted(std::string_view sizePanelText);

// ---- Phone-book entry lines

// "+CPBR: 250,"12345678901234567890",129,"PARAM1"", cut as the device load reads it.
struct EntryLine {
  AnsiString Position;  // trimmed, not converted
  AnsiString Number;
  AnsiString Name;
};
EntryLine ParseEntryLine(std::string_view line);

// The line as it may be shown: in a line carrying a PARAM1 or PARAM2 record (an entry line,
// or an echoed "AT+CPBW=" write), the programming password (PARAM1 number characters 6-9)
// and the SIM PIN (PARAM2 number characters 11-14) become "*".
AnsiString MaskSecretsForLog(std::string_view line);
