#pragma once
// The settings file in the profile-file form: "[Section]" lines and "key=value" lines.
//  - section and key names compare without regard to ASCII letter case; a key is everything
//    before the first "=" of its line; blanks (space, tab) around names and values are
//    not part of them, and a value in a pair of quotation marks is taken without them;
//  - a value reads up to 2047 characters; 8-bit bytes pass through untouched;
//  - a missing file, section or key gives the default, an empty value the empty text;
//    reading never fails;
//  - writing a key replaces its value where it stands (the line keeps its own spelling of
//    the key) or adds the key after the last key line of its section, creating the section
//    and the file when missing; every other line stays byte for byte, line ends included.
// Writes change the lines in memory and UpdateFile() saves them in one go, through a
// temporary file beside the target that is renamed over it, so the file is never left
// half written. The first write checks that the file can be written and raises at once
// when not, so a batch of writes fails at its first key.
#include <vector>

#include "platform/vcl/AnsiString.h"

class IniFile {
 public:
  static constexpr int kMaxValueLength = 2047;

  // Reads the file now; a missing or unreadable file reads as empty.
  explicit IniFile(AnsiString path);

  const AnsiString& FileName() const { return path_; }

  AnsiString ReadString(const AnsiString& section, const AnsiString& key,
                        const AnsiString& def) const;
  // Decimal with an optional minus; "$..." or "0x..." (more than two characters) hex;
  // anything else, the empty value included, gives the default.
  int ReadInteger(const AnsiString& section, const AnsiString& key, int def) const;
  // An integer with default 0 or 1, true when not 0; a word such as "True" gives the default.
  bool ReadBool(const AnsiString& section, const AnsiString& key, bool def) const;

  // Raise EInOutError("Unable to write to <path>") when the file cannot be written.
  void WriteString(const AnsiString& section, const AnsiString& key, const AnsiString& value);
  void WriteInteger(const AnsiString& section, const AnsiString& key, int value);
  // Saves the writes made since the last save; nothing to save does nothing.
  void UpdateFile();

  // The file as it would be saved now.
  AnsiString Content() const;

 private:
  struct Line {
    AnsiString text;  // without its line end
    AnsiString end;   // "\r\n", "\n" or empty for a last line without one
  };
  int FindSection(const AnsiString& section) const;  // index of the header line, or -1
  // Index of the key's first line in the section starting after header, or -1.
  int FindKey(int header, const AnsiString& key) const;
  bool Lookup(const AnsiString& section, const AnsiString& key, AnsiString& value) const;
  AnsiString DefaultLineEnd() const;
  void CheckWritable();
  [[noreturn]] void RaiseWriteError() const;

  AnsiString path_;
  std::vector<Line> lines_;
  bool dirty_ = false;
  bool checked_ = false;
};

// Integer text as the settings file reads it; false when it is no number.
bool ParseIniInteger(const AnsiString& text, int& value);
