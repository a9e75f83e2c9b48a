/*
 * Checks TTimer against the real clock: when it ticks, what RemainingMs reports, and how it copes
 * with a tick that raises or opens a modal box. Tests that count ticks wait with QTest::qWait or
 * SpinUntil, while the countdown tests just sleep and read RemainingMs. TimeScale is shared by the
 * whole program, so a test that shortens it puts the old value back at the end.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <thread>

#include "platform/os/Os.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controls.h"
#include "support/MemoryLine.h"
#include "support/ScriptedDialogs.h"

namespace {

TEST(Timer, IntervalZeroNeverRuns) {
  TTimer timer("Timer1");
  int ticks = 0;
  timer.OnTimer = [&](TObject*) { ++ticks; };
  timer.SetInterval(0);
  EXPECT_TRUE(timer.Enabled());
  // -1 means no countdown is running, even though the timer is still enabled.
  EXPECT_EQ(timer.RemainingMs(), -1);
  QTest::qWait(30);  // Qt's own zero timer would have fired on every pass here
  EXPECT_EQ(ticks, 0);
}

TEST(Timer, TicksAtTheScaledInterval) {
  const double saved = TimeScale();
  SetTimeScale(0.01);
  TTimer timer("Timer2");
  int ticks = 0;
  timer.OnTimer = [&](TObject* s) {
    EXPECT_EQ(s, &timer);
    ++ticks;
  };
  EXPECT_TRUE(SpinUntil([&] { return ticks >= 2; }));
  timer.SetEnabled(false);
  const int at = ticks;
  QTest::qWait(40);
  EXPECT_EQ(ticks, at);
  SetTimeScale(saved);
}

TEST(Timer, DisableThenEnableRestartsTheCountdown) {
  TTimer timer("Timer1");
  timer.SetInterval(400);
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  // At most 400 - 250 = 150 ms are left.
  EXPECT_LT(timer.RemainingMs(), 200);
  timer.SetEnabled(false);
  EXPECT_EQ(timer.RemainingMs(), -1);
  timer.SetEnabled(true);
  // A resumed countdown would show 150 or less; above 300 proves a fresh 400.
  EXPECT_GT(timer.RemainingMs(), 300);
}

TEST(Timer, ChangingTheIntervalRestartsIt) {
  TTimer timer("Timer1");
  timer.SetInterval(400);
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  timer.SetInterval(500);
  EXPECT_GT(timer.RemainingMs(), 400);
  timer.SetEnabled(false);
  timer.SetInterval(300);  // a disabled timer stays stopped
  EXPECT_EQ(timer.RemainingMs(), -1);
}

TEST(Timer, ATickThatRaisesShowsTheErrorBoxAndTheTimerGoesOn) {
  ScriptedDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  const double saved = TimeScale();
  SetTimeScale(0.01);
  TTimer timer("Timer1");
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    ++ticks;
    throw EComPortError("Line gone");
  };
  EXPECT_TRUE(SpinUntil([&] { return ticks >= 2; }));
  timer.SetEnabled(false);
  EXPECT_GE(dialogs.Count(ScriptedDialogs::Kind::Error), 2);
  // The box adds the full stop that the exception's message lacks.
  EXPECT_EQ(dialogs.Texts(ScriptedDialogs::Kind::Error)[0], "Line gone.");
  SetTimeScale(saved);
}

TEST(Timer, TicksAgainInsideAModalBoxThatItsTickOpened) {
  ScriptedDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  const double saved = TimeScale();
  SetTimeScale(0.01);
  TTimer timer("Timer1");
  int ticks = 0;
  int ticksInTheBox = 0;
  dialogs.OnShow = [&](const ScriptedDialogs::Box&) {
    // This runs inside the first tick, so before is 1 and the wait ends when nested ticks bring
    // the count to 3.
    const int before = ticks;
    SpinUntil([&] { return ticks >= before + 2; }, 5000);
    ticksInTheBox = ticks - before;
    timer.SetEnabled(false);
  };
  timer.OnTimer = [&](TObject*) {
    // Just the first tick opens a box; otherwise the nested ticks would each open another.
    if (++ticks == 1) ShowMessage("open");
  };
  EXPECT_TRUE(SpinUntil([&] { return dialogs.Count(ScriptedDialogs::Kind::Message) > 0; }));
  EXPECT_GE(ticksInTheBox, 2);
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::Message), 1);
  SetTimeScale(saved);
}

}  // namespace
