// Timer ticks and serial data that come while events are held (window creation with a box
// open) wait for the release and then run once each, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/Os.h"
#include "platform/serial/ApdComPort.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controls.h"
#include "support/MemoryLine.h"

namespace {

struct HoldGuard {
  HoldGuard() { Application->HoldEvents(); }
  ~HoldGuard() {
    if (held) Application->ReleaseEvents();
  }
  void Release() {
    held = false;
    Application->ReleaseEvents();
  }
  bool held = true;
};

TEST(HoldEvents, TimerTicksWaitAndRunOnceAfterTheRelease) {
  TTimer timer("Timer1");
  int ticks = 0;
  timer.OnTimer = [&](TObject*) { ++ticks; };
  timer.SetInterval(5);
  HoldGuard hold;
  SpinFor(60);  // several ticks come while held
  EXPECT_EQ(ticks, 0);
  timer.SetEnabled(false);
  hold.Release();
  EXPECT_EQ(ticks, 0);  // not inside the release: from the message loop
  SpinFor(20);
  EXPECT_EQ(ticks, 1);
}

TEST(HoldEvents, SerialDataWaitsAndArrivesWhole) {
  MemoryLine line;
  setenv("TORVIK_COM7", "/dev/null", 1);
  TApdComPort port("ApdComPort1");
  port.SetComNumber(7);
  std::string received;
  port.OnTriggerAvail = [&](TApdComPort* cp, unsigned short count) {
    for (unsigned i = 0; i < count; ++i) received += cp->TakeChar();
  };
  port.SendText("ATE0\r\n");
  HoldGuard hold;
  line.Feed("\r\nOK\r\n");
  line.Feed("\r\n+CSQ: 17,0\r\n");
  SpinFor(30);
  EXPECT_EQ(received, "");
  hold.Release();
  ASSERT_TRUE(SpinUntil([&] { return received.size() == 20; }));
  EXPECT_EQ(received, "\r\nOK\r\n\r\n+CSQ: 17,0\r\n");
  unsetenv("TORVIK_COM7");
}

TEST(HoldEvents, ASourceGoneBeforeTheReleaseRunsNothing) {
  int ticks = 0;
  {
    HoldGuard hold;
    auto timer = std::make_unique<TTimer>("Timer2");
    timer->OnTimer = [&](TObject*) { ++ticks; };
    timer->SetInterval(5);
    SpinFor(30);
    timer.reset();
    hold.Release();
  }
  SpinFor(20);
  EXPECT_EQ(ticks, 0);
}

}  // namespace
