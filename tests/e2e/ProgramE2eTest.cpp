// The program itself, as a technician starts it: a process started through a link in its
// own folder, the settings file beside the link, against the simulated Torvik.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/ProgramProcess.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"

namespace {

// Waits until the simulator's log holds text, at most timeoutMs.
bool WaitForLog(const SimProcess& sim, const std::string& text, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    if (sim.ReadLog().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

class Program : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program.IsValid()); }

  // Starts the program through a link named `name` in the test folder, working there.
  void Launch(const std::string& name) { ASSERT_TRUE(program.Launch(name)); }

  std::string Path(const std::string& file) const { return program.Path(file); }

  ProgramProcess program;
};

TEST_F(Program, StartedThroughALinkReadsTheBoxWithTheSettingsBesideTheLink) {
  SimProcess sim(1);
  // An "LTE" program talks at 115200 baud: the box must listen at that speed.
  ASSERT_TRUE(sim.Start({"--family", "9", "--baud", "115200"})) << sim.Error();
  {
    std::ofstream ini(Path("TorvikSetLTE.ini"), std::ios::binary);
    ini << "[Form]\r\nPort=1\r\n";
  }
  Launch("TorvikSetLTE");
  // The whole chain: first command, discovery, PARAM1, event monitor, then the other records.
  ASSERT_TRUE(WaitForLog(sim, "AT+CPBR=241,249", 20000)) << sim.ReadLog();
  const std::string log = sim.ReadLog();
  EXPECT_LT(log.find("ATE0"), log.find("AT+CSQ"));
  EXPECT_LT(log.find("AT+CPBR=250"), log.find("AT#EVMONI?"));
  // The start-up files were made in the working folder.
  EXPECT_NE(ReadFile(Path("firm.par")), "");
  EXPECT_NE(ReadFile(Path("blank.phb")), "");
  // Nothing writes the settings file before closing.
  EXPECT_EQ(ReadFile(Path("TorvikSetLTE.ini")), "[Form]\r\nPort=1\r\n");
  EXPECT_TRUE(program.Running()) << "the program ended by itself";
}

}  // namespace
