// Parameter files: the pure reader and writer, and the PC groups' Load and Save.
#include "model/ParamFile.h"


#include "app/Form1.h"
#include "model/DeviceFamily.h"
#include "model/RecordLayouts.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Codepage.h"

namespace {

// Lines end at CR LF, LF or CR; a last line without an end counts.
std::vector<AnsiString> SplitLines(std::string_view bytes) {
  std::vector<AnsiString> lines;
  AnsiString current;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      // Empty lines are kept, so that the nth entry is the file's nth line and record numbers stay
      // right.
      lines.push_back(current);
      current.clear();
      // CR LF is one end: without the skip, "a", CR LF, "b" would give an empty line in between.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  // Text that ends in a line end adds no further empty line.
  if (!current.empty()) lines.push_back(current);
  return lines;
}

// The number positions of record n that its decode converts.
std::vector<RecordField> NumberFields(int n, bool newLayout) {
  switch (n) {
    case 1: return {param1::waitmem};
    case 2: return {param2::Days, param2::PulseMode, param2::CLIP, param2::IncommingVolume};
    case 6: {
      std::vector<RecordField> f = {param6::PotvrZnak, param6::TypTone, param6::OutgoingVolume};
      // Dial is a number in the old layout, and echoN of record 7 in the new one; testing either
      // in the wrong layout could refuse a good record.
      if (!newLayout) f.push_back(param6::Dial);
      return f;
    }
    case 7: {
      std::vector<RecordField> f = {param7::WaitingNum, param7::WaitingDial, param7::Digits,
                                    param7::CutDeadDials, param7::Login};
      if (newLayout) f.push_back(param7::echoN);
      return f;
    }
    default: return {};
  }
}

const char kParFilter[] = "TORVIK parameters (*.par)|*.par";

}  // namespace

AnsiString RecordConversionProblem(int n, std::string_view record, std::string_view record1) {
  // A record of the wrong length is not judged here, as decoding puts a default record in its
  // place; whoever needs exact lengths checks them separately, as ReadParamFile does for
  // ProgramRecords.
  if (n < 1 || n > 7 || Length(record) != RecordLength(n)) return {};
  // the decode of record 1 sets the layout the others are read in; a default stands in for
  // a first record of the wrong length
  const AnsiString first =
      Length(record1) == RecordLength(1) ? AnsiString(record1) : DefaultRecord(1, '*');
  const bool newLayout = IsNewLayout(DeviceFamilyOf(first));
  for (const RecordField& f : NumberFields(n, newLayout)) {
    try {
      // Called for the exception alone; the number is dropped.
      FieldNumber(record, f);
    } catch (const EConvertError&) {
      return "record " + IntToStr(n) + " holds \"" + FieldText(record, f) + "\" at position " +
             IntToStr(f.pos) + " where a number belongs";
    }
  }
  return {};
}

// value is set when the result is true and stays as it was otherwise. A number counts as TRUE
// unless it is 0, and letter case does not matter.
bool ReadParamBoolean(std::string_view text, bool& value) {
  AnsiString upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (upper == "TRUE" || upper == "FALSE") {
    value = upper == "TRUE";
    return true;
  }
  try {
    value = ReadRecordNumber(text) != 0;
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

AnsiString ParamBooleanText(bool value) { return value ? "TRUE" : "FALSE"; }

// Records come first, one per line, then the event lines in the order of kParamFileEventLines. The
// first problem throws EParamFileError, so a caller gets content that passed the checks for its
// use, or none.
ParamFileContent ReadParamFile(std::string_view bytes, ParamFileUse use) {
  if (bytes.empty()) throw EParamFileError("the file is empty");
  const std::vector<AnsiString> lines = SplitLines(bytes);
  ParamFileContent c;
  // A short file leaves the missing records empty; the length check below refuses them for
  // ProgramRecords, while other uses let them pass.
  for (int n = 1; n <= kParamFileRecords; ++n)
    c.Records[n] = n <= static_cast<int>(lines.size()) ? lines[n - 1] : AnsiString();

  auto fail = [](int line, const AnsiString& why) {
    throw EParamFileError("line " + IntToStr(line) + ": " + why);
  };
  for (int n = 1; n <= 7; ++n) {
    const int want = RecordLength(n);
    if (use == ParamFileUse::ProgramRecords && Length(c.Records[n]) != want)
      fail(n, "record " + IntToStr(n) + " has " + IntToStr(Length(c.Records[n])) +
                  " characters where " + IntToStr(want) + " belong");
    const AnsiString problem = RecordConversionProblem(n, c.Records[n], c.Records[1]);
    if (!problem.empty()) fail(n, problem);
  }
  if (use != ParamFileUse::WholeFile) return c;

  const size_t events = std::size(kParamFileEventLines);
  // The loop ends with whichever runs out first: a file may hold fewer event lines, and lines
  // beyond the table are ignored.
  for (size_t i = 0; i < events && kParamFileRecords + i < lines.size(); ++i) {
    const AnsiString& text = lines[kParamFileRecords + i];
    bool value = false;
    // The converted value is dropped and the text itself kept; LoadParamPCClick converts it again
    // when it sets the controls.
    if (kParamFileEventLines[i].Boolean && !ReadParamBoolean(text, value))
      fail(kParamFileRecords + 1 + static_cast<int>(i),
           "\"" + text + "\" is not TRUE or FALSE (" + kParamFileEventLines[i].Field + ")");
    c.EventLines.push_back(text);
  }
  return c;
}

AnsiString WriteParamFile(const ParamFileRecords& records, const std::vector<AnsiString>& eventLines) {
  AnsiString bytes;
  for (int n = 1; n <= kParamFileRecords; ++n) bytes += records[n] + "\r\n";
  for (const AnsiString& line : eventLines) bytes += line + "\r\n";
  return bytes;
}

AnsiString ReadParamFileBytes(const AnsiString& path) { return ReadFileBytes(path); }

void SaveParamFileBytes(const AnsiString& path, const AnsiString& bytes) {
  WriteFileBytes(path, bytes);
}

void TForm1::TakeParamRecords(const std::array<AnsiString, 16>& records) {
  for (int k = 1; k <= kParamFileRecords; ++k) Model.ParamRecords[k] = records[k];
  // Record 1 must be decoded first, because it sets the device family and with it the layout in
  // which the others are read.
  DecodeParamRecord(1);
  for (int k = kParamFileRecords; k >= 2; --k) DecodeParamRecord(k);
}

// ---- The PC groups' buttons

void TForm1::SaveParamPCClick(TObject*) {
  SaveDialog1->Filter = kParFilter;
  if (!SaveDialog1->Execute()) return;
  for (int k = 1; k <= kParamFileRecords; ++k) EncodeParamRecord(k);
  // a record of the wrong length would come back as its default
  for (int k = 1; k <= 7; ++k) {
    const AnsiString& r = Model.ParamRecords[k];
    if (Length(r) != RecordLength(k))
      throw EParamFileError("Nothing was saved: PARAM" + IntToStr(k) + " has " +
                            IntToStr(Length(r)) + " characters where " +
                            IntToStr(RecordLength(k)) + " belong; check the fields it holds");
  }
  std::vector<AnsiString> events;
  for (const ParamFileLine& line : kParamFileEventLines) {
    TComponent* c = FindComponent(line.Field);
    // A radio button is a control too, so the TControl test comes last; otherwise its visibility
    // would be saved in place of its checked state.
    if (auto* edit = dynamic_cast<TEdit*>(c)) events.push_back(edit->Text());
    else if (auto* radio = dynamic_cast<TRadioButton*>(c)) events.push_back(ParamBooleanText(radio->Checked()));
    else if (auto* button = dynamic_cast<TControl*>(c)) events.push_back(ParamBooleanText(button->Visible()));
  }
  ParamFileRecords records;
  for (int k = 1; k <= kParamFileRecords; ++k) records[k] = Model.ParamRecords[k];
  SaveParamFileBytes(SaveDialog1->FileName, WriteParamFile(records, events));
}

void TForm1::LoadParamPCClick(TObject*) {
  OpenDialog1->Filter = kParFilter;
  if (!OpenDialog1->Execute()) return;
  const AnsiString path = OpenDialog1->FileName;
  // the whole file is read and checked before anything changes
  ParamFileContent content;
  try {
    content = ReadParamFile(ReadParamFileBytes(path), ParamFileUse::WholeFile);
  } catch (const Exception& e) {
    throw EParamFileError("The parameter file \"" + path + "\" was not loaded, nothing changed: " +
                          e.Message());
  }

  for (int k = 1; k <= kParamFileRecords; ++k) Model.ParamRecords[k].clear();
  for (int k = 2; k <= kParamFileRecords; ++k) DecodeParamRecord(k);
  // Hidden after the emptied records are decoded and before the file's are, so that anything the
  // second round shows stays visible.
  LoadError->Hide();
  Model.ParamRecordsDecoded = 0;
  TakeParamRecords(content.Records);

  // Line i belongs to entry i of the table; fields whose lines the file lacks are not set by this
  // loop.
  for (size_t i = 0; i < content.EventLines.size(); ++i) {
    const ParamFileLine& line = kParamFileEventLines[i];
    const AnsiString& text = content.EventLines[i];
    TComponent* c = FindComponent(line.Field);
    try {
      if (!line.Boolean) {
        if (auto* edit = dynamic_cast<TEdit*>(c)) edit->SetText(text);
        continue;
      }
      bool on = false;
      // The result can be ignored, as ReadParamFile has already refused a text that does not
      // convert.
      ReadParamBoolean(text, on);
      TComponent* opposite = FindComponent(line.Opposite);
      if (auto* hi = dynamic_cast<TRadioButton*>(c)) {
        hi->SetChecked(on);
        // Both halves of the pair are set explicitly, so one is on and the other off.
        if (auto* lo = dynamic_cast<TRadioButton*>(opposite)) lo->SetChecked(!on);
      } else if (auto* activate = dynamic_cast<TControl*>(c)) {
        activate->SetVisible(on);
        if (auto* deactivate = dynamic_cast<TControl*>(opposite)) deactivate->SetVisible(!on);
      }
    } catch (const std::exception& e) {
      // a field's rule refused the text (an empty ring count): the other lines still load
      Application->ShowException(e);
    }
  }
  Model.ParamRecordsDecoded = 0;
  // With the flag down, SetToTorvikClick does not ask about an unfinished load before writing
  // these values.
  Link.LoadUnfinished = false;  // the values shown are the file's
}
