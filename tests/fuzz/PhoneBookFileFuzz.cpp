// A phone-book file fed arbitrary bytes, read into the grid as window creation reads
// "blank.phb", then saved and read again.
//  - every line of the file is one line of the grid, unchanged, but for the current row
//    under a reserved name: the row check gives its number to the field, whose rule may
//    filter it, and then the row holds what the field does;
//  - saving writes lines that read back as the same grid.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/Form1.h"
#include "model/SpecialNumbers.h"
#include "platform/vcl/Strings.h"

namespace {

TForm1* form = nullptr;

// The file's lines as the format defines them: ended by CR LF, CR or LF; the last needs
// no end; a NUL ends the text.
std::vector<AnsiString> LinesOf(std::string text) {
  text = text.substr(0, text.find('\0'));
  std::vector<AnsiString> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

std::vector<AnsiString> LoadIntoGrid(const std::string& path) {
  TStringList lines;
  lines.LoadFromFile(path);
  form->PhoneBook1->Strings().Assign(lines);
  return form->PhoneBook1->Strings().Items();
}

// The file's first line as the row check leaves it: a reserved name's row in step with its
// field.
AnsiString CheckedFirstLine(const AnsiString& line) {
  const size_t eq = line.find('=');
  if (eq == AnsiString::npos) return line;
  const TEdit* field = SpecialNumberField(*form, line.substr(0, eq));
  if (!field || field->Text().empty()) return line;
  return line.substr(0, eq + 1) + field->Text();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartFuzzApplication();
  form = new TForm1();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = FuzzFolder() + "/blank.phb";
  WriteBytes(path, data, size);
  // as a new window has them: no row of an earlier input in a field, the first row current;
  // the grid goes first, or emptying a field could bring it the number of another row
  form->PhoneBook1->Strings().Clear();
  for (const SpecialNumber& s : kSpecialNumbers) (form->*s.Field)->SetText("");
  form->PhoneBook1->SetRow(1);
  const std::vector<AnsiString> loaded = LoadIntoGrid(path);
  std::vector<AnsiString> want = LinesOf(std::string(reinterpret_cast<const char*>(data), size));
  if (!want.empty()) want[0] = CheckedFirstLine(want[0]);
  if (loaded != want) {
    std::fprintf(stderr, "grid %zu lines, file %zu\n", loaded.size(), want.size());
    for (size_t i = 0; i < std::max(loaded.size(), want.size()); ++i)
      std::fprintf(stderr, "%zu: \"%s\" \"%s\"\n", i, i < loaded.size() ? loaded[i].c_str() : "-",
                   i < want.size() ? want[i].c_str() : "-");
  }
  FuzzCheck(loaded == want, "every line of the file is one line of the grid");

  TStringList saved;
  saved.Assign(form->PhoneBook1->Strings());
  saved.SaveToFile(path);
  FuzzCheck(LoadIntoGrid(path) == loaded, "a saved phone book reads back as it was");
  return 0;
}
