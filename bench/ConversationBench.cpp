// Whole conversations with the simulated box at the line speed, against their floors (see
// ConversationRig.h). One iteration each: a conversation takes seconds, and its ratio to
// the floor is the figure, not the spread of many runs.
#include <benchmark/benchmark.h>

#include <memory>

#include "ConversationRig.h"

namespace {

const std::vector<std::string> kFamily6 = {"--family", "6", "--records", "10"};

// Pauses of a family-6 box (event monitor, no access-point report) with ten records:
// every "OK" that sends a queued command pauses 200 ms before and 200 ms after it; the
// signal, operator and size replies pause 100 ms before queueing their question, and the
// first record's intake 100 ms; the "OK" that finds the SMS centre unasked pauses 100 ms
// before asking.
constexpr int kQueuedSend = 400;
constexpr int kQuestion = 100;
// Start-up: queued "AT+CSQ", "AT+COPS?", "AT+CPBR=?", the first record's read, "AT#EVMONI?"
// and the read of the other records; the questions of the signal, operator and size
// replies and the first record's intake.
constexpr int kStartUpPausesMs = 6 * kQueuedSend + 4 * kQuestion;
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
    const ConversationTiming startUp = rig.Time(rig.StartUp(kStartUpPausesMs));
    if (!startUp.error.empty()) {
      state.SkipWithError(("start-up: " + startUp.error).c_str());
      break;
    }
    Conversation load;
    auto fromLine = std::make_shared<int>(0);
    load.start = [fromLine](TForm1& f) {
      *fromLine = f.Monitor->Lines().Count();
      f.LoadFromTorvikClick(f.LoadFromTorvik);
    };
    load.ended = [fromLine](TForm1& f) {
      const TStrings& lines = f.Monitor->Lines();
      if (lines.Count() == 0 || lines[lines.Count() - 1] != "OK") return false;
      for (int i = *fromLine; i < lines.Count(); ++i)
        if (lines[i].find("+CSCA:") != std::string::npos) return f.Link.LinkIdle;
      return false;
    };
    load.pausesMs = kLoadButtonPausesMs;
    ReportConversation(state, rig.Time(load));
  }
}
BENCHMARK(BM_DeviceLoadButton)->Arg(19200)->Arg(115200)->UseManualTime()->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
