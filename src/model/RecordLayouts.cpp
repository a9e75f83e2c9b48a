#include "model/RecordLayouts.h"

#include <climits>

std::span<const RecordField> RecordLayoutOf(int n, bool newLayout) {
  switch (n) {
    case 1: return param1::kLayout;
    case 2: return newLayout ? std::span<const RecordField>(param2::kNewLayout)
                             : std::span<const RecordField>(param2::kOldLayout);
    case 3: return param3::kLayout;
    case 4: return param4::kLayout;
    case 5: return param5::kLayout;
    case 6: return newLayout ? std::span<const RecordField>(param6::kNewLayout)
                             : std::span<const RecordField>(param6::kOldLayout);
    case 7: return newLayout ? std::span<const RecordField>(param7::kNewLayout)
                             : std::span<const RecordField>(param7::kOldLayout);
    default: return {};
  }
}

int RecordLength(int n) {
  if (n == 1 || n == 2) return 20;
  if (n >= 3 && n <= 5) return 14;
  if (n == 6 || n == 7) return 19;
  return 0;
}

AnsiString DefaultRecord(int n, char filler) {
  // The defaults are the same in both layouts.
  AnsiString r;
  for (const RecordField& f : RecordLayoutOf(n, false)) r += f.def;
  // Limited to the prefix records because PARAM1's default holds a literal "*" that must stay.
  if (n >= 3 && n <= 5)
    for (char& c : r)
      if (c == '*') c = filler;
  return r;
}

AnsiString FieldText(std::string_view record, const RecordField& f) {
  return Copy(record, f.pos, f.len);
}

// Compares the whole field, so a two-character "00" would count as on.
bool FieldOn(std::string_view record, const RecordField& f) { return FieldText(record, f) != "0"; }

int FieldNumber(std::string_view record, const RecordField& f) {
  return ReadRecordNumber(FieldText(record, f));
}

int ReadRecordNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Blank text, or a sign or prefix with no digits after it, fails here.
  bool ok = i < text.size();
  long long value = 0;
  for (; ok && i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else { ok = false; break; }
    value = value * base + digit;
    // One past INT_MAX stays allowed so that "-2147483648" parses; the early stop keeps value from
    // overflowing.
    if (value > static_cast<long long>(INT_MAX) + 1) ok = false;
  }
  if (negative) value = -value;
  if (!ok || value > INT_MAX || value < INT_MIN)
    throw EConvertError("'" + AnsiString(text) + "' is not a valid integer value");
  return static_cast<int>(value);
}

AnsiString OnOffDigit(bool on) { return on ? "1" : "0"; }

// 6 gives "06", 12 gives "12" by way of "012", and 100 would lose its first digit.
AnsiString TwoDigitIndex(int index) {
  const AnsiString s = "0" + IntToStr(index);
  return s.substr(s.size() - 2);
}
