// The settings file fed arbitrary bytes: read into a real window as window creation reads
// it, written back as closing writes it, then read and written once more.
//  - the reader keeps every line as it was (the file as loaded is the file's bytes);
//  - a second run changes nothing more: what closing wrote reads back as the same texts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "app/Form1.h"
#include "app/IniFile.h"
#include "app/Settings.h"

namespace {
// Every text the reader sets comes from the file or its default, so one window serves
// every input.
TForm1* form = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartFuzzApplication();
  form = new TForm1();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = FuzzFolder() + "/TorvikSet.ini";
  WriteBytes(path, data, size);
  const std::string original(reinterpret_cast<const char*>(data), size);
  FuzzCheck(IniFile(path).Content() == original, "loading keeps every byte of the file");

  ReadSettings(*form, path);
  WriteSettings(*form, path);
  const std::string first = ReadBytes(path);
  ReadSettings(*form, path);
  WriteSettings(*form, path);
  FuzzCheck(ReadBytes(path) == first, "a second closing writes what the first wrote");
  return 0;
}
