// The device load on a real window over the in-memory line: entry-line routing, the intake
// of PARAM1 (adaptation per family, record count, password), the end of the load with its
// check, test mode and the Load button.
#include <gtest/gtest.h>

#include "link/DeviceLoad.h"
#include "link/DeviceLoadTest.h"
#include "platform/vcl/Exception.h"

namespace {

using loadtest::EntryLine;
using loadtest::kSimSize;
using loadtest::LoadWindow;
using loadtest::Param1With;
using loadtest::ReadSimFixture;
using loadtest::RecordLine;
using loadtest::RecordOf;

using Kind = ScriptedDialogs::Kind;

// ---- Routing (pure)

struct RouteCase {
  const char* name;
  const char* position;
  const char* entryName;
  // Number of the record the entry carries, or 0 when it stays an ordinary phone-book row.
  int want;
};
// Record n stands at position N - n + 1, counted down from the top of the SIM: with N = 250,
// PARAM14 belongs at 250 - 14 + 1 = 237. Name, letter case and position must all agree, otherwise
// the result is 0. PARAM15 at 236 fits the formula and still gives 0, so 14 is the highest record
// number.
const RouteCase kRoutes[] = {
    {"Param1AtN", "250", "PARAM1", 1},
    {"Param2AtNMinus1", "249", "PARAM2", 2},
    {"Param14AtNMinus13", "237", "PARAM14", 14},
    {"Param1ElsewhereIsARow", "249", "PARAM1", 0},
    {"LowerCaseIsARow", "250", "param1", 0},
    {"Param15IsNeverARecord", "236", "PARAM15", 0},
    {"OrdinaryName", "1", "PETR", 0},
    {"NameWithSuffixIsARow", "250", "PARAM1X", 0},
};
class Route : public testing::TestWithParam<RouteCase> {};
TEST_P(Route, RecordOnlyAtItsOwnPosition) {
  // The positions in kRoutes are fixed texts written for a SIM of 250, so changing kSimSize means
  // rewriting the table.
  const RouteCase& c = GetParam();
  EXPECT_EQ(RecordNumberOf({c.position, "1", c.entryName}, kSimSize), c.want);
}
INSTANTIATE_TEST_SUITE_P(DeviceLoad, Route, testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceLoadRoute, RecordNameWithABadPositionRaises) {
  // The name is examined before the position is converted. PARAM3 gets as far as the conversion,
  // which raises on "2x5"; PETR has already been answered with 0 by then.
  EXPECT_THROW(RecordNumberOf({"2x5", "1", "PARAM3"}, kSimSize), EConvertError);
  EXPECT_EQ(RecordNumberOf({"2x5", "1", "PETR"}, kSimSize), 0);  // never converted
}

TEST(DeviceLoadReads, Commands) {
  // PARAM1 at position 250 has been read by this time, so the range covers the other nine records:
  // from 250 - 10 + 1 = 241 up to 249.
  EXPECT_EQ(ParamRangeRead(250, 10), "AT+CPBR=241,249");
  // The Load button's range is one position wider at each end: 250 - 10 = 240 lies just below the
  // last record, and 250 is PARAM1 again.
  EXPECT_EQ(LoadRecordsRead(250, 10), "AT+CPBR=240,250");
}

// ---- Routing in the window

class EntryRouting : public LoadWindow {
 protected:
  void SetUp() override {
    LoadWindow::SetUp();
    // The tests here start with a discovered device, a busy link and a known SIM size. Those that
    // need an idle link or no size change these fields by hand afterwards.
    Discover();
  }
};

TEST_F(EntryRouting, OrdinaryEntryIsAppendedAndCounted) {
  // RowCount is one more than the number of entries, so one is taken off to compare with the
  // caption.
  const int rowsBefore = form->PhoneBook1->RowCount() - 1;
  Receive(EntryLine(5, "602123456", "PETR"));
  ASSERT_FALSE(GridRows().empty());
  EXPECT_EQ(GridRows().back(), "PETR=602123456");
  EXPECT_EQ(form->Numbers->Caption(), std::to_string(rowsBefore + 1));
  // The progress bar stops at its maximum, so the expected position is capped in the same way.
  EXPECT_EQ(form->Prubeh->Position(), std::min(rowsBefore + 1, form->Prubeh->Max()));
}

TEST_F(EntryRouting, FirstEntryOfAPhoneBookReadReplacesTheGrid) {
  // The flag works once: entry A empties the grid and resets it, and B is then appended. If it
  // stayed set, B would wipe out A and the caption would read 1.
  form->Link.ClearGridOnNextEntry = true;
  Receive({EntryLine(1, "111", "A"), EntryLine(2, "222", "B")});
  EXPECT_EQ(GridRows(), (std::vector<AnsiString>{"A=111", "B=222"}));
  EXPECT_FALSE(form->Link.ClearGridOnNextEntry);
  EXPECT_EQ(form->Numbers->Caption(), "2");
}

TEST_F(EntryRouting, RecordNameAtAnotherPositionIsARow) {
  // Two near misses, each with one condition broken: the right name at position 7, then the right
  // position with the name in mixed case. Both must land in the grid and leave record 1 alone.
  Receive({EntryLine(7, "81234567890123456789", "PARAM1"),
           EntryLine(kSimSize, "81234567890123456789", "Param1")});
  const auto rows = GridRows();
  // Stops the test before rows.size() - 2 could wrap around on a grid with fewer than two rows.
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[rows.size() - 2], "PARAM1=81234567890123456789");
  EXPECT_EQ(rows.back(), "Param1=81234567890123456789");
  EXPECT_TRUE(form->Model.ParamRecords[1] != "81234567890123456789");
}

TEST_F(EntryRouting, SpecialNumberNameSetsItsEdit) {
  // Unlike the records, these names are not tied to a position: 3 and 4 are arbitrary places, and
  // the name alone picks the edit.
  Receive({EntryLine(3, "+420777888999", "CALLTEST"), EntryLine(4, "605000111", "CALLMAX")});
  EXPECT_EQ(form->CALLTEST->Text(), "+420777888999");
  EXPECT_EQ(form->CountMaxPhone->Text(), "605000111");
}

TEST_F(EntryRouting, SpecialNumberNameInOtherCaseOnlyAddsTheRow) {
  // The name is compared with its case, so "calltest" leaves the edit as it was, while the entry
  // still shows up as a row.
  const AnsiString before = form->CALLTEST->Text();
  Receive(EntryLine(3, "+420777888999", "calltest"));
  EXPECT_EQ(form->CALLTEST->Text(), before);
  EXPECT_EQ(GridRows().back(), "calltest=+420777888999");
}

TEST_F(EntryRouting, EntryWhileTheLinkIsIdleIsOnlyLogged) {
  form->Link.LinkIdle = true;
  const auto rows = GridRows();
  // One ordinary entry and one record at its proper position, so that both routes are shown to be
  // closed while the link is idle.
  Receive({EntryLine(5, "602123456", "PETR"), RecordLine(1, "81234567890123456789")});
  EXPECT_EQ(GridRows(), rows);
  EXPECT_TRUE(form->Model.ParamRecords[1] != "81234567890123456789");
}

TEST_F(EntryRouting, RecordWithABadPositionShowsTheErrorAndStoresNothing) {
  const AnsiString before = form->Model.ParamRecords[3];
  // The line is spelled out because EntryLine is given its position as a number and could not
  // produce "24x". The conversion error raised while routing ends as a single error dialog, before
  // anything is stored.
  Receive("+CPBR: 24x,\"12**#0***#****\",129,\"PARAM3\"");
  EXPECT_EQ(dialogs.Count(Kind::Error), 1);
  EXPECT_EQ(form->Model.ParamRecords[3], before);
}

TEST_F(EntryRouting, NoSizeYetStoresNothingButCopiesTheEchoGroup) {
  // Without a size no record position can be worked out, so the store is skipped. The visibility
  // of TelitEchoSet is copied to ECHO all the same; ECHO is hidden first so that only this copy
  // can make it visible.
  form->Link.PhoneBookSize = 0;
  form->TelitEchoSet->Show();
  form->ECHO->Hide();
  form->StoreParamRecord(3, "12**#0***#****");
  EXPECT_TRUE(form->ECHO->Visible());
  EXPECT_TRUE(form->Model.ParamRecords[3] != "12**#0***#****");
}

// ---- Intake of PARAM1: the window's adaptation per family

struct AdaptCase {
  const char* name;
  const char* family;
  // Loader mode overrides parts of what the family asks for. The last row uses the family 3
  // record, yet expects CLIPBGB instead of CLIP, a disabled Dial and a visible DTMFOUT, while the
  // queued command stays that of family 3.
  bool loader;
  const char* pending;  // queued after the intake
  bool clipShown, clipBgbShown, dialEnabled, telitEchoShown, echoShown, dtmfOutShown;
  bool ringingEnabled, eventVoltageEnabled, specialPagesShown, eventManagerEnabled;
  bool eventInpEnabled, quote, callin3Enabled;
};
// clang-format off
const AdaptCase kAdapt[] = {
  //                                          CLIP  BGB  Dial  Telit ECHO DTMF  Ring  EVolt Spec  EvMgr Inp   Q     IN3
  {"Family3",     "3",     false, "AT+CPBR=241,249", true, false, true, false, false, false, false, false, false, true, true, false, true},
  {"Family3x08",  "3x08",  false, "AT+CPBR=241,249", true, false, true, true,  false, false, false, false, false, true, true, false, true},
  {"Family6",     "6",     false, "AT#EVMONI?",      false, true, false, true, true,  true,  true,  false, false, true, true, false, true},
  {"Family7",     "7",     false, "AT#EVMONI?",      false, true, false, true, true,  true,  true,  false, false, false, true, true, true},
  {"Family8",     "8",     false, "AT#EVMONI?",      false, true, false, false, false, true, true,  true,  true,  true, true, false, true},
  {"Family8Late", "8late", false, "AT#EVMONI?",      false, true, false, false, false, true, true,  true,  false, true, false, false, false},
  {"Family9",     "9",     false, "AT#EVMONI?",      false, true, false, true, true,  true,  true,  true,  false, true, false, false, true},
  {"LoaderFamily3", "3",   true,  "AT+CPBR=241,249", false, true, false, false, false, true, true,  true,  false, true, true, false, true},
};
// clang-format on

class FamilyAdaptation : public LoadWindow, public testing::WithParamInterface<AdaptCase> {};

TEST_P(FamilyAdaptation, ControlsFollowTheFamily) {
  const AdaptCase& c = GetParam();
  // Set before anything arrives, so that the whole discovery and intake run in the chosen mode.
  form->App.LoaderMode = c.loader;
  Discover();
  const auto sim = ReadSimFixture(c.family);
  IntakeOf(RecordOf(sim, 1));
  EXPECT_EQ(dialogs.Count(Kind::Message), 0);
  // Families 3 and 3x08 go straight to the records; the others ask the event monitor first, and
  // its answers decide when the records are read.
  EXPECT_EQ(form->Link.PendingCommand, c.pending);
  EXPECT_FALSE(form->Link.LinkIdle);
  // Each fixture's PARAM1 declares ten records, which is why the direct reads in the table start
  // at 250 - 10 + 1 = 241.
  EXPECT_EQ(form->Link.ParamRecordCount, 10);
  EXPECT_EQ(form->CLIP->Visible(), c.clipShown);
  EXPECT_EQ(form->CLIPBGB->Visible(), c.clipBgbShown);
  EXPECT_EQ(form->Dial->Enabled(), c.dialEnabled);
  // A disabled Dial is also forced to item 2. Where it stays enabled its selection is left
  // unchecked.
  if (!c.dialEnabled) {
    EXPECT_EQ(form->Dial->ItemIndex(), 2);
  }
  EXPECT_EQ(form->TelitEchoSet->Visible(), c.telitEchoShown);
  EXPECT_EQ(form->ECHO->Visible(), c.echoShown);
  EXPECT_EQ(form->DTMFOUT->Visible(), c.dtmfOutShown);
  EXPECT_EQ(form->Ringing->Enabled(), c.ringingEnabled);
  // CheckBox1 is the opposite of DTMFOUT: it can be used exactly where DTMFOUT is hidden.
  EXPECT_EQ(form->CheckBox1->Enabled(), !c.dtmfOutShown);
  EXPECT_EQ(form->EventVoltage->Enabled(), c.eventVoltageEnabled);
  // The four pages are switched together, and family 8 is the one row in the table that shows
  // them.
  for (TTabSheet* page : {form->TabSheet12, form->TabSheet14, form->TabSheet10, form->TabSheet11})
    EXPECT_EQ(page->TabVisible(), c.specialPagesShown) << page->Name();
  EXPECT_EQ(form->GroupBox10->Enabled(), c.eventManagerEnabled);
  EXPECT_EQ(form->EvVActivate->Enabled(), c.eventManagerEnabled);
  EXPECT_EQ(form->EventInp->Enabled(), c.eventInpEnabled);
  // NumberQuote is text to be put around a number, so "no quotes" is an empty string and not a
  // separate flag.
  EXPECT_EQ(form->Link.NumberQuote, c.quote ? "\"" : "");
  EXPECT_EQ(form->CALLIN3A->Enabled(), c.callin3Enabled);
  EXPECT_EQ(form->CALLIN3D->Enabled(), c.callin3Enabled);
  EXPECT_TRUE(DeviceButtonsEnabled(true));
}
INSTANTIATE_TEST_SUITE_P(DeviceLoad, FamilyAdaptation, testing::ValuesIn(kAdapt),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadWindow, AdaptationIsNeverUndoneByALaterDevice) {
  Discover();
  // Family 7 sets the quote and disables GroupBox10. Family 3 on a new window has neither, so
  // finding both after the second intake shows that the adaptation adds to the window's state and
  // does not reset it.
  IntakeOf(RecordOf(ReadSimFixture("7"), 1));
  Receive("OK");
  IntakeOf(RecordOf(ReadSimFixture("3"), 1));
  EXPECT_EQ(form->Link.NumberQuote, "\"");
  EXPECT_FALSE(form->GroupBox10->Enabled());
  EXPECT_TRUE(form->CLIPBGB->Visible());
}

// ---- Record count

struct CountCase {
  const char* name;
  char digit;
  int want;
  bool externalLineHidden;
};
// The digits 8 and 9 stand for themselves, while 0 and 7 have ten added, giving 10 and 17. One
// character can thus express the counts 8 to 17.
const CountCase kCounts[] = {
    {"Eight", '8', 8, true}, {"Nine", '9', 9, false}, {"ZeroIsTen", '0', 10, false},
    {"SevenIsSeventeen", '7', 17, false}};
class RecordCount : public LoadWindow, public testing::WithParamInterface<CountCase> {};
TEST_P(RecordCount, DigitGivesTheCount) {
  const CountCase& c = GetParam();
  Discover();
  std::string param1 = RecordOf(ReadSimFixture("3"), 1);
  // Index 10 is the first character after the second '#': in "6*12#7391#0011310101" the prefix
  // "6*12#7391#" takes indexes 0 to 9, and the '0' behind it means ten records.
  param1[10] = c.digit;
  IntakeOf(param1);
  EXPECT_EQ(form->Link.ParamRecordCount, c.want);
  // With eight records the external line page and the two controls below are hidden; from nine on
  // they are shown.
  EXPECT_EQ(form->TabSheet9->TabVisible(), !c.externalLineHidden);
  EXPECT_EQ(form->CallBack->Visible(), !c.externalLineHidden);
  EXPECT_EQ(form->MissCallSMS->Visible(), !c.externalLineHidden);
  // The count moves the lower end of the read: 8 records give 243 to 249, and 17 give 234 to 249.
  EXPECT_EQ(form->Link.PendingCommand, ParamRangeRead(kSimSize, c.want));
}
INSTANTIATE_TEST_SUITE_P(DeviceLoad, RecordCount, testing::ValuesIn(kCounts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadWindow, RecordCountNotADigitShowsTheErrorAndQueuesNothing) {
  Discover();
  std::string param1 = RecordOf(ReadSimFixture("6"), 1);
  // The same index as the count digit. Without a valid count there is no range to read, so the
  // intake ends in an error dialog with nothing queued and the device buttons still off.
  param1[10] = 'x';
  IntakeOf(param1);
  EXPECT_EQ(dialogs.Count(Kind::Error), 1);
  EXPECT_EQ(form->Link.PendingCommand, "");
  EXPECT_TRUE(DeviceButtonsEnabled(false));
}

// ---- Password

TEST_F(LoadWindow, RightPasswordEnablesTheDeviceButtons) {
  Discover();
  EXPECT_TRUE(DeviceButtonsEnabled(false));
  // The password in the record is compared with the text of the Pass edit, which holds 7391 unless
  // a test changes it.
  IntakeOf(Param1With(RecordOf(ReadSimFixture("6"), 1), 10, "7391"));
  EXPECT_TRUE(DeviceButtonsEnabled(true));
  EXPECT_EQ(dialogs.Count(Kind::Message), 0);
}

TEST_F(LoadWindow, WrongPasswordSaysSoAndQueuesNothing) {
  Discover();
  IntakeOf(Param1With(RecordOf(ReadSimFixture("6"), 1), 10, "1234"));
  EXPECT_EQ(dialogs.Texts(Kind::Message), (std::vector<AnsiString>{"Incorrect password"}));
  EXPECT_EQ(form->Link.PendingCommand, "");
  // The refused device leaves the link busy, although no command is waiting.
  EXPECT_FALSE(form->Link.LinkIdle);
  EXPECT_TRUE(DeviceButtonsEnabled(false));
  // An OK is what releases a queued command, so sending one here shows that the refusal left
  // nothing to release.
  Receive("OK");
  EXPECT_EQ(line.Sent(), "");
}

TEST_F(LoadWindow, WrongPasswordDisablesButtonsAnEarlierDeviceEnabled) {
  Discover();
  const auto sim = ReadSimFixture("3");
  IntakeOf(RecordOf(sim, 1));
  Receive("OK");
  // The first load is taken to its proper end, so the buttons are on for a real reason before the
  // second device is tried.
  ReceiveRecords(sim, 10);
  Receive("OK");
  ASSERT_TRUE(DeviceButtonsEnabled(true));
  // Another box on the line, another password.
  form->ReLoadClick(form->ReLoad);
  Discover();
  // The same record with only another password, so the password alone must turn the buttons off
  // again.
  IntakeOf(Param1With(RecordOf(sim, 1), 10, "0000"));
  EXPECT_EQ(dialogs.Count(Kind::Message), 1);
  EXPECT_TRUE(DeviceButtonsEnabled(false));
}

TEST_F(LoadWindow, DefaultedParam1NeverPassesThroughTheDefaultPassword) {
  Discover();
  ASSERT_EQ(form->Pass->Text(), "7391");  // the default record's password
  // The cut record is replaced by the default one, whose password equals the text in Pass. A plain
  // comparison would therefore succeed and unlock an unread device, so a defaulted PARAM1 has to
  // be refused whatever the password. The count of 8 below comes from the default record too.
  IntakeOf("6*12#7391#0");                // cut short on the SIM
  EXPECT_TRUE(form->Model.Param1Defaulted);
  EXPECT_TRUE(form->LoadError->Visible());
  EXPECT_EQ(form->Link.ParamRecordCount, 8);
  EXPECT_EQ(dialogs.Texts(Kind::Message), (std::vector<AnsiString>{"Incorrect password"}));
  EXPECT_EQ(form->Link.PendingCommand, "");
  EXPECT_TRUE(DeviceButtonsEnabled(false));
}

TEST_F(LoadWindow, CorrectedPasswordAndReloadReadsTheDeviceWithoutALoadError) {
  Discover();
  const auto sim = ReadSimFixture("3");
  // Here the edit is wrong and the record is right, the reverse of the tests above.
  form->Pass->SetText("1111");
  IntakeOf(RecordOf(sim, 1));
  ASSERT_EQ(dialogs.Count(Kind::Message), 1);
  Receive("OK");
  form->Pass->SetText("7391");
  // ReLoad starts again from discovery, which lets PARAM1 be taken in and its password compared a
  // second time.
  form->ReLoadClick(form->ReLoad);
  Discover();
  IntakeOf(RecordOf(sim, 1));
  Receive("OK");
  ReceiveRecords(sim, 10);
  Receive("OK");
  EXPECT_TRUE(DeviceButtonsEnabled(true));
  // The refused first attempt must leave nothing behind that would make the second load look
  // incomplete.
  EXPECT_FALSE(form->LoadError->Visible());
}

// ---- The whole read and its check, per record count

struct CheckCase {
  int count;
  bool complete;
};
// Each count that the digit in PARAM1 can express, 8 to 17, once complete and once with a record
// missing: twenty cases.
std::vector<CheckCase> AllCounts() {
  std::vector<CheckCase> cases;
  for (int c = 8; c <= 17; ++c) {
    cases.push_back({c, true});
    cases.push_back({c, false});
  }
  return cases;
}
class DeviceLoadCheck : public LoadWindow, public testing::WithParamInterface<CheckCase> {};

TEST_P(DeviceLoadCheck, ShownExactlyWhenARecordIsMissing) {
  const CheckCase& c = GetParam();
  Discover();
  const auto sim = ReadSimFixture("3");
  IntakeOf(Param1With(RecordOf(sim, 1), c.count, "7391"));
  Receive("OK");
  // The records may come only after the read has gone out, as on a real line.
  ASSERT_TRUE(line.WaitForSent(ParamRangeRead(kSimSize, c.count) + "\r\n"));
  // The last argument makes the case: 0 gives the full answer, 5 gives one with a record missing.
  ReceiveRecords(sim, c.count, c.complete ? 0 : 5);
  // The link is idle before the closing OK and also when a record is missing, so the load does not
  // wait for the full number of records. It is the check that compares the number afterwards.
  EXPECT_TRUE(form->Link.LinkIdle);
  EXPECT_EQ(form->LoadError->Visible(), !c.complete) << "at the end of the load";
  // The OK runs a second check on the idle link. It must neither raise LoadError after a complete
  // load nor clear it after an incomplete one, and the counter must be back at 0 for the next
  // load.
  Receive("OK");
  EXPECT_EQ(form->LoadError->Visible(), !c.complete) << "after the idle check";
  EXPECT_EQ(form->Model.ParamRecordsDecoded, 0);
}
INSTANTIATE_TEST_SUITE_P(DeviceLoad, DeviceLoadCheck, testing::ValuesIn(AllCounts()),
                         [](const auto& info) {
                           return std::to_string(info.param.count) +
                                  (info.param.complete ? "Complete" : "Incomplete");
                         });

// More decodes than the count expects mean the records are not the device's set either.
struct SurplusCase {
  const char* name;
  int count;
  std::vector<int> records;  // in the order they arrive, down to PARAM2
};
const SurplusCase kSurplus[] = {
    {"RecordsBeyondTheCount", 8, {10, 9, 8, 7, 6, 5, 4, 3, 2}},
    {"ARecordTwice", 10, {10, 9, 8, 7, 7, 6, 5, 4, 3, 2}},
};
void PrintTo(const SurplusCase& c, std::ostream* os) { *os << c.name; }
class DeviceLoadSurplus : public LoadWindow, public testing::WithParamInterface<SurplusCase> {};

TEST_P(DeviceLoadSurplus, ShowsTheLoadError) {
  const SurplusCase& c = GetParam();
  Discover();
  const auto sim = ReadSimFixture("3");
  IntakeOf(Param1With(RecordOf(sim, 1), c.count, "7391"));
  Receive("OK");
  ASSERT_TRUE(line.WaitForSent(ParamRangeRead(kSimSize, c.count) + "\r\n"));
  std::vector<std::string> lines;
  for (int n : c.records) lines.push_back(RecordLine(n, RecordOf(sim, n)));
  ReceiveLines(lines);
  EXPECT_TRUE(form->Link.LinkIdle);
  EXPECT_TRUE(form->LoadError->Visible()) << "at the end of the load";
  Receive("OK");
  EXPECT_TRUE(form->LoadError->Visible()) << "after the idle check";
  EXPECT_TRUE(form->Link.LoadUnfinished);
}
INSTANTIATE_TEST_SUITE_P(DeviceLoad, DeviceLoadSurplus, testing::ValuesIn(kSurplus),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadWindow, RecordsAreDecodedAsTheyArrive) {
  Discover();
  const auto sim = ReadSimFixture("6");
  IntakeOf(RecordOf(sim, 1));
  Receive("OK");
  ASSERT_TRUE(line.WaitForSent("AT#EVMONI?\r\n"));
  // The family 6 load passes through the event monitor: the CONSUME5 answer queues the read of the
  // records, and the OK sends it.
  Receive({"#EVMONI: \"CONSUME5\",0,\"\"", "OK"});
  ASSERT_TRUE(line.WaitForSent("AT+CPBR=241,249\r\n"));
  // No OK follows before the edits are compared, so their contents come from the arrival of the
  // records and not from a step at the end of the command.
  ReceiveRecords(sim, 10);
  EXPECT_EQ(form->StatusPhone->Text(), "+420601234567");
  EXPECT_EQ(form->memGSM->Text(), "0601111222");
  EXPECT_EQ(form->mem1->Text(), "111");
  EXPECT_EQ(form->Smer1->Text(), "12**");
  EXPECT_EQ(form->PIN->Text(), "1234");
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(form->Model.ParamRecords[n], RecordOf(sim, n)) << n;
  EXPECT_TRUE(form->Link.LinkIdle);
  EXPECT_FALSE(form->LoadError->Visible());
}

TEST_F(LoadWindow, Param1AfterParam2IsIgnored) {
  Discover();
  const auto sim = ReadSimFixture("3");
  IntakeOf(RecordOf(sim, 1));
  Receive("OK");
  ReceiveRecords(sim, 10);
  // A read that includes position 250 brings PARAM1 after PARAM2, when the load is already over.
  // This late copy carries a wrong password, so taking it in would replace record 1 and open the
  // password message.
  Receive(RecordLine(1, Param1With(RecordOf(sim, 1), 10, "0000")));
  EXPECT_EQ(form->Model.ParamRecords[1], RecordOf(sim, 1));
  EXPECT_EQ(dialogs.Count(Kind::Message), 0);
}

// ---- Test mode

class TestModeStart : public LoadWindow {
 protected:
  void SetUp() override {
    LoadWindow::SetUp();
    form->App.TestMode = true;
    Discover();
    sim = ReadSimFixture("3");
    IntakeOf(RecordOf(sim, 1));
    Receive("OK");
    // Drops the commands of the load itself, so that later checks on the line see just what test
    // mode sends.
    line.ClearSent();
  }
  // Kept apart from SetUp because test.par is used when the load ends: a test has to write its
  // file first and call this afterwards.
  void EndLoad() { ReceiveRecords(sim, 10); }
  loadtest::Sim sim;
};

TEST_F(TestModeStart, ProgramsTheRecordsOfTestPar) {
  // Records of another family, so that those from the file can be told from those just read from
  // the device.
  const auto other = ReadSimFixture("6");
  std::string par;
  for (int n = 1; n <= 10; ++n) par += RecordOf(other, n) + "\r\n";
  WriteFile(root + "/test.par", par);
  EndLoad();
  EXPECT_EQ(dialogs.Count(Kind::Error), 0);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(form->Model.ParamRecords[n], RecordOf(other, n)) << n;
  // Loading the file leads straight into programming: the link is busy again at step 0 of the
  // write, which opens with a bare AT.
  EXPECT_TRUE(form->Link.WritingParams);
  EXPECT_EQ(form->Link.SequenceStep, 0);
  EXPECT_FALSE(form->Link.LinkIdle);
  ASSERT_TRUE(line.WaitForSent("AT\r\n"));
}

struct BadParCase {
  const char* name;
  const char* content;  // nullptr: no file
};
// In the last case five well-formed lines come before the letter, which is the ninth field of the
// sixth line. Storing lines as they are read would leave a mixture of file and device records.
const BadParCase kBadPars[] = {
    {"Missing", nullptr},
    {"Empty", ""},
    {"ShortFirstRecord", "6*12#7391\r\n"},
    {"LetterWhereANumberIs",
     "6*12#7391#0011310101\r\n0007#1205#1234#1#1#3\r\n12**#0***#****\r\n****#****#****\r\n"
     "9***#88**#****\r\n1#2#3#1#0#1#1#1#x#1\r\n"},
};
class TestModeBadFile : public TestModeStart, public testing::WithParamInterface<BadParCase> {};

TEST_P(TestModeBadFile, ProgramsNothingAndSaysSo) {
  if (GetParam().content) WriteFile(root + "/test.par", GetParam().content);
  EndLoad();
  const auto errors = dialogs.Texts(Kind::Error);
  // A fatal check, because errors[0] is used below.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(root + "/test.par"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("nothing was programmed"), std::string::npos) << errors[0];
  // The records and edits must still be those of the device, so a file that is refused changes
  // nothing.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(form->Model.ParamRecords[n], RecordOf(sim, n)) << n;
  EXPECT_EQ(form->StatusPhone->Text(), "+420601234567");
  EXPECT_FALSE(form->Link.WritingParams);
  EXPECT_TRUE(form->Link.LinkIdle);
  // Gives a stray command time to reach the line; without the wait the empty result would prove
  // little.
  SpinFor(20);
  EXPECT_EQ(line.Sent(), "");
}
INSTANTIATE_TEST_SUITE_P(DeviceLoad, TestModeBadFile, testing::ValuesIn(kBadPars),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The Load buttons

class LoadButton : public LoadWindow {
 protected:
  // A device read to its end, the link idle again.
  void ReadDevice(const std::string& family, int count = 10) {
    Discover();
    sim = ReadSimFixture(family);
    IntakeOf(Param1With(RecordOf(sim, 1), count, "7391"));
    // Has to be looked up before the OK, which sends the queued command. It tells whether this
    // family needs an event monitor answer before its records are read.
    const bool query = form->Link.PendingCommand == "AT#EVMONI?";
    Receive("OK");
    if (query) Receive({"#EVMONI: \"CONSUME5\",0,\"\"", "OK"});
    ReceiveRecords(sim, count);
    Receive("OK");
    // A failed ASSERT leaves this helper but not the test that called it, so the later checks of
    // that test still run.
    ASSERT_TRUE(form->Link.LinkIdle);
    line.ClearSent();
  }
  loadtest::Sim sim;
};

struct ButtonCase {
  const char* name;
  const char* family;
  // Complete text expected on the line, with its line end, since it is also compared for equality.
  const char* sent;
};
const ButtonCase kButtons[] = {
    {"Family3ReadsTheRecordsAndThePositionBelow", "3", "AT+CPBR=240,250\r\n"},
    {"Family6AsksTheEventMonitor", "6", "AT#EVMONI?\r\n"},
    {"Family8LateAsksTheEventMonitor", "8late", "AT#EVMONI?\r\n"},
    {"Family9AsksTheEventMonitor", "9", "AT#EVMONI?\r\n"},
};
class LoadCommand : public LoadButton, public testing::WithParamInterface<ButtonCase> {};
TEST_P(LoadCommand, SendsTheFirstRead) {
  ReadDevice(GetParam().family);
  // Shown by hand, so that finding it hidden later proves that the click clears the result of the
  // previous load.
  form->LoadError->Show();
  form->LoadFromTorvikClick(form->LoadFromTorvik);
  ASSERT_TRUE(line.WaitForSent(GetParam().sent));
  EXPECT_EQ(line.Sent(), GetParam().sent);
  // PARAM1 is already held from the first read and a repeated copy is ignored, so the count starts
  // at 1 and not at 0.
  EXPECT_EQ(form->Model.ParamRecordsDecoded, 1);
  EXPECT_FALSE(form->LoadError->Visible());
  EXPECT_FALSE(form->Link.LinkIdle);
  EXPECT_FALSE(form->Link.SmscQueried);
  EXPECT_EQ(form->Prubeh->Max(), kSimSize);
  EXPECT_TRUE(form->Prubeh->Visible());
}
INSTANTIATE_TEST_SUITE_P(DeviceLoad, LoadCommand, testing::ValuesIn(kButtons),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadButton, WithoutAPortNothingHappens) {
  ReadDevice("3");
  form->ApdComPort1->ClosePort();
  // With the port closed and its number 0 the click returns early: the link stays idle, and no
  // port dialog is opened to ask for one.
  form->ApdComPort1->SetComNumber(0);
  form->LoadFromTorvikClick(form->LoadFromTorvik);
  EXPECT_TRUE(form->Link.LinkIdle);
  EXPECT_EQ(dialogs.Count(Kind::ComPort), 0);
}

TEST_F(LoadButton, WhileAWriteRunsItStopsTheWriteAndReadsNothing) {
  ReadDevice("3");
  // The write is imitated by its two flags. While they are set, the click serves as a stop and
  // does not go on to a read.
  form->Link.WritingParams = true;
  form->Link.LinkIdle = false;
  form->LoadFromTorvikClick(form->LoadFromTorvik);
  EXPECT_FALSE(form->Link.WritingParams);
  SpinFor(30);
  EXPECT_EQ(line.Sent(), "");
}

TEST_F(LoadButton, SimSizeTenOrLessSendsNothingButMarksTheLinkBusy) {
  ReadDevice("3");
  // Ten is the largest size that sends nothing. With ten records the range would start at 10 - 10
  // = 0.
  form->Link.PhoneBookSize = 10;
  form->LoadFromTorvikClick(form->LoadFromTorvik);
  SpinFor(30);
  EXPECT_EQ(line.Sent(), "");
  EXPECT_FALSE(form->Link.LinkIdle);
}

TEST_F(LoadButton, LoadAgainAndAgainAddsNoRowForThePositionBelowTheRecords) {
  ReadDevice("3");
  const int below = kSimSize - 10;
  // Stands for the row that an earlier phone-book read left for position 240. The Load read
  // returns the same entry again, and appending it would double the row.
  form->PhoneBook1->Strings().Add("OFFICE=222333444");
  const auto rows = GridRows();
  // Two rounds, because the skipping of that position has to be set up anew by each click.
  for (int i = 0; i < 2; ++i) {
    form->LoadFromTorvikClick(form->LoadFromTorvik);
    ASSERT_TRUE(line.WaitForSent("AT+CPBR=240,250\r\n"));
    line.ClearSent();
    Receive(EntryLine(below, "222333444", "OFFICE"));
    ReceiveRecords(sim, 10);
    // PARAM1 at 250 closes the answer, after PARAM2 at 249 has already ended the load; it must add
    // no row either.
    Receive({RecordLine(1, RecordOf(sim, 1)), "OK"});
    EXPECT_EQ(GridRows(), rows) << "Load " << i + 1;
    EXPECT_FALSE(form->LoadError->Visible());
  }
}

TEST_F(LoadButton, AnEmptyPositionBelowLetsLaterPhoneBookReadsAddTheirRows) {
  ReadDevice("3");
  form->LoadFromTorvikClick(form->LoadFromTorvik);
  // The answer starts at 241, so the skip prepared for position 240 is not used up. It has to
  // lapse with the load, or the next phone-book read would lose its entry there.
  ReceiveRecords(sim, 10);  // nothing stood at N - C
  Receive("OK");
  form->Link.LinkIdle = false;  // a phone-book read of the whole SIM
  Receive(EntryLine(kSimSize - 10, "222333444", "OFFICE"));
  EXPECT_EQ(GridRows().back(), "OFFICE=222333444");
}

TEST_F(LoadButton, ALoadReadThatNeverArrivedLetsLaterPhoneBookReadsAddTheirRows) {
  ReadDevice("3");
  form->LoadFromTorvikClick(form->LoadFromTorvik);
  ASSERT_TRUE(line.WaitForSent("AT+CPBR=240,250\r\n"));
  // No record arrives, so the load does not reach its usual end, and the skip for position 240 has
  // to be dropped in another way before the next phone-book read.
  Receive("ERROR");  // the read returned nothing
  // a phone-book read of the whole SIM
  form->Link.LinkIdle = false;
  form->Link.ClearGridOnNextEntry = true;
  Receive({EntryLine(1, "601000111", "HOME"), EntryLine(kSimSize - 10, "222333444", "OFFICE")});
  EXPECT_EQ(GridRows(), (std::vector<AnsiString>{"HOME=601000111", "OFFICE=222333444"}));
}

TEST_F(LoadButton, ThirteenRecordsTakeParam14FromThePositionBelow) {
  ReadDevice("3", 13);
  form->LoadFromTorvikClick(form->LoadFromTorvik);
  ASSERT_TRUE(line.WaitForSent("AT+CPBR=237,250\r\n"));
  // With 13 records the position below is 250 - 13 = 237, which is also where PARAM14 belongs (250
  // - 14 + 1). The entry is therefore stored as a record although it lies outside the declared
  // count, and the extra record must not make the check report an error.
  Receive(EntryLine(kSimSize - 13, "14000000000000000000", "PARAM14"));
  ReceiveRecords(sim, 13);
  EXPECT_EQ(form->Model.ParamRecords[14], "14000000000000000000");
  EXPECT_FALSE(form->LoadError->Visible());
}

}  // namespace
