// Pure reply parsers and the dispatch order, with reply lines as the module sends them.
#include <gtest/gtest.h>

#include <optional>

#include "link/Replies.h"

namespace {

// ---- Dispatch order: one line per overlap

struct DispatchCase {
  const char* name;
  const char* line;
  // Some branches match only while the link is busy, so the same line can be classified
  // differently depending on this flag.
  bool linkIdle;
  ReplyKind want;
};

const DispatchCase kDispatchCases[] = {
    {"ExactOk", "OK", false, ReplyKind::Ok},
    {"OkWithTrailingBlank", "OK ", false, ReplyKind::None},
    {"LowerCaseOk", "ok", false, ReplyKind::None},
    {"LongerLineWithOk", "OKAY", false, ReplyKind::None},
    {"EmptyLine", "", false, ReplyKind::None},
    {"SmsCentre", "+CSCA: \"+420602909909\",145", false, ReplyKind::SmsCentre},
    {"Signal", "+CSQ: 17,99", false, ReplyKind::Signal},
    {"SignalWithError", "+CSQ: ERROR", false, ReplyKind::Signal},
    {"Voltage", "#ADC: 1234", false, ReplyKind::Voltage},
    {"Operator", "+COPS: 0,0,\"T-Mobile CZ\"", false, ReplyKind::Operator},
    {"SizeWhileBusy", "+CPBR: (1-250),40,14", false, ReplyKind::SimSize},
    {"SizeWhileIdle", "+CPBR: (1-250),40,14", true, ReplyKind::SimSize},
    {"EntryWhileBusy", "+CPBR: 250,\"12345678901234567890\",129,\"PARAM1\"", false,
     ReplyKind::EntryLine},
    {"EntryWhileIdleOnlyLogged", "+CPBR: 250,\"12345678901234567890\",129,\"PARAM1\"", true,
     ReplyKind::None},
    {"EntryNamedRingWhileIdle", "+CPBR: 3,\"123\",129,\"RINGO\"", true, ReplyKind::IncomingCall},
    {"Ring", "RING", false, ReplyKind::IncomingCall},
    {"EvmoniRingIsNoCall", "#EVMONI: \"RING\",1,\"\",3,0,0", false, ReplyKind::EventRings},
    {"EvmoniVoltage", "#EVMONI: \"ADCL1\",0,\"\",0,1150,5", false, ReplyKind::EventVoltage},
    {"EvmoniLogIn", "#EVMONI: \"REGISTERED\",1,\"\",0,0,0", false, ReplyKind::EventLogIn},
    {"EvmoniInput1", "#EVMONI: \"GPIO3\",1,\"\",0,1,10", false, ReplyKind::EventInput1},
    {"EvmoniInput2", "#EVMONI: \"GPIO4\",1,\"\",0,1,10", false, ReplyKind::EventInput2},
    {"EvmoniInput3", "#EVMONI: \"GPIO5\",1,\"\",0,1,10", false, ReplyKind::EventInput3},
    {"EvmoniUnquotedLabel", "#EVMONI: RING,1", false, ReplyKind::None},
    {"ConsumeWhileBusy", "#EVMONI: \"CONSUME5\",0,\"\",0,0,0", false, ReplyKind::EventConsume},
    {"ConsumeWhileIdle", "#EVMONI: \"CONSUME5\",0,\"\",0,0,0", true, ReplyKind::None},
    {"SmsInWhileBusy", "#EVMONI: \"SMSIN\",0,\"\",0,0,0", false, ReplyKind::EventSmsIn},
    {"SmsInWhileIdle", "#EVMONI: \"SMSIN\",0,\"\",0,0,0", true, ReplyKind::None},
    {"AccessPoint", "+CGDCONT: 1,\"IP\",\"internet\",\"\",0,0", true, ReplyKind::AccessPoint},
    {"AccessPointOtherContext", "+CGDCONT: 2,\"IP\",\"x\"", false, ReplyKind::None},
    {"PlainError", "ERROR", false, ReplyKind::Error},
    {"ExtendedError", "+CME ERROR: 10", false, ReplyKind::Error},
    {"LowerCaseError", "error", false, ReplyKind::None},
    {"EchoedSignalPoll", "AT+CSQ", false, ReplyKind::None},
    {"EchoedOperatorQuestion", "AT+COPS?", false, ReplyKind::None},
    {"EchoedPhoneBookRead", "AT+CPBR=1,250", false, ReplyKind::None},
    {"EchoedSmsCentreQuestion", "AT+CSCA?", false, ReplyKind::None},
    {"EchoedEventAction", "AT#EVMONI=\"RING\",0,0,\"AT+CMGF=1;#CMGS=1,\\22ERROR\\22\"", false,
     ReplyKind::None},
};

class DispatchOrder : public testing::TestWithParam<DispatchCase> {};

// Classification needs only the line and the idle flag, so no form or port is involved here.
TEST_P(DispatchOrder, FirstMatchingRowTakesTheLine) {
  const DispatchCase& c = GetParam();
  EXPECT_EQ(ClassifyReply(c.line, DispatchContext{c.linkIdle}), c.want) << c.line;
}

INSTANTIATE_TEST_SUITE_P(Replies, DispatchOrder, testing::ValuesIn(kDispatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DispatchTable, ListsEveryBranchOnceInItsOrder) {
  // The order is part of the behaviour, because the first matching branch takes the line. Moving
  // Error ahead of Signal, for example, would turn "+CSQ: ERROR" into a plain error.
  const ReplyKind order[] = {
      ReplyKind::Ok,          ReplyKind::SmsCentre,    ReplyKind::Signal,
      ReplyKind::Voltage,     ReplyKind::Operator,     ReplyKind::SimSize,
      ReplyKind::EntryLine,   ReplyKind::IncomingCall, ReplyKind::EventVoltage,
      ReplyKind::EventLogIn,  ReplyKind::EventRings,   ReplyKind::EventInput1,
      ReplyKind::EventInput2, ReplyKind::EventInput3,  ReplyKind::EventConsume,
      ReplyKind::EventSmsIn,  ReplyKind::AccessPoint,  ReplyKind::Error,
  };
  for (size_t i = 0; i < kDispatchTable.size(); ++i) EXPECT_EQ(kDispatchTable[i].Kind, order[i]);
}

// ---- Cuts of the status replies

struct TextCase {
  const char* name;
  const char* line;
  const char* want;
};

// The number is what stands between the first two quotes. If either quote is missing the result is
// empty and nothing is raised.
const TextCase kSmscCases[] = {
    {"Quoted", "+CSCA: \"+420602909909\",145", "+420602909909"},
    {"NoQuote", "+CSCA: 145", ""},
    {"OnlyOpeningQuote", "+CSCA: \"+420602", ""},
    {"EmptyNumber", "+CSCA: \"\",129", ""},
};
class SmscReply : public testing::TestWithParam<TextCase> {};
TEST_P(SmscReply, TakesTheTextBetweenTheFirstQuotes) {
  EXPECT_EQ(ParseSmscReply(GetParam().line), GetParam().want);
}
INSTANTIATE_TEST_SUITE_P(Replies, SmscReply, testing::ValuesIn(kSmscCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
  const char* name;
  const char* line;
  std::optional<int> want;  // nullopt: EConvertError
};

// The value lies between the colon and the comma, and blanks around it are allowed. Without a
// comma there is no value to convert, and without a colon the text in front stays attached, so
// "+CSQ 17" fails to convert. 99 is returned as it is; its meaning is handled by the bar colour.
const NumberCase kSignalCases[] = {
    {"Usual", "+CSQ: 17,99", 17},
    {"Unknown", "+CSQ: 99,99", 99},
    {"Zero", "+CSQ: 0,0", 0},
    {"BlanksAroundValue", "+CSQ:  21 ,0", 21},
    {"NoComma", "+CSQ: 17", std::nullopt},
    {"Error", "+CSQ: ERROR", std::nullopt},
    {"LettersInValue", "+CSQ: 1x,0", std::nullopt},
    {"NoColonCutsNothing", "+CSQ 17,0", std::nullopt},
};
class SignalReply : public testing::TestWithParam<NumberCase> {};
TEST_P(SignalReply, ReadsTheValueBeforeTheComma) {
  const NumberCase& c = GetParam();
  // An empty optional selects the throwing branch, so *c.want is read only when a value is there.
  if (c.want) EXPECT_EQ(ParseSignalReply(c.line), *c.want);
  else EXPECT_THROW(ParseSignalReply(c.line), EConvertError);
}
INSTANTIATE_TEST_SUITE_P(Replies, SignalReply, testing::ValuesIn(kSignalCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ColourCase {
  const char* name;
  int level;
  TColor want;
};
// Tests both edges of each band: 15 to 21 is aqua, 22 to 31 is lime, and everything else,
// including 0, 32 and the unknown level 99, is red.
const ColourCase kColourCases[] = {
    {"Weak14", 14, RGB(255, 0, 0)},    {"Aqua15", 15, RGB(0, 255, 255)},
    {"Aqua21", 21, RGB(0, 255, 255)},  {"Lime22", 22, RGB(0, 255, 0)},
    {"Lime31", 31, RGB(0, 255, 0)},    {"Unknown99", 99, RGB(255, 0, 0)},
    {"Zero", 0, RGB(255, 0, 0)},       {"Above31", 32, RGB(255, 0, 0)},
};
class SignalColour : public testing::TestWithParam<ColourCase> {};
TEST_P(SignalColour, FollowsTheBands) {
  EXPECT_EQ(SignalBarColour(GetParam().level), GetParam().want);
}
INSTANTIATE_TEST_SUITE_P(Replies, SignalColour, testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One reply taken through the steps in turn: the four-character text, its number, the plausibility
// check and the display form. If value is empty the conversion must raise, and the last two fields
// are not used.
struct VoltageCase {
  const char* name;
  const char* line;
  const char* digits;
  std::optional<int> value;
  bool plausible;
  const char* shown;
};
// The text after the colon is trimmed, padded on the left with zeros to four characters, and cut
// to the last four if longer: "500" gives "0500", "12345" gives "2345", and nothing at all gives
// "0000". The value 2000 is already outside the plausible range.
const VoltageCase kVoltageCases[] = {
    {"FourDigits", "#ADC: 1234", "1234", 1234, true, "12.34"},
    {"ThreeDigitsPadded", "#ADC: 500", "0500", 500, false, "05.00"},
    {"UpperLimit", "#ADC: 2000", "2000", 2000, false, "20.00"},
    {"LongerKeepsLastFour", "#ADC: 12345", "2345", 2345, false, "23.45"},
    {"Blanks", "#ADC:   1150  ", "1150", 1150, true, "11.50"},
    {"NothingAfterColon", "#ADC:", "0000", 0, false, "00.00"},
    {"Letters", "#ADC: ab", "00ab", std::nullopt, false, ""},
};
class VoltageReply : public testing::TestWithParam<VoltageCase> {};
TEST_P(VoltageReply, PadsConvertsAndShows) {
  const VoltageCase& c = GetParam();
  // Parsing does not check for digits, so "ab" comes back as "00ab"; only VoltageValue raises on
  // it.
  const AnsiString digits = ParseVoltageReply(c.line);
  EXPECT_EQ(digits, c.digits);
  if (!c.value) {
    EXPECT_THROW(VoltageValue(digits), EConvertError);
    // Stops here because the checks below dereference the empty optional.
    return;
  }
  EXPECT_EQ(VoltageValue(digits), *c.value);
  EXPECT_EQ(VoltagePlausible(*c.value), c.plausible);
  EXPECT_EQ(VoltageForDisplay(digits), c.shown);
}
INSTANTIATE_TEST_SUITE_P(Replies, VoltageReply, testing::ValuesIn(kVoltageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The name is twenty characters counted from the opening quote, which is included, or from the
// start of the line if there is no quote. AMENA or the code 21403 within those twenty gives
// ORANGE. In "Something longer AMENA" only "AM" still fits, so the name stays as cut.
const TextCase kOperatorCases[] = {
    {"QuotedKeepsQuotes", "+COPS: 0,0,\"T-Mobile CZ\"", "\"T-Mobile CZ\""},
    {"LongCutAtTwenty", "+COPS: 0,0,\"A very long operator name\"", "\"A very long operato"},
    {"NoQuoteFirstTwenty", "+COPS: 0,0,23003 and more", "+COPS: 0,0,23003 and"},
    {"Amena", "+COPS: 0,0,\"AMENA\"", "ORANGE"},
    {"NumericSpanishCode", "+COPS: 0,2,\"21403\"", "ORANGE"},
    {"AmenaWithinTwenty", "+COPS: 0,0,\"Operator of AMENA\"", "ORANGE"},
    {"AmenaOutOfReach", "+COPS: 0,0,\"Something longer AMENA\"", "\"Something longer AM"},
};
class OperatorReply : public testing::TestWithParam<TextCase> {};
TEST_P(OperatorReply, TakesTwentyCharactersFromTheQuote) {
  EXPECT_EQ(ParseOperatorReply(GetParam().line), GetParam().want);
}
INSTANTIATE_TEST_SUITE_P(Replies, OperatorReply, testing::ValuesIn(kOperatorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The size is the number between the dash and the closing bracket. A missing bracket raises just
// as letters do, so a cut-off "(1-250" is not taken for a valid size.
const NumberCase kSizeCases[] = {
    {"Usual", "+CPBR: (1-250),40,14", 250},
    {"Small", "+CPBR: (1-9),40,14", 9},
    {"NoClosingBracket", "+CPBR: (1-250", std::nullopt},
    {"Letters", "+CPBR: (1-2x0),40,14", std::nullopt},
};
class SizeReply : public testing::TestWithParam<NumberCase> {};
TEST_P(SizeReply, ReadsTheUpperBound) {
  const NumberCase& c = GetParam();
  if (c.want) EXPECT_EQ(ParseSizeReply(c.line), *c.want);
  else EXPECT_THROW(ParseSizeReply(c.line), EConvertError);
}
INSTANTIATE_TEST_SUITE_P(Replies, SizeReply, testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The text now in the size panel decides whether a size reply is used, so no separate flag is
// needed to remember that one has arrived.
struct PanelCase {
  const char* name;
  const char* panel;
  bool accepted;
};
// Accepted are texts that sort no later than "SIM: ": the initial text, which begins with a blank,
// the empty text after a reload, and the bare prefix. Once digits follow the prefix the text sorts
// after it, and further replies are refused.
const PanelCase kPanelCases[] = {
    {"DesignText", " SIM:", true},
    {"EmptyAfterReload", "", true},
    {"ExactlyPrefix", "SIM: ", true},
    {"ShowsSize", "SIM: 250", false},
    {"SortsAfter", "SMS", false},
};
class SizePanel : public testing::TestWithParam<PanelCase> {};
TEST_P(SizePanel, OnlyTheFirstSizeIsUsed) {
  EXPECT_EQ(SizeReplyAccepted(GetParam().panel), GetParam().accepted);
}
INSTANTIATE_TEST_SUITE_P(Replies, SizePanel, testing::ValuesIn(kPanelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Entry lines

struct EntryCase {
  const char* name;
  const char* line;
  // The expected parts are all text, the position included; parsing does not convert it to a
  // number.
  EntryLine want;
};
// The position runs from the colon to the first comma, without blanks. The number is inside the
// first pair of quotes and the name inside the second, so an unquoted part comes out empty instead
// of raising. A name of 17 characters is not shortened here.
const EntryCase kEntryCases[] = {
    {"Record", "+CPBR: 250,\"81234567890123456789\",129,\"PARAM1\"",
     {"250", "81234567890123456789", "PARAM1"}},
    {"Ordinary", "+CPBR: 1,\"+420602123456\",145,\"Novak\"", {"1", "+420602123456", "Novak"}},
    {"BlanksAroundPosition", "+CPBR:  12 ,\"1\",129,\"A\"", {"12", "1", "A"}},
    {"NoQuotes", "+CPBR: 5,123,129,NAME", {"5", "", ""}},
    {"NoNameQuotes", "+CPBR: 5,\"123\",129,NAME", {"5", "123", ""}},
    {"EmptyNumber", "+CPBR: 7,\"\",129,\"X\"", {"7", "", "X"}},
    {"LongNameKept", "+CPBR: 2,\"1\",129,\"ABCDEFGHIJKLMNOPQ\"", {"2", "1", "ABCDEFGHIJKLMNOPQ"}},
};
class EntryLineParse : public testing::TestWithParam<EntryCase> {};
TEST_P(EntryLineParse, CutsPositionNumberAndName) {
  const EntryCase& c = GetParam();
  const EntryLine got = ParseEntryLine(c.line);
  // The fields are compared one by one, so a failure tells which of them was cut wrongly.
  EXPECT_EQ(got.Position, c.want.Position);
  EXPECT_EQ(got.Number, c.want.Number);
  EXPECT_EQ(got.Name, c.want.Name);
}
INSTANTIATE_TEST_SUITE_P(Replies, EntryLineParse, testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The safe form of logged lines

const TextCase kMaskCases[] = {
    {"Param1Password", "+CPBR: 250,\"81234567890123456789\",129,\"PARAM1\"",
     "+CPBR: 250,\"81234****90123456789\",129,\"PARAM1\""},
    {"Param2Pin", "+CPBR: 249,\"12345678901234567890\",129,\"PARAM2\"",
     "+CPBR: 249,\"1234567890****567890\",129,\"PARAM2\""},
    {"Param1ShortNumber", "+CPBR: 250,\"1234567\",129,\"PARAM1\"",
     "+CPBR: 250,\"12345**\",129,\"PARAM1\""},
    {"Param2TooShortForPin", "+CPBR: 249,\"1234567890\",129,\"PARAM2\"",
     "+CPBR: 249,\"1234567890\",129,\"PARAM2\""},
    {"OtherRecordClear", "+CPBR: 248,\"12345678901234567890\",129,\"PARAM3\"",
     "+CPBR: 248,\"12345678901234567890\",129,\"PARAM3\""},
    {"OrdinaryEntryClear", "+CPBR: 1,\"+420602123456\",145,\"Novak\"",
     "+CPBR: 1,\"+420602123456\",145,\"Novak\""},
    {"LowerCaseNameClear", "+CPBR: 250,\"81234567890123456789\",129,\"param1\"",
     "+CPBR: 250,\"81234567890123456789\",129,\"param1\""},
    {"EchoedWrite", "AT+CPBW=250,81234567890123456789,,\"PARAM1\"",
     "AT+CPBW=250,81234****90123456789,,\"PARAM1\""},
    {"EchoedWriteQuotedNumber", "AT+CPBW=249,\"12345678901234567890\",,\"PARAM2\"",
     "AT+CPBW=249,\"1234567890****567890\",,\"PARAM2\""},
    {"EchoedWriteOtherRecord", "AT+CPBW=248,12345678901234567890,,\"PARAM3\"",
     "AT+CPBW=248,12345678901234567890,,\"PARAM3\""},
    {"EchoedErase", "AT+CPBW=250", "AT+CPBW=250"},
    {"PlainReply", "OK", "OK"},
};
// Masking depends on the record name, in capitals, and on character positions in the number: 6 to
// 9 for PARAM1, 11 to 14 for PARAM2. Only characters that exist are starred, so "1234567" becomes
// "12345**" and a ten-digit PARAM2 number does not change. Echoed writes follow the same rule with
// or without quotes round the number, and an erase, which has neither number nor name, passes
// through as it is.
class MaskForLog : public testing::TestWithParam<TextCase> {};
TEST_P(MaskForLog, HidesPasswordAndPin) {
  EXPECT_EQ(MaskSecretsForLog(GetParam().line), GetParam().want);
}
INSTANTIATE_TEST_SUITE_P(Replies, MaskForLog, testing::ValuesIn(kMaskCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
