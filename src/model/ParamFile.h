#pragma once
// Parameter files: the fifteen record lines, then the Events page's values and the access
// point name, one a line, 8-bit text with CR LF. Reader and writer are pure; the window's
// Load and Save, start-up and test mode all use them.
#include <array>
#include <string_view>
#include <vector>

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Exception.h"

inline constexpr int kParamFileRecords = 15;  // the record lines every parameter file begins with

using ParamFileRecords = std::array<AnsiString, kParamFileRecords + 1>;  // index 1 to 15

// The lines after the records, in file order: a text of the named edit, or a Boolean that
// sets the named button (an event's Activate button, an input's Hi button) and its opposite.
struct ParamFileLine {
  bool Boolean;
  const char* Field;
  const char* Opposite;  // Booleans only
};
// clang-format off
inline constexpr ParamFileLine kParamFileEventLines[] = {
    {false, "EVoltageV", nullptr}, {false, "EVoltageDV", nullptr}, {false, "EVTime", nullptr},
    {false, "EVPhone", nullptr}, {false, "EVSMS", nullptr}, {true, "EvVActivate", "EvVDeactivate"},
    {false, "ELPhone", nullptr}, {false, "ELSMS", nullptr}, {true, "EvLActivate", "EvLDeactivate"},
    {false, "ERings", nullptr}, {false, "ERPhone", nullptr}, {false, "ERSMS", nullptr},
    {true, "EvRActivate", "EvRDeactivate"},
    {true, "Port1Hi", "Port1Lo"}, {false, "P1Time", nullptr}, {false, "EP1Phone", nullptr},
    {false, "EP1SMS", nullptr}, {true, "EvP1Activate", "EvP1Deactivate"},
    {true, "Port2Hi", "Port2Lo"}, {false, "P2Time", nullptr}, {false, "EP2Phone", nullptr},
    {false, "EP2SMS", nullptr}, {true, "EvP2Activate", "EvP2Deactivate"},
    {true, "Port3Hi", "Port3Lo"}, {false, "P3Time", nullptr}, {false, "EP3Phone", nullptr},
    {false, "EP3SMS", nullptr}, {true, "EvP3Activate", "EvP3Deactivate"},
    {false, "CGDCONT", nullptr},
};
// clang-format on
inline constexpr int kParamFileLines =
    kParamFileRecords + static_cast<int>(std::size(kParamFileEventLines));

// A parameter file that cannot be taken; the message names the line and what is wrong.
class EParamFileError : public Exception {
 public:
  using Exception::Exception;
};

struct ParamFileContent {
  ParamFileRecords Records{};         // lines missing at the end read as empty records
  std::vector<AnsiString> EventLines;  // the lines after the records that the file has, at most 29
};

enum class ParamFileUse {
  Records,        // the fifteen record lines only (start-up)
  WholeFile,      // records and the lines after them (the user's Load)
  ProgramRecords  // records only, each of records 1 to 7 of its exact length (test mode)
};

// Reads the bytes of a parameter file (CR LF or LF line ends). Raises EParamFileError when
// the file is empty, when a record decodes would not convert (a letter where a number
// belongs), when a Boolean line is not one, or, to program a device, when a record 1 to 7
// has the wrong length.
ParamFileContent ReadParamFile(std::string_view bytes, ParamFileUse use);

// The bytes of a parameter file: the fifteen records, then the event lines given, CR LF each.
AnsiString WriteParamFile(const ParamFileRecords& records, const std::vector<AnsiString>& eventLines);

// "TRUE"/"FALSE" in any case, or a number (0 is false); false when the text is neither.
bool ReadParamBoolean(std::string_view text, bool& value);
AnsiString ParamBooleanText(bool value);

// The message of a record that its decode would not convert, with the family that record 1
// gives; empty when it converts. Records of the wrong length convert (the default replaces them).
AnsiString RecordConversionProblem(int n, std::string_view record, std::string_view record1);

// The whole file's bytes; raises EInOutError naming the file.
AnsiString ReadParamFileBytes(const AnsiString& path);
// Replaces the file with the bytes; raises EInOutError naming the file.
void SaveParamFileBytes(const AnsiString& path, const AnsiString& bytes);
