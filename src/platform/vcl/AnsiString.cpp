/*
 * Implements 1-based text helpers and integer parsing over std::string. Positions are checked or
 * clamped first and then lowered by one, which keeps substr, erase and insert from throwing on a
 * bad start. StrToInt and StrToIntDef share one parser that reports failure through its result, so
 * one can throw where the other falls back to a default. Case changes and trimming compare byte
 * values, so the locale plays no part.
 */
#include "platform/vcl/AnsiString.h"

#include <cctype>
#include <climits>

AnsiString Copy(std::string_view s, int pos, int len) {
  if (pos < 1) pos = 1;  // the class library treats a start before 1 as 1
  // A len beyond the end is harmless, as substr stops there: Copy("ABCDE", 4, 10) gives "DE".
  if (len <= 0 || pos > static_cast<int>(s.size())) return {};
  return AnsiString(s.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(len)));
}

int Pos(std::string_view sub, std::string_view s) {
  // find would report an empty sub at index 0, which would come out as position 1.
  if (sub.empty()) return 0;
  const auto at = s.find(sub);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

void Delete(AnsiString& s, int pos, int len) {
  if (pos < 1 || len <= 0 || pos > static_cast<int>(s.size())) return;
  s.erase(static_cast<size_t>(pos - 1), static_cast<size_t>(len));
}

void Insert(std::string_view sub, AnsiString& s, int pos) {
  if (pos < 1) pos = 1;
  // Position size + 1 is the largest allowed and appends.
  if (pos > static_cast<int>(s.size()) + 1) pos = static_cast<int>(s.size()) + 1;
  s.insert(static_cast<size_t>(pos - 1), sub);
}

namespace {

// Writes out only on success. The sign comes before the prefix, so "-$10" gives -16.
bool ParseInt(std::string_view s, int& out) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A sign or prefix with no digits after it fails, as does empty text.
  if (i >= s.size()) return false;
  long long value = 0;
  for (; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return false;
    value = value * base + digit;
    // Hexadecimal may spell the whole 32-bit pattern ($FFFFFFFF is -1), decimal may not.
    if (value > (base == 16 ? 0xFFFFFFFFLL : static_cast<long long>(INT_MAX) + 1)) return false;
  }
  if (base == 16 && value > INT_MAX) value -= 0x100000000LL;
  if (negative) value = -value;
  // The loop lets decimal 2147483648 through because "-2147483648" is valid; without the minus it
  // is rejected here.
  if (value > INT_MAX || value < INT_MIN) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

int StrToInt(std::string_view s) {
  int v = 0;
  if (!ParseInt(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
  return v;
}

int StrToIntDef(std::string_view s, int def) {
  int v = 0;
  return ParseInt(s, v) ? v : def;
}

AnsiString IntToStr(long long v) { return std::to_string(v); }

namespace {
// The class library trims every control character and blank (<= ' ').
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }
}  // namespace

AnsiString TrimLeft(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && IsTrimmed(s[b])) ++b;
  return AnsiString(s.substr(b));
}

AnsiString TrimRight(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && IsTrimmed(s[e - 1])) --e;
  return AnsiString(s.substr(0, e));
}

AnsiString Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

AnsiString UpperCase(std::string_view s) {
  AnsiString r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

AnsiString LowerCase(std::string_view s) {
  AnsiString r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

AnsiString StringOfChar(char c, int count) {
  // A negative count must not reach the cast, which would turn it into a huge size.
  return count > 0 ? AnsiString(static_cast<size_t>(count), c) : AnsiString();
}

// Bytes outside a-z must match exactly, since UpperCase leaves them unchanged.
bool SameText(std::string_view a, std::string_view b) { return UpperCase(a) == UpperCase(b); }
