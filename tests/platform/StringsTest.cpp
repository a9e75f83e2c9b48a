/*
 * Checks TStrings, a list of byte strings, through splitting and joining text, index checks,
 * Name=Value lines, change hooks and files. The split rows each go through SetText and are
 * compared as a whole list. Watched overrides the hooks to log their calls, so one comparison
 * covers both their order and their number. The file tests read or write the raw bytes with QFile,
 * so that saving and loading are not checked only against each other.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/vcl/Strings.h"

namespace {

struct SplitCase {
  const char* name;
  // An AnsiString, not a C string, so that a row can hold bytes after a NUL.
  AnsiString text;
  std::vector<AnsiString> lines;
};

class SetTextTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SetTextTest, SplitsAtCrLfCrOrLf) {
  TStrings s;
  s.SetText(GetParam().text);
  EXPECT_EQ(s.Items(), GetParam().lines);
}

// CR LF is one line end but LF CR is two, so "a\n\rb" has an empty line in the middle. An end
// after the last line starts no new one: "a\r\nb\r\n" gives two lines. The NUL rows pass their
// length, as a bare literal would be cut at the NUL; of the 19 bytes just the first 8,
// "A=1\r\nB=2", count.
const SplitCase kSplits[] = {
    {"Empty", "", {}},
    {"NoLineEnd", "a", {"a"}},
    {"CrLf", "a\r\nb\r\n", {"a", "b"}},
    {"Lf", "a\nb\n", {"a", "b"}},
    {"Cr", "a\rb\r", {"a", "b"}},
    {"Mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
    {"EmptyLinesKept", "a\r\n\r\nb", {"a", "", "b"}},
    {"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
    {"OnlyLineEnd", "\r\n", {""}},
    // The text is a C string to the class library: a NUL ends it.
    {"NulEndsTheText", AnsiString("A=1\r\nB=2\0C=3\r\nD=4\r\n", 19), {"A=1", "B=2"}},
    {"NulFirstIsEmpty", AnsiString("\0A\r\n", 4), {}},
};
INSTANTIATE_TEST_SUITE_P(Strings, SetTextTest, testing::ValuesIn(kSplits),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Strings, TextEndsEveryLineWithCrLf) {
  TStrings s;
  s.Add("a");
  s.Add("");
  s.Add("b");
  EXPECT_EQ(s.Text(), "a\r\n\r\nb\r\n");
}

TEST(Strings, IndexOutOfRangeRaisesListError) {
  TStrings s;
  s.Add("x");
  EXPECT_THROW(s[1], EListError);
  EXPECT_THROW(s[-1], EListError);
  EXPECT_THROW(s.Put(1, "y"), EListError);
  EXPECT_THROW(s.Delete(1), EListError);
  // Insert also takes the index equal to the count, which appends; with one line, 1 is accepted
  // below and 2 is the first refused.
  EXPECT_THROW(s.Insert(2, "y"), EListError);
  try {
    s[3];
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (3)");
  }
  s.Insert(1, "end");
  EXPECT_EQ(s[1], "end");
}

TEST(Strings, NameValueLines) {
  TStrings s;
  s.Add("Jan=+420123");
  s.Add("plain");
  s.Add("Eva=1=2");
  EXPECT_EQ(s.Names(0), "Jan");
  EXPECT_EQ(s.ValueFromIndex(0), "+420123");
  EXPECT_EQ(s.Names(1), "");
  EXPECT_EQ(s.ValueFromIndex(1), "");
  // The name ends at the first '=', and later ones belong to the value.
  EXPECT_EQ(s.ValueFromIndex(2), "1=2");
  EXPECT_EQ(s.IndexOfName("EVA"), 2);
  EXPECT_EQ(s.IndexOfName("plain"), -1);
  EXPECT_EQ(s.Values("jan"), "+420123");
  s.SetValue("Eva", "3");
  EXPECT_EQ(s[2], "Eva=3");
  s.SetValue("Petr", "9");
  EXPECT_EQ(s[3], "Petr=9");
  // Setting an empty value deletes the line instead of leaving "Jan=", so "plain" moves from 1 to
  // 0.
  s.SetValue("Jan", "");
  EXPECT_EQ(s.IndexOfName("Jan"), -1);
  EXPECT_EQ(s.IndexOf("PLAIN"), 0);
  EXPECT_EQ(s.IndexOf("nothing"), -1);
}

// Records what the hooks report.
class Watched : public TStrings {
 public:
  std::vector<std::string> log;

 protected:
  void Inserted(int i) override { log.push_back("ins" + std::to_string(i)); }
  void Deleted(int i) override { log.push_back("del" + std::to_string(i)); }
  void Changed(int i) override { log.push_back("chg" + std::to_string(i)); }
  void Reset() override { log.push_back("reset"); }
};

TEST(Strings, HooksReportEachChangeAndOneResetAfterAnUpdate) {
  Watched w;
  w.Add("a");
  w.Insert(0, "b");
  w.Put(1, "a");  // an unchanged write is still reported
  w.Delete(0);
  w.Clear();
  w.BeginUpdate();
  w.Add("x");
  w.Add("y");
  w.BeginUpdate();
  w.Delete(0);
  w.EndUpdate();
  EXPECT_TRUE(w.Updating());
  w.EndUpdate();
  EXPECT_FALSE(w.Updating());
  TStrings other;
  other.Add("z");
  w.Assign(other);
  w.AddStrings(other);
  // The first five entries are the calls before the update, Clear giving a reset. The nested
  // updates give one reset, at the outer EndUpdate; Assign and AddStrings give one each.
  EXPECT_EQ(w.log, (std::vector<std::string>{"ins0", "ins0", "chg1", "del0", "reset", "reset",
                                              "reset", "reset"}));
  EXPECT_EQ(w.Items(), (std::vector<AnsiString>{"z", "z"}));
}

TEST(Strings, AddStringsOfItself) {
  TStrings s;
  s.Add("a");
  // Source and target are the same list, so the copy must stop at the lines present when it began.
  s.AddStrings(s);
  EXPECT_EQ(s.Items(), (std::vector<AnsiString>{"a", "a"}));
}

TEST(Strings, SaveWritesCrLfAndLoadReadsItBack) {
  QTemporaryDir dir;
  const AnsiString path = dir.filePath("phone.phb").toStdString();
  TStrings s;
  s.Add("Jan=+420123");
  s.Add("\x8a\xe8");  // code-page bytes go through unchanged
  s.Add("");
  s.SaveToFile(path);
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The empty last line is saved as a bare CR LF; without it the load would return two lines, not
  // three.
  EXPECT_EQ(f.readAll(), QByteArray("Jan=+420123\r\n\x8a\xe8\r\n\r\n"));
  TStrings back;
  back.LoadFromFile(path);
  EXPECT_EQ(back.Items(), s.Items());
}

TEST(Strings, LoadAcceptsLfAndCrLineEnds) {
  QTemporaryDir dir;
  const QString path = dir.filePath("unix.par");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("a\nb\rc");
  f.close();
  TStrings s;
  s.LoadFromFile(path.toStdString());
  EXPECT_EQ(s.Items(), (std::vector<AnsiString>{"a", "b", "c"}));
}

TEST(Strings, FileErrorsNameTheFile) {
  QTemporaryDir dir;
  const AnsiString missing = dir.filePath("missing.par").toStdString();
  TStrings s;
  s.Add("kept");
  try {
    s.LoadFromFile(missing);
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_NE(e.Message().find("\"" + missing + "\""), std::string::npos) << e.Message();
  }
  EXPECT_EQ(s.Count(), 1);  // a failed load leaves the lines
  const AnsiString unwritable = dir.filePath("no/such/dir/x.par").toStdString();
  try {
    s.SaveToFile(unwritable);
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_NE(e.Message().find(unwritable), std::string::npos) << e.Message();
  }
}

}  // namespace
