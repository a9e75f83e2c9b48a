// The parameter file's reader and writer over bytes.
#include <gtest/gtest.h>

#include "model/ParamFile.h"
#include "model/RecordLayouts.h"
#include "support/TestFiles.h"

namespace {

std::string Fixture(const std::string& name) {
  return ReadFile(std::string(TORVIK_FIXTURES) + "/par/" + name);
}

struct ReadCase {
  const char* name;
  const char* fixture;
  ParamFileUse use;
  const char* error;  // nullptr: the file is taken
  size_t eventLines;
};
const ReadCase kReads[] = {
    {"WholeFile", "family6.par", ParamFileUse::WholeFile, nullptr, 29},
    {"LineFeedsOnly", "lf-only.par", ParamFileUse::WholeFile, nullptr, 29},
    {"FifteenLines", "fifteen-lines.par", ParamFileUse::WholeFile, nullptr, 0},
    {"RecordsOnlyIgnoreTheRest", "family6.par", ParamFileUse::Records, nullptr, 0},
    {"Empty", "empty.par", ParamFileUse::WholeFile, "the file is empty", 0},
    {"LetterWhereANumberBelongs", "letter-in-record.par", ParamFileUse::WholeFile,
     "line 6: record 6 holds \"x\" at position 5", 0},
    {"LetterSeenAlsoAtStartUp", "letter-in-record.par", ParamFileUse::Records, "line 6:", 0},
    {"NotABoolean", "not-a-boolean.par", ParamFileUse::WholeFile,
     "line 21: \"maybe\" is not TRUE or FALSE (EvVActivate)", 0},
    {"BooleanNotLookedAtForRecordsOnly", "not-a-boolean.par", ParamFileUse::Records, nullptr, 0},
    {"ProgrammingNeedsRecordsOneToSeven", "fifteen-lines.par", ParamFileUse::ProgramRecords,
     nullptr, 0},
};
class ParamFileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ParamFileRead, TakesOrRefusesTheWholeFile) {
  const ReadCase& c = GetParam();
  const std::string bytes = Fixture(c.fixture);
  if (c.error) {
    try {
      ReadParamFile(bytes, c.use);
      FAIL() << "taken";
    } catch (const EParamFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
    return;
  }
  const ParamFileContent content = ReadParamFile(bytes, c.use);
  EXPECT_EQ(content.Records[1], "6*12#7391#0011310101");
  EXPECT_EQ(content.Records[8], "+420601234567");
  EXPECT_EQ(content.Records[13], std::string(kNoNumberRecord));
  EXPECT_EQ(content.Records[15], "");
  ASSERT_EQ(content.EventLines.size(), c.eventLines);
  if (c.eventLines > 0) {
    EXPECT_EQ(content.EventLines[4], "Low voltage");
    EXPECT_EQ(content.EventLines.back(), "internet.apn");
  }
}
INSTANTIATE_TEST_SUITE_P(ParamFile, ParamFileRead, testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShortCase {
  const char* name;
  const char* bytes;
  ParamFileUse use;
  const char* error;
};
const ShortCase kShort[] = {
    // lines missing at the end read as empty records; to program a device they are missing
    {"ThreeLinesLoad", "6*12#7391#0011310101\r\n0007#1205#1234#1#1#3\r\n12**#0***#****\r\n",
     ParamFileUse::WholeFile, nullptr},
    {"ThreeLinesProgram", "6*12#7391#0011310101\r\n0007#1205#1234#1#1#3\r\n12**#0***#****\r\n",
     ParamFileUse::ProgramRecords, "line 4: record 4 has 0 characters where 14 belong"},
    {"ShortSecondRecordProgram", "6*12#7391#0011310101\r\n0007#1205#1234\r\n",
     ParamFileUse::ProgramRecords, "line 2: record 2 has 14 characters where 20 belong"},
    // a wrong length is not a conversion: the decode's default stands in for it
    {"ShortSecondRecordLoad", "6*12#7391#0011310101\r\n0007#1205#1234\r\n",
     ParamFileUse::WholeFile, nullptr},
    {"LastLineWithoutAnEnd", "6*12#7391#0011310101", ParamFileUse::WholeFile, nullptr},
    // the layout of record 6 follows record 1: old-layout families convert position 15
    {"OldLayoutDialIsANumber", "3*10#7391#0011310101\r\n\r\n\r\n\r\n\r\n1#2#3#1#0#1#1#x#4#1\r\n",
     ParamFileUse::WholeFile, "line 6: record 6 holds \"x\" at position 15"},
    {"NewLayoutDtmfIsNotANumber", "6*12#7391#0011310101\r\n\r\n\r\n\r\n\r\n1#2#3#1#0#1#1#x#4#1\r\n",
     ParamFileUse::WholeFile, nullptr},
    {"NumberRecordsAreNotConverted", "6*12#7391#0011310101\r\n\r\n\r\n\r\n\r\n\r\n\r\nabc\r\n",
     ParamFileUse::WholeFile, nullptr},
};
class ParamFileShort : public testing::TestWithParam<ShortCase> {};

TEST_P(ParamFileShort, Reads) {
  const ShortCase& c = GetParam();
  if (!c.error) {
    const ParamFileContent content = ReadParamFile(c.bytes, c.use);
    EXPECT_EQ(content.Records[1].substr(0, 4), std::string(c.bytes).substr(0, 4));
    return;
  }
  try {
    ReadParamFile(c.bytes, c.use);
    FAIL() << "taken";
  } catch (const EParamFileError& e) {
    EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
  }
}
INSTANTIATE_TEST_SUITE_P(ParamFile, ParamFileShort, testing::ValuesIn(kShort),
                         [](const auto& info) { return std::string(info.param.name); });

struct BooleanCase {
  const char* text;
  bool valid;
  bool value;
};
const BooleanCase kBooleans[] = {
    {"TRUE", true, true}, {"true", true, true},   {"fAlSe", true, false}, {"0", true, false},
    {"1", true, true},    {"-2", true, true},     {"", false, false},     {"yes", false, false},
    {" TRUE", false, false},
};
class ParamFileBoolean : public testing::TestWithParam<BooleanCase> {};

TEST_P(ParamFileBoolean, Reads) {
  bool value = !GetParam().value;
  EXPECT_EQ(ReadParamBoolean(GetParam().text, value), GetParam().valid);
  if (GetParam().valid) {
    EXPECT_EQ(value, GetParam().value);
  }
}
INSTANTIATE_TEST_SUITE_P(ParamFile, ParamFileBoolean, testing::ValuesIn(kBooleans));

TEST(ParamFile, WriterGivesTheBytesTheReaderTakesBack) {
  const std::string bytes = Fixture("family6.par");
  const ParamFileContent content = ReadParamFile(bytes, ParamFileUse::WholeFile);
  EXPECT_EQ(WriteParamFile(content.Records, content.EventLines), bytes);
}

TEST(ParamFile, WriterKeepsEightBitTextAsItIs) {
  ParamFileRecords records;
  records[1] = "6*12#7391#0011310101";
  const std::string sms = "Nap\xec\x9d\xed n\xedzk\xe9";  // code page 1250
  std::string want = "6*12#7391#0011310101\r\n";
  for (int n = 2; n <= 15; ++n) want += "\r\n";
  EXPECT_EQ(WriteParamFile(records, {sms}), want + sms + "\r\n");
}

}  // namespace
