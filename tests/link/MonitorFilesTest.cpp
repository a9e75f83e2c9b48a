// Monitor log files: the bytes of a pane's lines, and the two save buttons of a real window.
#include <gtest/gtest.h>

#include <QFile>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "link/MonitorFiles.h"
#include "platform/os/Os.h"
#include "platform/vcl/Exception.h"
#include "support/MemoryLine.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowFixture.h"
#include "support/TestFiles.h"

namespace {

using Kind = ScriptedDialogs::Kind;

// ---- The bytes

struct BytesCase {
  const char* name;
  std::vector<AnsiString> lines;
  std::string want;
};

// Each line costs its own length plus two: "a" and "b" give 3 + 3 = 6 bytes. No lines give 0
// bytes, while one empty line gives 2, so the two cases must stay apart.
const BytesCase kBytes[] = {
    {"TwoLinesGiveSixBytes", {"a", "b"}, "a\r\nb\r\n"},
    {"EmptyPaneGivesAnEmptyFile", {}, ""},
    {"OneEmptyLine", {""}, "\r\n"},
    {"HeadingAfterALineBreak", {"OK", "", "IMEI:"}, "OK\r\n\r\nIMEI:\r\n"},
    {"BytesAbove127AsTheyStand", {"\x8a\xe8\xff"}, "\x8a\xe8\xff\r\n"},
    {"NoTrailingBlankAdded", {"+CSQ: 17,0 "}, "+CSQ: 17,0 \r\n"},
};

class MonitorBytes : public testing::TestWithParam<BytesCase> {};

TEST_P(MonitorBytes, EveryLineEndsInCrLf) {
  EXPECT_EQ(MonitorFileBytes(GetParam().lines), GetParam().want);
}
INSTANTIATE_TEST_SUITE_P(MonitorFiles, MonitorBytes, testing::ValuesIn(kBytes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MonitorFileWrite, MissingFolderRaisesNamingThePath) {
  TempDir dir;
  const std::string path = dir.Path("missing/log.mon");
  try {
    WriteMonitorFile(path, "a\r\n");
    // FAIL() records the failure and returns; by default it throws nothing, so the catch below
    // cannot hide it.
    FAIL() << "no error raised";
  } catch (const EInOutError& e) {
    // Searched for rather than compared whole, so text after the path does not matter.
    EXPECT_NE(e.Message().find("Cannot create file \"" + path + "\""), std::string::npos)
        << e.Message();
  }
  EXPECT_TRUE(dir.Entries().isEmpty());
}

// ---- The save buttons

class MonitorSave : public OpenWindowTest {
 protected:
  void SetUp() override {
    OpenWindowTest::SetUp();
    Discovered();
  }
  // wantLines is the total in both panes since the window opened, not the number added by this
  // call. A failed ASSERT leaves only this helper, and the test goes on.
  void Receive(const std::string& bytes, int wantLines) {
    line.Feed(bytes);
    ASSERT_TRUE(SpinUntil([&] {
      return form->Monitor->Lines().Count() + form->GSMmonitor->Lines().Count() >= wantLines;
    }));
  }

  TempDir dir;
};

TEST_F(MonitorSave, SavesThePaneAsShownWithSecretsMaskedAndPassiveLines) {
  form->Link.LinkIdle = true;  // the record line is only logged
  // Two carriage returns make two lines, an empty one and the record. In the pane characters 6 to
  // 9 of the number become "****", so its length of 20 stays.
  Receive("\r\n+CPBR: 250,\"81234567890123456789\",129,\"PARAM1\"\r\n", 2);
  Receive("+CPBR: 249,\"12345678901234567890\",129,\"PARAM2\"\r\n", 3);
  Receive("Z\xe8\xff\r\n", 4);
  form->Rezim->SetItemIndex(1);
  // Passive mode adds a stamped line and an empty one, so the total goes from 4 to 6.
  Receive("RING\r", 6);
  form->IMEI->Click();
  const std::string path = dir.Path("monitor.mon");
  // The answer is queued before the click, because the click itself opens the dialog.
  dialogs.AnswerFile(path);
  form->SaveMonitor->Click();

  const auto saves = dialogs.Shown(Kind::SaveFile);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].request.Filter, "Monitor files (*.mon)|*.mon");
  const std::string bytes = ReadFile(path);
  // A pattern is needed only for the time stamp. Of the two empty lines before "IMEI:" the first
  // belongs to the passive RING and the second to the heading.
  const std::regex want(
      "\r\n"
      "\\+CPBR: 250,\"81234\\*\\*\\*\\*90123456789\",129,\"PARAM1\"\r\n"
      "\\+CPBR: 249,\"1234567890\\*\\*\\*\\*567890\",129,\"PARAM2\"\r\n"
      "Z\xe8\xff\r\n"
      "\\[\\d\\d:\\d\\d:\\d\\d\\]   RING\r\n"
      "\r\n"
      "\r\n"
      "IMEI:\r\n");
  EXPECT_TRUE(std::regex_match(bytes, want)) << bytes;
  EXPECT_EQ(bytes, MonitorFileBytes(form->Monitor->Lines().Items()));
}

TEST_F(MonitorSave, SignalPaneSavesItsOwnLines) {
  // Text in the other pane shows whether the button saves the wrong one.
  form->Monitor->Lines().Add("system");
  form->GSMmonitor->Lines().Add("#MONI: cc:230 nc:01");
  const std::string path = dir.Path("gsm.mon");
  dialogs.AnswerFile(path);
  form->SaveGSMMonitor->Click();
  EXPECT_EQ(dialogs.Shown(Kind::SaveFile).at(0).request.Filter, "Monitor files (*.mon)|*.mon");
  EXPECT_EQ(ReadFile(path), "#MONI: cc:230 nc:01\r\n");
}

TEST_F(MonitorSave, EmptyPaneGivesAnEmptyFile) {
  const std::string path = dir.Path("empty.mon");
  WriteFile(path, "old content\r\n");
  dialogs.AnswerFile(path);
  dialogs.AnswerMessageBox(IDYES);  // replace it
  form->SaveGSMMonitor->Click();
  EXPECT_EQ(ReadFile(path), "");
  // The file must be cut to zero bytes, not removed.
  EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
}

TEST_F(MonitorSave, SecondSaveReplacesTheFirstWithEverything) {
  const std::string path = dir.Path("twice.mon");
  form->Monitor->Lines().Add("first");
  dialogs.AnswerFile(path);
  form->SaveMonitor->Click();
  form->Monitor->Lines().Add("second");
  dialogs.AnswerFile(path);
  dialogs.AnswerMessageBox(IDYES);  // replace it
  form->SaveMonitor->Click();
  // Appending would give "first" twice, since the second save writes the whole pane again.
  EXPECT_EQ(ReadFile(path), "first\r\nsecond\r\n");
}

TEST_F(MonitorSave, CancelledDialogWritesNothing) {
  const std::string path = dir.Path("kept.mon");
  WriteFile(path, "kept\r\n");
  // The dialog already holds the path of an existing file, so a handler that ignored the cancel
  // would overwrite it.
  form->SaveDialog1->FileName = path;
  form->Monitor->Lines().Add("new");
  dialogs.CancelFile();
  form->SaveMonitor->Click();
  EXPECT_EQ(ReadFile(path), "kept\r\n");
  EXPECT_EQ(dir.Entries(), QStringList{"kept.mon"});
  EXPECT_TRUE(dialogs.Shown(Kind::Error).empty());
}

TEST_F(MonitorSave, FolderThatCannotBeWrittenShowsTheErrorAndKeepsThePane) {
  const std::string path = dir.Path("missing/monitor.mon");
  form->Monitor->Lines().Add("kept");
  dialogs.AnswerFile(path);
  form->SaveMonitor->Click();
  const auto errors = dialogs.Shown(Kind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find("Cannot create file \"" + path + "\""), std::string::npos)
      << errors[0].text;
  EXPECT_TRUE(dir.Entries().isEmpty());
  EXPECT_EQ(form->Monitor->Lines().Items(), (std::vector<AnsiString>{"kept"}));
}

}  // namespace
