// Characters per second through line assembly, logging and dispatch of a real window fed
// by the in-memory line. A 115200-baud line brings 11,520 characters a second; the loop
// should keep up with a hundred times that. The reply mix has no "OK" and no reply that
// pauses, so only the loop itself is measured.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <string>

#include "app/Form1.h"
#include "link/Replies.h"
#include "platform/os/Os.h"
#include "support/MemoryLine.h"

namespace {

const char* const kReplyMix[] = {
    "+CSQ: 17,0",
    "+CSCA: \"+420603052000\",145",
    "#ADC: 1234",
    "+CPBR: 12,\"+420602123456\",129,\"Novak\"",
    "+CPBR: 250,\"81234567890123456789\",129,\"PARAM1\"",
    "AT+CPBW=249,12345678901234567890,,\"PARAM2\"",
    "#EVMONI: \"ADCL1\",1,\"AT+CMGF=1;#CMGS=+420602123456,\"Low\"\",0,1150,5",
    "RING",
    "",
    "+CGMR: 10.00.146",
};

std::string ReplyBlock(int& lines) {
  std::string block;
  lines = 0;
  while (block.size() < 8000) {
    for (const char* reply : kReplyMix) {
      block += std::string("\r\n") + reply + "\r\n";
      lines += 2;
    }
  }
  return block;
}

void BM_ReceiveLoopCharacters(benchmark::State& state) {
  SetTimeScale(0.001);
  MemoryLine line;
  TForm1 form;
  form.ApdComPort1->SetComNumber(1);
  form.ApdComPort1->OpenPort();
  form.Link.SignalLevel = 17;
  form.Link.OperatorName = "\"Operator\"";  // the signal reply asks nothing

  int linesPerBlock = 0;
  const std::string block = ReplyBlock(linesPerBlock);
  auto memoLines = [&] {
    return form.Monitor->Lines().Count() + form.GSMmonitor->Lines().Count();
  };

  long long chars = 0;
  for (auto _ : state) {
    const int want = memoLines() + linesPerBlock;
    line.Feed(block);
    while (memoLines() < want) QCoreApplication::processEvents();
    chars += static_cast<long long>(block.size());
  }
  state.counters["chars_per_s"] = benchmark::Counter(static_cast<double>(chars),
                                                     benchmark::Counter::kIsRate);
  state.counters["line_115200_factor"] =
      benchmark::Counter(static_cast<double>(chars) / 11520.0, benchmark::Counter::kIsRate);
  SetTimeScale(1.0);
}
BENCHMARK(BM_ReceiveLoopCharacters)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same mix through assembly, the safe form and the dispatch order alone, without the
// window: what the loop costs apart from the memo panes.
void BM_ReceiveLoopWithoutWindow(benchmark::State& state) {
  int lines = 0;
  const std::string block = ReplyBlock(lines);
  long long chars = 0;
  std::string rx;
  for (auto _ : state) {
    for (const char ch : block) {
      const auto c = static_cast<unsigned char>(ch);
      if (c == 13) {
        benchmark::DoNotOptimize(MaskSecretsForLog(rx));
        benchmark::DoNotOptimize(ClassifyReply(rx, DispatchContext{true}));
        rx.clear();
      } else if (c >= 32) {
        rx += ch;
      }
    }
    chars += static_cast<long long>(block.size());
  }
  state.counters["chars_per_s"] = benchmark::Counter(static_cast<double>(chars),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReceiveLoopWithoutWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
