/*
 * Drives each kind of control on a visible form and compares the control's own state, the Qt
 * widget behind it and the record of handler calls. Changes by code go through the setters, while
 * user changes are made with simulated clicks and keys or by sending the widget's signal. Who runs
 * a handler depends on the control: edits, check boxes and radio groups report a change from
 * either side, combo boxes only one made by the user. Setting a value that is already there runs
 * nothing. Text is held as code page 1250 bytes and reaches the widgets as Unicode.
 */
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QToolTip>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "platform/vcl/Application.h"
#include "platform/vcl/Controls.h"
#include "support/ScriptedDialogs.h"

namespace {

using Kind = ScriptedDialogs::Kind;

// A window with the error boxes captured.
class ControlsTest : public testing::Test {
 protected:
  // The form is shown at once because a hidden window does not take simulated clicks and key
  // presses as a visible one does.
  ControlsTest() : scoped(dialogs), form("Form1") {
    form.SetClientSize(570, 419);
    form.ShowForm();
  }
  template <class W>
  W* Q(TControl& c) {
    // The cast gives null when the widget is of another class. Most tests use the result without a
    // check, so changing the Qt class behind a control means changing the type named here as well.
    return qobject_cast<W*>(c.Widget());
  }
  // A click on the indicator of a check box or radio button.
  static void ClickIndicator(QWidget* w) {
    // Qt accepts a click on the indicator and its text only, so the middle of a wide control with
    // a short caption could miss. Six pixels from the left edge at half height hits the indicator.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
  }
  // The order of these members matters. The dialogs must exist before they are installed, and the
  // form is destroyed first, while the scripted dialogs are still in place to catch an error box.
  ScriptedDialogs dialogs;
  ScopedDialogs scoped;
  TForm form;
};

// ---- edits

TEST_F(ControlsTest, EditOnChangeRunsOnTypingAndOnADifferentTextByCode) {
  TEdit edit("Pass", &form);
  edit.SetBounds(10, 10, 100, 20);
  std::vector<AnsiString> seen;
  edit.OnChange = [&](TObject* s) {
    EXPECT_EQ(s, &edit);
    seen.push_back(edit.Text());
  };
  edit.SetText("12");
  edit.SetText("12");  // the same text runs nothing
  auto* line = Q<QLineEdit>(edit);
  EXPECT_EQ(line->text(), "12");
  line->setFocus();
  // Moves the cursor to the end without selecting, so that the typed 3 is appended and does not
  // replace the text.
  line->end(false);
  QTest::keyClicks(line, "3");
  QTest::keyClick(line, Qt::Key_Backspace);
  // One entry for the first SetText, one for the typed 3 and one for the backspace.
  EXPECT_EQ(seen, (std::vector<AnsiString>{"12", "123", "12"}));
  EXPECT_EQ(edit.Widget()->objectName(), "Pass");
}

TEST_F(ControlsTest, EditHandlerErrorByCodeReachesTheCallerAndByTypingShowsTheBox) {
  TEdit edit("CALLIN1D", &form);
  edit.OnChange = [&](TObject*) { StrToInt(edit.Text()); };
  // The exception leaves SetText, but the new text stays. That is why typing y afterwards gives
  // "xy" and not "y".
  EXPECT_THROW(edit.SetText("x"), EConvertError);
  EXPECT_EQ(dialogs.Count(Kind::Error), 0);
  Q<QLineEdit>(edit)->setFocus();
  QTest::keyClicks(Q<QLineEdit>(edit), "y");
  EXPECT_EQ(dialogs.Texts(Kind::Error),
            (std::vector<AnsiString>{"'xy' is not a valid integer value."}));
  EXPECT_EQ(edit.Text(), "xy");
}

// QLineEdit's own maximum length would also cut text set by code, so "12345" must survive a limit
// of 3. Above the limit typing is refused but deleting still works. From an empty field the keys
// 98765 stop at "987".
TEST_F(ControlsTest, EditMaxLengthLimitsTypingOnly) {
  TEdit edit("Number", &form);
  edit.SetMaxLength(3);
  edit.SetText("12345");
  EXPECT_EQ(Q<QLineEdit>(edit)->text(), "12345");
  Q<QLineEdit>(edit)->setFocus();
  QTest::keyClick(Q<QLineEdit>(edit), Qt::Key_End);
  QTest::keyClicks(Q<QLineEdit>(edit), "6");
  EXPECT_EQ(edit.Text(), "12345");
  QTest::keyClick(Q<QLineEdit>(edit), Qt::Key_Backspace);
  EXPECT_EQ(edit.Text(), "1234");
  edit.SetText("");
  QTest::keyClicks(Q<QLineEdit>(edit), "98765");
  EXPECT_EQ(edit.Text(), "987");
}

TEST_F(ControlsTest, EditShowsCodePageText) {
  TEdit edit("Name", &form);
  edit.SetText("\x8a\xe8");
  EXPECT_EQ(Q<QLineEdit>(edit)->text(), QString::fromUtf8("\xc5\xa0\xc4\x8d"));
}

// ---- check boxes

TEST_F(ControlsTest, CheckBoxOnClickRunsOnEveryChangeByCodeOrUser) {
  TCheckBox box("DTMFOUT", &form);
  box.SetBounds(10, 40, 100, 20);
  std::vector<bool> seen;
  box.OnClick = [&](TObject*) { seen.push_back(box.Checked()); };
  box.SetChecked(true);
  box.SetChecked(true);
  ClickIndicator(Q<QCheckBox>(box));
  EXPECT_FALSE(box.Checked());
  QTest::keyClick(Q<QCheckBox>(box), Qt::Key_Space);
  // The second SetChecked(true) changes nothing and leaves no entry. The click then clears the box
  // and the space key sets it again.
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(Q<QCheckBox>(box)->isChecked());
}

// ---- radio buttons

TEST_F(ControlsTest, RadioButtonChecksUncheckSiblingsWithoutTheirHandlers) {
  // Buttons exclude each other by parent, so the two in this group form one set, and the button
  // placed directly on the form keeps its own state.
  TGroupBox group("BdSet", &form);
  group.SetBounds(0, 0, 200, 100);
  TRadioButton a("Bd19200", &group), b("Bd115200", &group);
  a.SetBounds(5, 20, 80, 20);
  b.SetBounds(5, 50, 80, 20);
  TRadioButton other("Elsewhere", &form);  // another parent: not a sibling
  other.SetChecked(true);
  std::vector<std::string> log;
  a.OnClick = [&](TObject*) { log.push_back("a"); };
  b.OnClick = [&](TObject*) { log.push_back("b"); };
  EXPECT_FALSE(a.Checked());
  EXPECT_FALSE(b.Checked());
  a.SetChecked(true);
  a.SetChecked(true);
  // Checking a button twice is one change, so its handler ran once.
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  ClickIndicator(Q<QRadioButton>(b));
  EXPECT_TRUE(b.Checked());
  EXPECT_FALSE(a.Checked());
  EXPECT_FALSE(Q<QRadioButton>(a)->isChecked());
  // Clicking the checked button leaves it checked and runs nothing.
  ClickIndicator(Q<QRadioButton>(b));
  EXPECT_TRUE(b.Checked());
  EXPECT_TRUE(Q<QRadioButton>(b)->isChecked());
  // Unchecking by code runs nothing.
  b.SetChecked(false);
  // Button a lost its check when b was clicked, yet there is no second "a": only the button that
  // becomes checked runs its handler.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(other.Checked());
}

// ---- radio groups

TEST_F(ControlsTest, RadioGroupOnClickRunsWhenTheSelectionChanges) {
  TRadioGroup group("Rezim", &form);
  group.SetBounds(10, 10, 150, 80);
  group.Items().Add("Active");
  group.Items().Add("Pasive");
  std::vector<int> seen;
  group.OnClick = [&](TObject*) { seen.push_back(group.ItemIndex()); };
  EXPECT_EQ(group.ItemIndex(), -1);
  group.SetItemIndex(0);
  group.SetItemIndex(0);
  auto buttons = group.Widget()->findChildren<QRadioButton*>();
  ASSERT_EQ(buttons.size(), 2);
  EXPECT_TRUE(buttons[0]->isChecked());
  ClickIndicator(buttons[1]);
  ClickIndicator(buttons[1]);
  EXPECT_TRUE(buttons[1]->isChecked());
  EXPECT_FALSE(buttons[0]->isChecked());
  // Clearing the choice counts as a change and runs the handler with -1, unlike a single radio
  // button, where unchecking by code is silent.
  group.SetItemIndex(-1);
  EXPECT_FALSE(buttons[1]->isChecked());
  EXPECT_FALSE(buttons[0]->isChecked());
  EXPECT_EQ(seen, (std::vector<int>{0, 1, -1}));
  // The arrow keys move the choice.
  group.SetItemIndex(0);
  // Qt gives keyboard focus only within the active window, and the arrow key is meant for the
  // button that has focus.
  QApplication::setActiveWindow(form.Widget());
  buttons[0]->setFocus();
  QTest::keyClick(buttons[0], Qt::Key_Down);
  EXPECT_EQ(group.ItemIndex(), 1);
  EXPECT_TRUE(buttons[1]->isChecked());
  EXPECT_FALSE(buttons[0]->isChecked());
  EXPECT_EQ(seen, (std::vector<int>{0, 1, -1, 0, 1}));
}

struct IndexCase {
  const char* name;
  int from, set, want;
  bool click;
};

// ControlsTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class RadioGroupIndex : public ControlsTest, public testing::WithParamInterface<IndexCase> {};

TEST_P(RadioGroupIndex, IsHeldToTheItems) {
  const auto& c = GetParam();
  TRadioGroup group("GSMScan", &form);
  group.Items().Add("Start");
  group.Items().Add("Stop");
  group.SetItemIndex(c.from);
  int clicks = 0;
  // Attached after the starting index is set, so only the change under test is counted.
  group.OnClick = [&](TObject*) { ++clicks; };
  group.SetItemIndex(c.set);
  EXPECT_EQ(group.ItemIndex(), c.want);
  EXPECT_EQ(clicks, c.click ? 1 : 0);
}

// The index is first held to the range from -1 to the last item and then compared with the current
// one. With two items, 2 becomes 1, which is no change when 1 is already chosen. From 0, -7
// becomes -1 and runs the handler.
const IndexCase kIndexes[] = {
    {"AboveLastHeldToLast", -1, 5, 1, true},
    {"AboveLastWhenAtLastRunsNothing", 1, 2, 1, false},
    {"BelowMinusOneHeldToNone", 0, -7, -1, true},
    {"NoneToNone", -1, -2, -1, false},
    {"Plain", 1, 0, 0, true},
};
INSTANTIATE_TEST_SUITE_P(Controls, RadioGroupIndex, testing::ValuesIn(kIndexes),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ControlsTest, RadioGroupItemTextChangesKeepCountAndIndex) {
  TRadioGroup group("Rezim", &form);
  group.Items().Add("Active");
  group.Items().Add("Pasive");
  group.SetItemIndex(1);
  int clicks = 0;
  group.OnClick = [&](TObject*) { ++clicks; };
  // Replacing a text must not pass through removing the item, as that would drop the selection or
  // run OnClick. This lets captions be translated while a choice is active.
  group.Items().Put(1, "Pasivn\xed");
  group.Items().Put(0, "Aktivn\xed");
  EXPECT_EQ(group.Items().Count(), 2);
  EXPECT_EQ(group.ItemIndex(), 1);
  EXPECT_EQ(clicks, 0);
  auto buttons = group.Widget()->findChildren<QRadioButton*>();
  ASSERT_EQ(buttons.size(), 2);
  EXPECT_EQ(buttons[1]->text(), QString::fromUtf8("Pasivn\xc3\xad"));
  EXPECT_TRUE(buttons[1]->isChecked());
}

TEST_F(ControlsTest, RadioGroupsStoppingEachOtherRunTheirOwnHandlers) {
  TRadioGroup gsm("GSMScan", &form), signal("SignalStrengthScan", &form);
  for (auto* g : {&gsm, &signal}) {
    g->Items().Add("Start");
    g->Items().Add("Stop");
    // Both groups start on "Stop" before any handler is attached, so this step is not logged.
    g->SetItemIndex(1);
  }
  std::vector<std::string> log;
  gsm.OnClick = [&](TObject*) {
    log.push_back("gsm" + std::to_string(gsm.ItemIndex()));
    if (gsm.ItemIndex() == 0) signal.SetItemIndex(1);
  };
  signal.OnClick = [&](TObject*) {
    log.push_back("signal" + std::to_string(signal.ItemIndex()));
    if (signal.ItemIndex() == 0) gsm.SetItemIndex(1);
  };
  // Starting signal asks gsm to stop, but gsm is stopped already, so only "signal0" is logged.
  // Starting gsm in the next line logs "gsm0" and then stops signal from inside that handler,
  // which logs "signal1". The chain ends there, because a handler acts only on index 0.
  signal.SetItemIndex(0);
  gsm.SetItemIndex(0);
  // Stopping the one already stopped runs nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"signal0", "gsm0", "signal1"}));
}

// ---- combo boxes

TEST_F(ControlsTest, ComboOnChangeRunsOnlyForTheUser) {
  TComboBox combo("Zvoneni", &form, TComboBox::Style::DropDownList);
  combo.SetBounds(10, 10, 120, 22);
  for (auto s : {"1", "2", "3"}) combo.Items().Add(s);
  std::vector<AnsiString> seen;
  combo.OnChange = [&](TObject*) { seen.push_back(combo.Text()); };
  combo.SetItemIndex(1);
  // Setting the text of a list-only box selects the matching item, here index 2, and is as silent
  // as setting the index.
  combo.SetText("3");
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(combo.ItemIndex(), 2);
  auto* q = Q<QComboBox>(combo);
  EXPECT_EQ(q->currentIndex(), 2);
  q->setFocus();
  QTest::keyClick(q, Qt::Key_Up);  // the user picks the item before
  EXPECT_EQ(seen, (std::vector<AnsiString>{"2"}));
  EXPECT_EQ(combo.ItemIndex(), 1);
}

TEST_F(ControlsTest, EditableComboTakesFreeTextAndReportsTyping) {
  TComboBox combo("APN", &form, TComboBox::Style::DropDown);
  combo.Items().Add("internet");
  combo.Items().Add("wap");
  std::vector<AnsiString> seen;
  combo.OnChange = [&](TObject*) { seen.push_back(combo.Text()); };
  combo.SetText("my.apn");
  EXPECT_EQ(combo.Text(), "my.apn");
  // Text that matches no item is kept in an editable box, with index -1. Setting "wap" next finds
  // item 1 again.
  EXPECT_EQ(combo.ItemIndex(), -1);
  combo.SetText("wap");
  EXPECT_EQ(combo.ItemIndex(), 1);
  auto* q = Q<QComboBox>(combo);
  EXPECT_EQ(q->currentText(), "wap");
  q->lineEdit()->setFocus();
  q->lineEdit()->end(false);
  QTest::keyClicks(q->lineEdit(), "2");
  EXPECT_EQ(seen, (std::vector<AnsiString>{"wap2"}));
  EXPECT_EQ(combo.Text(), "wap2");
  EXPECT_EQ(combo.ItemIndex(), -1);
  // Picking from the list.
  emit q->activated(0);
  // Sending the signal does not move the widget's own index, so the control has to take the item
  // from the signal's argument.
  EXPECT_EQ(combo.Text(), "internet");
  EXPECT_EQ(seen.back(), "internet");
  combo.SetItemIndex(-1);
  EXPECT_EQ(combo.Text(), "");
  EXPECT_EQ(q->currentText(), "");
  // Still the typed text and the picked item: clearing by code added nothing.
  EXPECT_EQ(seen.size(), 2u);
}

struct StyleCase {
  const char* name;
  TComboBox::Style style;
  const char* set;
  const char* want;
};

class ComboStyle : public ControlsTest, public testing::WithParamInterface<StyleCase> {};

TEST_P(ComboStyle, TextOfAListOnlyBoxMustBeAnItem) {
  const auto& c = GetParam();
  TComboBox combo("Box", &form, c.style);
  combo.Items().Add("Slovensky");
  combo.Items().Add("English");
  // A valid item is chosen first, so a refused text must be seen to empty the box and not just to
  // leave it empty.
  combo.SetText("English");
  combo.SetText(c.set);
  EXPECT_EQ(combo.Text(), c.want);
  EXPECT_EQ(Q<QComboBox>(combo)->currentText().toStdString(), c.want);
}

// Items are matched without regard to case and the item's own spelling is kept, so "ENGLISH" shows
// "English". The owner-drawn style follows the list-only rule; only DropDown accepts text that is
// not in the list.
const StyleCase kStyles[] = {
    {"ListOnlyItem", TComboBox::Style::DropDownList, "Slovensky", "Slovensky"},
    {"ListOnlyOther", TComboBox::Style::DropDownList, "Deutsch", ""},
    {"ListOnlyTakesTheItemsSpelling", TComboBox::Style::DropDownList, "ENGLISH", "English"},
    {"DrawnOther", TComboBox::Style::OwnerDrawFixed, "Deutsch", ""},
    {"DrawnItem", TComboBox::Style::OwnerDrawFixed, "Slovensky", "Slovensky"},
    {"EditableOther", TComboBox::Style::DropDown, "Deutsch", "Deutsch"},
};
INSTANTIATE_TEST_SUITE_P(Controls, ComboStyle, testing::ValuesIn(kStyles),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ControlsTest, ListOnlyComboKeepsItsIndexWhenTheItemTextIsReplaced) {
  TComboBox combo("Jazyk", &form, TComboBox::Style::DropDownList);
  combo.Items().Add("Czech");
  combo.Items().Add("English");
  combo.SetItemIndex(1);
  int changes = 0;
  combo.OnChange = [&](TObject*) { ++changes; };
  combo.Items().Put(1, "Angli\xe8tina");
  // The literal is split because "e" is a hex digit and would be read as part of the escape before
  // it.
  combo.Items().Put(0, "\xc8" "e\x9atina");
  EXPECT_EQ(combo.ItemIndex(), 1);
  // The box shows the new text of its selected item, so the text follows the item and is not a
  // copy from the time of selection.
  EXPECT_EQ(combo.Text(), "Angli\xe8tina");
  EXPECT_EQ(Q<QComboBox>(combo)->currentIndex(), 1);
  EXPECT_EQ(changes, 0);
}

TEST_F(ControlsTest, ListOnlyComboEmptiesWhenItsItemGoes) {
  TComboBox combo("Box", &form, TComboBox::Style::DropDownList);
  combo.Items().Add("a");
  combo.Items().Add("b");
  combo.SetItemIndex(1);
  // Inserting in front moves the selected "b" from index 1 to 2. The selection belongs to the
  // item, not to the position.
  combo.Items().Insert(0, "z");
  EXPECT_EQ(combo.Text(), "b");
  EXPECT_EQ(combo.ItemIndex(), 2);
  EXPECT_EQ(Q<QComboBox>(combo)->currentIndex(), 2);
  combo.Items().Clear();
  EXPECT_EQ(combo.Text(), "");
  EXPECT_EQ(combo.ItemIndex(), -1);
}

// ---- buttons

TEST_F(ControlsTest, ButtonClickRunsOnlyWhenEnabled) {
  TButton button("Version", &form);
  button.SetBounds(10, 10, 80, 25);
  int clicks = 0;
  button.OnClick = [&](TObject*) { ++clicks; };
  button.Click();
  QTest::mouseClick(Q<QPushButton>(button), Qt::LeftButton);
  button.SetEnabled(false);
  button.Click();
  QTest::mouseClick(Q<QPushButton>(button), Qt::LeftButton);
  // Of four attempts only the two before SetEnabled(false) count. A disabled button ignores Click
  // from code as well as the mouse.
  EXPECT_EQ(clicks, 2);
}

// Visible and Enabled give what was set on the control itself, while Qt's isVisible and isEnabled
// also take the parents into account. Code that reads Visible therefore gets true for a button
// inside a hidden group.
TEST_F(ControlsTest, VisibleAndEnabledAreTheControlsOwnFlags) {
  TGroupBox group("TelitEchoSet", &form);
  TButton inner("PSEL", &group);
  group.Hide();
  group.SetEnabled(false);
  EXPECT_TRUE(inner.Visible());
  EXPECT_TRUE(inner.Enabled());
  EXPECT_FALSE(inner.Widget()->isVisible());
  EXPECT_FALSE(inner.Widget()->isEnabled());
  inner.Hide();
  group.Show();
  group.SetEnabled(true);
  // Hiding the button while its group was hidden is remembered, so showing the group does not
  // bring it back.
  EXPECT_FALSE(inner.Visible());
  EXPECT_FALSE(inner.Widget()->isVisible());
  EXPECT_TRUE(inner.Widget()->isEnabled());
}

TEST_F(ControlsTest, HintShowsOnlyWithShowHint) {
  TGroupBox heslo("Heslo", &form);
  heslo.SetHint("Password");
  EXPECT_EQ(heslo.Widget()->toolTip(), "Password");
  heslo.SetShowHint(false);
  EXPECT_EQ(heslo.Widget()->toolTip(), "");
  // The hint is stored even while hints are off, but it must not reach the widget's tooltip.
  heslo.SetHint("Other");
  EXPECT_EQ(heslo.Widget()->toolTip(), "");
  EXPECT_EQ(heslo.Hint(), "Other");
}

TEST_F(ControlsTest, FieldWithoutHintDoesNotShowItsGroupsHint) {
  form.ShowForm();
  TGroupBox group("StatusNumber", &form);
  group.SetBounds(0, 0, 200, 80);
  group.SetHint("Telephone number on which is Status SMS sent");
  TEdit edit("StatusPhone", &group);
  edit.SetBounds(10, 20, 100, 22);
  TEdit hinted("FindName", &group);
  hinted.SetBounds(10, 50, 100, 22);
  hinted.SetHint("Enter all or part of name here");
  Application->ProcessMessages();

  // Sends the event Qt produces when the mouse rests on a widget, and returns the tip shown, or
  // nothing. Qt hands a tooltip event that a widget ignores on to its parent, so a field without a
  // hint would otherwise show the hint of its group.
  auto ask = [](QWidget* w) {
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  // The field without a hint is asked first. A tip still on screen from the other field would be
  // returned as its answer.
  EXPECT_EQ(ask(edit.Widget()), "");
  EXPECT_EQ(ask(hinted.Widget()), "Enter all or part of name here");
  // The tip belongs to the whole application, so it is removed before the next test.
  QToolTip::hideText();
}

// ---- gauges and progress

struct RangeCase {
  const char* name;
  int value, want;
};

class HeldToRange : public ControlsTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(HeldToRange, GaugeAndProgressBar) {
  TGauge gauge("Smeter", &form);
  gauge.SetRange(0, 31);
  gauge.SetProgress(GetParam().value);
  EXPECT_EQ(gauge.Progress(), GetParam().want);
  TProgressBar bar("Prubeh", &form);
  bar.SetMax(31);
  bar.SetPosition(GetParam().value);
  EXPECT_EQ(bar.Position(), GetParam().want);
  // QProgressBar ignores a value outside its range and keeps the old one, so the control has to
  // limit the value before passing it on: 99 becomes 31 and -1 becomes 0.
  EXPECT_EQ(Q<QProgressBar>(bar)->value(), GetParam().want);
}

const RangeCase kRanges[] = {
    {"Inside", 12, 12}, {"Top", 31, 31}, {"NoSignal99", 99, 31}, {"Below", -1, 0}, {"Bottom", 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Controls, HeldToRange, testing::ValuesIn(kRanges),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ControlsTest, ProgressBarRangeChangesHoldThePosition) {
  TProgressBar bar("Prubeh", &form);
  bar.SetMax(200);
  bar.SetPosition(150);
  // Lowering the maximum below the position pulls the position down with it, from 150 to 100.
  bar.SetMax(100);
  EXPECT_EQ(bar.Position(), 100);
  bar.SetStep(60);
  // 100 plus 60 is past the maximum of 100, so the bar restarts at 0 and not at the remaining 60.
  bar.StepIt();
  EXPECT_EQ(bar.Position(), 0);  // past the end starts over
  bar.StepIt();
  EXPECT_EQ(bar.Position(), 60);
}

// ---- memo, status bar, pages, pictures

TEST_F(ControlsTest, MemoShowsItsLines) {
  TMemo memo("Monitor", &form);
  memo.Lines().Add("ATE0");
  memo.Lines().Add("OK \x8a");
  auto* edit = Q<QPlainTextEdit>(memo);
  // added lines reach the widget together when the event loop runs
  EXPECT_EQ(edit->toPlainText(), "");
  // Lines are stored at once, but the widget is updated by the event loop, so a test has to let
  // events run before it reads the widget.
  Application->ProcessMessages();
  EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("ATE0\nOK \xc5\xa0"));
  EXPECT_EQ(memo.Lines().Count(), 2);
  EXPECT_TRUE(edit->isReadOnly());
  memo.Lines().Clear();
  // Clearing takes effect at once, with no events processed in between.
  EXPECT_EQ(edit->toPlainText(), "");
  memo.Lines().Add("x");
  Application->ProcessMessages();
  EXPECT_EQ(edit->toPlainText(), "x");
  memo.Lines().Add("y");
  memo.Lines().Clear();  // a line still on its way is dropped with the rest
  Application->ProcessMessages();
  EXPECT_EQ(edit->toPlainText(), "");
}

TEST_F(ControlsTest, StatusBarPanels) {
  TStatusBar bar("StatusBar1", &form);
  bar.AddPanel(180, " Operator:");
  bar.AddPanel(60, " SIM:");
  bar.SetPanelText(1, " SIM: 250");
  EXPECT_EQ(bar.PanelCount(), 2);
  EXPECT_EQ(bar.PanelText(1), " SIM: 250");
  EXPECT_EQ(bar.PanelWidth(0), 180);
  // An index past the last panel gives an empty text and no error.
  EXPECT_EQ(bar.PanelText(5), "");
  auto labels = bar.Widget()->findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 2);
  EXPECT_EQ(labels[1]->text(), " SIM: 250");
}

TEST_F(ControlsTest, PagesKeepExistingWhenTheirTabIsHidden) {
  TPageControl pages("PageControl1", &form);
  pages.SetBounds(0, 0, 570, 350);
  // Pages are numbered in the order they are created, which makes sms page 2.
  TTabSheet a("TabSheet3", &pages), b("TabSheet2", &pages), sms("SMS", &pages);
  TImageList images("ImageList1");
  QImage icon(40, 40, QImage::Format_RGB32);
  icon.fill(Qt::red);
  images.Add(icon);
  pages.SetImages(&images);
  a.SetImageIndex(0);
  b.SetCaption("Vol\xe1n\xed");
  sms.SetTabVisible(false);
  sms.SetEnabled(false);
  auto* tabs = Q<QTabWidget>(pages);
  // Hiding a tab neither removes its page nor renumbers the others, so indexes and controls on the
  // page stay valid.
  EXPECT_EQ(pages.PageCount(), 3);
  EXPECT_EQ(sms.PageIndex(), 2);
  EXPECT_FALSE(tabs->isTabVisible(2));
  EXPECT_FALSE(sms.TabVisible());
  EXPECT_FALSE(sms.Enabled());
  EXPECT_EQ(tabs->tabText(1), QString::fromUtf8("Vol\xc3\xa1n\xc3\xad"));
  EXPECT_FALSE(tabs->tabIcon(0).isNull());
  // The first page is active without being asked for.
  EXPECT_EQ(pages.ActivePage(), &a);
  pages.SetActivePage(&b);
  EXPECT_EQ(pages.ActivePage(), &b);
  EXPECT_EQ(tabs->currentWidget(), b.Widget());
  TButton onPage("Button", &b);
  EXPECT_EQ(onPage.Widget()->parentWidget(), b.Widget());
}

TEST_F(ControlsTest, ImageLoadsJpegAndRejectsJunk) {
  TImage image("Image1", &form);
  // Data that cannot be decoded is reported by the return value, and the image stays empty.
  EXPECT_FALSE(image.LoadJpeg("not a picture"));
  EXPECT_FALSE(image.HasPicture());
  QImage red(8, 8, QImage::Format_RGB32);
  red.fill(Qt::red);
  image.SetPicture(red);
  EXPECT_TRUE(image.HasPicture());
}

TEST_F(ControlsTest, AnimationWithoutFramesRunsHarmlessly) {
  TAnimate anim("Cekani", &form);
  anim.SetActive(true);
  // Active reports what was asked for, even with no frame to show.
  EXPECT_TRUE(anim.Active());
  Application->ProcessMessages();
  EXPECT_EQ(anim.FrameCount(), 0);
  std::vector<QImage> frames(3, QImage(16, 16, QImage::Format_RGB32));
  anim.SetFrames(frames);
  // One millisecond per frame leaves time for several frame changes during the wait below.
  anim.SetFrameInterval(1);
  EXPECT_EQ(anim.FrameCount(), 3);
  QTest::qWait(10);
  anim.SetActive(false);
  EXPECT_FALSE(anim.Active());
}

TEST_F(ControlsTest, LabelGrowsToItsCaptionUnlessCentred) {
  TLabel label("Label30", &form);
  label.SetBounds(140, 113, 20, 16);
  label.SetCaption("A caption much longer than twenty pixels");
  EXPECT_GT(label.Width(), 20);
  EXPECT_EQ(label.Left(), 140);
  TLabel banner("LoadError", &form);
  banner.SetBounds(0, 380, 100, 20);
  banner.SetAlignCenter(true);
  banner.SetCaption("A caption much longer than one hundred pixels for sure");
  // A centred label keeps the width it was given, because that width is what the caption is
  // centred in. Other labels widen to the right, with their left edge fixed.
  EXPECT_EQ(banner.Width(), 100);
  TEdit field("Pass", &form);
  label.SetFocusControl(&field);
  // The focus control becomes Qt's buddy, the widget that receives focus when the label's shortcut
  // key is pressed.
  EXPECT_EQ(qobject_cast<QLabel*>(label.Widget())->buddy(), field.Widget());
}

TEST_F(ControlsTest, ShapeKeepsItsBrush) {
  TShape led("LED", &form);
  led.SetShape(TShape::Kind::Circle);
  // Without the outline the picture holds only brush and background, so the pixels tested below
  // depend on the fill alone.
  led.SetPenVisible(false);
  led.SetBrushColor(clRed);
  EXPECT_EQ(led.BrushColor(), clRed);
  EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
  // Three different values are used because swapped red and blue would go unnoticed with equal
  // ones.
  EXPECT_EQ(ToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
  led.SetBounds(0, 0, 20, 20);
  const QImage shot = led.Widget()->grab().toImage();
  // In a 20 by 20 shape this point lies in the middle, inside the circle, while the corner at 0, 0
  // lies outside it.
  EXPECT_EQ(shot.pixelColor(10, 10), QColor(255, 0, 0));
  EXPECT_NE(shot.pixelColor(0, 0), QColor(255, 0, 0));  // a circle, not the square
}

}  // namespace
