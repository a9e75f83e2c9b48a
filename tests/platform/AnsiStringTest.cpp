/*
 * Pins the results of the text helpers around AnsiString: one-based Copy, Pos, Delete and Insert,
 * integer conversion both ways, trimming, and case changes limited to ASCII. Where many inputs go
 * through the same steps, a table feeds one parameterised body, and the first field of a row
 * becomes the end of the test's name. gtest needs those names to be unique and made of letters,
 * digits and underscores. No state passes from one test to another, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/vcl/AnsiString.h"

namespace {

struct CopyCase {
  const char* name;
  const char* s;
  int pos, len;
  const char* want;
};

class CopyTest : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyTest, TakesUpToLenFromOneBasedPos) {
  const auto& c = GetParam();
  EXPECT_EQ(Copy(c.s, c.pos, c.len), c.want);
}

// Out-of-range input never raises: position 7 of a six-character text and a length of -3 both give
// an empty result. Position 0 counts as 1 here, whereas Delete with position 0 removes nothing.
const CopyCase kCopyCases[] = {
    {"FromStart", "PARAM1", 1, 5, "PARAM"},
    {"Middle", "abcdef", 3, 2, "cd"},
    {"LenPastEnd", "abcdef", 5, 10, "ef"},
    {"PosAtLast", "abcdef", 6, 1, "f"},
    {"PosPastEnd", "abcdef", 7, 1, ""},
    {"PosZeroCountsAsOne", "abcdef", 0, 2, "ab"},
    {"ZeroLen", "abcdef", 2, 0, ""},
    {"NegativeLen", "abcdef", 2, -3, ""},
    {"Empty", "", 1, 3, ""},
};
INSTANTIATE_TEST_SUITE_P(Ansi, CopyTest, testing::ValuesIn(kCopyCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(AnsiString, PosIsOneBasedAndZeroWhenAbsent) {
  EXPECT_EQ(Pos(",", "12,34"), 3);
  EXPECT_EQ(Pos("12", "12,34"), 1);
  EXPECT_EQ(Pos("x", "12,34"), 0);
  // An empty pattern counts as absent. std::string::find would report a match at offset 0, so a
  // plain "find plus one" would give 1 here.
  EXPECT_EQ(Pos("", "12"), 0);
  EXPECT_EQ(Pos("+CSQ:", "ab+CSQ: 12"), 3);
}

struct EditCase {
  const char* name;
  const char* s;
  int pos, len;
  const char* want;
};

class DeleteTest : public testing::TestWithParam<EditCase> {};

TEST_P(DeleteTest, RemovesUpToLenOrNothingOutOfRange) {
  const auto& c = GetParam();
  // Delete edits its argument in place, so the literal is first copied into a variable.
  AnsiString s = c.s;
  Delete(s, c.pos, c.len);
  EXPECT_EQ(s, c.want);
}

const EditCase kDeleteCases[] = {
    {"Front", "+CSQ: 12", 1, 6, "12"},
    {"Middle", "abcdef", 2, 3, "aef"},
    {"LenPastEnd", "abcdef", 4, 99, "abc"},
    {"PosPastEnd", "abcdef", 7, 1, "abcdef"},
    {"PosZero", "abcdef", 0, 2, "abcdef"},
    {"ZeroLen", "abcdef", 1, 0, "abcdef"},
};
INSTANTIATE_TEST_SUITE_P(Ansi, DeleteTest, testing::ValuesIn(kDeleteCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(AnsiString, InsertClampsToTheEnds) {
  AnsiString s = "ace";
  Insert("b", s, 2);
  EXPECT_EQ(s, "abce");
  Insert("<", s, -5);
  EXPECT_EQ(s, "<abce");
  Insert(">", s, 100);
  EXPECT_EQ(s, "<abce>");
  // The text holds six characters here, so this is position 7, the last one that needs no
  // clamping.
  Insert("!", s, Length(s) + 1);
  EXPECT_EQ(s, "<abce>!");
}

struct IntCase {
  const char* name;
  const char* text;
  bool ok;
  int value;
};

class StrToIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(StrToIntTest, ConvertsOrRaisesWithTheLibraryMessage) {
  const auto& c = GetParam();
  if (c.ok) {
    EXPECT_EQ(StrToInt(c.text), c.value);
    // No valid row converts to -777, so getting it back can only mean that the default was used.
    EXPECT_EQ(StrToIntDef(c.text, -777), c.value);
  } else {
    try {
      StrToInt(c.text);
      // FAIL returns from the test body, so the StrToIntDef check below is skipped when nothing
      // was thrown.
      FAIL() << "no error for '" << c.text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + std::string(c.text) + "' is not a valid integer value");
    }
    EXPECT_EQ(StrToIntDef(c.text, -777), -777);
  }
}

// Hex input fills all 32 bits, so $FFFFFFFF is -1 and only a ninth digit overflows, while decimal
// input stops at 2147483647. The smallest value is written as a subtraction because 2147483648
// does not fit an int literal.
const IntCase kIntCases[] = {
    {"Zero", "0", true, 0},
    {"Plain", "19200", true, 19200},
    {"LeadingZeros", "007", true, 7},
    {"Negative", "-31", true, -31},
    {"Plus", "+5", true, 5},
    {"Max", "2147483647", true, 2147483647},
    {"Min", "-2147483648", true, -2147483647 - 1},
    {"DollarHex", "$1F", true, 31},
    {"ZeroXHex", "0x1f", true, 31},
    {"UpperZeroXHex", "0XFF", true, 255},
    {"HexFullPatternIsNegative", "$FFFFFFFF", true, -1},
    {"Empty", "", false, 0},
    {"Letters", "abc", false, 0},
    {"LeadingBlank", " 12", false, 0},
    {"TrailingBlank", "12 ", false, 0},
    {"Decimals", "1.5", false, 0},
    {"SignOnly", "-", false, 0},
    {"DollarOnly", "$", false, 0},
    {"BadHexDigit", "$1G", false, 0},
    {"Overflow", "2147483648", false, 0},
    {"HexOverflow", "$100000000", false, 0},
    {"TrailingText", "12abc", false, 0},
};
INSTANTIATE_TEST_SUITE_P(Ansi, StrToIntTest, testing::ValuesIn(kIntCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(AnsiString, IntToStr) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-42), "-42");
  EXPECT_EQ(IntToStr(115200), "115200");
}

// The last literal is split after \xe8 because a hex escape swallows every hex digit behind it,
// and "a" is one.
TEST(AnsiString, TrimRemovesControlCharactersAndBlanks) {
  EXPECT_EQ(Trim(" \t+CSQ: 12\r\n"), "+CSQ: 12");
  EXPECT_EQ(TrimLeft("  a b  "), "a b  ");
  EXPECT_EQ(TrimRight("  a b  "), "  a b");
  EXPECT_EQ(Trim("   "), "");
  // Bytes above 127 are letters of the code page, not blanks.
  EXPECT_EQ(Trim("\xe8" "a\xa0"), "\xe8" "a\xa0");
}

TEST(AnsiString, CaseHelpersTouchOnlyAsciiLetters) {
  EXPECT_EQ(UpperCase("abc\xe8z1"), "ABC\xe8Z1");
  EXPECT_EQ(LowerCase("ABC\xc8Z1"), "abc\xc8z1");
  EXPECT_TRUE(SameText("Pasive", "PASIVE"));
  // In code page 1250 these two bytes are the small and capital form of one letter, yet they
  // compare as different because only A to Z are folded.
  EXPECT_FALSE(SameText("\xe8", "\xc8"));
  EXPECT_FALSE(SameText("ab", "abc"));
}

TEST(AnsiString, StringOfChar) {
  EXPECT_EQ(StringOfChar('F', 3), "FFF");
  EXPECT_EQ(StringOfChar('F', 0), "");
  EXPECT_EQ(StringOfChar('F', -1), "");
}

}  // namespace
