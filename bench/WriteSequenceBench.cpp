// The whole write sequence of a family-6 box with ten records against the simulator paced
// at 19200 baud, in real time, as a ratio to its floor: the bytes both ways at 10 bits each
// plus the pauses the sequence must make (500 ms before each step, 200 ms at its end).
#include <benchmark/benchmark.h>

#include <chrono>

#include "e2e/ReceiveLoopE2eSupport.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"
#include "support/WindowFixture.h"

namespace {

constexpr int kCom = 7;

void BM_WriteSequenceAt19200(benchmark::State& state) {
  for (auto _ : state) {
    WorkingDir dir;
    if (!dir.Enter()) {
      state.SkipWithError("no working folder");
      return;
    }
    WriteFile(dir.Path("TorvikSet.ini"), "[Form]\r\nPort=" + std::to_string(kCom) + "\r\n");
    ScriptedDialogs dialogs;
    ScopedDialogs scoped(dialogs);
    SimProcess sim(kCom);
    if (!sim.Start({"--family", "6", "--pace", "19200"})) {
      state.SkipWithError(sim.Error().c_str());
      return;
    }
    auto form = CreateForm(dir.Path("TorvikSet"));
    form->Rezim->OnClick = nullptr;
    if (!SpinUntil([&] { return form->Link.LinkIdle && form->SetToTorvik->Enabled() &&
                                !form->Model.ParamRecords[2].empty(); },
                   60000)) {
      state.SkipWithError("the box was not read");
      return;
    }
    SpinFor(500);  // the "OK" after the load and the SMS-centre query
    const size_t before = e2e::ParseSimLog(sim.ReadLog()).size();
    const int linesBefore = form->Monitor->Lines().Count();

    const auto start = std::chrono::steady_clock::now();
    Application->Dispatch([&] { form->SetToTorvikClick(form->SetToTorvik); });
    const bool ended = SpinUntil([&] { return form->OK->Visible(); }, 120000);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ended) {
      state.SkipWithError("the write did not end");
      return;
    }
    state.SetIterationTime(seconds);

    SpinFor(300);  // the last bytes reach the log
    const auto pieces = e2e::ParseSimLog(sim.ReadLog());
    size_t bytes = 0;
    for (size_t i = before; i < pieces.size(); ++i) bytes += pieces[i].bytes.size();
    int steps = 0;
    for (int i = linesBefore; i < form->Monitor->Lines().Count(); ++i)
      if (form->Monitor->Lines()[i].rfind("write command no:", 0) == 0) ++steps;
    const double floor = bytes * 10.0 / 19200.0 + 0.5 * steps + 0.2;
    state.counters["floor_s"] = floor;
    state.counters["steps"] = steps;
    state.counters["line_bytes"] = static_cast<double>(bytes);
    state.counters["ratio_to_floor"] = seconds / floor;
    form.reset();
    sim.Stop();
    dir.Leave();
  }
}
BENCHMARK(BM_WriteSequenceAt19200)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
