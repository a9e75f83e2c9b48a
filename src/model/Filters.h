#pragma once
// Input filters: pure text functions that decide what a number, prefix or two-digit field
// may hold. They never fail; whatever they do not accept is dropped.
#include <string_view>

#include "platform/vcl/AnsiString.h"

inline constexpr std::string_view kNumberChars = "0123456789+*#";
inline constexpr std::string_view kIntlNumberChars = "0123456789+";
inline constexpr std::string_view kDigitChars = "0123456789";

// Digits, "+", "*" and "#"; the filler shown as "*"; at most maxLength characters.
AnsiString FilterPhoneNumber(const AnsiString& text, int maxLength, char filler);
// Empty, "+" (any single character), or digits and "+" up to maxLength characters.
AnsiString FilterIntlNumber(const AnsiString& text, int maxLength);
// Always four characters: up to four digits, filled up with "*".
AnsiString FilterPrefix(const AnsiString& text);
// Empty, or exactly two digits.
AnsiString FilterTwoDigits(const AnsiString& text);
// Every "*" becomes the filler; same length.
AnsiString StarsToFiller(const AnsiString& text, char filler);
// Every filler becomes "*"; same length.
AnsiString FillerToStars(const AnsiString& text, char filler);

// The characters before the first one outside allowed (the whole text when none is).
AnsiString CutAtForeign(const AnsiString& text, std::string_view allowed);

