// The monitor page's module commands and scans, and the silence timer, over the real serial
// stack against the simulated Torvik.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ReceiveLoopE2eSupport.h"
#include "model/DeviceFamily.h"
#include "platform/vcl/Dialogs.h"

namespace {

using Kind = ScriptedDialogs::Kind;

// The window after the start command's "OK", with discovery already done, so that only
// what a test sends reaches the module.
class MonitorPageE2e : public e2e::SimWindow {
 protected:
  void OpenDiscovered(const char* param1) {
    OpenWindow();
    form->Link.SignalLevel = 17;
    form->Link.OperatorName = "\"Operator\"";
    form->Link.LinkIdle = true;
    form->Link.PhoneBookSize = 250;
    form->StatusBar1->SetPanelText(2, "SIM: 250");  // a second size reply is refused
    AssignFamilyFlags(form->Model, DeviceFamilyOf(param1));
    ASSERT_TRUE(WaitForLast(form->Monitor, "OK"));
  }
  static bool WaitForLast(const TMemo* pane, const AnsiString& text, int timeoutMs = 10000) {
    return SpinUntil(
        [&] {
          const TStrings& l = pane->Lines();
          return l.Count() > 0 && l[l.Count() - 1] == text;
        },
        timeoutMs);
  }
  // Clicks, then waits for the module to have received `want` and for its "OK" in `pane`.
  void Run(const std::function<void()>& click, const std::string& want, const TMemo* pane) {
    const int before = pane->Lines().Count();
    click();
    ASSERT_TRUE(WaitForModuleToReceive(want)) << want;
    ASSERT_TRUE(SpinUntil([&] {
      const TStrings& l = pane->Lines();
      return l.Count() > before && l[l.Count() - 1] == "OK";
    })) << want;
  }
};

struct FamilyCase {
  const char* name;
  const char* simFamily;
  const char* param1;
  std::string scanStart;  // what "Start" sends
  std::string refusedScan;  // the "AT" after an "ERROR" to a scan command the module lacks
};

const FamilyCase kFamilies[] = {
    {"Family3", "3", "3*08", "AT#MONI\r\n", ""},
    {"Family6", "6", "6*10", "AT^MONI=5\r\nAT#MONI\r\n", "AT\r\n"},
    {"Family7", "7", "7*10", "AT^SMONP\r\n", ""},
    {"Family8", "8", "8*40", "AT^MONI=5\r\n", ""},
    {"Family9", "9", "9*21", "AT^MONI=5\r\nAT#MONI\r\n", "AT\r\n"},
};

class FamilyMonitorPage : public MonitorPageE2e, public testing::WithParamInterface<FamilyCase> {
 protected:
  std::vector<std::string> SimArgs() const override { return {"--family", GetParam().simFamily}; }
};

TEST_P(FamilyMonitorPage, CommandsReachTheModuleAndAnswersLandInTheirPane) {
  OpenDiscovered(GetParam().param1);
  const int monitorBefore = form->Monitor->Lines().Count();
  Run([&] { form->Version->Click(); }, "AT+GMR\r\n", form->Monitor);
  Run([&] { form->IMEI->Click(); }, "AT+CGSN\r\n", form->Monitor);
  Run([&] { form->Profil->Click(); }, "AT&V\r\n", form->Monitor);
  // the heading stands on its own line after an empty one, before the answer
  const auto& lines = form->Monitor->Lines().Items();
  const auto heading = std::find(lines.begin() + monitorBefore, lines.end(), "IMEI:");
  ASSERT_NE(heading, lines.end());
  EXPECT_EQ(*(heading - 1), "");
  EXPECT_NE(heading + 1, lines.end());

  // the scan's answers go to the signal pane, and the system pane stays as it was
  const int systemLines = form->Monitor->Lines().Count();
  Run([&] { form->GSMScan->SetItemIndex(0); }, GetParam().scanStart, form->GSMmonitor);
  EXPECT_EQ(form->Monitor->Lines().Count(), systemLines);
  const std::string scan = GetParam().scanStart + GetParam().refusedScan;
  Run([&] { form->GSMScan->SetItemIndex(1); }, scan + "AT\r\n", form->Monitor);

  EXPECT_EQ(e2e::SentByTool(Log()), "ATE0\r\nAT+GMR\r\nAT+CGSN\r\nAT&V\r\n" + scan + "AT\r\n");
}
INSTANTIATE_TEST_SUITE_P(MonitorPage, FamilyMonitorPage, testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonitorPageE2e, EchoProfileProgrammedThenSaved) {
  OpenDiscovered("6*10");
  form->App.PsetString = "1,2,3";
  Run([&] { form->EchoSet->Click(); }, "AT#PSET=1,2,3\r\nAT#PSAV\r\n", form->Monitor);
  const auto log = Log();
  const auto pset = e2e::ArrivalOf(log, "AT#PSET=1,2,3\r\n");
  const auto psav = e2e::ArrivalOf(log, "AT#PSAV\r\n");
  EXPECT_GE(psav.received - pset.received, 0.5 * e2e::kTimeScale * 0.9);
}

// ---- The silence timer against a module that falls silent

class SilentModuleE2e : public MonitorPageE2e {
 protected:
  void SetUp() override {
    SetTimeScale(0.02);  // a silent tick every 200 ms
    StartSim();
  }
  std::vector<std::string> SimArgs() const override {
    return {"--family", "8"};
  }
  int PollsReceived() const {
    const std::string all = e2e::SentByTool(Log());
    int n = 0;
    for (size_t at = all.find("AT+CSQ\r\n"); at != std::string::npos;
         at = all.find("AT+CSQ\r\n", at + 1))
      ++n;
    return n;
  }
};

TEST_F(SilentModuleE2e, ElevenUnansweredPollsThenTheQuestionThenTheModuleAnswersAgain) {
  OpenDiscovered("8*40");
  sim.Control("silent-on AT");
  SpinFor(50);
  int pollsBeforeTheBox = -1;
  dialogs.OnShow = [&](const ScriptedDialogs::Box& box) {
    if (box.kind != Kind::MessageBox) return;
    SpinFor(100);
    pollsBeforeTheBox = PollsReceived();
    sim.Control("clear-faults");  // the module answers again
  };
  dialogs.AnswerMessageBox(IDNO);
  form->Timer1->SetEnabled(true);
  ASSERT_TRUE(SpinUntil([&] { return dialogs.Count(Kind::MessageBox) > 0; }, 30000));
  EXPECT_EQ(pollsBeforeTheBox, 11);
  EXPECT_EQ(dialogs.Shown(Kind::MessageBox)[0].caption, "COM" + std::to_string(e2e::kComNumber));

  // the next poll is answered: the count starts again and the operator is asked for
  ASSERT_TRUE(SpinUntil([&] { return !form->Link.OperatorName.empty(); }, 10000));
  form->Timer1->SetEnabled(false);
  EXPECT_EQ(form->Link.OperatorName, "\"Operator\"");
  EXPECT_LE(form->Link.NoAnswerTicks, 1);
  EXPECT_EQ(dialogs.Count(Kind::MessageBox), 1);
}

// ---- Pictures for a person to look at (TORVIK_SHOTS names the folder; use xvfb-run -a)

class MonitorShotsE2e : public MonitorPageE2e {
 protected:
  std::vector<std::string> SimArgs() const override {
    return {"--family", "9"};
  }
};

TEST_F(MonitorShotsE2e, ScanPageAndQuestionBox) {
  const QString dir = qEnvironmentVariable("TORVIK_SHOTS");
  if (dir.isEmpty()) GTEST_SKIP() << "set TORVIK_SHOTS=/tmp/torvik-shots to take pictures";
  QDir().mkpath(dir);
  OpenDiscovered("9*21");
  form->ShowForm();
  form->LoadError->Hide();  // as window creation leaves it
  form->PageControl1->SetActivePage(form->TabSheet1);
  form->PageControl2->SetActivePage(form->TabSheet8);
  Run([&] { form->GSMScan->SetItemIndex(0); }, "AT#MONI\r\n", form->GSMmonitor);
  SpinFor(100);
  EXPECT_TRUE(form->Widget()->grab().save(dir + "/monitor-scan.png"));
  form->GSMScan->SetItemIndex(1);

  // the question box, shown by the real dialogs, after the module fell silent
  auto real = MakeQtDialogs();
  ScopedDialogs qt(*real);
  form->PageControl2->SetActivePage(form->TabSheet4);
  sim.Control("silent-on AT");
  form->Link.NoAnswerTicks = 10;
  bool grabbed = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    SpinFor(100);
    grabbed = box->grab().save(dir + "/question-box.png") &&
              form->Widget()->grab().save(dir + "/question-window.png");
    form->Timer1->SetEnabled(false);
    box->button(QMessageBox::No)->click();
  });
  poll.start(50);
  form->Timer1->SetEnabled(true);
  ASSERT_TRUE(SpinUntil([&] { return grabbed; }, 30000));
  poll.stop();
  SpinFor(50);
}

}  // namespace
