// The phone-book load and save of a family-6 box with ten records and a SIM of 250
// positions holding 236 entries, against their floors (see ConversationRig.h), and the load
// beside Debian's gammu reading the same SIM from the same simulator.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

#include "ConversationPauses.h"
#include "ConversationRig.h"

namespace {

using namespace pauses;

const std::vector<std::string> kFamily6 = {"--family", "6", "--records", "10"};
constexpr int kEntries = 236;  // positions 1 to 236; the records fill 241 to 250

SimBook FullBook() {
  SimBook book;
  for (int p = 1; p <= kEntries; ++p) {
    const std::string number = "60" + std::to_string(2000000 + p);
    book[p] = {number, 129, "NAME" + std::to_string(p)};
  }
  return book;
}

// The load: its closing "OK" asks for the SMS centre, 100 ms after it. (The click's 1000 ms
// pause comes before the first command.)
constexpr int kLoadPausesMs = kQuestion;
// The save of 236 rows: the write sequence, then one position per "OK": 236 rows written,
// positions 237 to N - C erased, and the read-back.
constexpr int kSavePausesMs =
    kWriteSequence + kEntries * kRowWrite + (kSimSize - kRecords - kEntries) * kErase + kReadBack;

Conversation PhoneBookLoad() {
  return ConversationRig::EndingWithSmsCentre([](TForm1& f) { f.LoadPHONEClick(f.LoadPHONE); },
                                              kLoadPausesMs);
}

bool Idle(const TForm1& f) {
  return f.Link.LinkIdle && !f.Link.WritingParams && !f.Link.WritingPhoneBook &&
         !f.Link.PhoneBookAfterParams && !f.App.ButtonsLocked;
}

// From the click's "AT+CPBR=1,250" to the "OK" after the SMS centre.
void BM_PhoneBookLoad(benchmark::State& state) {
  for (auto _ : state) {
    ConversationRig rig(static_cast<int>(state.range(0)), kFamily6, FullBook());
    const std::string error = rig.StartUpAndSettle(kStartUpPausesMs);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    const ConversationTiming t = rig.Time(PhoneBookLoad());
    ReportConversation(state, t);
    state.counters["rows"] = rig.Form().PhoneBook1->RowCount() - 1;
    state.counters["from_click_s"] = t.fromStartS;
  }
}
BENCHMARK(BM_PhoneBookLoad)->Arg(19200)->Arg(115200)->UseManualTime()->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// After a load of the 236 entries: from the click's write of PARAM2 to the "OK" that ends
// the read-back.
void BM_PhoneBookSave(benchmark::State& state) {
  for (auto _ : state) {
    ConversationRig rig(static_cast<int>(state.range(0)), kFamily6, FullBook());
    std::string error = rig.StartUpAndSettle(kStartUpPausesMs);
    if (error.empty() && !rig.Time(PhoneBookLoad()).error.empty()) error = "the load failed";
    if (error.empty() && !rig.Settle()) error = "the line did not fall quiet after the load";
    if (error.empty() && rig.Form().PhoneBook1->RowCount() - 1 != kEntries)
      error = "the load did not bring the 236 rows";
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    Conversation save;
    save.start = [](TForm1& f) { f.SavePhoneClick(f.SavePhone); };
    save.ended = [](TForm1& f) { return Idle(f); };
    save.pausesMs = kSavePausesMs;
    save.timeoutMs = 300000;
    ReportConversation(state, rig.Time(save));
    state.counters["rows"] = rig.Form().PhoneBook1->RowCount() - 1;
  }
}
BENCHMARK(BM_PhoneBookSave)->Arg(19200)->Arg(115200)->UseManualTime()->Iterations(1)
    ->Unit(benchmark::kSecond);

// gammu's "getallmemory SM" against the simulator paced at 19200, the whole process timed
// (its connection set-up too), then the tool's load from its click (its 1000 ms pause too)
// against another simulator with the same SIM. gammu sends commands the box does not model
// (--lenient answers them "OK"), and on a pseudo-terminal it never sets the line speed (the
// modem-line calls fail before it does), so the simulator hears every speed (--baud any).
void BM_PhoneBookLoadBesideGammu(benchmark::State& state) {
  for (auto _ : state) {
    if (std::system("command -v gammu > /dev/null 2>&1") != 0) {
      state.SkipWithError("gammu is not installed (scripts/setup installs it)");
      break;
    }
    double gammuS = 0;
    int gammuEntries = 0;
    {
      TempDir dir;
      SimProcess sim(11);
      sim.SetSim(FullBook());
      if (!dir.IsValid() ||
          !sim.Start({"--family", "6", "--records", "10", "--lenient", "--pace", "19200",
                      "--baud", "any"})) {
        state.SkipWithError(("gammu's simulator: " + sim.Error()).c_str());
        break;
      }
      const std::string rc = dir.Path("gammurc"), out = dir.Path("gammu.out");
      WriteFile(rc, "[gammu]\ndevice = " + sim.SlavePath() + "\nconnection = at19200\nmodel = at\n");
      const double begin = NowS();
      const int status =
          std::system(("gammu -c '" + rc + "' getallmemory SM > '" + out + "' 2>&1").c_str());
      gammuS = NowS() - begin;
      std::ifstream in(out);
      for (std::string line; std::getline(in, line);)
        if (line.rfind("Memory SM, Location", 0) == 0) ++gammuEntries;
      sim.Stop();
      if (status != 0) {
        state.SkipWithError("gammu failed");
        break;
      }
    }
    ConversationRig rig(19200, kFamily6, FullBook());
    const std::string error = rig.StartUpAndSettle(kStartUpPausesMs);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    const ConversationTiming t = rig.Time(PhoneBookLoad());
    if (!t.error.empty()) {
      state.SkipWithError(t.error.c_str());
      break;
    }
    state.SetIterationTime(t.fromStartS);
    state.counters["gammu_s"] = gammuS;
    state.counters["gammu_entries"] = gammuEntries;
    state.counters["tool_rows"] = rig.Form().PhoneBook1->RowCount() - 1;
    state.counters["ratio_to_gammu"] = t.fromStartS / gammuS;
  }
}
BENCHMARK(BM_PhoneBookLoadBesideGammu)->UseManualTime()->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
