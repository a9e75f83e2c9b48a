/*
 * Checks the filters that clean number texts: phone numbers, international numbers, four-character
 * prefixes and two-digit values, plus the exchange between '*' and the device's filler character.
 * Tables pin single inputs to exact results. After them, one generated set of texts is run through
 * the filters to check properties that hold for any input: a second pass changes nothing, or for
 * the international filter keeps emptiness, and results stay within their permitted characters and
 * lengths. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Filters.h"

namespace {

// Serves both the phone and the international tables. The texts are std::string and not char
// pointers, because one of them contains a NUL that would end a C string early.
struct NumberCase {
  const char* name;
  std::string in;
  int maxLength;
  char filler;
  std::string want;
};

// The expected results follow these steps: trim the blanks, cut at the first foreign character,
// turn the filler into '*', limit the length. So " +12 345 678 " gives "+12", and a limit of zero
// or below leaves nothing. Literals such as "12\xe9" "34" are split because a hex escape would
// otherwise swallow the digits behind it.
const NumberCase kPhoneCases[] = {
    {"Empty", "", 13, '*', ""},
    {"OnlyBlanks", "   \t\r\n", 13, '*', ""},
    {"TrimmedThenCutAtInnerSpace", " +12 345 678 ", 13, '*', "+12"},
    {"CutAtLetterInMiddle", "12a34", 13, '*', "12"},
    {"ServiceCodeKept", "*21#", 13, '*', "*21#"},
    {"LetterAtStart", "a123", 13, '*', ""},
    {"ForeignAtEnd", "123-", 13, '*', "123"},
    {"AtWidth", "1234567890123", 13, '*', "1234567890123"},
    {"TwentyDigitsCutToLimit", "12345678901234567890", 13, '*', "1234567890123"},
    {"LimitZeroLeavesNothing", "123", 0, '*', ""},
    {"NegativeLimitLeavesNothing", "123", -5, '*', ""},
    {"LimitOne", "+420", 1, '*', "+"},
    {"LargeLimit", "12345678901234567890", 40, '*', "12345678901234567890"},
    {"FillerBecomesStar", "12@3", 13, '@', "12*3"},
    {"TwentyFillersThirteenStars", std::string(20, '@'), 13, '@', std::string(13, '*')},
    {"AtIsForeignWithStarFiller", "12@3", 13, '*', "12"},
    {"EightBitCharCuts", "12\xe9" "34", 13, '*', "12"},
    {"EightBitCharAtStart", "\xa0" "12", 13, '*', ""},
    {"ControlCharInsideCuts", "12\t34", 13, '*', "12"},
    {"NulInsideCuts", std::string("12\0" "34", 5), 13, '*', "12"},
    {"BlanksAroundFillerKept", "  @@@ ", 13, '@', "***"},
};

class FilterPhoneNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FilterPhoneNumberTest, Normalises) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(FilterPhoneNumber(c.in, c.maxLength, c.filler), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterPhoneNumberTest, ::testing::ValuesIn(kPhoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A text that is one character long after trimming becomes "+", whatever the character and even
// with limit 0. That test comes before the cut: "1a" has two characters, so it is cut to "1" and
// stays "1". Unlike in the phone filter, '*' and '#' are foreign here, which is why "*21#" gives
// an empty result.
const NumberCase kIntlCases[] = {
    {"Empty", "", 13, '*', ""},
    {"OnlyBlanks", "  ", 13, '*', ""},
    {"OneDigitIsPlus", "7", 13, '*', "+"},
    {"OneHashIsPlus", "#", 13, '*', "+"},
    {"OneLetterIsPlus", "x", 13, '*', "+"},
    {"OneCharAfterTrimIsPlus", "  5 ", 13, '*', "+"},
    {"OneCharIgnoresZeroLimit", "5", 0, '*', "+"},
    {"InternationalKept", "+12345", 13, '*', "+12345"},
    {"ServiceCodeGivesEmpty", "*21#", 13, '*', ""},
    {"CutAtInnerSpace", "00123 456", 13, '*', "00123"},
    {"HashInMiddleCuts", "12#3", 13, '*', "12"},
    {"OneDigitLeftByCut", "1a", 13, '*', "1"},
    {"LongCutToLimit", "+4201234567890123", 13, '*', "+420123456789"},
    {"LimitZeroLeavesNothing", "+420", 0, '*', ""},
    {"EightBitAtEnd", "+420\xff", 13, '*', "+420"},
};

class FilterIntlNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FilterIntlNumberTest, Normalises) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(FilterIntlNumber(c.in, c.maxLength), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterIntlNumberTest, ::testing::ValuesIn(kIntlCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
  const char* name;
  std::string in;
  std::string want;
};

// The result is four characters wide: the leading digits, padded with '*'. A star ends the digits,
// so "1*3" becomes "1***" and the 3 is lost.
const TextCase kPrefixCases[] = {
    {"Empty", "", "****"},
    {"OneDigit", "0", "0***"},
    {"FilledKept", "12**", "12**"},
    {"AtWidth", "1234", "1234"},
    {"LongerCut", "123456", "1234"},
    {"StarCutsDigitsBehind", "1*3", "1***"},
    {"Trimmed", " 42 ", "42**"},
    {"LetterAtStart", "a12", "****"},
    {"LetterAtEnd", "12a", "12**"},
    {"EightBitInMiddle", "1\xe8" "2", "1***"},
    {"OnlyStars", "****", "****"},
};

class FilterPrefixTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(FilterPrefixTest, Normalises) { EXPECT_EQ(FilterPrefix(GetParam().in), GetParam().want); }

INSTANTIATE_TEST_SUITE_P(Cases, FilterPrefixTest, ::testing::ValuesIn(kPrefixCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Blank input stays empty, but input that loses all its characters to the cut is still padded, so
// "x9" gives "00". Longer numbers keep their last two digits: "123" gives "23".
const TextCase kTwoDigitCases[] = {
    {"Empty", "", ""},
    {"OnlyBlanks", "   ", ""},
    {"OneDigit", "5", "05"},
    {"OneDigitTrimmed", " 7 ", "07"},
    {"ThreeDigitsKeepLastTwo", "123", "23"},
    {"LetterAtStart", "x9", "00"},
    {"AtWidth", "60", "60"},
    {"LetterAtEnd", "4x", "04"},
    {"EightBitInMiddle", "1\x80" "2", "01"},
    {"ZeroDigits", "00", "00"},
};

class FilterTwoDigitsTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(FilterTwoDigitsTest, Normalises) {
  EXPECT_EQ(FilterTwoDigits(GetParam().in), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterTwoDigitsTest, ::testing::ValuesIn(kTwoDigitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FillerTest, AtFillerRoundTrip) {
  EXPECT_EQ(StarsToFiller("12**", '@'), "12@@");
  EXPECT_EQ(FillerToStars("12@@", '@'), "12**");
  EXPECT_EQ(StarsToFiller("****", '@'), "@@@@");
  EXPECT_EQ(StarsToFiller("1234", '@'), "1234");
}

// With '*' as the filler there is nothing to exchange, and an '@' in the text must not be taken
// for a filler.
TEST(FillerTest, StarFillerLeavesTextAlone) {
  EXPECT_EQ(StarsToFiller("1*@*", '*'), "1*@*");
  EXPECT_EQ(FillerToStars("1*@*", '*'), "1*@*");
}

// Every one- and two-byte text over a spread of bytes (all 256 single bytes), plus longer
// mixes; applying a field's filter to its own result must change nothing, so the nested
// run of a change rule ends the chain.
std::vector<std::string> GeneratedInputs() {
  std::vector<std::string> out;
  // The empty text comes first, as the loops below do not produce it.
  out.emplace_back();
  // The counter is an int because a char could not reach 256 to end the loop.
  for (int b = 0; b < 256; ++b) out.emplace_back(1, static_cast<char>(b));
  const std::string pieces[] = {"0", "9", "+", "*", "#", "@", " ", "\t", "a", "-",
                                std::string(1, '\0'), "\x80", "\xa0", "\xe9", "\xff"};
  for (const auto& a : pieces)
    for (const auto& b : pieces) {
      out.push_back(a + b);
      // The outer blanks exercise trimming, so the pieces a and b are met both at the edge of the
      // trimmed text and inside it.
      out.push_back(" " + a + "12" + b + "34 ");
      // At least 16 digits, which is above the limit of 13 and below the limit of 40, so both the
      // cutting and the uncut case occur.
      out.push_back(a + "1234567890123456" + b);
    }
  for (int b = 128; b < 256; ++b) out.push_back("12" + std::string(1, static_cast<char>(b)) + "3");
  out.push_back(std::string(30, '@'));
  out.push_back(std::string(30, '7'));
  return out;
}

TEST(FilterIdempotenceTest, EachFieldFilterKeepsItsOwnResult) {
  for (const std::string& in : GeneratedInputs()) {
    SCOPED_TRACE(testing::PrintToString(in));
    // With '@' the first pass writes stars, so the second pass must accept '*' as well as the
    // filler. The limits include -1 and 0, where the result is empty from the start.
    for (char filler : {'*', '@'})
      for (int limit : {-1, 0, 1, 4, 13, 40}) {
        const std::string once = FilterPhoneNumber(in, limit, filler);
        EXPECT_EQ(FilterPhoneNumber(once, limit, filler), once);
      }
    const std::string prefix = FilterPrefix(in);
    EXPECT_EQ(FilterPrefix(prefix), prefix);
    const std::string two = FilterTwoDigits(in);
    EXPECT_EQ(FilterTwoDigits(two), two);
    const std::string stars = FillerToStars(in, '@');
    EXPECT_EQ(FillerToStars(stars, '@'), stars);
    const std::string filled = StarsToFiller(in, '@');
    EXPECT_EQ(StarsToFiller(filled, '@'), filled);
  }
}

// The international filter only tests a number (its result is never put back), and a
// single character left by the cut becomes "+" on a second pass; what its caller relies
// on, empty or not, must not change.
TEST(FilterIdempotenceTest, IntlFilterKeepsEmptinessOfItsResult) {
  for (const std::string& in : GeneratedInputs()) {
    SCOPED_TRACE(testing::PrintToString(in));
    for (int limit : {-1, 0, 1, 13}) {
      const std::string once = FilterIntlNumber(in, limit);
      // For "1a" with limit 13 the passes give "1", then "+". From there on the text must be
      // stable, which the last check tests with a third pass.
      const std::string twice = FilterIntlNumber(once, limit);
      EXPECT_EQ(twice.empty(), once.empty());
      EXPECT_EQ(FilterIntlNumber(twice, limit), twice);
    }
  }
}

TEST(FilterResultShapeTest, ResultsStayInsideTheirSets) {
  for (const std::string& in : GeneratedInputs()) {
    SCOPED_TRACE(testing::PrintToString(in));
    const std::string phone = FilterPhoneNumber(in, 13, '@');
    EXPECT_LE(phone.size(), 13u);
    EXPECT_EQ(phone.find_first_not_of(kNumberChars), std::string::npos);
    const std::string prefix = FilterPrefix(in);
    // An assertion that ends the test, unlike the checks around it, since the prefix checks below
    // rest on the fixed width.
    ASSERT_EQ(prefix.size(), 4u);
    EXPECT_EQ(prefix.find_first_not_of("0123456789*"), std::string::npos);
    // Both searches must stop at the same place: at index 2 for "12**", and at npos for "1234",
    // which holds no star.
    EXPECT_EQ(prefix.find_first_not_of(kDigitChars), prefix.find('*'));
    const std::string two = FilterTwoDigits(in);
    EXPECT_TRUE(two.empty() || (two.size() == 2 && two.find_first_not_of(kDigitChars) == std::string::npos));
  }
}

}  // namespace
