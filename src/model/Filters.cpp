/*
 * Reduces typed or decoded text to what a field may hold. The filters trim, cut at the first
 * character not allowed, then limit or pad the length; text after a foreign character is lost even
 * if valid.
 */
#include "model/Filters.h"

namespace {

AnsiString KeepFirst(const AnsiString& text, int maxLength) {
  // Also keeps a negative limit from becoming a huge size in the cast below.
  if (maxLength <= 0) return AnsiString();
  if (Length(text) > maxLength) return text.substr(0, static_cast<size_t>(maxLength));
  return text;
}

AnsiString Replace(const AnsiString& text, char from, char to) {
  AnsiString r = text;
  for (char& c : r)
    if (c == from) c = to;
  return r;
}

}  // namespace

AnsiString CutAtForeign(const AnsiString& text, std::string_view allowed) {
  size_t n = 0;
  while (n < text.size() && allowed.find(text[n]) != std::string_view::npos)
    ++n;
  return text.substr(0, n);
}

AnsiString FilterPhoneNumber(const AnsiString& text, int maxLength, char filler) {
  // The filler becomes "*" before the cut, which would otherwise drop it.
  AnsiString t = FillerToStars(Trim(text), filler);
  if (t.empty()) return t;
  return KeepFirst(CutAtForeign(t, kNumberChars), maxLength);
}

AnsiString FilterIntlNumber(const AnsiString& text, int maxLength) {
  AnsiString t = Trim(text);
  if (t.empty()) return t;
  if (t.size() == 1) return "+";
  return KeepFirst(CutAtForeign(t, kIntlNumberChars), maxLength);
}

AnsiString FilterPrefix(const AnsiString& text) {
  // "42a7" is cut to "42", padded to "42****" and shortened to "42**".
  return (CutAtForeign(Trim(text), kDigitChars) + "****").substr(0, 4);
}

AnsiString FilterTwoDigits(const AnsiString& text) {
  AnsiString t = Trim(text);
  // Blank text stays empty, so the field can be cleared.
  if (t.empty()) return t;
  AnsiString d = "00" + CutAtForeign(t, kDigitChars);
  // "7" gives "07", "123" gives "23", and text starting with a foreign character gives "00".
  return d.substr(d.size() - 2);
}

AnsiString StarsToFiller(const AnsiString& text, char filler) { return Replace(text, '*', filler); }

AnsiString FillerToStars(const AnsiString& text, char filler) { return Replace(text, filler, '*'); }
