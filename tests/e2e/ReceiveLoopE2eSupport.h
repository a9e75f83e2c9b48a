#pragma once
// A real window over the real serial stack against the simulated Torvik, and the
// simulator's conversation log read back as timed pieces.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "platform/os/Os.h"
#include "support/MemoryLine.h"
#include "support/ScriptedDialogs.h"
#include "support/SimProcess.h"

namespace e2e {

constexpr double kTimeScale = 0.1;
constexpr int kComNumber = 7;

// One write or read of the simulator, as its log holds it.
struct LogPiece {
  double at = 0;      // seconds since the simulator started
  bool toModule = false;  // "<-": what the tool sent
  std::string bytes;
};

inline std::vector<LogPiece> ParseSimLog(const std::string& text) {
  std::vector<LogPiece> pieces;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    LogPiece p;
    std::string dir;
    if (!(l >> p.at >> dir)) continue;
    p.toModule = dir == "<-";
    std::string esc;
    const size_t start = line.find(dir) + dir.size() + 1;
    esc = start <= line.size() ? line.substr(start) : "";
    for (size_t i = 0; i < esc.size(); ++i) {
      if (esc[i] != '\\' || i + 1 >= esc.size()) {
        p.bytes += esc[i];
        continue;
      }
      const char k = esc[++i];
      if (k == 'r') p.bytes += '\r';
      else if (k == 'n') p.bytes += '\n';
      else if (k == 'x' && i + 2 < esc.size() + 1) {
        p.bytes += static_cast<char>(std::stoi(esc.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else p.bytes += k;
    }
    pieces.push_back(p);
  }
  return pieces;
}

// Everything the tool sent, one text.
inline std::string SentByTool(const std::vector<LogPiece>& log) {
  std::string all;
  for (const auto& p : log)
    if (p.toModule) all += p.bytes;
  return all;
}

// When the simulator had received the first `text` the tool sent, and when it last sent
// something before that; both in seconds, -1 when absent.
struct Arrival {
  double received = -1;
  double lastReplyBefore = -1;
};
inline Arrival ArrivalOf(const std::vector<LogPiece>& log, const std::string& text) {
  std::string all;
  Arrival a;
  double lastReply = -1;
  for (const auto& p : log) {
    if (!p.toModule) {
      lastReply = p.at;
      continue;
    }
    all += p.bytes;
    if (all.find(text) != std::string::npos) {
      a.received = p.at;
      a.lastReplyBefore = lastReply;
      return a;
    }
  }
  return a;
}

class SimWindow : public testing::Test {
 protected:
  void SetUp() override {
    SetTimeScale(kTimeScale);
    PrepareSim();
    StartSim();
  }
  void TearDown() override {
    form.reset();
    sim.Stop();
    SetTimeScale(1.0);
  }

  virtual std::vector<std::string> SimArgs() const { return {}; }
  virtual void PrepareSim() {}  // before the simulator starts (its SIM, for instance)

  bool StartSim() {
    if (!sim.Start(SimArgs())) {
      ADD_FAILURE() << "torvik-sim did not start: " << sim.Error();
      return false;
    }
    return true;
  }

  // The window and the first command, as window creation sends it.
  void OpenWindow() {
    form = std::make_unique<TForm1>();
    form->Timer1->SetEnabled(false);  // the silence timer's polls have tests of their own
    form->ApdComPort1->SetComNumber(kComNumber);
    form->ApdComPort1->SendText("ATE0\r\n");
  }

  std::vector<LogPiece> Log() const { return ParseSimLog(sim.ReadLog()); }
  bool WaitForModuleToReceive(const std::string& text, int timeoutMs = 10000) {
    return SpinUntil([&] { return SentByTool(Log()).find(text) != std::string::npos; },
                     timeoutMs);
  }

  ScriptedDialogs dialogs;
  ScopedDialogs scoped{dialogs};
  SimProcess sim{kComNumber};
  std::unique_ptr<TForm1> form;
};

}  // namespace e2e
