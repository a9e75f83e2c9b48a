// The device family read from the first parameter record.
#include <gtest/gtest.h>

#include "model/DeviceFamily.h"
#include "model/ModelState.h"

namespace {

// One first record with what must follow from it. The filler and the layout are computed from the
// flags, not from the record text, so a wrong flag can fail those checks too.
struct FamilyCase {
  const char* name;
  const char* param1;
  DeviceFamily want;
  char filler;
  bool newLayout;
};

// Takes the flags in the column order of the table below. Seven arguments fill eight flags,
// because Ver9Apn is expected to equal Ver9 in each row.
DeviceFamily Flags(bool v3, bool v679, bool v7, bool v8, bool v8late, bool v9, bool v3x08) {
  DeviceFamily f;
  f.Ver3 = v3;
  f.Ver679 = v679;
  f.Ver7 = v7;
  f.Ver8 = v8;
  f.Ver8Late = v8late;
  f.Ver9 = v9;
  f.Ver9Apn = v9;
  f.Ver3x08 = v3x08;
  return f;
}

// The first character picks the family and the third decides Ver8Late, by character order against
// '4': '5', 'A' and '@' sort above it, '*' and '#' below. The mark counts only together with
// family 8, so "6*90" stays without it, and "8*" is too short to hold one but still sets Ver8. The
// rows give '@' as filler only with Ver8Late, and the new layout where Ver679 or Ver8 is set.
const FamilyCase kFamilies[] = {
    //                                        3      679    7      8      8late  9      3x08
    {"DefaultRecord", "0*00#7391#8000000000", Flags(false, false, false, false, false, false, false), '*', false},
    {"Family3", "3*07#7391#8000000001", Flags(true, false, false, false, false, false, false), '*', false},
    {"Family3x08", "3*08#7391#8000000001", Flags(true, false, false, false, false, false, true), '*', false},
    {"Family6", "6*10#7391#9000000001", Flags(false, true, false, false, false, false, false), '*', true},
    {"Family7", "7*10#7391#9000000001", Flags(false, true, true, false, false, false, false), '*', true},
    {"Family8Early", "8*40#7391#3000000001", Flags(false, false, false, true, false, false, false), '*', true},
    {"Family8Late", "8*50#7391#3000000001", Flags(false, false, false, true, true, false, false), '@', true},
    {"Family8LateLetter", "8*A0#7391#3000000001", Flags(false, false, false, true, true, false, false), '@', true},
    {"Family8LateAt", "8*@0#7391#3000000001", Flags(false, false, false, true, true, false, false), '@', true},
    {"Family8StarIsNotAbove4", "8**0#7391#3000000001", Flags(false, false, false, true, false, false, false), '*', true},
    {"Family8HashIsNotAbove4", "8*#0#7391#3000000001", Flags(false, false, false, true, false, false, false), '*', true},
    {"Family9", "9*10#7391#3000000001", Flags(false, true, false, false, false, true, false), '*', true},
    {"OtherCharacter", "5*50#7391#8000000001", Flags(false, false, false, false, false, false, false), '*', false},
    {"LateMarkWithoutFamily8", "6*90#7391#8000000001", Flags(false, true, false, false, false, false, false), '*', true},
    {"TooShortForTheMark", "8*", Flags(false, false, false, true, false, false, false), '*', true},
    {"Empty", "", Flags(false, false, false, false, false, false, false), '*', false},
};

class DeviceFamilyTest : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(DeviceFamilyTest, FlagsFillerAndLayout) {
  const FamilyCase& c = GetParam();
  const DeviceFamily f = DeviceFamilyOf(c.param1);
  EXPECT_EQ(f.Ver3, c.want.Ver3);
  EXPECT_EQ(f.Ver679, c.want.Ver679);
  EXPECT_EQ(f.Ver7, c.want.Ver7);
  EXPECT_EQ(f.Ver8, c.want.Ver8);
  EXPECT_EQ(f.Ver8Late, c.want.Ver8Late);
  EXPECT_EQ(f.Ver9, c.want.Ver9);
  EXPECT_EQ(f.Ver9Apn, c.want.Ver9Apn);
  EXPECT_EQ(f.Ver3x08, c.want.Ver3x08);
  EXPECT_EQ(FillerCharOf(f), c.filler);
  EXPECT_EQ(IsNewLayout(f), c.newLayout);
}

INSTANTIATE_TEST_SUITE_P(Param1, DeviceFamilyTest, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceFamily, AssignReplacesEveryFlag) {
  ModelState m;
  AssignFamilyFlags(m, DeviceFamilyOf("8*50#7391#3000000001"));
  EXPECT_TRUE(m.Ver8 && m.Ver8Late);
  AssignFamilyFlags(m, DeviceFamilyOf("6*10#7391#9000000001"));
  EXPECT_FALSE(m.Ver8);
  EXPECT_FALSE(m.Ver8Late);
  EXPECT_TRUE(m.Ver679);
  // The questions asked of the model answer for the family just assigned.
  EXPECT_TRUE(HasEchoProfiles(m));
  EXPECT_FALSE(HasInputs(m));
}

TEST(DeviceFamily, VersionTextIsTheFirstFourCharacters) {
  EXPECT_EQ(DeviceVersionText("0*00#7391#8000000000"), "TORVIK Ver: 0*00");
  EXPECT_EQ(DeviceVersionText("8*52#1234#3000000001"), "TORVIK Ver: 8*52");
}

struct CountCase {
  const char* name;
  char digit;
  int count;
};

// The digits 8 and 9 stand for themselves, while the lower digits tested stand for ten more: '0'
// is 10 and '7' is 17.
const CountCase kCounts[] = {
    {"Eight", '8', 8},  {"Nine", '9', 9},      {"ZeroIsTen", '0', 10},
    {"ThreeIsThirteen", '3', 13}, {"FourIsFourteen", '4', 14}, {"SevenIsSeventeen", '7', 17},
};

class RecordCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(RecordCountTest, DigitAndCountAreInverse) {
  const CountCase& c = GetParam();
  std::string p1 = "0*00#7391#8000000000";
  // Index 10, counted from zero, is the character right after the second '#'.
  p1[10] = c.digit;
  EXPECT_EQ(ParamRecordCountOf(p1), c.count);
  EXPECT_EQ(RecordCountDigit(c.count), c.digit);
}

INSTANTIATE_TEST_SUITE_P(Param1, RecordCountTest, ::testing::ValuesIn(kCounts),
                         [](const auto& info) { return std::string(info.param.name); });

// A count of 0 shares its digit with a count of 10, so reading '0' back gives 10. The inverse
// tested above does not hold for 0.
TEST(RecordCount, ZeroBeforeAnyDeviceWritesZero) { EXPECT_EQ(RecordCountDigit(0), '0'); }

// The message must quote just the character at the count position, not the whole record.
TEST(RecordCount, NonDigitRaisesConversionError) {
  try {
    ParamRecordCountOf("0*00#7391#X000000000");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'X' is not a valid integer value");
  }
}

}  // namespace
