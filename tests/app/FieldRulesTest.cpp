// The change rules on a real window: typing through the widgets, and code setting texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "platform/serial/ApdComPort.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "support/WindowFixture.h"

namespace {

// Finds the QLineEdit behind a control: the widget itself, the edit part of a combo box, or a
// child of a composite widget. The result is null when there is none.
QLineEdit* LineOf(TControl* c) {
  if (auto* line = qobject_cast<QLineEdit*>(c->Widget())) return line;
  if (auto* combo = qobject_cast<QComboBox*>(c->Widget())) return combo->lineEdit();
  return c->Widget()->findChild<QLineEdit*>();
}

// sendEvent delivers synchronously, so the field's rules have already run when this returns and
// the caller can check the text at once.
void Key(QWidget* w, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

// Types text at the caret as the user does, one key at a time.
void Type(QLineEdit* line, const std::string& text) {
  for (char ch : text) {
    const QChar c = QChar::fromLatin1(ch);
    // Qt's key codes for ASCII letters are those of the capitals, so "a" is sent with the code of
    // "A" while the text keeps its case.
    Key(line, c.toUpper().unicode(), QString(c));
  }
}

void TypeAt(QLineEdit* line, int caret, const std::string& text) {
  line->setCursorPosition(caret);
  Type(line, text);
}

void Backspace(QLineEdit* line, int caret) {
  line->setCursorPosition(caret);
  Key(line, Qt::Key_Backspace);
}

// Deletes a selection, so the rules see one change to empty text and not a series of shorter
// texts.
void ClearByUser(QLineEdit* line) {
  line->selectAll();
  Key(line, Qt::Key_Delete);
}

// Picks an item as the user does in the drop-down list.
void Pick(TComboBox* box, int index) {
  auto* combo = qobject_cast<QComboBox*>(box->Widget());
  // setCurrentIndex does not emit activated, which Qt reserves for the user's choice, so the
  // signal is emitted by hand to run the pick handlers.
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

// Replaces an editable list's whole text in one edit, as a paste over a selection does.
void TypeInto(TComboBox* box, const std::string& text) {
  QLineEdit* line = qobject_cast<QComboBox*>(box->Widget())->lineEdit();
  line->selectAll();
  // A single key event carries the whole string, so the rules run on the complete text and not on
  // its first character.
  Key(line, Qt::Key_unknown, QString::fromLatin1(text.c_str()));
}

class FieldRulesTest : public WindowTest {
 protected:
  std::vector<AnsiString> Errors() const { return dialogs.Texts(ScriptedDialogs::Kind::Error); }

  // Looks fields up by name so that case tables can list them as text. A wrong name is reported
  // with that name and returns null, which the caller must check.
  TEdit* Edit(const char* name) {
    auto* e = dynamic_cast<TEdit*>(form->FindComponent(name));
    EXPECT_NE(e, nullptr) << name;
    return e;
  }
};

// ---- Code that sets a text gets the normalised text

struct SetCase {
  const char* name;
  const char* field;
  std::string set;
  std::string want;
};

// Prefixes keep the digits before the first other character and fill up to four with stars, so
// "1*3" gives "1***". Phone numbers are trimmed and then cut at the first unfit character.
// Two-digit fields keep the last two digits, and ERings then applies its limit: "151" gives "51",
// which becomes "50". Pass is completed from the front of "7391", so "12" gives "1273". Literals
// such as "4\xe1" "5" are split because a hex escape would swallow the digit after it.
const SetCase kSetCases[] = {
    {"PrefixCut", "Smer1", "123456", "1234"},
    {"PrefixEmptyShowsStars", "Smer9", "", "****"},
    {"PrefixStarCuts", "Smer5", "1*3", "1***"},
    {"PrefixEightBit", "Smer2", "4\xe1" "5", "4***"},
    {"StatusPhoneTrimmedAndCut", "StatusPhone", " +12 345 678 ", "+12"},
    {"Mem1LetterCuts", "mem1", "12a34", "12"},
    {"Mem4TwentyDigits", "mem4", "12345678901234567890", "1234567890123"},
    {"MemGsmServiceCode", "memGSM", "*21#", "*21#"},
    {"MemGsmLetterFirst", "memGSM", "x12", ""},
    {"EventPhoneInnerSpace", "EVPhone", "12 34", "12"},
    {"LogInPhone", "ELPhone", "+420 777", "+420"},
    {"RingPhone", "ERPhone", "\xe9" "123", ""},
    {"InputPhone1", "EP1Phone", "0049#x", "0049#"},
    {"InputPhone2", "EP2Phone", "555", "555"},
    {"InputPhone3", "EP3Phone", "*31*", "*31*"},
    {"EventTimeKeepsLastTwo", "EVTime", "120", "20"},
    {"VoltsOneDigit", "EVoltageV", "9", "09"},
    {"HundredthsBlanks", "EVoltageDV", " 5 ", "05"},
    {"HundredthsEmptyStaysEmpty", "EVoltageDV", "", ""},
    {"InputTimeLetter", "P1Time", "x9", "00"},
    {"InputTime2", "P2Time", "7s", "07"},
    {"InputTime3", "P3Time", "60", "60"},
    {"RingsAboveLimit", "ERings", "75", "50"},
    {"RingsAtLimit", "ERings", "50", "50"},
    {"RingsOneDigit", "ERings", "7", "07"},
    {"RingsThreeDigits", "ERings", "151", "50"},
    {"PassEmptyIsFactory", "Pass", "", "7391"},
    {"PassShortCompleted", "Pass", "12", "1273"},
    {"PassLongCut", "Pass", "123456", "1234"},
    {"PassLetterInside", "Pass", "12a34", "1273"},
    {"PassTrimmed", "Pass", " 0000 ", "0000"},
};

class FieldSetByCodeTest : public FieldRulesTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(FieldSetByCodeTest, TextIsNormalised) {
  const SetCase& c = GetParam();
  TEdit* e = Edit(c.field);
  ASSERT_NE(e, nullptr);
  e->SetText("x");  // so that every case's text differs from the current one
  e->SetText(c.set);
  EXPECT_EQ(e->Text(), c.want);
  // Covers both writes: neither the "x" nor the case's own text may raise an error box.
  EXPECT_TRUE(Errors().empty());
}

// The row's name becomes part of the test name, so names must be unique and use characters valid
// in an identifier.
INSTANTIATE_TEST_SUITE_P(Cases, FieldSetByCodeTest, ::testing::ValuesIn(kSetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldRulesTest, NumberFieldsShowTheLateFillerAsStars) {
  form->Model.FillerChar = '@';
  // Twenty fillers are both replaced and cut to thirteen stars. In the second field the filler
  // stands inside the number and does not end it.
  form->StatusPhone->SetText(std::string(20, '@'));
  EXPECT_EQ(form->StatusPhone->Text(), std::string(13, '*'));
  form->mem2->SetText("12@3");
  EXPECT_EQ(form->mem2->Text(), "12*3");
}

TEST_F(FieldRulesTest, NumberFieldsFollowTheLengthLimit) {
  form->App.MaxLengthNumber = 5;
  form->memGSM->SetText("+420123456");
  // The plus sign counts towards the limit, leaving four digits after it.
  EXPECT_EQ(form->memGSM->Text(), "+4201");
  form->App.MaxLengthNumber = 0;
  form->EP3Phone->SetText("123");
  EXPECT_EQ(form->EP3Phone->Text(), "");
}

TEST_F(FieldRulesTest, EmptiedRingsShowsConversionErrorAndCodeGoesOn) {
  form->ERings->SetText("");  // as a .par load does: must not throw into the loader
  // The field stays empty after the error; it is not filled up to "00".
  EXPECT_EQ(form->ERings->Text(), "");
  EXPECT_EQ(Errors(), std::vector<AnsiString>{"'' is not a valid integer value."});
}

// ---- Typing

TEST_F(FieldRulesTest, LetterTypedIntoPrefixIsDroppedCaretAfterIt) {
  // The edit makes "12a**", which is cut at the letter and refilled with stars. The caret keeps
  // position 3, where the insertion left it.
  form->Smer1->SetText("12**");
  QLineEdit* line = LineOf(form->Smer1);
  TypeAt(line, 2, "a");
  EXPECT_EQ(form->Smer1->Text(), "12**");
  EXPECT_EQ(line->cursorPosition(), 3);
}

TEST_F(FieldRulesTest, FifthDigitTypedIntoPrefixIsDropped) {
  form->Smer3->SetText("1234");
  QLineEdit* line = LineOf(form->Smer3);
  TypeAt(line, 4, "5");
  EXPECT_EQ(form->Smer3->Text(), "1234");
  // The caret stood at 5 after the insertion and is held to the length of the shortened text.
  EXPECT_EQ(line->cursorPosition(), 4);
}

TEST_F(FieldRulesTest, EmptyingPrefixShowsStars) {
  QLineEdit* line = LineOf(form->Smer7);
  ClearByUser(line);
  EXPECT_EQ(form->Smer7->Text(), "****");
  EXPECT_EQ(line->text(), "****");
}

// The edit makes "12 3456". The number ends at the space, and the caret, at 3 after the insertion,
// is limited to the two characters left.
TEST_F(FieldRulesTest, SpaceTypedInsideNumberDropsTheRestCaretStays) {
  form->StatusPhone->SetText("123456");
  QLineEdit* line = LineOf(form->StatusPhone);
  TypeAt(line, 2, " ");
  EXPECT_EQ(form->StatusPhone->Text(), "12");
  EXPECT_EQ(line->cursorPosition(), 2);
}

TEST_F(FieldRulesTest, LetterTypedAtStartOfNumberEmptiesItCaretAtStart) {
  form->mem3->SetText("777");
  QLineEdit* line = LineOf(form->mem3);
  TypeAt(line, 0, "q");
  EXPECT_EQ(form->mem3->Text(), "");
  EXPECT_EQ(line->cursorPosition(), 0);
}

TEST_F(FieldRulesTest, DigitTypedInsideNumberKeepsCaretAfterIt) {
  form->memGSM->SetText("1234");
  QLineEdit* line = LineOf(form->memGSM);
  TypeAt(line, 1, "9");
  EXPECT_EQ(form->memGSM->Text(), "19234");
  EXPECT_EQ(line->cursorPosition(), 2);
}

// The insertion makes fourteen digits, "12934567890123", and the last one is cut. The caret stays
// behind the typed 9.
TEST_F(FieldRulesTest, DigitTypedIntoFullNumberCutsTheEndCaretStays) {
  form->mem2->SetText("1234567890123");
  QLineEdit* line = LineOf(form->mem2);
  TypeAt(line, 2, "9");
  EXPECT_EQ(form->mem2->Text(), "1293456789012");
  EXPECT_EQ(line->cursorPosition(), 3);
}

// Unlike memGSM, where the caret stays behind the typed digit, this field sends it to the end: 7,
// the length of the new text.
TEST_F(FieldRulesTest, EventPhoneCaretGoesToEnd) {
  form->EVPhone->SetText("123456");
  QLineEdit* line = LineOf(form->EVPhone);
  TypeAt(line, 1, "9");
  EXPECT_EQ(form->EVPhone->Text(), "1923456");
  EXPECT_EQ(line->cursorPosition(), 7);
}

TEST_F(FieldRulesTest, TwoDigitFieldTypedCaretToEnd) {
  QLineEdit* line = LineOf(form->P2Time);  // design value "2" becomes "02" at the first change
  ClearByUser(line);
  Type(line, "7");
  EXPECT_EQ(form->P2Time->Text(), "07");
  EXPECT_EQ(line->cursorPosition(), 2);
  TypeAt(line, 0, "1");  // "107" keeps its last two
  EXPECT_EQ(form->P2Time->Text(), "07");
}

TEST_F(FieldRulesTest, RingsTypedAboveLimitBecomesFifty) {
  // The single digit is stored as "07", so caret position 2 below is the end of the text.
  form->ERings->SetText("7");
  QLineEdit* line = LineOf(form->ERings);
  TypeAt(line, 2, "5");  // "075" keeps "75", above the limit
  EXPECT_EQ(form->ERings->Text(), "50");
  EXPECT_EQ(line->cursorPosition(), 2);
}

TEST_F(FieldRulesTest, RingsEmptiedByUserShowsErrorBoxOnce) {
  form->ERings->SetText("12");
  QLineEdit* line = LineOf(form->ERings);
  ClearByUser(line);
  EXPECT_EQ(form->ERings->Text(), "");
  // Comparing the whole list makes a second box fail the test, not just a missing one.
  EXPECT_EQ(Errors(), std::vector<AnsiString>{"'' is not a valid integer value."});
}

struct PassCase {
  const char* name;
  std::string start;
  // Caret position before the key is sent; wantCaret is the position after the rule has run.
  int caret;
  std::string type;  // "\b" for one backspace
  std::string want;
  int wantCaret;
};

// Typing 9 after the first digit makes "19234", cut to "1923". A letter after the second makes
// "12x34", cut to "12" and completed with "73". The caret ends before the dropped letter, at 2,
// whereas a prefix field leaves it at 3 for the same edit.
const PassCase kPassCases[] = {
    {"BackspaceAtEndCompletesFromFactory", "1234", 4, "\b", "1237", 3},
    {"FifthDigitAtEndDropped", "1234", 4, "5", "1234", 4},
    {"DigitInsidePushesLastOut", "1234", 1, "9", "1923", 2},
    {"LetterAfterSecondDigit", "1234", 2, "x", "1273", 2},
    {"LetterAtStart", "1234", 0, "x", "7391", 0},
};

class PassTypingTest : public FieldRulesTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassTypingTest, KeepsFourDigits) {
  const PassCase& c = GetParam();
  form->Pass->SetText(c.start);
  QLineEdit* line = LineOf(form->Pass);
  // The marker is sent as a real Backspace key; as typed text it would not delete anything.
  if (c.type == "\b")
    Backspace(line, c.caret);
  else
    TypeAt(line, c.caret, c.type);
  EXPECT_EQ(form->Pass->Text(), c.want);
  EXPECT_EQ(line->cursorPosition(), c.wantCaret);
}

INSTANTIATE_TEST_SUITE_P(Cases, PassTypingTest, ::testing::ValuesIn(kPassCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With no digits left, all four come from the factory code, and the caret stays at 0 where the
// deletion put it.
TEST_F(FieldRulesTest, PassDeletedEntirelyIsFactoryCaretAtStart) {
  form->Pass->SetText("1234");
  QLineEdit* line = LineOf(form->Pass);
  ClearByUser(line);
  EXPECT_EQ(form->Pass->Text(), "7391");
  EXPECT_EQ(line->cursorPosition(), 0);
}

// ---- Rules that change other controls

TEST_F(FieldRulesTest, CheckingStatusEnablesAndSelectsThreeDays) {
  form->ShowForm();
  // The page must be shown, because the focus check at the end needs a StatusPhone that can take
  // the focus.
  form->PageControl1->SetActivePage(form->TabSheet3);
  form->Status->SetEnabled(true);
  form->Status->SetChecked(true);
  EXPECT_TRUE(form->Days->Enabled());
  EXPECT_TRUE(form->StatusPhone->Enabled());
  EXPECT_EQ(form->Days->Text(), "03");
  EXPECT_EQ(form->DaysTC->ItemIndex(), 3);
  // The window's own focus widget is compared, which works even if the test window is not the
  // active one.
  EXPECT_EQ(form->Widget()->window()->focusWidget(), form->StatusPhone->Widget());
}

TEST_F(FieldRulesTest, CheckingStatusOnHiddenPageLeavesFocus) {
  form->ShowForm();
  form->PageControl1->SetActivePage(form->PHONE);
  QWidget* window = form->Widget()->window();
  // Remembered so that the test proves the focus did not move at all, besides not landing on the
  // hidden number field. The days are still selected.
  QWidget* before = window->focusWidget();
  form->Status->SetChecked(true);
  EXPECT_EQ(form->Days->ItemIndex(), 3);
  EXPECT_EQ(window->focusWidget(), before);
  EXPECT_NE(window->focusWidget(), form->StatusPhone->Widget());
}

TEST_F(FieldRulesTest, UncheckingStatusClearsNumberAndKeepsDays) {
  form->Status->SetChecked(true);
  form->StatusPhone->SetText("+420123");
  form->Days->SetItemIndex(7);
  form->Status->SetChecked(false);
  EXPECT_EQ(form->StatusPhone->Text(), "");
  EXPECT_FALSE(form->StatusPhone->Enabled());
  EXPECT_FALSE(form->Days->Enabled());
  EXPECT_EQ(form->Days->ItemIndex(), 7);
  EXPECT_EQ(form->DaysTC->ItemIndex(), 7);
}

// Checking Status overwrites the day, so code that loads both must set Status first and Days after
// it.
TEST_F(FieldRulesTest, StatusByCodeSelectsThreeDaysOverAnEarlierValue) {
  form->Days->SetItemIndex(10);
  form->Status->SetChecked(true);  // as the PARAM8 decode does
  EXPECT_EQ(form->Days->ItemIndex(), 3);
}

TEST_F(FieldRulesTest, DaysPickMirrorsOnlyWhileStatusChecked) {
  // This pick also moves Days to 1. The next one moves Days alone, which shows that mirroring
  // towards DaysTC waits for Status.
  Pick(form->DaysTC, 1);
  Pick(form->Days, 5);
  EXPECT_EQ(form->DaysTC->ItemIndex(), 1);
  form->Status->SetChecked(true);
  Pick(form->Days, 9);
  EXPECT_EQ(form->DaysTC->ItemIndex(), 9);
}

// The opposite direction does not depend on Status: DaysTC moves Days while the box is unchecked,
// and leaves it unchecked.
TEST_F(FieldRulesTest, DaysTcPickAlwaysMovesDays) {
  Pick(form->Days, 4);
  Pick(form->DaysTC, 12);
  EXPECT_EQ(form->Days->ItemIndex(), 12);
  EXPECT_FALSE(form->Status->Checked());
}

struct RejectCase {
  const char* name;
  std::string memGSM;
  bool staysChecked;
};

// The first character decides in these rows: a digit or "+" keeps the box checked, while "*", "#"
// or an empty number unchecks it. "*21#" is a valid text for the field itself, yet not enough
// here.
const RejectCase kRejectCases[] = {
    {"EmptyNumber", "", false},
    {"ServiceCode", "*21#", false},
    {"HashFirst", "#21", false},
    {"Plus", "+", true},
    {"OneDigit", "5", true},
    {"Number", "0049123", true},
};

class RejectSmsTest : public FieldRulesTest, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(RejectSmsTest, NeedsARedirectionNumber) {
  // The number has to be in place first, because the rule reads it at the moment the box is
  // checked.
  form->memGSM->SetText(GetParam().memGSM);
  form->rejectSMS->SetChecked(true);
  EXPECT_EQ(form->rejectSMS->Checked(), GetParam().staysChecked);
}

INSTANTIATE_TEST_SUITE_P(Cases, RejectSmsTest, ::testing::ValuesIn(kRejectCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Billing pulses and start ringing

struct ListCase {
  const char* name;
  int pulseMode;  // item of Pulse before the input
  std::string typed;  // typed text; empty with pick >= 0
  // Index of the item to pick, or -1 to use typed instead.
  int pick;
  std::string want;
};

// With Pulse at item 0 the result is "00" whatever is entered. Otherwise the digits before the
// first other character count, and the last two are kept: "3x" gives "03" and "123" gives "23". A
// leading space therefore leaves no digits and gives "00", unlike EVoltageDV, where blanks around
// the digit are trimmed.
const ListCase kPulsCases[] = {
    {"NoneTyped", 0, "45", -1, "00"},
    {"NonePicked", 0, "", 18, "00"},
    {"TwelveTypedOneDigit", 1, "5", -1, "05"},
    {"TwelvePickedLastItemDropsBlank", 1, "", 23, "99"},
    {"SixteenTypedThreeDigits", 2, "123", -1, "23"},
    {"TwelveLeadingSpace", 1, " 7", -1, "00"},
    {"TwelveLetterAfterDigit", 1, "3x", -1, "03"},
};

class PulsInputTest : public FieldRulesTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(PulsInputTest, KeepsTwoDigits) {
  const ListCase& c = GetParam();
  // Set before the input, since changing the mode can itself rewrite Puls.
  form->Pulse->SetItemIndex(c.pulseMode);
  if (c.pick >= 0)
    Pick(form->Puls, c.pick);
  else
    TypeInto(form->Puls, c.typed);
  EXPECT_EQ(form->Puls->Text(), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, PulsInputTest, ::testing::ValuesIn(kPulsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldRulesTest, PulsEmptiedByUserShowsZero) {
  form->Pulse->SetItemIndex(1);
  Pick(form->Puls, 16);  // "30"
  ClearByUser(qobject_cast<QComboBox*>(form->Puls->Widget())->lineEdit());
  EXPECT_EQ(form->Puls->Text(), "00");
}

TEST_F(FieldRulesTest, StartRingingKeepsTwoDigits) {
  TypeInto(form->StartRinging, "5");
  EXPECT_EQ(form->StartRinging->Text(), "05");
  TypeInto(form->StartRinging, "123");
  EXPECT_EQ(form->StartRinging->Text(), "23");
  ClearByUser(qobject_cast<QComboBox*>(form->StartRinging->Widget())->lineEdit());
  EXPECT_EQ(form->StartRinging->Text(), "00");
}

TEST_F(FieldRulesTest, PulseNoneForcesPulsToZero) {
  form->Puls->SetText("30");
  // Going through item 1 makes the following step to item 0 a real change, whatever item was
  // selected at the start.
  form->Pulse->SetItemIndex(1);
  form->Pulse->SetItemIndex(0);
  EXPECT_EQ(form->Puls->Text(), "00");
}

TEST_F(FieldRulesTest, PulseModeResetsPulsOnlyWithoutSelectedItem) {
  form->Pulse->SetItemIndex(1);
  form->Puls->SetItemIndex(14);  // "18"
  form->Pulse->SetItemIndex(2);
  EXPECT_EQ(form->Puls->Text(), "18");
  // Now no item is selected, and the mode change falls back to "00". A period written as text that
  // is not in the list is a different case and survives, as the next test shows.
  form->Puls->SetItemIndex(-1);
  form->Pulse->SetItemIndex(1);
  EXPECT_EQ(form->Puls->Text(), "00");
}

TEST_F(FieldRulesTest, PeriodOutsideTheListSurvivesAChangeOfFrequency) {
  // "11" is typed, "99" is what the last item "99 " becomes and what a device reads back
  for (const char* period : {"11", "99"}) {
    // Item 1 comes first because item 0 would force the period to "00". The period must then
    // survive the change in both directions.
    form->Pulse->SetItemIndex(1);
    form->Puls->SetText(period);
    form->Pulse->SetItemIndex(2);
    EXPECT_EQ(form->Puls->Text(), period);
    form->Pulse->SetItemIndex(1);
    EXPECT_EQ(form->Puls->Text(), period);
  }
}

// ---- Echo profile

TEST_F(FieldRulesTest, EchoProfilePickWithPortSendsSelect) {
  form->ApdComPort1->SetComNumber(1);
  Pick(form->echoN, 3);
  EXPECT_TRUE(form->TelitEchoSet->Visible());
  // The expected text is everything sent so far, which is why the second wait repeats the first
  // command.
  ASSERT_TRUE(line.WaitForSent("AT#PSEL=3\r\n"));
  Pick(form->echoN, 1);
  EXPECT_FALSE(form->TelitEchoSet->Visible());
  ASSERT_TRUE(line.WaitForSent("AT#PSEL=3\r\nAT#PSEL=1\r\n"));
  // The exact comparison makes a repeated or additional command fail.
  EXPECT_EQ(line.Sent(), "AT#PSEL=3\r\nAT#PSEL=1\r\n");
}

TEST_F(FieldRulesTest, EchoProfilePickWithoutPortOnlyShowsButtons) {
  Pick(form->echoN, 3);
  EXPECT_TRUE(form->TelitEchoSet->Visible());
  Pick(form->echoN, 2);
  EXPECT_FALSE(form->TelitEchoSet->Visible());
  // Gives the event loop time to run, so that a delayed send or a port dialog would show up before
  // the checks for nothing.
  SpinFor(20);
  EXPECT_EQ(line.OpenCount(), 0);
  EXPECT_EQ(line.Sent(), "");
  EXPECT_EQ(dialogs.Count(ScriptedDialogs::Kind::ComPort), 0);
}

TEST_F(FieldRulesTest, EchoProfileSetByCodeSendsNothing) {
  form->ApdComPort1->SetComNumber(1);
  // A selection made by code must not act like a pick: loading parameters would otherwise send a
  // command although the port number is set.
  form->echoN->SetItemIndex(3);  // as the PARAM7 decode does
  SpinFor(20);
  EXPECT_EQ(line.Sent(), "");
}

}  // namespace
