#pragma once
// Phone-book files (.phb): one grid line per file line, "name=number", each ended by CR LF.
// The lines are kept exactly as the grid holds them, without quoting or checks.
#include <vector>

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Strings.h"

using PhoneBookLines = std::vector<AnsiString>;

// The lines of a file's bytes: a line ends at CR LF, CR or LF, the last needs no end, and a
// NUL ends the text. An empty text is an empty phone book.
PhoneBookLines ParsePhoneBookText(const AnsiString& bytes);
// The bytes of a file holding these lines.
AnsiString PhoneBookFileText(const PhoneBookLines& lines);

// The whole file, read before anything uses it; raises EInOutError naming the file and
// saying why it cannot be read.
PhoneBookLines ReadPhoneBookFile(const AnsiString& path);
// Replaces the file with these lines; an old file stays whole when the new one cannot be
// written. Raises EInOutError naming the file and saying why.
void WritePhoneBookFile(const AnsiString& path, const PhoneBookLines& lines);

// The lines as a list the grid takes in one change.
TStrings PhoneBookStrings(const PhoneBookLines& lines);

// The dialogs' filter for phone-book files.
inline constexpr const char* kPhoneBookFilter = "PhoneBook files (*.phb)|*.phb";
