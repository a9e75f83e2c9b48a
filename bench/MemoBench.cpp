// Cost of appending one line to the monitor memo when it already holds 1,000 or 100,000
// lines; the per-line cost should not grow with the lines already there.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <memory>

#include "platform/vcl/Application.h"
#include "platform/vcl/Controls.h"

namespace {

constexpr int kBatch = 100;

void BM_MemoAppendLine(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TForm form("Form1");
    form.SetClientSize(570, 419);
    TMemo memo("Monitor", &form);
    memo.SetBounds(5, 5, 500, 300);
    memo.SetScrollBars(true);
    memo.Lines().BeginUpdate();
    for (int i = 0; i < lines; ++i) memo.Lines().Add("+CSQ: 17,99 line " + std::to_string(i));
    memo.Lines().EndUpdate();
    form.ShowForm();
    Application->ProcessMessages();

    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i) memo.Lines().Add("#EVMONI: 1,2,3 reply " + std::to_string(i));
    Application->ProcessMessages();  // the repaint the event loop does after a handler
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count() / kBatch);
  }
  state.SetLabel("per appended line");
}
BENCHMARK(BM_MemoAppendLine)->Arg(1000)->Arg(100000)->UseManualTime()->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
