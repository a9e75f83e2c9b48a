// The program itself as an unattended programming station against the simulated Torvik of
// each family: it reads the box, writes "test.par" and ends; a wrong password, a refused
// step or a line lost half-way leave it open with the failure shown and nothing claimed.
// The program runs in real time: each run takes about half a minute.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/ReceiveLoopE2eSupport.h"
#include "e2e/StationSupport.h"
#include "support/ProgramProcess.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"

namespace {

constexpr int kSimSize = e2e::kStationSimSize;
constexpr int kRunMs = 120000;
const char kIni[] = "[Form]\r\nPort=1\r\nTest=1\r\n";

// Notes whether anyone opened a file: the station opens "saved.wav" only to play it.
class OpenWatch {
 public:
  explicit OpenWatch(const std::string& path) : fd_(inotify_init1(IN_NONBLOCK)) {
    if (fd_ >= 0) watch_ = inotify_add_watch(fd_, path.c_str(), IN_OPEN);
  }
  ~OpenWatch() {
    if (fd_ >= 0) close(fd_);
  }
  bool Watching() const { return watch_ >= 0; }
  bool Opened() {
    alignas(inotify_event) char buf[4096];
    while (read(fd_, buf, sizeof buf) > 0) opened_ = true;
    return opened_;
  }

 private:
  int fd_;
  int watch_ = -1;
  bool opened_ = false;
};

std::string BoxesText(const std::vector<ProgramProcess::Box>& boxes) {
  std::string all;
  for (const auto& b : boxes) all += b.kind + " | " + b.caption + " | " + b.text + "\n";
  return all;
}

int CountKind(const std::vector<ProgramProcess::Box>& boxes, const std::string& kind) {
  int n = 0;
  for (const auto& b : boxes) n += b.kind == kind;
  return n;
}

enum class Outcome { Programmed, WrongPassword, Refused, LineLost };

struct StationCase {
  const char* name;
  const char* family;
  std::vector<std::string> simArgs;
  Outcome outcome;
};

const StationCase kCases[] = {
    {"Family3", "3", {}, Outcome::Programmed},
    {"Family3x08", "3x08", {}, Outcome::Programmed},
    {"Family6", "6", {}, Outcome::Programmed},
    {"Family7", "7", {}, Outcome::Programmed},
    {"Family8", "8", {}, Outcome::Programmed},
    {"Family8Late", "8late", {}, Outcome::Programmed},
    {"Family9", "9", {}, Outcome::Programmed},
    {"WrongPassword", "9", {"--password", "1111"}, Outcome::WrongPassword},
    {"WrongPasswordFamily7", "7", {"--password", "1111"}, Outcome::WrongPassword},
    {"RefusedRecord", "8", {"--refuse-position", "248"}, Outcome::Refused},  // PARAM3
    {"RefusedEventStep", "9", {"--error-on", "AT#EVMONI=\"RING\",0,1,"}, Outcome::Refused},
    // the adapter unplugged in the middle of the record writes
    {"LineLostHalfWay", "6", {"--hangup-after-commands", "14"}, Outcome::LineLost},
    {"LineLostHalfWayFamily3", "3", {"--hangup-after-commands", "12"}, Outcome::LineLost},
};

class ProgrammingStation : public testing::TestWithParam<StationCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.IsValid());
    const StationCase& c = GetParam();
    if (c.outcome == Outcome::LineLost) sim.UseLink();
    std::vector<std::string> args = {"--family", c.family};
    args.insert(args.end(), c.simArgs.begin(), c.simArgs.end());
    ASSERT_TRUE(sim.Start(args)) << sim.Error();
    before = sim.ReadState();
    ASSERT_TRUE(before.sim.count(kSimSize));
    records = e2e::StationRecords(before.sim);
    count = static_cast<int>(records.size());
    WriteFile(program.Path("test.par"), e2e::ParText(records));
    WriteFile(program.Path("TorvikSet.ini"), kIni);
    WriteFile(program.Path("saved.wav"), ReadFile(TORVIK_SAVED_WAV));
    sound = std::make_unique<OpenWatch>(program.Path("saved.wav"));
    ASSERT_TRUE(sound->Watching());
    ASSERT_TRUE(program.Launch());
  }

  // The program stays open, does not spin and claims no success.
  void ExpectOpenAndQuiet() {
    const double cpuBefore = program.CpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(4));
    EXPECT_TRUE(program.Running()) << "the program ended as if the box were programmed";
    const double used = program.CpuSeconds() - cpuBefore;
    EXPECT_LT(used, 2.0) << "the program kept the processor busy";
    EXPECT_EQ(ReadFile(program.Path("TorvikSet.ini")), kIni);
    EXPECT_FALSE(sound->Opened()) << "the success sound was played";
  }

  // No box shows the password or the PIN of the box in clear.
  void ExpectNoSecretInBoxes() {
    e2e::ExpectNoSecretInClear(before.sim, BoxesText(program.Boxes()), "a box");
  }

  ProgramProcess program;
  std::unique_ptr<OpenWatch> sound;  // the success sound was tried
  SimProcess sim{1};
  SimState before;
  int count = 0;
  std::vector<std::string> records;  // test.par's, 1 to count
};

TEST_P(ProgrammingStation, EndsOnlyWhenTheBoxIsProgrammed) {
  const StationCase& c = GetParam();
  switch (c.outcome) {
    case Outcome::Programmed: {
      ASSERT_TRUE(program.WaitExit(kRunMs)) << e2e::SentToBox(sim) << BoxesText(program.Boxes());
      EXPECT_TRUE(program.ExitedWithZero()) << program.WaitStatus();
      EXPECT_TRUE(sound->Opened());
      EXPECT_EQ(ReadFile(program.Path("TorvikSet.ini")), kIni);
      EXPECT_EQ(BoxesText(program.Boxes()), "");
      // the records of test.par at their positions, nothing else on the SIM changed
      const SimState after = sim.ReadState();
      SimBook want = before.sim;
      for (int n = 1; n <= std::min(count, 13); ++n)
        want[kSimSize - n + 1] = {records[n - 1], want[kSimSize - n + 1].type, "PARAM" + std::to_string(n)};
      for (const auto& [position, entry] : want) {
        ASSERT_TRUE(after.sim.count(position)) << position;
        EXPECT_EQ(after.sim.at(position).number, entry.number) << position;
        EXPECT_EQ(after.sim.at(position).name, entry.name) << position;
      }
      EXPECT_EQ(after.sim.size(), want.size());
      for (const int position : after.writes) EXPECT_GT(position, kSimSize - count) << position;
      // the event monitor: what the load read from it is written back unchanged; an event
      // without an SMS action gets the empty one (no number, no text)
      EXPECT_EQ(after.settings.size(), before.settings.size());
      for (const auto& [key, value] : after.settings) {
        const auto was = before.settings.find(key);
        const std::string old = was == before.settings.end() ? "(none)" : was->second;
        if (value == old) continue;
        EXPECT_TRUE(key.ends_with(".command") && old.empty()) << key << ": " << old << " -> " << value;
        EXPECT_EQ(value, "AT+CMGF=1;#CMGS=,\"\"") << key;
      }
      break;
    }
    case Outcome::WrongPassword: {
      ASSERT_TRUE(WaitUntil([&] { return CountKind(program.Boxes(), "message") > 0; }, 30000))
          << e2e::SentToBox(sim);
      EXPECT_EQ(program.Boxes().front().text, "Incorrect password");
      ExpectOpenAndQuiet();
      const SimState after = sim.ReadState();
      EXPECT_TRUE(after.writes.empty());
      EXPECT_TRUE(after.settingWrites.empty());
      EXPECT_EQ(e2e::SentToBox(sim).find("AT+CPBW="), std::string::npos);
      break;
    }
    case Outcome::Refused: {
      ASSERT_TRUE(e2e::WriteEnded(sim, kRunMs)) << e2e::SentToBox(sim);
      ASSERT_TRUE(WaitUntil([&] { return CountKind(program.Boxes(), "message") > 0; }, 10000))
          << BoxesText(program.Boxes());
      EXPECT_NE(program.Boxes().back().text.find("refused write command no: "), std::string::npos)
          << BoxesText(program.Boxes());
      ExpectOpenAndQuiet();
      break;
    }
    case Outcome::LineLost: {
      ASSERT_TRUE(WaitUntil([&] { return CountKind(program.Boxes(), "error") > 0; }, 60000))
          << e2e::SentToBox(sim);
      const auto lost = program.Boxes();
      ASSERT_EQ(lost.size(), 1u) << BoxesText(lost);
      EXPECT_NE(lost[0].text.find(sim.LinkPath()), std::string::npos) << lost[0].text;
      EXPECT_NE(lost[0].text.find("lost"), std::string::npos) << lost[0].text;
      // two silence ticks later: still that one box, the program open and idle
      std::this_thread::sleep_for(std::chrono::seconds(21));
      ExpectOpenAndQuiet();
      EXPECT_EQ(BoxesText(program.Boxes()), BoxesText(lost));
      EXPECT_EQ(e2e::SentToBox(sim).find("AT#ENAEVMONI"), std::string::npos);
      // half-way: some records were written before the line went
      const SimState after = sim.ReadState();
      EXPECT_GT(after.writes.size(), 0u);
      EXPECT_LT(after.writes.size(), static_cast<size_t>(count));
      break;
    }
  }
  ExpectNoSecretInBoxes();
}

void PrintTo(const StationCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(E2e, ProgrammingStation, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
