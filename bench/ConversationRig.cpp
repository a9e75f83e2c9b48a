#include "ConversationRig.h"

#include <chrono>

#include "platform/os/Os.h"
#include "platform/vcl/Application.h"
#include "support/MemoryLine.h"

namespace {

constexpr int kCom = 9;
constexpr int kSimSize = 250;

}  // namespace

double NowS() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

ConversationRig::ConversationRig(int baud, std::vector<std::string> simArgs, const SimBook& sim)
    : baud_(baud), sim_(kCom) {
  SetTimeScale(1.0);
  scoped_ = std::make_unique<ScopedDialogs>(dialogs_);
  if (!dir_.Enter()) {
    error_ = "no private working folder";
    return;
  }
  WriteFile(dir_.Path("TorvikSet.ini"), "[Form]\r\nPort=" + std::to_string(kCom) + "\r\n");
  if (!sim.empty()) sim_.SetSim(sim);
  simArgs.insert(simArgs.end(), {"--pace", std::to_string(baud), "--baud", std::to_string(baud)});
  if (!sim_.Start(simArgs)) {
    error_ = sim_.Error();
    return;
  }
  book_ = sim_.ReadSim();

  form_ = std::make_unique<TForm1>();
  form_->App.ExePath = dir_.Path("TorvikSet");
  form_->Rezim->OnClick = nullptr;  // the monitor mode stays active
  TApdComPort* port = form_->ApdComPort1;
  port->SetBaud(baud);  // as the program's "LTE" build or the line-speed buttons set it
  port->onSent = [this](const std::string& text) {
    if (!armed_) return;
    if (first_ < 0) first_ = NowS();
    sent_ += static_cast<long long>(text.size());
  };
  // Counts what the data events hand over and asks, after each, whether the end has come.
  TTriggerAvailEvent handler = port->OnTriggerAvail;
  port->OnTriggerAvail = [this, handler](TApdComPort* cp, unsigned short count) {
    lastData_ = NowS();
    if (armed_ && first_ >= 0) received_ += count;
    handler(cp, count);
    if (armed_ && first_ >= 0 && current_->ended(*form_)) {
      end_ = NowS();
      armed_ = false;
    }
  };
  pauseHook_ = AddPauseHook([this](int ms) {
    if (armed_ && first_ >= 0) pausedMs_ += ms;
  });
}

ConversationRig::~ConversationRig() {
  if (pauseHook_) RemovePauseHook(pauseHook_);
  form_.reset();
  sim_.Stop();
  dir_.Leave();
}

std::string ConversationRig::BoxRecord(int n) const {
  const auto it = book_.find(kSimSize - n + 1);
  return it == book_.end() ? "" : it->second.number;
}

ConversationTiming ConversationRig::Time(const Conversation& c) {
  ConversationTiming t;
  if (!Ready()) {
    t.error = error_;
    return t;
  }
  current_ = &c;
  started_ = first_ = end_ = -1;
  sent_ = received_ = pausedMs_ = 0;
  const size_t boxesBefore = dialogs_.Shown().size();
  armed_ = true;
  Application->Dispatch([&] {
    started_ = NowS();
    c.start(*form_);
  });
  t.ended = SpinUntil([&] { return !armed_; }, c.timeoutMs);
  armed_ = false;
  current_ = nullptr;

  t.measuredS = t.ended ? end_ - first_ : 0;
  t.fromStartS = t.ended ? end_ - started_ : 0;
  t.sent = sent_;
  t.received = received_;
  t.lineS = static_cast<double>(sent_ + received_) * 10.0 / baud_;
  t.pausesS = c.pausesMs / 1000.0;
  t.pausesMadeS = static_cast<double>(pausedMs_) / 1000.0;
  if (!t.ended)
    t.error = "did not end within " + std::to_string(c.timeoutMs / 1000) + " s";
  else if (dialogs_.Shown().size() != boxesBefore)
    t.error = "a box was shown: " + dialogs_.Shown().back().text;
  return t;
}

bool ConversationRig::Settle(int quietMs, int timeoutMs) {
  if (!Ready()) return false;
  return SpinUntil([&] { return form_->Link.LinkIdle && NowS() - lastData_ >= quietMs / 1000.0; },
                   timeoutMs);
}

Conversation ConversationRig::StartUp(int pausesMs) const {
  Conversation c;
  c.start = [](TForm1& f) { f.FormCreate(&f); };
  const std::string param2 = BoxRecord(2);
  c.ended = [param2](TForm1& f) {
    return f.Link.LinkIdle && f.Model.ParamRecords[2] == param2 &&
           f.Model.ParamRecordsDecoded == 0;
  };
  c.pausesMs = pausesMs;
  return c;
}

std::string ConversationRig::StartUpAndSettle(int pausesMs) {
  const ConversationTiming t = Time(StartUp(pausesMs));
  if (!t.error.empty()) return "start-up: " + t.error;
  if (!Settle()) return "start-up: the line did not fall quiet";
  return "";
}

Conversation ConversationRig::EndingWithSmsCentre(std::function<void(TForm1&)> click,
                                                  int pausesMs) {
  Conversation c;
  auto fromLine = std::make_shared<int>(0);
  c.start = [fromLine, click](TForm1& f) {
    *fromLine = f.Monitor->Lines().Count();
    click(f);
  };
  c.ended = [fromLine](TForm1& f) {
    const TStrings& lines = f.Monitor->Lines();
    if (lines.Count() == 0 || lines[lines.Count() - 1] != "OK") return false;
    for (int i = *fromLine; i < lines.Count(); ++i)
      if (lines[i].find("+CSCA:") != std::string::npos) return f.Link.LinkIdle;
    return false;
  };
  c.pausesMs = pausesMs;
  return c;
}

void ReportConversation(benchmark::State& state, const ConversationTiming& t) {
  if (!t.error.empty()) {
    state.SkipWithError(t.error.c_str());
    return;
  }
  state.SetIterationTime(t.measuredS);
  state.counters["floor_s"] = t.FloorS();
  state.counters["ratio"] = t.Ratio();
  state.counters["line_s"] = t.lineS;
  state.counters["pauses_s"] = t.pausesS;
  state.counters["paused_s"] = t.pausesMadeS;
  state.counters["sent"] = static_cast<double>(t.sent);
  state.counters["received"] = static_cast<double>(t.received);
}
