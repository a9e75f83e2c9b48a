// The program itself as an unattended programming station: it reads the simulated box,
// writes "test.par" to it, tries its sound and ends; or, when the box refuses a step, says
// so and stays open. The program runs in real time, so each run takes about half a minute.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "e2e/ReceiveLoopE2eSupport.h"
#include "e2e/StationSupport.h"
#include "support/ProgramProcess.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"

namespace {

constexpr int kSimSize = 250;
const char kIni[] = "[Form]\r\nPort=1\r\nTest=1\r\n";

class TestModeE2e : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program.IsValid()); }
  void TearDown() override { sim.Stop(); }

  std::string Path(const std::string& file) const { return program.Path(file); }

  // The family-6 box, and test.par with records of its own for it.
  void Prepare(const std::vector<std::string>& simArgs) {
    std::vector<std::string> args = {"--family", "6"};
    args.insert(args.end(), simArgs.begin(), simArgs.end());
    ASSERT_TRUE(sim.Start(args)) << sim.Error();
    before = sim.ReadSim();
    for (int n = 1; n <= 10; ++n) records[n] = before.at(kSimSize - n + 1).number;
    records[3] = "7***#0***#****";
    records[9] = "0602999888";
    records[10] = "222";
    std::string par;
    for (int n = 1; n <= 10; ++n) par += records[n] + "\r\n";
    WriteFile(Path("test.par"), par);
    WriteFile(Path("TorvikSet.ini"), kIni);
  }

  void Launch() { ASSERT_TRUE(program.Launch()); }

  ProgramProcess program;
  SimProcess sim{1};
  SimBook before;
  std::string records[11];
};

TEST_F(TestModeE2e, ProgramsTheBoxAndEnds) {
  Prepare({});
  Launch();
  ASSERT_TRUE(program.WaitExit(120000)) << e2e::SentToBox(sim);
  EXPECT_TRUE(program.ExitedWithZero()) << program.WaitStatus();
  EXPECT_EQ(ReadFile(Path("TorvikSet.ini")), kIni);

  // the box holds test.par's records and nothing else changed
  SimBook want = before;
  for (int n = 1; n <= 10; ++n) want[kSimSize - n + 1].number = records[n];
  const SimBook after = sim.ReadSim();
  ASSERT_EQ(after.size(), want.size());
  for (const auto& [position, entry] : want) {
    ASSERT_TRUE(after.count(position)) << position;
    EXPECT_EQ(after.at(position).number, entry.number) << position;
    EXPECT_EQ(after.at(position).name, entry.name) << position;
  }
  // the event monitor was programmed, and nothing left after the last step
  const std::string sent = e2e::SentToBox(sim);
  const size_t enable = sent.find("AT#ENAEVMONI=1\r\n");
  ASSERT_NE(enable, std::string::npos);
  EXPECT_LT(sent.rfind("AT+CPBW="), enable);
  EXPECT_NE(sent.find("AT#EVMONI=\"GPIO5\","), std::string::npos);
  const std::string tail = "AT#EVMONI?\r\n";
  EXPECT_EQ(sent.substr(sent.size() - tail.size()), tail) << sent.substr(sent.size() - 200);
}

TEST_F(TestModeE2e, ARefusedRecordIsShownAndTheProgramStays) {
  Prepare({"--error-on", "AT+CPBW=248,"});  // the write of PARAM3
  Launch();
  ASSERT_TRUE(e2e::WriteEnded(sim, 120000)) << e2e::SentToBox(sim);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EXPECT_TRUE(program.Running()) << "the program ended as if the box were programmed";
  EXPECT_EQ(ReadFile(Path("TorvikSet.ini")), kIni);
  const SimBook after = sim.ReadSim();
  EXPECT_EQ(after.at(kSimSize - 2).number, before.at(kSimSize - 2).number);  // refused
  EXPECT_EQ(after.at(kSimSize - 8).number, records[9]);                       // written
}

}  // namespace
