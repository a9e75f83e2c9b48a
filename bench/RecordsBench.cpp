// Decoding and encoding all fifteen parameter records on a real window. A device load or a
// .par load decodes them all at once; each full pass should stay far below one frame (16 ms).
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "app/Form1.h"
#include "support/TestFiles.h"

namespace {

std::array<AnsiString, 16> ReadRecords(const char* name) {
  std::array<AnsiString, 16> records{};
  const auto lines = FileLines(ReadFile(std::string(TORVIK_FIXTURES) + "/records/" + name + ".txt"));
  for (int n = 1; n <= 13 && n <= static_cast<int>(lines.size()); ++n) records[n] = lines[n - 1];
  records[14] = "0601999888";  // stored and carried only
  return records;
}

// Two record sets of different layouts in turn, so every pass changes the fields.
void BM_DecodeAllRecords(benchmark::State& state) {
  TForm1 form;
  const std::array<AnsiString, 16> sets[2] = {ReadRecords("family3"), ReadRecords("family8_late")};
  int which = 0;
  for (auto _ : state) {
    form.Model.ParamRecords = sets[which];
    for (int n = 1; n <= 15; ++n) form.DecodeParamRecord(n);
    which ^= 1;
  }
  benchmark::DoNotOptimize(form.Model.ParamRecordsDecoded);
}
BENCHMARK(BM_DecodeAllRecords)->Unit(benchmark::kMicrosecond);

void BM_EncodeAllRecords(benchmark::State& state) {
  TForm1 form;
  form.Model.ParamRecords = ReadRecords("family8_late");
  for (int n = 1; n <= 15; ++n) form.DecodeParamRecord(n);
  form.Link.ParamRecordCount = 13;
  for (auto _ : state) {
    for (int n = 1; n <= 15; ++n) form.EncodeParamRecord(n);
    benchmark::DoNotOptimize(form.Model.ParamRecords[13].data());
  }
}
BENCHMARK(BM_EncodeAllRecords)->Unit(benchmark::kMicrosecond);

}  // namespace
