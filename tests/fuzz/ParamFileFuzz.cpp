// A parameter file fed arbitrary bytes, read as window creation reads "firm.par": its
// first fifteen lines become the records, each decoded into the window's fields.
//  - a record the decode cannot convert raises the conversion error and nothing else;
//  - the codec settles: a record the fields encode to decodes and encodes to itself.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "app/Form1.h"
#include "model/RecordLayouts.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/Strings.h"

namespace {

constexpr int kRecordLines = 15;
constexpr int kCodedRecords = 13;
constexpr int kFixedLengthRecords = 7;
constexpr int kStatusRecord = 8;
TForm1* form = nullptr;
TStringList baseline;  // a family-9 device's records, decoded before each input

void DecodeAll(const TStringList& lines) {
  for (int n = 1; n <= kRecordLines; ++n) {
    form->Model.ParamRecords[n] = n <= lines.Count() ? lines[n - 1] : AnsiString();
    form->DecodeParamRecord(n);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartFuzzApplication();
  form = new TForm1();
  baseline.LoadFromFile(TORVIK_FIXTURES "/records/family9.txt");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  form->Model = ModelState{};
  DecodeAll(baseline);

  const std::string path = FuzzFolder() + "/firm.par";
  WriteBytes(path, data, size);
  TStringList lines;
  lines.LoadFromFile(path);
  try {
    DecodeAll(lines);
  } catch (const EConvertError&) {
    return 0;  // window creation writes the file anew
  }

  TStringList encoded;
  for (int n = 1; n <= kCodedRecords; ++n) {
    form->EncodeParamRecord(n);
    encoded.Add(form->Model.ParamRecords[n]);
  }
  DecodeAll(encoded);
  for (int n = 1; n <= kCodedRecords; ++n) {
    form->EncodeParamRecord(n);
    // Fields that no record of the layout can hold (a day count outside the list, for
    // one) encode to a record of the wrong length, which reads as the default record; a
    // status SMS switched on without a number encodes as an empty record, read as off.
    if (n <= kFixedLengthRecords && Length(encoded[n - 1]) != RecordLength(n)) continue;
    if (n == kStatusRecord && encoded[n - 1].empty()) continue;
    if (form->Model.ParamRecords[n] != encoded[n - 1])
      std::fprintf(stderr, "record %d: \"%s\" then \"%s\"\n", n, encoded[n - 1].c_str(),
                   form->Model.ParamRecords[n].c_str());
    FuzzCheck(form->Model.ParamRecords[n] == encoded[n - 1], "encoded records decode to themselves");
  }
  return 0;
}
