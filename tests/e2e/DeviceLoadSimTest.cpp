// The simulated Torvik's box families: their preloaded records, the commands each module
// answers, and the event monitor and access point it keeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/serial/ApdComPort.h"
#include "support/MemoryLine.h"
#include "support/ScriptedDialogs.h"
#include "support/SimProcess.h"

namespace {

constexpr int kCom = 22;

class FamilySim : public testing::Test {
 protected:
  void Start(const std::vector<std::string>& args) {
    ASSERT_TRUE(sim.Start(args)) << sim.Error();
    port = std::make_unique<TApdComPort>("ApdComPort1");
    // Hooked up before the port opens, so no early bytes are lost. Replies may arrive in pieces,
    // so they are only appended here and Ask looks for the end.
    port->onReceived = [this](const std::string& bytes) { rx += bytes; };
    port->SetComNumber(kCom);
    port->OpenPort();
    // With echo off, rx holds the module's replies without the command text. The short spin
    // afterwards lets trailing bytes arrive before the next Ask takes its mark.
    Ask("ATE0");
    SpinFor(50);
  }
  // The reply to one command, up to its final result.
  std::string Ask(const std::string& command) {
    // Everything before the mark belongs to earlier commands, so an old OK cannot end this wait.
    // The whole tail is searched again on each pass, which finds a final result split between two
    // deliveries. If the wait ends without one, the caller gets whatever has arrived.
    const size_t mark = rx.size();
    port->SendText(command + "\r\n");
    SpinUntil([&] {
      const std::string got = rx.substr(mark);
      return got.find("OK\r\n") != std::string::npos || got.find("ERROR\r\n") != std::string::npos;
    });
    return rx.substr(mark);
  }

  ScriptedDialogs dialogs;
  // Built from dialogs, so it must stay declared after it.
  ScopedDialogs scoped{dialogs};
  SimProcess sim{kCom};
  std::unique_ptr<TApdComPort> port;
  std::string rx;
};

struct CommandCase {
  const char* name;
  const char* family;
  const char* command;
  bool answered;  // false: ERROR
};
const CommandCase kCommands[] = {
    {"Family3HasNoEventMonitor", "3", "AT#EVMONI?", false},
    {"Family3HasNoVoltage", "3", "AT#ADC=1,2", false},
    {"Family6EventMonitor", "6", "AT#EVMONI?", true},
    {"Family7HasNoVoltage", "7", "AT#ADC=1,2", false},
    {"Family7EventMonitor", "7", "AT#EVMONI?", true},
    {"Family8LateVoltage", "8late", "AT#ADC=1,2", true},
    {"Family9AccessPoint", "9", "AT+CGDCONT?", true},
};
// FamilySim is a plain fixture, so the parameter interface is mixed in here and the TEST_F cases
// below can share the same base.
class FamilyCommand : public FamilySim, public testing::WithParamInterface<CommandCase> {};
TEST_P(FamilyCommand, AnsweredOnlyWhereTheModuleHasIt) {
  Start({"--family", GetParam().family});
  const std::string reply = Ask(GetParam().command);
  EXPECT_EQ(reply.find("\r\nOK\r\n") != std::string::npos, GetParam().answered) << reply;
}
// The case name becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Sim, FamilyCommand, testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FamilySim, RecordsOfTheFamilyAtTheTopPositions) {
  Start({"--family", "8late", "--records", "13", "--password", "4711"});
  const SimBook book = sim.ReadSim();
  // PARAMk sits at position 251 - k: PARAM1 at 250, PARAM13 at 238. With 13 records, 237 is the
  // first position left empty.
  EXPECT_EQ(book.at(250).name, "PARAM1");
  EXPECT_EQ(book.at(250).number, "8*52#4711#3011310101");
  EXPECT_EQ(book.at(248).number, "12@@#0@@@#@@@@");  // the late filler
  EXPECT_EQ(book.at(238).name, "PARAM13");
  EXPECT_EQ(book.count(237), 0u);
}

TEST_F(FamilySim, MissingRecordIsLeftOut) {
  // Leaving out PARAM5 empties 251 - 5 = 246 and moves nothing: PARAM6 stays at 245.
  Start({"--family", "6", "--missing-record", "5"});
  const SimBook book = sim.ReadSim();
  EXPECT_EQ(book.count(246), 0u);
  EXPECT_EQ(book.at(245).name, "PARAM6");
}

TEST_F(FamilySim, EventMonitorKeepsWhatIsProgrammed) {
  Start({"--family", "6"});
  // After the label, 0 means set, then come the field and its value. Field 1 given as 08 is
  // reported back as 8.
  EXPECT_NE(Ask("AT#EVMONI=\"RING\",0,1,08").find("OK"), std::string::npos);
  // Field 0 is the command text. Quotes inside it are sent as \22 and reported as plain quotes.
  EXPECT_NE(Ask("AT#EVMONI=\"GPIO4\",0,0,\"AT+CMGF=1;#CMGS=+4201,\\22Door\\22\"").find("OK"),
            std::string::npos);
  EXPECT_NE(Ask("AT#EVMONI=\"GPIO4\",1").find("OK"), std::string::npos);
  EXPECT_NE(Ask("AT#EVMONI=\"REGISTERED\",0,1,5").find("ERROR"), std::string::npos);  // no parameters
  const std::string state = Ask("AT#EVMONI?");
  EXPECT_NE(state.find("#EVMONI: \"RING\",1,\"AT+CMGF=1;#CMGS=602333444,\"Missed call\"\",8\r\n"),
            std::string::npos) << state;
  EXPECT_NE(state.find("#EVMONI: \"GPIO4\",1,\"AT+CMGF=1;#CMGS=+4201,\"Door\"\",4,0,2\r\n"),
            std::string::npos) << state;
  EXPECT_NE(state.find("#EVMONI: \"CONSUME5\""), std::string::npos);
  EXPECT_EQ(state.find("SMSIN"), std::string::npos);  // only the LTE module reports it
}

TEST_F(FamilySim, AccessPointIsKeptAndReported) {
  Start({"--family", "9"});
  EXPECT_NE(Ask("AT#EVMONI?").find("#EVMONI: \"SMSIN\""), std::string::npos);
  EXPECT_NE(Ask("AT+CGDCONT=1,\"IPV4V6\",\"my.apn\"").find("OK"), std::string::npos);
  // The match stops at the comma after the access point, so later fields are left open.
  EXPECT_NE(Ask("AT+CGDCONT?").find("+CGDCONT: 1,\"IPV4V6\",\"my.apn\","), std::string::npos);
}

TEST_F(FamilySim, ChosenLabelsOnly) {
  // The list replaces the family's own labels: SMSIN appears although family 6 lacks it by
  // default, and CONSUME5 disappears.
  Start({"--family", "6", "--evmoni-labels", "ADCL1,SMSIN"});
  const std::string state = Ask("AT#EVMONI?");
  EXPECT_NE(state.find("#EVMONI: \"ADCL1\",1,"), std::string::npos) << state;
  EXPECT_NE(state.find("#EVMONI: \"SMSIN\""), std::string::npos) << state;
  EXPECT_EQ(state.find("CONSUME5"), std::string::npos) << state;
}

}  // namespace
