#pragma once
// A window made by window creation in a private folder, over the in-memory line, with the
// discovery already answered: the device load's tests feed it the module's reply lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "platform/os/Os.h"
#include "platform/vcl/Application.h"
#include "support/MemoryLine.h"
#include "support/ScriptedDialogs.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"
#include "support/WindowFixture.h"

namespace loadtest {

constexpr int kSimSize = 250;

// A SIM fixture of tests/fixtures/sims, by position.
using Sim = SimBook;

inline Sim ReadSimFixture(const std::string& family) {
  return ReadSimFile(std::string(TORVIK_FIXTURES) + "/sims/family" + family + ".sim");
}

// The record n of a fixture SIM (PARAMn at N - n + 1).
inline std::string RecordOf(const Sim& sim, int n) { return sim.at(kSimSize - n + 1).number; }

inline std::string EntryLine(int position, const std::string& number, const std::string& name) {
  return "+CPBR: " + std::to_string(position) + ",\"" + number + "\",129,\"" + name + "\"";
}
inline std::string RecordLine(int n, const std::string& number) {
  return EntryLine(kSimSize - n + 1, number, "PARAM" + std::to_string(n));
}

// PARAM1 of a fixture with its record-count digit and password replaced.
inline std::string Param1With(std::string param1, int count, const std::string& password) {
  param1.replace(5, 4, password);
  param1[10] = static_cast<char>('0' + count % 10);
  return param1;
}

class LoadWindow : public testing::Test {
 protected:
  void SetUp() override {
    SetTimeScale(0.02);
    ASSERT_TRUE(dir.Enter());
    WriteFile(root + "/com1", "");
    setenv("TORVIK_COM1", (root + "/com1").c_str(), 1);
    WriteFile(root + "/TorvikSet.ini", "[Form]\r\nPort=1\r\n");
    form = CreateForm(root + "/TorvikSet");
    form->Timer1->SetEnabled(false);  // the silence timer's polls have tests of their own
    ASSERT_TRUE(line.WaitForSent("ATE0\r\n"));
  }
  void TearDown() override {
    form.reset();
    unsetenv("TORVIK_COM1");
    ASSERT_TRUE(dir.Leave());
    SetTimeScale(1.0);
  }

  int MemoLines() const {
    return form->Monitor->Lines().Count() + form->GSMmonitor->Lines().Count();
  }
  // Each line as the module frames it; waits until every line was logged and handled.
  void Receive(std::initializer_list<std::string> lines) {
    ReceiveLines(std::vector<std::string>(lines));
  }
  void ReceiveLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& l : lines) bytes += "\r\n" + l + "\r\n";
    const int want = MemoLines() + 2 * static_cast<int>(lines.size());
    line.Feed(bytes);
    ASSERT_TRUE(SpinUntil([&] { return MemoLines() >= want; })) << bytes;
    SpinFor(5);
  }
  void Receive(const std::string& l) { ReceiveLines({l}); }

  // Discovery answered as the module does, up to the queued read of PARAM1.
  void Discover(int simSize = kSimSize) {
    Receive("OK");
    Receive({"+CSQ: 17,0", "OK"});
    Receive({"+COPS: 0,0,\"Operator\"", "OK"});
    Receive({"+CPBR: (1-" + std::to_string(simSize) + "),40,14", "OK"});
    ASSERT_TRUE(line.WaitForSent("AT+CPBR=" + std::to_string(simSize) + "\r\n"));
    line.ClearSent();
  }

  // The read of PARAM1 as the module answers it; no "OK" yet.
  void IntakeOf(const std::string& param1) { Receive(RecordLine(1, param1)); }

  // Records `from` down to 2 of a fixture, skipping `missing`, as a range read returns them.
  void ReceiveRecords(const Sim& sim, int from, int missing = 0) {
    std::vector<std::string> lines;
    for (int n = from; n >= 2; --n) {
      if (n == missing) continue;
      const auto it = sim.find(kSimSize - n + 1);
      const std::string number =
          it != sim.end() ? it->second.number : std::to_string(n) + "000000000000000000";
      lines.push_back(RecordLine(n, number));
    }
    ReceiveLines(lines);
  }

  bool DeviceButtonsEnabled(bool enabled) const {
    for (TButton* b : DeviceButtons(*form))
      if (b->Enabled() != enabled) return false;
    return true;
  }

  std::vector<AnsiString> GridRows() const { return form->PhoneBook1->Strings().Items(); }

  WorkingDir dir;
  const std::string root = dir.Root();
  ScriptedDialogs dialogs;
  ScopedDialogs scoped{dialogs};
  MemoryLine line;
  std::unique_ptr<TForm1> form;
};

}  // namespace loadtest
