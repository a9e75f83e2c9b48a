/*
 * Checks the conversion between code page 1250 bytes and Qt strings in both directions. Two tests
 * sweep all 256 byte values, a table fixes chosen characters, and the last test covers characters
 * that have no byte.
 */
#include <gtest/gtest.h>

#include "platform/vcl/Codepage.h"

namespace {

TEST(Codepage, EveryByteSurvivesTheRoundTrip) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int b = 0; b < 256; ++b) {
    const AnsiString s(1, static_cast<char>(b));
    const QString u = FromCp1250(s);
    ASSERT_EQ(u.size(), 1) << "byte " << b;
    EXPECT_EQ(ToCp1250(u), s) << "byte " << b;
  }
}

// A byte pair sharing one character could not be converted back, so every pair is compared.
TEST(Codepage, DistinctBytesGiveDistinctCharacters) {
  QString all;
  for (int b = 0; b < 256; ++b) all += FromCp1250(AnsiString(1, static_cast<char>(b)));
  for (int i = 0; i < 256; ++i)
    for (int j = i + 1; j < 256; ++j) ASSERT_NE(all[i], all[j]) << i << " " << j;
}

struct CharCase {
  const char* name;
  unsigned char byte;
  char16_t unicode;
};

class CodepageChar : public testing::TestWithParam<CharCase> {};

TEST_P(CodepageChar, MapsToTheCentralEuropeanLetter) {
  const auto& c = GetParam();
  EXPECT_EQ(FromCp1250(AnsiString(1, static_cast<char>(c.byte)))[0].unicode(), c.unicode);
}

const CharCase kChars[] = {
    {"Euro", 0x80, 0x20AC},        {"SCaron", 0x8A, 0x0160}, {"sCaron", 0x9A, 0x0161},
    {"NoBreakSpace", 0xA0, 0x00A0}, {"cCaron", 0xE8, 0x010D}, {"rCaron", 0xF8, 0x0159},
    {"zCaron", 0x9E, 0x017E},      {"Ascii", 'A', 'A'},
    // Bytes the code page leaves undefined keep their own value.
    {"Undefined81", 0x81, 0x0081}, {"Undefined98", 0x98, 0x0098},
};
INSTANTIATE_TEST_SUITE_P(Codepage, CodepageChar, testing::ValuesIn(kChars),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Codepage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(ToCp1250(QString::fromUtf8("a\xc3\xa6" "b")), "a?b");      // æ is not in 1250
  EXPECT_EQ(ToCp1250(QString::fromUtf8("\xf0\x9f\x98\x80")), "?");     // one emoji, one '?'
  EXPECT_EQ(ToCp1250(QString::fromUtf8("P\xc5\x99\xc3\xadjem")), "P\xf8\xedjem");
}

}  // namespace
