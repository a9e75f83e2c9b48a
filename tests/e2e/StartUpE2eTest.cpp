// Start-up against the simulated Torvik without a preset port: the port dialog chooses the
// box, or is cancelled and the run ends before anything is sent or written.
#include "e2e/ReceiveLoopE2eSupport.h"
#include "support/TestFiles.h"
#include "support/WindowFixture.h"

namespace {

using Kind = ScriptedDialogs::Kind;
constexpr int kCom = 8;

class StartUpE2e : public testing::Test {
 protected:
  void SetUp() override {
    SetTimeScale(e2e::kTimeScale);
    ASSERT_TRUE(dir.Enter());
    ASSERT_TRUE(sim.Start({"--family", "8"})) << sim.Error();
  }
  void TearDown() override {
    form.reset();
    sim.Stop();
    ASSERT_TRUE(dir.Leave());
    SetTimeScale(1.0);
  }
  std::string Ini() const { return dir.Path("TorvikSet.ini"); }

  WorkingDir dir;
  SimProcess sim{kCom};
  ScriptedDialogs dialogs;
  ScopedDialogs scoped{dialogs};
  std::unique_ptr<TForm1> form;
};

TEST_F(StartUpE2e, WithoutSettingsTheChosenPortReadsTheBoxAndClosingWritesTheFile) {
  dialogs.AnswerComPort(kCom);
  form = CreateForm(dir.Path("TorvikSet"));
  ASSERT_EQ(form->App.SelectedComNumber, kCom);
  EXPECT_EQ(form->FormLeft(), 200);  // the default position
  EXPECT_EQ(form->FormTop(), 200);
  ASSERT_TRUE(SpinUntil([&] { return form->LoadFromTorvik->Enabled() && form->Link.LinkIdle; },
                        15000))
      << e2e::SentByTool(e2e::ParseSimLog(sim.ReadLog()));
  EXPECT_EQ(form->StatusBar1->PanelText(2), "SIM: 250");
  EXPECT_EQ(ReadFile(Ini()), "");  // nothing is written before closing

  TCloseAction action = TCloseAction::caFree;
  form->FormClose(form.get(), action);
  const std::string ini = ReadFile(Ini());
  EXPECT_NE(ini.find("[Form]"), std::string::npos);
  EXPECT_NE(ini.find("Top=200"), std::string::npos);
  EXPECT_NE(ini.find("Left=200"), std::string::npos);
  EXPECT_EQ(ini.find("Port="), std::string::npos);  // read, never written
  EXPECT_EQ(dialogs.Count(Kind::Error), 0);
}

TEST_F(StartUpE2e, CancelledPortDialogSendsNothingAndWritesNothing) {
  form = CreateForm(dir.Path("TorvikSet"));  // the dialog is cancelled when nothing is scripted
  EXPECT_EQ(dialogs.Count(Kind::ComPort), 1);
  EXPECT_EQ(dialogs.Count(Kind::Error), 1);
  EXPECT_EQ(form->App.SelectedComNumber, 0);
  SpinFor(200);
  EXPECT_EQ(e2e::SentByTool(e2e::ParseSimLog(sim.ReadLog())), "");
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Ini())));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.Path("firm.par"))));
}

}  // namespace
