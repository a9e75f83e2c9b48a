// The whole write sequence of a family-6 box with ten records (the Save button, after the
// start-up load), against its floor (see ConversationRig.h).
#include <benchmark/benchmark.h>

#include "ConversationPauses.h"
#include "ConversationRig.h"

namespace {

void BM_WriteSequence(benchmark::State& state) {
  for (auto _ : state) {
    ConversationRig rig(static_cast<int>(state.range(0)), {"--family", "6", "--records", "10"});
    const std::string error = rig.StartUpAndSettle(pauses::kStartUpPausesMs);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    // From the click's "AT" to the "OK" that ends the sequence, its last pause included.
    Conversation write;
    write.start = [](TForm1& f) { f.SetToTorvikClick(f.SetToTorvik); };
    write.ended = [](TForm1& f) { return !f.Link.WritingParams && f.OK->Visible(); };
    write.pausesMs = pauses::kWriteSequence;
    const ConversationTiming t = rig.Time(write);
    ReportConversation(state, t);
    int steps = 0;
    for (const AnsiString& line : rig.Form().Monitor->Lines().Items())
      if (line.rfind("write command no:", 0) == 0) ++steps;
    state.counters["steps"] = steps;
  }
}
BENCHMARK(BM_WriteSequence)->Arg(19200)->Arg(115200)->UseManualTime()->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
