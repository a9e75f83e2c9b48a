#pragma once
// 8-bit text as the records, the files and the serial line carry it, with the
// 1-based helpers the record layouts are written in.
#include <string>
#include <string_view>

#include "platform/vcl/Exception.h"

using AnsiString = std::string;

// Copy(s, pos, len): up to len characters from 1-based pos; empty when pos is past the end.
AnsiString Copy(std::string_view s, int pos, int len);
// Pos(sub, s): 1-based index of the first occurrence of sub in s, 0 when absent.
int Pos(std::string_view sub, std::string_view s);
// Delete(s, pos, len): removes up to len characters from 1-based pos; out of range does nothing.
void Delete(AnsiString& s, int pos, int len);
// Insert(sub, s, pos): inserts sub before 1-based pos (clamped to the ends).
void Insert(std::string_view sub, AnsiString& s, int pos);
inline int Length(std::string_view s) { return static_cast<int>(s.size()); }

// Decimal with optional sign, blanks not allowed; "$" or "0x" prefix means hexadecimal.
// Anything else raises EConvertError("'<text>' is not a valid integer value").
int StrToInt(std::string_view s);
int StrToIntDef(std::string_view s, int def);
AnsiString IntToStr(long long v);
AnsiString Trim(std::string_view s);
AnsiString TrimLeft(std::string_view s);
AnsiString TrimRight(std::string_view s);
AnsiString UpperCase(std::string_view s);   // ASCII letters only, as the class library does
AnsiString LowerCase(std::string_view s);
AnsiString StringOfChar(char c, int count);
bool SameText(std::string_view a, std::string_view b);  // ASCII case-insensitive
