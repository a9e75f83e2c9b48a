// The shared save dialog asks before it replaces a file, whatever kind of file is saved.
#include <gtest/gtest.h>

#include "platform/vcl/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

namespace {

using Kind = ScriptedDialogs::Kind;

struct ReplaceCase {
  const char* name;
  bool exists;
  int answer;     // to the question, when it is asked
  bool executes;  // Execute's result
};
// The new file is paired with IDNO, so a question asked by mistake would make Execute return false
// and fail the row.
const ReplaceCase kReplace[] = {
    {"NewFileAsksNothing", false, IDNO, true},
    {"ExistingFileYes", true, IDYES, true},
    {"ExistingFileNo", true, IDNO, false},
};
class SaveDialogReplace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(SaveDialogReplace, AsksOnlyForAnExistingFile) {
  const ReplaceCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.Path("monitor.mon");
  if (c.exists) WriteFile(path, "kept");
  ScriptedDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  dialogs.AnswerFile(path);
  dialogs.AnswerMessageBox(c.answer);
  TSaveDialog save("SaveDialog1");
  // The old name differs from the chosen path, so a refused replacement shows as "last.par" still
  // in place.
  save.FileName = "last.par";
  EXPECT_EQ(save.Execute(), c.executes);
  const auto asked = dialogs.Shown(Kind::MessageBox);
  ASSERT_EQ(asked.size(), c.exists ? 1u : 0u);
  if (c.exists) {
    EXPECT_NE(asked[0].text.find(path), std::string::npos);
    // The low four bits of the flags hold the button set; the mask drops the icon and
    // default-button bits.
    EXPECT_EQ(asked[0].flags & 0x0Fu, MB_YESNO);
  }
  EXPECT_EQ(save.FileName, c.executes ? path : "last.par");
  // Even after Yes the file still holds "kept": the dialog only settles the name, and writing is
  // left to the caller.
  if (c.exists) {
    EXPECT_EQ(ReadFile(path), "kept");
  }
}
INSTANTIATE_TEST_SUITE_P(SaveDialog, SaveDialogReplace, testing::ValuesIn(kReplace),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OpenDialog, AsksNothingForAnExistingFile) {
  TempDir dir;
  WriteFile(dir.Path("firm.par"), "x");
  ScriptedDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  dialogs.AnswerFile(dir.Path("firm.par"));
  TOpenDialog open("OpenDialog1");
  EXPECT_TRUE(open.Execute());
  // Opening replaces nothing, so the existing file must not trigger the question.
  EXPECT_EQ(dialogs.Count(Kind::MessageBox), 0);
}

}  // namespace
