// The settings file reader and writer, on files in a temporary directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/IniFile.h"
#include "app/TextsTable.h"
#include "platform/vcl/Codepage.h"
#include "support/TestFiles.h"

namespace {

std::string Fixture(const std::string& name) {
  return ReadFile(std::string(TORVIK_FIXTURES) + "/ini/" + name);
}

// ---- Reading texts

struct ReadCase {
  const char* name;
  std::string content;
  const char* section;
  const char* key;
  // The rows pass "d" here, so a wanted "d" means the lookup fell back, while a wanted empty text
  // means the key was found with nothing after it.
  const char* def;
  std::string want;
};

// Names match in any case and with outer blanks dropped, but blanks inside a key count. A line
// splits at its first equals sign. Outer blanks of the value go first and one enclosing pair of
// quotes after that, so a quoted value keeps its inner blanks, while a lone quote is no pair and
// stays. Values stop at 2047 bytes: 3000 letters x come back as 2047, and 2047 letters y come back
// whole.
const ReadCase kReadCases[] = {
    {"KeyWithBlanksAndPunctuation", "[Language]\r\nCount Max - phone num.=7\r\n", "Language",
     "Count Max - phone num.", "d", "7"},
    {"PlusKey", "[Help]\r\n+=plus\r\n", "Help", "+", "d", "plus"},
    {"ColonKey", "[Language]\r\nPhone:=Tel.\r\n", "Language", "Phone:", "d", "Tel."},
    {"DoubleBlankInKeyIsKept", "[Language]\r\nSpecial Numbers for ACCU Test=one\r\n", "Language",
     "Special Numbers for  ACCU Test", "d", "d"},
    {"DoubleBlankKeyFound", "[Language]\r\nSpecial Numbers for  ACCU Test=two\r\n", "Language",
     "Special Numbers for  ACCU Test", "d", "two"},
    {"NamesIgnoreCase", "[language]\r\nfind=Hledat\r\n", "Language", "Find", "d", "Hledat"},
    {"CasePairIsOneKey", "[Language]\r\nSTART=Begin\r\n", "Language", "Start", "d", "Begin"},
    {"BlanksAroundNamesAndValue", "[ Form ]\r\n \tTop  =  15 \t\r\n", "Form", "Top", "d", "15"},
    {"QuotedValueLosesQuotes", "[L]\r\nk= \"  padded  \" \r\n", "L", "k", "d", "  padded  "},
    {"InnerQuotesStay", "[L]\r\nk=Max \"count\" now\r\n", "L", "k", "d", "Max \"count\" now"},
    {"LoneQuoteStays", "[L]\r\nk=\"\r\n", "L", "k", "d", "\""},
    {"QuotedEmpty", "[L]\r\nk=\"\"\r\n", "L", "k", "d", ""},
    {"KeyEndsAtFirstEquals", "[Help]\r\nFind=Search=here\r\n", "Help", "Find", "d", "Search=here"},
    {"EmptyValueIsNotDefault", "[Language]\r\nFind=\r\n", "Language", "Find", "d", ""},
    {"BlankValueIsEmpty", "[Language]\r\nFind=   \r\n", "Language", "Find", "d", ""},
    {"MissingKey", "[Language]\r\nSort=S\r\n", "Language", "Find", "d", "d"},
    {"MissingSection", "[Help]\r\nFind=x\r\n", "Language", "Find", "d", "d"},
    {"KeyBeforeAnySection", "Find=x\r\n[Language]\r\n", "Language", "Find", "d", "d"},
    {"KeyOfNextSectionNotTaken", "[Language]\r\n[Help]\r\nFind=x\r\n", "Language", "Find", "d", "d"},
    {"FirstOfTwoKeys", "[L]\r\nk=one\r\nK=two\r\n", "L", "k", "d", "one"},
    {"LfOnlyLines", "[L]\nk=v\n", "L", "k", "d", "v"},
    {"LastLineWithoutEnd", "[L]\r\nk=v", "L", "k", "d", "v"},
    {"Cp1250BytesUntouched", "[L]\r\nk=Ulo\x9eit \x8a\xe8\r\n", "L", "k", "d", "Ulo\x9eit \x8a\xe8"},
    {"LongValueCut", "[L]\r\nk=" + std::string(3000, 'x') + "\r\n", "L", "k", "d",
     std::string(2047, 'x')},
    {"ValueOfExactLimit", "[L]\r\nk=" + std::string(2047, 'y') + "\r\n", "L", "k", "d",
     std::string(2047, 'y')},
};

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, ReadsValue) {
  const ReadCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.Path("t.ini");
  WriteFile(path, c.content);
  const IniFile ini(path);
  EXPECT_EQ(ini.ReadString(c.section, c.key, c.def), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniReadFile, MissingFileGivesDefaults) {
  TempDir dir;
  const IniFile ini(dir.Path("none.ini"));
  EXPECT_EQ(ini.ReadString("Form", "PSET", "dflt"), "dflt");
  EXPECT_EQ(ini.ReadInteger("Form", "Top", 200), 200);
  EXPECT_TRUE(ini.ReadBool("Form", "Test", true));
}

TEST(IniReadFile, DirectoryInsteadOfFileGivesDefaults) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path("d.ini"));
  const IniFile ini(dir.Path("d.ini"));
  EXPECT_EQ(ini.ReadString("Form", "PSET", "dflt"), "dflt");
}

// ---- Reading integers and Booleans

struct IntCase {
  const char* name;
  const char* value;
  int want;  // with default 13
};

// The whole text must be a number: decimal with an optional minus, or unsigned hex after $ or 0x.
// Hex fills 32 bits, so $1f is 16 + 15 = 31 and $FFFFFFFF wraps to -1, while the nine digits of
// $123456789 are refused. Quotes are removed before parsing, so a quoted 7 gives 7.
const IntCase kIntCases[] = {
    {"Decimal", "3", 3},
    {"Negative", "-12", -12},
    {"Zero", "0", 0},
    {"DollarHex", "$3", 3},
    {"DollarHexLetters", "$1f", 31},
    {"ZeroXHex", "0x3", 3},
    {"ZeroXUpperHex", "0X1F", 31},
    {"FullWidthHex", "$FFFFFFFF", -1},
    {"BlanksTrimmed", "  42  ", 42},
    {"ZeroXAlone", "0x", 13},
    {"DollarAlone", "$", 13},
    {"MinusAlone", "-", 13},
    {"PortName", "COM3", 13},
    {"Word", "abc", 13},
    {"Empty", "", 13},
    {"PlusSign", "+3", 13},
    {"InnerBlank", "3 4", 13},
    {"TrailingLetter", "3a", 13},
    {"Exponent", "1e2", 13},
    {"TooLarge", "99999999999", 13},
    {"HexTooLong", "$123456789", 13},
    {"MinusHex", "-$3", 13},
    {"QuotedNumber", "\"7\"", 7},
};

class IniInteger : public ::testing::TestWithParam<IntCase> {};

TEST_P(IniInteger, ReadsOrDefaults) {
  const IntCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.Path("t.ini");
  WriteFile(path, std::string("[Form]\r\nMaxLengthNumber=") + c.value + "\r\n");
  EXPECT_EQ(IniFile(path).ReadInteger("Form", "MaxLengthNumber", 13), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniInteger, ::testing::ValuesIn(kIntCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoolCase {
  const char* name;
  const char* value;
  bool def;
  bool want;
};

// A number other than 0 is true, and text that is no number gives the default. The word True
// appears with both defaults to show that it is not understood: it gives false with false and true
// with true.
const BoolCase kBoolCases[] = {
    {"One", "1", false, true},
    {"Zero", "0", true, false},
    {"Two", "2", false, true},
    {"HexOne", "0x1", false, true},
    {"WordTrueKeepsDefaultOff", "True", false, false},
    {"WordTrueKeepsDefaultOn", "True", true, true},
    {"Yes", "yes", false, false},
    {"EmptyKeepsDefault", "", true, true},
};

class IniBool : public ::testing::TestWithParam<BoolCase> {};

TEST_P(IniBool, ReadsAsInteger) {
  const BoolCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.Path("t.ini");
  WriteFile(path, std::string("[Form]\r\nTest=") + c.value + "\r\n");
  EXPECT_EQ(IniFile(path).ReadBool("Form", "Test", c.def), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniBool, ::testing::ValuesIn(kBoolCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Writing

// The fixture with one line replaced by another.
std::string Replaced(const std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  std::string out = text;
  out.replace(at, from.size(), to);
  return out;
}

struct WriteCase {
  const char* name;
  const char* section;
  const char* key;
  const char* value;
  std::string from;  // the fixture's bytes that change
  std::string to;
};

// A replaced line keeps everything up to its value, the spelling Top and its blanks included, and
// loses the blank after the old value. A new key goes right after the last key of its section, a
// new section to the end of the file. A value with outer blanks is quoted, since reading would
// trim it. A value equal to what the line already reads as leaves the line alone.
const WriteCase kWriteCases[] = {
    {"ReplacesInPlaceKeepingKeySpelling", "form", "TOP", "99", "  Top = 15 \r\n",
     "  Top = 99\r\n"},
    {"AppendsAfterLastKeyOfSection", "Form", "MaxLengthNumber", "13", "Left=30\r\n",
     "Left=30\r\nMaxLengthNumber=13\r\n"},
    {"AppendsToSectionWithBlanksInHeader", "Language", "Find", "Hledat",
     "Special Numbers for  ACCU Test=ACCU\r\n",
     "Special Numbers for  ACCU Test=ACCU\r\nFind=Hledat\r\n"},
    {"KeyWithPunctuationReplaced", "Language", "Count Max - phone num.", "9",
     "Count Max - phone num.=Max \"count\"\r\n", "Count Max - phone num.=9\r\n"},
    {"NewSectionAtEnd", "Messages", "Incorrect number", "Chyba", "junk ] [ line\r\n",
     "junk ] [ line\r\n[Messages]\r\nIncorrect number=Chyba\r\n"},
    {"ValueWithBlanksQuoted", "Help", "Find", " x ", "Find=Search=here\r\n",
     "Find=\" x \"\r\n"},
    {"SameValueLeavesLine", "Language", "Phone:", "  padded  ", "", ""},
    {"SameValueAfterCaseChangeOfKey", "LANGUAGE", "count max - PHONE num.", "Max \"count\"", "",
     ""},
};

class IniWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, ChangesOnlyItsLine) {
  const WriteCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.Path("odd.ini");
  const std::string original = Fixture("odd-lines-crlf.ini");
  WriteFile(path, original);
  IniFile ini(path);
  // The change is held in the object until UpdateFile puts it on disk.
  ini.WriteString(c.section, c.key, c.value);
  ini.UpdateFile();
  // An empty from marks a write that must leave the file the same to the byte.
  const std::string want = c.from.empty() ? original : Replaced(original, c.from, c.to);
  EXPECT_EQ(ReadFile(path), want);
  // A second object reads the file again, so this checks the saved text and not the writer's own
  // copy.
  EXPECT_EQ(IniFile(path).ReadString(c.section, c.key, "missing"), c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniWrite, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Sections come out in the order of their first write. MaxLengthNumber is written after [Language]
// has begun, yet it must land under [Form], because keys go to their section and not to the end of
// the file.
TEST(IniWriteFile, CreatesFileAndSections) {
  TempDir dir;
  const std::string path = dir.Path("new.ini");
  IniFile ini(path);
  ini.WriteInteger("Form", "Top", 200);
  ini.WriteInteger("Form", "Left", -5);
  ini.WriteString("Language", "Language", "Eng");
  ini.WriteString("Form", "MaxLengthNumber", "13");
  ini.UpdateFile();
  EXPECT_EQ(ReadFile(path),
            "[Form]\r\nTop=200\r\nLeft=-5\r\nMaxLengthNumber=13\r\n[Language]\r\nLanguage=Eng\r\n");
}

// Without the missing line end the new key would run on from the old value, as in Top=1Left=2.
TEST(IniWriteFile, LastLineWithoutEndGetsOne) {
  TempDir dir;
  const std::string path = dir.Path("t.ini");
  WriteFile(path, "[Form]\r\nTop=1");
  IniFile ini(path);
  ini.WriteInteger("Form", "Left", 2);
  ini.UpdateFile();
  EXPECT_EQ(ReadFile(path), "[Form]\r\nTop=1\r\nLeft=2\r\n");
}

// New lines take the line end the file already uses, and that holds for a new section header as
// well as for a key.
TEST(IniWriteFile, LfFileGetsLfLines) {
  TempDir dir;
  const std::string path = dir.Path("t.ini");
  WriteFile(path, "[Form]\nTop=1\n");
  IniFile ini(path);
  ini.WriteInteger("Form", "Left", 2);
  ini.WriteInteger("Help", "x", 3);
  ini.UpdateFile();
  EXPECT_EQ(ReadFile(path), "[Form]\nTop=1\nLeft=2\n[Help]\nx=3\n");
}

// With no key to follow, the new line goes directly below the header, ahead of the comment line.
TEST(IniWriteFile, EmptySectionGetsKeyAfterHeader) {
  TempDir dir;
  const std::string path = dir.Path("t.ini");
  WriteFile(path, "[Help]\r\n; nothing yet\r\n[Form]\r\n");
  IniFile ini(path);
  ini.WriteString("Help", "Sort", "S");
  ini.UpdateFile();
  EXPECT_EQ(ReadFile(path), "[Help]\r\nSort=S\r\n; nothing yet\r\n[Form]\r\n");
}

TEST(IniWriteFile, WrittenTextsReadBackAsThemselves) {
  // Several of these would be damaged by plain storing: outer blanks would be trimmed and an
  // enclosing pair of quotes stripped, so the writer has to add a pair of its own. The empty text
  // must come back empty and not as the default.
  const std::string texts[] = {"  lead", "trail  ", "\"quoted\"", "\"", "", "a=b", "Ulo\x9eit"};
  TempDir dir;
  const std::string path = dir.Path("t.ini");
  IniFile ini(path);
  for (size_t i = 0; i < std::size(texts); ++i) ini.WriteString("L", "k" + std::to_string(i), texts[i]);
  ini.UpdateFile();
  const IniFile back(path);
  for (size_t i = 0; i < std::size(texts); ++i)
    EXPECT_EQ(back.ReadString("L", "k" + std::to_string(i), "missing"), texts[i]) << i;
}

// 0640 differs from the mode a new file gets under the usual umask of 022, so a save that put a
// fresh file in place without copying the mode would show.
TEST(IniWriteFile, SavingLeavesNoTemporaryFileAndKeepsMode) {
  TempDir dir;
  const std::string path = dir.Path("t.ini");
  WriteFile(path, "[Form]\r\nTop=1\r\n");
  ::chmod(path.c_str(), 0640);
  IniFile ini(path);
  ini.WriteInteger("Form", "Top", 2);
  ini.UpdateFile();
  EXPECT_EQ(dir.Entries(), QStringList{"t.ini"});
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A save that renamed a new file onto the given path would replace the link itself and leave the
// target with the old text, so the link has to be followed first.
TEST(IniWriteFile, SymbolicLinkStaysALink) {
  TempDir dir;
  const std::string target = dir.Path("real.ini");
  const std::string link = dir.Path("link.ini");
  WriteFile(target, "[Form]\r\nTop=1\r\n");
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  IniFile ini(link);
  ini.WriteInteger("Form", "Top", 2);
  ini.UpdateFile();
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFile(target), "[Form]\r\nTop=2\r\n");
}

// The refusal comes at WriteInteger and not at UpdateFile. There is no skip for root here, so the
// error is expected even for a user whom the mode does not stop from writing.
TEST(IniWriteFile, ReadOnlyFileRaisesAtFirstWrite) {
  TempDir dir;
  const std::string path = dir.Path("ro.ini");
  const std::string original = "[Form]\r\nTop=1\r\n";
  WriteFile(path, original);
  ::chmod(path.c_str(), 0444);
  IniFile ini(path);
  try {
    ini.WriteInteger("Form", "Top", 2);
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + path);
  }
  EXPECT_EQ(ReadFile(path), original);
  EXPECT_EQ(dir.Entries(), QStringList{"ro.ini"});
}

// The file is writable at the first write, so the check made there passes. UpdateFile has to find
// the change of mode itself and raise before it touches the contents.
TEST(IniWriteFile, FileMadeReadOnlyBeforeSavingRaises) {
  TempDir dir;
  const std::string path = dir.Path("ro.ini");
  const std::string original = "[Form]\r\nTop=1\r\n";
  WriteFile(path, original);
  IniFile ini(path);
  ini.WriteInteger("Form", "Top", 2);
  ::chmod(path.c_str(), 0444);
  EXPECT_THROW(ini.UpdateFile(), EInOutError);
  EXPECT_EQ(ReadFile(path), original);
}

// The constructor accepts the path, as it does for a file not yet created; the missing directory
// is noticed at the first write, and the message names the full path.
TEST(IniWriteFile, MissingDirectoryRaisesWithPath) {
  TempDir dir;
  const std::string path = dir.Path("gone/t.ini");
  IniFile ini(path);
  try {
    ini.WriteString("Form", "Top", "1");
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + path);
  }
}

TEST(IniWriteFile, DirectoryThatIsAFileRaises) {
  TempDir dir;
  WriteFile(dir.Path("plain"), "x");
  IniFile ini(dir.Path("plain/t.ini"));
  EXPECT_THROW(ini.WriteString("Form", "Top", "1"), EInOutError);
}

TEST(IniWriteFile, UnwritableDirectoryRaisesForNewFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any directory; run as a user";
  TempDir dir;
  std::filesystem::create_directory(dir.Path("locked"));
  ::chmod(dir.Path("locked").c_str(), 0555);
  IniFile ini(dir.Path("locked/t.ini"));
  EXPECT_THROW(ini.WriteString("Form", "Top", "1"), EInOutError);
  ::chmod(dir.Path("locked").c_str(), 0755);
}

// The locked directory admits neither a temporary file nor a rename, but the file itself may be
// written, so the save has to go straight into it.
TEST(IniWriteFile, WritableFileInLockedDirectoryIsSavedInPlace) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any directory; run as a user";
  TempDir dir;
  const std::string locked = dir.Path("locked");
  std::filesystem::create_directory(locked);
  WriteFile(locked + "/t.ini", "[Form]\r\nTop=1\r\n");
  ::chmod(locked.c_str(), 0555);
  IniFile ini(locked + "/t.ini");
  ini.WriteInteger("Form", "Top", 2);
  // An exception that left the test here would leave the directory locked; this macro records the
  // error and lets the mode be put back below.
  EXPECT_NO_THROW(ini.UpdateFile());
  ::chmod(locked.c_str(), 0755);
  EXPECT_EQ(ReadFile(locked + "/t.ini"), "[Form]\r\nTop=2\r\n");
}

// All four values are what the lines already read as, so nothing may change, odd blanks included.
// WriteInteger turns 15 into text, which matches the trimmed value of the Top line.
TEST(IniWriteFile, CrLfFixtureSurvivesManyWrites) {
  TempDir dir;
  const std::string path = dir.Path("odd.ini");
  const std::string original = Fixture("odd-lines-crlf.ini");
  WriteFile(path, original);
  {
    IniFile ini(path);
    ini.WriteInteger("Form", "Top", 15);
    ini.WriteInteger("Form", "Left", 30);
    ini.WriteString("Language", "+", "plus");
    ini.WriteString("Help", "Find", "Search=here");
    ini.UpdateFile();
  }
  EXPECT_EQ(ReadFile(path), original);
}

// ---- Code page 1250

TEST(IniCzech, TextsShowAsCzechAndComeBackUnchanged) {
  TempDir dir;
  const std::string path = dir.Path("czech.ini");
  const std::string original = Fixture("czech.ini");
  WriteFile(path, original);
  IniFile ini(path);
  // The reader hands over the file's bytes undecoded, with one byte for a Czech letter, for
  // example 0x9E for ž. Decoding is left to the caller.
  EXPECT_EQ(FromCp1250(ini.ReadString("Language", "Save", "")), QString::fromUtf8("Uložit"));
  EXPECT_EQ(FromCp1250(ini.ReadString("Language", "Load", "")), QString::fromUtf8("Načíst"));
  EXPECT_EQ(FromCp1250(ini.ReadString("Messages", "Communication", "")),
            QString::fromUtf8("Žádná komunikace, změnit port?"));
  // Bytes to Unicode and back must give the same bytes; otherwise the write would see a new value
  // and change the line.
  const AnsiString back = ToCp1250(FromCp1250(ini.ReadString("Language", "None", "")));
  ini.WriteString("Language", "None", back);
  ini.UpdateFile();
  EXPECT_EQ(ReadFile(path), original);
}

// ---- The column titles' list

struct CommaCase {
  const char* name;
  const char* text;
  std::vector<AnsiString> items;
};

// Outside quotes a blank separates items just as a comma does, so an unquoted Phone number gives
// two. Two commas in a row or a comma at the end give an empty item. Inside quotes a doubled quote
// stands for one, and a quote left open runs to the end. An empty text has no items, while a bare
// pair of quotes is one empty item.
const CommaCase kCommaCases[] = {
    {"TwoTitles", "Name,Phone", {"Name", "Phone"}},
    {"BlankSplitsUnquoted", "Name,Phone number", {"Name", "Phone", "number"}},
    {"QuotedKeepsBlank", "Name,\"Phone number\"", {"Name", "Phone number"}},
    {"DoubledQuote", "\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
    {"EmptyBetweenCommas", "a,,b", {"a", "", "b"}},
    {"TrailingComma", "a,", {"a", ""}},
    {"BlanksAroundItems", "  a  ,  b  ", {"a", "b"}},
    {"Empty", "", {}},
    {"QuotedEmpty", "\"\"", {""}},
    {"UnclosedQuote", "\"open end", {"open end"}},
    {"Cp1250", "Jm\xe9no,\"Telefonn\xed \xe8\xedslo\"", {"Jm\xe9no", "Telefonn\xed \xe8\xedslo"}},
};

class CommaText : public ::testing::TestWithParam<CommaCase> {};

TEST_P(CommaText, Parses) {
  EXPECT_EQ(ParseCommaText(GetParam().text), GetParam().items);
}

// The made text is not compared with the row's own, because several texts give the same list: a,b
// parses to the same two items as the row with blanks around them.
TEST_P(CommaText, ProducesTextThatParsesBack) {
  const auto& items = GetParam().items;
  EXPECT_EQ(ParseCommaText(MakeCommaText(items)), items) << MakeCommaText(items);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommaText, ::testing::ValuesIn(kCommaCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommaTextMake, QuotesOnlyWhereNeeded) {
  EXPECT_EQ(MakeCommaText({"Name", "Phone"}), "Name,Phone");
  EXPECT_EQ(MakeCommaText({"Name", "Phone number"}), "Name,\"Phone number\"");
  EXPECT_EQ(MakeCommaText({"a,b", "c\"d"}), "\"a,b\",\"c\"\"d\"");
  // Without the quotes this would be an empty text, which parses to no item at all.
  EXPECT_EQ(MakeCommaText({""}), "\"\"");
}

}  // namespace
