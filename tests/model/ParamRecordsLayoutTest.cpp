// The record layout tables, the default records and the records' number conversion.
#include <gtest/gtest.h>

#include "model/RecordLayouts.h"

namespace {

// One record number under one of the two layouts, with the default text that the layout's rows
// must add up to.
struct LayoutCase {
  const char* name;
  int record;
  bool newLayout;
  const char* defaultRecord;  // with the filler "*"
};

// Records 2, 6 and 7 are listed under both layouts. Their defaults are equal, so only the split
// into fields may differ between the two.
const LayoutCase kLayouts[] = {
    {"Param1", 1, false, "0*00#7391#8000000000"},
    {"Param2Old", 2, false, "0003#0000#7391#1#0#1"},
    {"Param2New", 2, true, "0003#0000#7391#1#0#1"},
    {"Param3", 3, false, "****#****#****"},
    {"Param4", 4, true, "****#****#****"},
    {"Param5", 5, false, "****#****#****"},
    {"Param6Old", 6, false, "0#0#0#0#0#0#0#0#1#0"},
    {"Param6New", 6, true, "0#0#0#0#0#0#0#0#1#0"},
    {"Param7Old", 7, false, "00#06#00#00#00#00#1"},
    {"Param7New", 7, true, "00#06#00#00#00#00#1"},
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Every position of the record belongs to exactly one row, in order.
TEST_P(LayoutTest, RowsTileTheRecord) {
  const LayoutCase& c = GetParam();
  // Positions count from 1. A gap or an overlap between rows shows up as a row whose position
  // differs from this value.
  int next = 1;
  for (const RecordField& f : RecordLayoutOf(c.record, c.newLayout)) {
    EXPECT_EQ(f.pos, next) << f.field;
    EXPECT_EQ(static_cast<int>(f.def.size()), f.len) << f.field;
    // Continues from the row's own position, so a single misplaced row does not make all later
    // rows fail with it.
    next = f.pos + f.len;
  }
  // After the last row, next is one past the end. A layout without rows would leave it at 1 and
  // give length 0 here.
  EXPECT_EQ(next - 1, RecordLength(c.record));
}

// The default exists twice, as the pieces in the rows and as the whole text from DefaultRecord.
// Changing one without the other fails here.
TEST_P(LayoutTest, DefaultsJoinToTheDefaultRecord) {
  const LayoutCase& c = GetParam();
  AnsiString joined;
  for (const RecordField& f : RecordLayoutOf(c.record, c.newLayout)) joined += f.def;
  EXPECT_EQ(joined, c.defaultRecord);
  EXPECT_EQ(DefaultRecord(c.record, '*'), c.defaultRecord);
}

TEST_P(LayoutTest, SeparatorsHoldHash) {
  const LayoutCase& c = GetParam();
  const AnsiString def = c.defaultRecord;
  for (const RecordField& f : RecordLayoutOf(c.record, c.newLayout))
    if (f.field == "#") {
      EXPECT_EQ(FieldText(def, f), "#") << f.pos;
    }
}

INSTANTIATE_TEST_SUITE_P(Records, LayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultRecord, PrefixRecordsTakeTheFiller) {
  EXPECT_EQ(DefaultRecord(3, '@'), "@@@@#@@@@#@@@@");
  EXPECT_EQ(DefaultRecord(5, '@'), "@@@@#@@@@#@@@@");
  // Only the prefix records carry the filler.
  EXPECT_EQ(DefaultRecord(1, '@'), "0*00#7391#8000000000");
}

// Records 8 to 15 have neither rows nor a default, so there is no text to replace a bad one with.
TEST(DefaultRecord, PhoneNumberRecordsHaveNone) {
  for (int n = 8; n <= 15; ++n) {
    EXPECT_EQ(DefaultRecord(n, '*'), "") << n;
    EXPECT_TRUE(RecordLayoutOf(n, false).empty()) << n;
  }
}

TEST(DefaultRecord, NoNumberRecordIsTwentyStars) {
  EXPECT_EQ(AnsiString(kNoNumberRecord), std::string(20, '*'));
}

// The value counts only when ok is true; otherwise the text must raise.
struct NumberCase {
  const char* name;
  const char* text;
  bool ok;
  int value;
};

// Leading blanks and a sign are accepted, trailing blanks are not. Hexadecimal needs a prefix,
// "$", "x" or "0x": "$F" is 15, while "1A" raises.
const NumberCase kNumbers[] = {
    {"Digit", "7", true, 7},
    {"TwoDigits", "06", true, 6},
    {"MinusOne", "-1", true, -1},
    {"PlusDigit", "+5", true, 5},
    {"BlankDigit", " 5", true, 5},
    {"DollarHex", "$F", true, 15},
    {"SmallXHex", "xa", true, 10},
    {"CapitalXHex", "XB", true, 11},
    {"ZeroXHex", "0x1F", true, 31},
    {"Letter", "x", false, 0},
    {"Star", "*", false, 0},
    {"Hash", "#", false, 0},
    {"Blank", " ", false, 0},
    {"Empty", "", false, 0},
    {"TrailingBlank", "5 ", false, 0},
    {"SignAlone", "-", false, 0},
    {"DollarAlone", "$", false, 0},
    {"HexDigitWithoutPrefix", "1A", false, 0},
    {"At", "@", false, 0},
};

class RecordNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(RecordNumberTest, ReadsOrRaises) {
  const NumberCase& c = GetParam();
  if (c.ok) {
    EXPECT_EQ(ReadRecordNumber(c.text), c.value);
  } else {
    try {
      ReadRecordNumber(c.text);
      FAIL() << "no error for '" << c.text << "'";
    } catch (const EConvertError& e) {
      // The text is quoted unchanged, blanks included, so "5 " is reported as '5 '.
      EXPECT_EQ(e.Message(), "'" + std::string(c.text) + "' is not a valid integer value");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Records, RecordNumberTest, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TwoDigitIndex, PadsAndKeepsTheLastTwo) {
  EXPECT_EQ(TwoDigitIndex(0), "00");
  EXPECT_EQ(TwoDigitIndex(6), "06");
  EXPECT_EQ(TwoDigitIndex(19), "19");
  EXPECT_EQ(TwoDigitIndex(24), "24");
  // "-1" already fills two characters and passes through unpadded. This is what a list without a
  // selection yields.
  EXPECT_EQ(TwoDigitIndex(-1), "-1");
}

TEST(FieldReaders, OnUnlessZero) {
  // The flags stand at the 12th, 13th and 14th characters. They are compared with "0" and not read
  // as numbers, since " " and "a" would raise there.
  const AnsiString rec = "0*00#7391#80 a000000";
  EXPECT_FALSE(FieldOn(rec, param1::DisableAMR));  // "0"
  EXPECT_TRUE(FieldOn(rec, param1::CallBack));     // " " counts as on
  EXPECT_TRUE(FieldOn(rec, param1::rejectSMS));    // "a" too
}

}  // namespace
