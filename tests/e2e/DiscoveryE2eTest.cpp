// Start-up discovery against the simulated Torvik over a pseudo-terminal.
#include "e2e/ReceiveLoopE2eSupport.h"

namespace {

using e2e::ArrivalOf;
using e2e::SentByTool;

class DiscoveryE2e : public e2e::SimWindow {
  // The base SetUp calls this before StartSim, so the record is already in the book when the
  // simulator comes up.
  void PrepareSim() override {
    SimBook book;
    book[250] = {"81234567890123456789", 129, "PARAM1"};
    sim.SetSim(book);
  }
};

TEST_F(DiscoveryE2e, ChainAsksSignalOperatorSizeAndTheFirstRecordInOrder) {
  OpenWindow();
  ASSERT_TRUE(WaitForModuleToReceive("AT+CPBR=250\r\n")) << SentByTool(Log());
  const auto log = Log();
  // The exact comparison also fails on a repeated or extra question; the empty line belongs to
  // "AT+CSQ", which is sent with two line ends.
  EXPECT_EQ(SentByTool(log),
            "ATE0\r\nAT+CSQ\r\n\r\nAT+COPS?\r\nAT+CPBR=?\r\nAT+CPBR=250\r\n");

  // Each question leaves after the module's last reply, with the pause before it.
  const double pause = ScaledMs(200) / 1000.0;
  for (const char* command : {"AT+CSQ", "AT+COPS?", "AT+CPBR=?", "AT+CPBR=250"}) {
    const e2e::Arrival a = ArrivalOf(log, command);
    // ArrivalOf leaves received at -1 for an absent command, which would make the difference below
    // meaningless.
    ASSERT_GE(a.received, 0) << command;
    // The factor 0.9 lets a measured gap be a tenth shorter than the scaled pause.
    EXPECT_GE(a.received - a.lastReplyBefore, pause * 0.9) << command;
  }

  EXPECT_EQ(form->StatusBar1->PanelText(0), "Operator: \"Operator\"");
  EXPECT_EQ(form->StatusBar1->PanelText(2), "SIM: 250");
  EXPECT_EQ(form->Link.SignalLevel, 17);
  EXPECT_FALSE(form->Cekani->Visible());
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::Error), 0);
}

class SplitRepliesE2e : public e2e::SimWindow {
  std::vector<std::string> SimArgs() const override { return {"--split", "20"}; }
};

TEST_F(SplitRepliesE2e, LinesCutInTwoStillDriveTheChain) {
  OpenWindow();
  ASSERT_TRUE(WaitForModuleToReceive("AT+CPBR=250\r\n")) << SentByTool(Log());
  // The same text as for uncut replies: a piece of a line must neither trigger a question early
  // nor repeat one.
  EXPECT_EQ(SentByTool(Log()),
            "ATE0\r\nAT+CSQ\r\n\r\nAT+COPS?\r\nAT+CPBR=?\r\nAT+CPBR=250\r\n");
  EXPECT_EQ(form->StatusBar1->PanelText(2), "SIM: 250");
}

class ZeroSignalE2e : public e2e::SimWindow {
  std::vector<std::string> SimArgs() const override { return {"--csq", "0,0"}; }
};

TEST_F(ZeroSignalE2e, ChainWaitsWhileTheSignalIsZero) {
  OpenWindow();
  // The operator question is queued, but each "OK" replaces it with another signal poll.
  ASSERT_TRUE(SpinUntil([&] {
    const std::string s = SentByTool(Log());
    size_t n = 0;
    for (size_t at = s.find("AT+CSQ"); at != std::string::npos; at = s.find("AT+CSQ", at + 1))
      ++n;
    // The third poll shows that two zero answers have already passed, so the absence checked below
    // is not just an early look.
    return n >= 3;
  }, 5000));
  EXPECT_EQ(SentByTool(Log()).find("AT+COPS?"), std::string::npos);
}

}  // namespace
