#include "link/Replies.h"

#include <string>

// Pos counts from 1 and gives 0 for an absent delimiter. With ":" in "+CSQ: 17,99", at is 5 and
// five characters go, leaving " 17,99".
void CutThrough(AnsiString& s, std::string_view delim) {
  const int at = Pos(delim, s);
  if (at > 0) Delete(s, 1, at + Length(delim) - 1);
}

AnsiString TextBefore(std::string_view s, std::string_view delim) {
  const int at = Pos(delim, s);
  return at > 0 ? Copy(s, 1, at - 1) : AnsiString();
}

// ---- Dispatch table

namespace {

bool Contains(std::string_view line, std::string_view text) {
  return line.find(text) != std::string_view::npos;
}

// A row with this guard is passed over while the link is idle, and the search goes on with the
// rows below it.
bool LinkBusy(const DispatchContext& ctx) { return !ctx.LinkIdle; }

}  // namespace

bool IsOkLine(std::string_view line) { return line == "OK"; }

const std::array<DispatchRow, kReplyKinds> kDispatchTable = {{
    {ReplyKind::Ok, [](std::string_view l) { return IsOkLine(l); }, nullptr},
    {ReplyKind::SmsCentre, [](std::string_view l) { return Contains(l, "+CSCA"); }, nullptr},
    {ReplyKind::Signal, [](std::string_view l) { return Contains(l, "+CSQ"); }, nullptr},
    {ReplyKind::Voltage, [](std::string_view l) { return Contains(l, "#ADC:"); }, nullptr},
    {ReplyKind::Operator, [](std::string_view l) { return Contains(l, "+COPS"); }, nullptr},
    // Taken even when the size is refused, so a size reply never reaches the entry line.
    {ReplyKind::SimSize, [](std::string_view l) { return Contains(l, "+CPBR: (1-"); }, nullptr},
    {ReplyKind::EntryLine, [](std::string_view l) { return Contains(l, "+CPBR"); }, LinkBusy},
    {ReplyKind::IncomingCall,
     [](std::string_view l) { return Contains(l, "RING") && !Contains(l, "#EVMONI"); }, nullptr},
    {ReplyKind::EventVoltage, [](std::string_view l) { return Contains(l, "#EVMONI: \"ADCL1\""); },
     nullptr},
    {ReplyKind::EventLogIn,
     [](std::string_view l) { return Contains(l, "#EVMONI: \"REGISTERED\""); }, nullptr},
    {ReplyKind::EventRings, [](std::string_view l) { return Contains(l, "#EVMONI: \"RING\""); },
     nullptr},
    {ReplyKind::EventInput1, [](std::string_view l) { return Contains(l, "#EVMONI: \"GPIO3\""); },
     nullptr},
    {ReplyKind::EventInput2, [](std::string_view l) { return Contains(l, "#EVMONI: \"GPIO4\""); },
     nullptr},
    {ReplyKind::EventInput3, [](std::string_view l) { return Contains(l, "#EVMONI: \"GPIO5\""); },
     nullptr},
    {ReplyKind::EventConsume,
     [](std::string_view l) { return Contains(l, "#EVMONI: \"CONSUME5\""); }, LinkBusy},
    {ReplyKind::EventSmsIn, [](std::string_view l) { return Contains(l, "#EVMONI: \"SMSIN\""); },
     LinkBusy},
    {ReplyKind::AccessPoint, [](std::string_view l) { return Contains(l, "+CGDCONT: 1,"); },
     nullptr},
    // Also the extended error replies ("+CME ERROR: 10").
    {ReplyKind::Error, [](std::string_view l) { return Contains(l, "ERROR"); }, nullptr},
}};

bool IsEchoedCommand(std::string_view line) { return line.substr(0, 2) == "AT"; }

ReplyKind ClassifyReply(std::string_view line, const DispatchContext& ctx) {
  // A module whose echo is still on (its "ATE0" was refused or lost, or it restarted) sends
  // each command back; "AT+CSQ" is no signal reply and "AT+CPBR=1,250" no entry.
  if (IsEchoedCommand(line)) return ReplyKind::None;
  for (const DispatchRow& row : kDispatchTable) {
    if (row.Matches(line) && (row.Guard == nullptr || row.Guard(ctx))) return row.Kind;
  }
  return ReplyKind::None;
}

// ---- Status replies

AnsiString ParseSmscReply(std::string_view line) {
  AnsiString s(line);
  CutThrough(s, "\"");
  return TextBefore(s, "\"");
}

int ParseSignalReply(std::string_view line) {
  AnsiString s(line);
  CutThrough(s, ":");
  // "+CSQ: 17,99" has become " 17,99" here, which gives 17. Without a comma the text is empty and
  // the conversion raises.
  return StrToInt(Trim(TextBefore(s, ",")));
}

TColor SignalBarColour(int level) {
  if (level >= 15 && level <= 21) return RGB(0, 255, 255);
  if (level >= 22 && level <= 31) return RGB(0, 255, 0);
  return RGB(255, 0, 0);  // weak, and 99 (unknown)
}

AnsiString ParseVoltageReply(std::string_view line) {
  AnsiString s(line);
  CutThrough(s, ":");
  // The four zeros guarantee at least four characters, so the substr start cannot underflow: "985"
  // becomes "0000985" and then "0985".
  const AnsiString padded = "0000" + Trim(s);
  return padded.substr(padded.size() - 4);
}

int VoltageValue(std::string_view digits) { return StrToInt(digits); }

// Both bounds are exclusive: 501 to 1999 pass.
bool VoltagePlausible(int value) { return value > 500 && value < 2000; }

AnsiString VoltageForDisplay(AnsiString digits) {
  Insert(".", digits, 3);
  return digits;
}

AnsiString ParseOperatorReply(std::string_view line) {
  const int quote = Pos("\"", line);
  // The 20 characters include the opening quote. Both substitutions search only this cut text, and
  // the replacement carries no quotes.
  AnsiString name = Copy(line, quote > 0 ? quote : 1, 20);
  if (Pos("AMENA", name) > 0 || Pos("21403", name) > 0) name = "ORANGE";
  return name;
}

int ParseSizeReply(std::string_view line) {
  AnsiString s(line);
  CutThrough(s, "-");
  return StrToInt(Trim(TextBefore(s, ")")));
}

// A text that merely extends "SIM: ", such as "SIM: 250", sorts after it and is refused; an empty
// text is accepted.
bool SizeReplyAccepted(std::string_view sizePanelText) {
  // char_traits<char> compares as unsigned char: an ordinal comparison.
  return sizePanelText.compare("SIM: ") <= 0;
}

// ---- Phone-book entry lines

EntryLine ParseEntryLine(std::string_view line) {
  EntryLine e;
  AnsiString s(line);
  CutThrough(s, ":");
  e.Position = Trim(TextBefore(s, ","));
  CutThrough(s, "\"");
  e.Number = TextBefore(s, "\"");
  // TextBefore removes nothing, so s still begins with the number. Cutting through the comma first
  // drops the number's closing quote, which would otherwise be taken for the opening quote of the
  // name.
  CutThrough(s, ",");
  CutThrough(s, "\"");
  e.Name = TextBefore(s, "\"");
  return e;
}

namespace {

// NumberStart is a 0-based offset into the whole line, so it fits an unmodified copy of that line
// too.
struct RecordInLine {
  size_t NumberStart = 0;
  size_t NumberLength = 0;
  AnsiString Name;
};

// Where the number of an entry line starts, by the same cuts as ParseEntryLine.
bool FindEntryRecord(std::string_view line, RecordInLine& r) {
  const size_t colon = line.find(':');
  const size_t from = colon == std::string_view::npos ? 0 : colon + 1;
  const size_t open = line.find('"', from);
  if (open == std::string_view::npos) return false;
  const size_t close = line.find('"', open + 1);
  if (close == std::string_view::npos) return false;
  r.NumberStart = open + 1;
  r.NumberLength = close - open - 1;
  r.Name = ParseEntryLine(line).Name;
  return true;
}

// An echoed write: "AT+CPBW=" position "," Q number Q ",," '"' name '"', Q empty or '"'.
bool FindWriteRecord(std::string_view line, RecordInLine& r) {
  const size_t cmd = line.find("+CPBW=");
  if (cmd == std::string_view::npos) return false;
  const size_t comma = line.find(',', cmd);
  if (comma == std::string_view::npos) return false;
  size_t start = comma + 1;
  const bool quoted = start < line.size() && line[start] == '"';
  if (quoted) ++start;
  const size_t end = line.find(quoted ? '"' : ',', start);
  if (end == std::string_view::npos) return false;
  // For a quoted number, end is its closing quote, so the search for the name has to start one
  // further on.
  const size_t nameOpen = line.find('"', quoted ? end + 1 : end);
  if (nameOpen == std::string_view::npos) return false;
  const size_t nameClose = line.find('"', nameOpen + 1);
  if (nameClose == std::string_view::npos) return false;
  r.NumberStart = start;
  r.NumberLength = end - start;
  r.Name = AnsiString(line.substr(nameOpen + 1, nameClose - nameOpen - 1));
  return true;
}

}  // namespace

// Only the number's characters are overwritten, so the line keeps its length. A line without a
// recognisable record, or with a record of another name, comes back unchanged.
AnsiString MaskSecretsForLog(std::string_view line) {
  AnsiString shown(line);
  RecordInLine r;
  bool found = false;
  if (Contains(line, "+CPBR")) found = FindEntryRecord(line, r);
  else if (Contains(line, "+CPBW=")) found = FindWriteRecord(line, r);
  if (!found) return shown;

  size_t first = 0;  // 1-based number characters first..first+3
  if (r.Name == "PARAM1") first = 6;
  else if (r.Name == "PARAM2") first = 11;
  else return shown;
  // For PARAM1, k runs from 6 to 9 and touches offsets NumberStart + 5 to NumberStart + 8. The
  // length test stops a short number from having its closing quote or later text overwritten.
  for (size_t k = first; k < first + 4 && k <= r.NumberLength; ++k) {
    shown[r.NumberStart + k - 1] = '*';
  }
  return shown;
}
