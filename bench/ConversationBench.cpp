// Whole conversations with the simulated box at the line speed, against their floors (see
// ConversationRig.h). One iteration each: a conversation takes seconds, and its ratio to
// the floor is the figure, not the spread of many runs.
#include <benchmark/benchmark.h>

#include <memory>

#include "ConversationPauses.h"
#include "ConversationRig.h"

namespace {

const std::vector<std::string> kFamily6 = {"--family", "6", "--records", "10"};

using pauses::kQueuedSend;
using pauses::kQuestion;
using pauses::kStartUpPausesMs;

// The Load button, from its "AT#EVMONI?" on: the records' read queued by the event answers,
// then the SMS-centre query. (Its 1000 ms pause comes before the first command.)
constexpr int kLoadButtonPausesMs = kQueuedSend + kQuestion;

// The device load as the program starts: window creation to the "OK" after PARAM2.
void BM_DeviceLoadAtStartUp(benchmark::State& state) {
  for (auto _ : state) {
    ConversationRig rig(static_cast<int>(state.range(0)), kFamily6);
    ReportConversation(state, rig.Time(rig.StartUp(kStartUpPausesMs)));
  }
}
BENCHMARK(BM_DeviceLoadAtStartUp)->Arg(19200)->Arg(115200)->UseManualTime()->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The device load of the Load button, after the start-up load: "AT#EVMONI?" to the "OK"
// after the SMS centre's reply.
void BM_DeviceLoadButton(benchmark::State& state) {
  for (auto _ : state) {
    ConversationRig rig(static_cast<int>(state.range(0)), kFamily6);
    const std::string error = rig.StartUpAndSettle(kStartUpPausesMs);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    const Conversation load = ConversationRig::EndingWithSmsCentre(
        [](TForm1& f) { f.LoadFromTorvikClick(f.LoadFromTorvik); }, kLoadButtonPausesMs);
    ReportConversation(state, rig.Time(load));
  }
}
BENCHMARK(BM_DeviceLoadButton)->Arg(19200)->Arg(115200)->UseManualTime()->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
