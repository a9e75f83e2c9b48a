// Lists of lines split from a text as the class library splits them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/Strings.h"

namespace {

struct SplitCase {
  const char* name;
  std::string text;
  std::vector<AnsiString> want;
};
const SplitCase kSplits[] = {
    {"CrLf", "A=1\r\nB=2\r\n", {"A=1", "B=2"}},
    {"CrAloneAndLfAlone", "A\rB\nC", {"A", "B", "C"}},
    {"LastLineWithoutEnd", "A\r\nB", {"A", "B"}},
    {"EmptyLinesKept", "\r\n\r\n", {"", ""}},
    {"LfCrIsTwoEnds", "A\n\rB", {"A", "", "B"}},
    {"NulEndsTheText", std::string("A=1\r\nB=2\0C=3\r\nD=4\r\n", 19), {"A=1", "B=2"}},
    {"NulFirstIsEmpty", std::string("\0A\r\n", 4), {}},
};

class StringsSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(StringsSplit, SetTextGivesTheLines) {
  TStringList lines;
  lines.Add("old");
  lines.SetText(GetParam().text);
  EXPECT_EQ(lines.Items(), GetParam().want);
}
INSTANTIATE_TEST_SUITE_P(Strings, StringsSplit, testing::ValuesIn(kSplits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
