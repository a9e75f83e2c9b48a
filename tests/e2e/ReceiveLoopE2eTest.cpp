// The receive loop over the real serial stack against the simulated Torvik.
#include <algorithm>
#include <ctime>
#include <vector>

#include "e2e/ReceiveLoopE2eSupport.h"

namespace {

using e2e::SentByTool;

class ReceiveLoopE2e : public e2e::SimWindow {};

TEST_F(ReceiveLoopE2e, FirstOkPollsTheSignalWithTwoLineEnds) {
  OpenWindow();
  ASSERT_TRUE(WaitForModuleToReceive("AT+CSQ\r\n\r\n")) << SentByTool(Log());
  EXPECT_EQ(SentByTool(Log()).rfind("ATE0\r\nAT+CSQ\r\n\r\n", 0), 0u);
  // The echo of "ATE0" and the empty lines of the replies are logged like any line.
  ASSERT_TRUE(SpinUntil([&] { return form->Link.SignalLevel == 17; }));
  const auto& lines = form->Monitor->Lines().Items();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ATE0"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "+CSQ: 17,0"), lines.end());
}

class ErrorReplyE2e : public e2e::SimWindow {
  std::vector<std::string> SimArgs() const override { return {"--error-once", "AT+COPS?"}; }
};

TEST_F(ErrorReplyE2e, ErrorSendsAtAndLightsRed) {
  OpenWindow();
  // The next data event lights the indicator yellow again, so look at it as each event ends.
  std::vector<TColor> colours;
  auto bound = form->ApdComPort1->OnTriggerAvail;
  form->ApdComPort1->OnTriggerAvail = [&](TApdComPort* cp, unsigned short n) {
    bound(cp, n);
    colours.push_back(form->LED->BrushColor());
  };
  ASSERT_TRUE(WaitForModuleToReceive("AT+COPS?\r\nAT\r\n")) << SentByTool(Log());
  EXPECT_NE(std::find(colours.begin(), colours.end(), RGB(255, 0, 0)), colours.end());
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::Error), 0);
}

class UnpluggedE2e : public e2e::SimWindow {
  // The line vanishes after the answers to "ATE0" and the first "AT+CSQ".
  std::vector<std::string> SimArgs() const override { return {"--hangup-after-commands", "2"}; }
  void PrepareSim() override { sim.UseLink(); }
};

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

TEST_F(UnpluggedE2e, OneErrorAndNoBusyLoop) {
  OpenWindow();
  int events = 0;
  auto bound = form->ApdComPort1->OnTriggerAvail;
  form->ApdComPort1->OnTriggerAvail = [&](TApdComPort* cp, unsigned short n) {
    ++events;
    bound(cp, n);
  };
  ASSERT_TRUE(SpinUntil([&] { return dialogs.Count(ScriptedDialogs::Kind::Error) > 0; }, 5000));
  const int eventsAtFailure = events;
  const double cpuBefore = CpuSeconds();
  SpinFor(500);
  EXPECT_LT(CpuSeconds() - cpuBefore, 0.25);  // a loop around the dead line would use it all
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::Error), 1);
  EXPECT_EQ(events, eventsAtFailure);
}

}  // namespace
