// Phone-book files: the format both ways, and the PC group's Load and Save on a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Form1.h"
#include "model/PhoneBookFile.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Exception.h"
#include "support/TestFiles.h"
#include "support/WindowFixture.h"

namespace {

using Lines = std::vector<AnsiString>;
using Kind = ScriptedDialogs::Kind;

std::string Fixture(const std::string& name) {
  return std::string(TORVIK_FIXTURES) + "/phonebooks/" + name;
}

// ---- The format

struct ParseCase {
  const char* name;
  std::string bytes;
  Lines want;
};
const ParseCase kParse[] = {
    {"Empty", "", {}},
    {"CrLf", "A=1\r\nB=2\r\n", {"A=1", "B=2"}},
    {"LastLineWithoutEnd", "A=1\r\nB=2", {"A=1", "B=2"}},
    {"LfAlone", "A=1\nB=2\n", {"A=1", "B=2"}},
    {"CrAlone", "A=1\rB=2\r", {"A=1", "B=2"}},
    {"LfCrIsTwoEnds", "A=1\n\rB=2", {"A=1", "", "B=2"}},
    {"EmptyLinesAreRows", "\r\n\r\n\r\n", {"", "", ""}},
    {"NulEndsTheText", std::string("A=1\r\nB", 6) + std::string(1, '\0') + "=2\r\nC=3",
     {"A=1", "B"}},
    {"LineWithoutEqualsKept", "just text\r\n", {"just text"}},
    {"SeveralEquals", "A=B=C\r\n", {"A=B=C"}},
    {"CodePage1250Bytes", "\xc8" "ern\xfd=605\r\n", {"\xc8" "ern\xfd=605"}},
};
class ParsePhoneBook : public testing::TestWithParam<ParseCase> {};
TEST_P(ParsePhoneBook, LinesAsTheGridHoldsThem) {
  EXPECT_EQ(ParsePhoneBookText(GetParam().bytes), GetParam().want);
}
INSTANTIATE_TEST_SUITE_P(PhoneBookFile, ParsePhoneBook, testing::ValuesIn(kParse),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhoneBookFileText, EveryLineEndsWithCrLf) {
  EXPECT_EQ(PhoneBookFileText({"A=1", "", "text"}), "A=1\r\n\r\ntext\r\n");
  EXPECT_EQ(PhoneBookFileText({}), "");
}

TEST(PhoneBookFileFiles, RoundTripKeepsEveryByte) {
  TempDir dir;
  const std::string bytes = ReadFile(Fixture("saved-crlf.phb"));
  ASSERT_FALSE(bytes.empty());
  const Lines lines = ReadPhoneBookFile(Fixture("saved-crlf.phb"));
  WritePhoneBookFile(dir.Path("copy.phb"), lines);
  EXPECT_EQ(ReadFile(dir.Path("copy.phb")), bytes);
}

TEST(PhoneBookFileFiles, MissingFileRaisesNamingIt) {
  TempDir dir;
  try {
    ReadPhoneBookFile(dir.Path("none.phb"));
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_NE(e.Message().find(dir.Path("none.phb")), std::string::npos) << e.Message();
  }
}

TEST(PhoneBookFileFiles, UnwritableFolderRaisesAndKeepsNothingHalfWritten) {
  TempDir dir;
  EXPECT_THROW(WritePhoneBookFile(dir.Path("missing/x.phb"), {"A=1"}), EInOutError);
  EXPECT_TRUE(dir.Entries().isEmpty());
}

// ---- Load and Save on the window

class PhoneBookFileWindow : public WindowTest {
 protected:
  const Lines& Rows() { return Grid().Strings().Items(); }
  // The handler as the window runs it: an error shows in the error box.
  void Click(void (TForm1::*handler)(TObject*)) {
    Application->Dispatch([&] { (form.get()->*handler)(nullptr); });
  }
  TempDir dir;
};

struct LoadCase {
  const char* name;
  const char* file;
  Lines rows;
  const char* numbers;
};
const LoadCase kLoads[] = {
    {"SavedFile", "saved-crlf.phb",
     {"PETR=602123456", "CALLTEST=+420777888999", "", "noequals", "A=B=C",
      "\xc8" "ern\xfd=605111222"},
     "6"},
    {"OddLineEnds", "odd-line-ends.phb",
     {"PETR=602123456", "JANA=603", "EVA=604", "", "LAST=605"},
     "5"},
    {"NulEndsTheFile", "nul-inside.phb", {"PETR=602123456", "JANA=603"}, "2"},
};
class PhoneBookFileLoad : public PhoneBookFileWindow,
                          public testing::WithParamInterface<LoadCase> {};
TEST_P(PhoneBookFileLoad, FileReplacesTheGrid) {
  FillQuietly({"OLD=1", "OLD=2", "OLD=3", "OLD=4", "OLD=5", "OLD=6", "OLD=7"});
  Grid().SetRow(4);
  dialogs.AnswerFile(Fixture(GetParam().file));
  Click(&TForm1::LoadSIMPCClick);
  EXPECT_EQ(dialogs.Count(Kind::Error), 0);
  EXPECT_EQ(Rows(), GetParam().rows);
  EXPECT_EQ(form->Numbers->Caption(), GetParam().numbers);
  EXPECT_EQ(Grid().Row(), 1);
  EXPECT_EQ(dialogs.Shown(Kind::OpenFile).at(0).request.Filter, "PhoneBook files (*.phb)|*.phb");
}
INSTANTIATE_TEST_SUITE_P(PhoneBookFile, PhoneBookFileLoad, testing::ValuesIn(kLoads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhoneBookFileWindow, LoadGivesSpecialFieldsTheNumbersOfTheirRows) {
  WriteFile(dir.Path("p.phb"), "JAN=1\r\ncalltest=12-34\r\nCALLACD=777\r\n");
  form->CALLPWACL->SetText("999");
  dialogs.AnswerFile(dir.Path("p.phb"));
  Click(&TForm1::LoadSIMPCClick);
  EXPECT_EQ(form->CALLTEST->Text(), "12");
  EXPECT_EQ(form->CALLACD->Text(), "777");
  EXPECT_EQ(form->CALLPWACL->Text(), "999");  // no row of its name: the field keeps its number
  EXPECT_EQ(Rows(), (Lines{"JAN=1", "calltest=12", "CALLACD=777"}));
}

TEST_F(PhoneBookFileWindow, EmptySpecialRowGivesWayToTheNextOfItsName) {
  form->CALLTEST->SetText("123");
  dialogs.AnswerFile(Fixture("special-empty-then-number.phb"));
  Click(&TForm1::LoadSIMPCClick);
  EXPECT_EQ(Rows(), (Lines{"JAN=1", "calltest=555"}));
  EXPECT_EQ(form->CALLTEST->Text(), "555");
  EXPECT_EQ(form->Numbers->Caption(), "3");  // counted before the mapping removed a row
}

TEST_F(PhoneBookFileWindow, EmptyFileIsAnEmptyPhoneBook) {
  FillQuietly({"A=1"});
  WriteFile(dir.Path("empty.phb"), "");
  dialogs.AnswerFile(dir.Path("empty.phb"));
  Click(&TForm1::LoadSIMPCClick);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(form->Numbers->Caption(), "1");
}

TEST_F(PhoneBookFileWindow, MissingFileLeavesTheGridAndSaysWhy) {
  FillQuietly({"A=1", "B=2"});
  Grid().SetRow(2);
  form->Numbers->SetCaption("0");
  dialogs.AnswerFile(dir.Path("gone.phb"));
  Click(&TForm1::LoadSIMPCClick);
  ASSERT_EQ(dialogs.Count(Kind::Error), 1);
  EXPECT_NE(dialogs.Texts(Kind::Error)[0].find("gone.phb"), std::string::npos);
  EXPECT_EQ(Rows(), (Lines{"A=1", "B=2"}));
  EXPECT_EQ(Grid().Row(), 1);
  EXPECT_EQ(form->Numbers->Caption(), "0");
}

TEST_F(PhoneBookFileWindow, CancelledLoadStillCountsAndMapsTheGrid) {
  FillQuietly({"A=1", "CALLTEST=42"});
  Grid().SetRow(2);
  dialogs.CancelFile();
  Click(&TForm1::LoadSIMPCClick);
  EXPECT_EQ(Rows(), (Lines{"A=1", "CALLTEST=42"}));
  EXPECT_EQ(Grid().Row(), 1);
  EXPECT_EQ(form->Numbers->Caption(), "2");
  EXPECT_EQ(form->CALLTEST->Text(), "42");
}

TEST_F(PhoneBookFileWindow, SaveWritesTheGridsLinesExactly) {
  FillQuietly(ParsePhoneBookText(ReadFile(Fixture("saved-crlf.phb"))));
  dialogs.AnswerFile(dir.Path("out.phb"));
  Click(&TForm1::SaveSIMPCClick);
  EXPECT_EQ(dialogs.Count(Kind::Error), 0);
  EXPECT_EQ(ReadFile(dir.Path("out.phb")), ReadFile(Fixture("saved-crlf.phb")));
  EXPECT_EQ(dialogs.Shown(Kind::SaveFile).at(0).request.Filter, "PhoneBook files (*.phb)|*.phb");
  EXPECT_EQ(form->SaveDialog1->DefaultExt, "ryl");
}

TEST_F(PhoneBookFileWindow, SaveAndLoadGiveTheSameLines) {
  const Lines lines{"PETR=602123456", "CALLTEST=+420777", "", "A=B=C"};
  FillQuietly(lines);
  dialogs.AnswerFile(dir.Path("round.phb"));
  Click(&TForm1::SaveSIMPCClick);
  FillQuietly({"OTHER=1"});
  dialogs.AnswerFile(dir.Path("round.phb"));
  Click(&TForm1::LoadSIMPCClick);
  EXPECT_EQ(Rows(), lines);
  EXPECT_EQ(form->CALLTEST->Text(), "+420777");
}

TEST_F(PhoneBookFileWindow, CancelledSaveWritesNothing) {
  FillQuietly({"A=1"});
  dialogs.CancelFile();
  Click(&TForm1::SaveSIMPCClick);
  EXPECT_TRUE(dir.Entries().isEmpty());
  EXPECT_EQ(dialogs.Count(Kind::Error), 0);
}

TEST_F(PhoneBookFileWindow, UnwritableSaveSaysWhyAndKeepsTheGrid) {
  FillQuietly({"A=1"});
  dialogs.AnswerFile(dir.Path("no/such/folder.phb"));
  Click(&TForm1::SaveSIMPCClick);
  ASSERT_EQ(dialogs.Count(Kind::Error), 1);
  EXPECT_NE(dialogs.Texts(Kind::Error)[0].find("folder.phb"), std::string::npos);
  EXPECT_EQ(Rows(), Lines{"A=1"});
}

}  // namespace
