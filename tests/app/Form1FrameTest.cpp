// The window's frame, the monitor page, the SMS page and the non-visual components as the
// window is created, before FormCreate runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <QApplication>
#include <algorithm>
#include <memory>
#include <functional>
#include <set>

#include "app/Form1.h"
#include "app/ItemLists.h"
#include "app/Pictures.h"
#include "app/Settings.h"
#include "support/TestFiles.h"
#include "support/WindowFixture.h"
#include "Form1Checks.h"

using namespace form1_checks;

namespace {

// Adds nothing to WindowTest; the separate type gives these tests their own suite name.
class Form1Frame : public WindowTest {};

// Each row becomes one test case and is looked up by name, so the order of rows is free. A row
// without a text, such as Label6, makes no claim about its caption. The two flags after the parent
// are visible and enabled: LED must be neither, while Prubeh is hidden but enabled.
const Component kFrame[] = {
    {"PageControl1", Kind::PageControl, "Form1"},
    {"Smeter", Kind::Gauge, "Form1"},
    {"Label19", Kind::Label, "Form1", true, true, "Signal strength"},
    {"LED", Kind::Shape, "Form1", false, false},
    {"LoadError", Kind::Label, "Form1", true, true, "SIM Load Error"},
    {"OK", Kind::Label, "Form1", true, true, "OK"},
    {"Cekani", Kind::Animate, "Form1"},
    {"StatusBar1", Kind::StatusBar, "Form1"},
    {"Prubeh", Kind::ProgressBar, "Form1", false, true},
    {"TabSheet3", Kind::TabSheet, "PageControl1", true, true, "START"},
    {"TabSheet2", Kind::TabSheet, "PageControl1", true, true, "CALL"},
    {"Events", Kind::TabSheet, "PageControl1", true, true, "Events"},
    {"PHONE", Kind::TabSheet, "PageControl1", true, true, "PHONE book"},
    {"TabSheet1", Kind::TabSheet, "PageControl1", true, true, "MONITOR of system"},
    {"SMS", Kind::TabSheet, "PageControl1", true, false, "SMS"},
    // monitor page
    {"PageControl2", Kind::PageControl, "TabSheet1"},
    {"TabSheet4", Kind::TabSheet, "PageControl2", true, true, "System Monitor"},
    {"TabSheet8", Kind::TabSheet, "PageControl2", true, true, "GSM signal Monitor"},
    {"Monitor", Kind::Memo, "TabSheet4"},
    {"Version", Kind::Button, "TabSheet4", true, true, "Version"},
    {"Profil", Kind::Button, "TabSheet4", true, true, "Profil"},
    {"IMEI", Kind::Button, "TabSheet4", true, true, "IMEI"},
    {"SaveMonitor", Kind::BitBtn, "TabSheet4", true, true, "Save"},
    {"Rezim", Kind::RadioGroup, "TabSheet4", true, true, "Mode", kAny, 0},
    {"TelitEchoSet", Kind::GroupBox, "TabSheet4", true, true, "Telit Echo"},
    {"PSEL", Kind::Button, "TelitEchoSet", true, true, "PSEL?"},
    {"EchoSet", Kind::Button, "TelitEchoSet", true, true, "Reconfig"},
    {"BdSet", Kind::GroupBox, "TabSheet4", false, true, "BaudRate[Bd]"},
    {"Bd19200", Kind::RadioButton, "BdSet", true, true, "19200", 0},
    {"Bd115200", Kind::RadioButton, "BdSet", true, true, "115200", 0},
    {"GSMmonitor", Kind::Memo, "TabSheet8"},
    {"GSMScan", Kind::RadioGroup, "TabSheet8", true, true, "GSM Net Scan", kAny, 1},
    {"SignalStrengthScan", Kind::RadioGroup, "TabSheet8", true, true, "Signal Strength Scan",
     kAny, 1},
    {"SaveGSMMonitor", Kind::BitBtn, "TabSheet8", true, true, "Save"},
    // SMS page
    {"Label6", Kind::Label, "SMS"},
    {"Label7", Kind::Label, "SMS", true, true, "Phone:"},
    {"Label8", Kind::Label, "SMS", true, true, "Text:"},
    {"Label9", Kind::Label, "SMS"},
    {"Label10", Kind::Label, "SMS"},
    {"Label11", Kind::Label, "SMS"},
    {"Label12", Kind::Label, "SMS"},
    {"Label13", Kind::Label, "SMS"},
    {"GroupBox1", Kind::GroupBox, "SMS", true, true, "SMSs in GSM Velmora SIM"},
    {"SMSs", Kind::Memo, "GroupBox1"},
    {"SMSPhone1", Kind::Edit, "SMS"},
    {"SMSPhone6", Kind::Edit, "SMS"},
    {"SMSText1", Kind::Edit, "SMS"},
    {"SMSText2", Kind::Edit, "SMS"},
    {"SMStext3", Kind::Edit, "SMS"},
    {"SMStext4", Kind::Edit, "SMS"},
    {"SMStext5", Kind::Edit, "SMS"},
    {"SMSText6", Kind::Edit, "SMS"},
    {"GroupBox2", Kind::GroupBox, "SMS", true, true, "SIM"},
    {"ButtonLoadSMS", Kind::Button, "GroupBox2"},
    {"ButtonSaveSMS", Kind::Button, "GroupBox2"},
    {"ButtonDeleteSMS", Kind::Button, "GroupBox2"},
    {"GroupBox3", Kind::GroupBox, "SMS", true, true, "PC"},
    {"LoadSMSPC", Kind::BitBtn, "GroupBox3"},
    {"SaveSMSPC", Kind::BitBtn, "GroupBox3"},
    // pictures
    {"Image1", Kind::Image, "TabSheet3"},
    {"Image2", Kind::Image, "TabSheet2"},
    {"Image3", Kind::Image, "Events"},
    {"Image4", Kind::Image, "PHONE"},
    {"Image5", Kind::Image, "SMS"},
    {"Image6", Kind::Image, "TabSheet3"},
    {"Image7", Kind::Image, "TabSheet4"},
    {"Image8", Kind::Image, "Events"},
    {"Image9", Kind::Image, "PHONE"},
};

// Joins the window fixture with a row as parameter. GoogleTest builds a new fixture object for
// each row, so one case can't disturb the next through fixture members.
class Form1FrameComponent : public Form1Frame, public ::testing::WithParamInterface<Component> {};

TEST_P(Form1FrameComponent, HasItsDesignKindParentStateAndText) { CheckComponent(*form, GetParam()); }

// The component name becomes the end of the test name, so a single row can be run by filter.
// GoogleTest accepts letters, digits and underscores there and refuses duplicates, which means a
// component may have just one row in kFrame.
INSTANTIATE_TEST_SUITE_P(Frame, Form1FrameComponent, ::testing::ValuesIn(kFrame),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form1Frame, WindowHasTheFixedClientAreaAndDesignCaption) {
  EXPECT_EQ(form->ClientWidth(), 570);
  EXPECT_EQ(form->ClientHeight(), 419);
  EXPECT_EQ(form->Caption(), "GSM Torvik Set");
}

TEST_F(Form1Frame, FindComponentAnswersNullForUnknownNames) {
  EXPECT_EQ(form->FindComponent("NoSuchControl"), nullptr);
  // Compares pointers: the lookup by name and the member must lead to the same object.
  EXPECT_EQ(form->FindComponent("Pass"), form->Pass);
}

TEST_F(Form1Frame, StatusBarHasFivePanelsAtLeastAsWideAsDesignedWithTheirTexts) {
  // A panel grows beyond its design width where its longest text needs it.
  const int widths[] = {180, 170, 60, 75, 60};
  const char* texts[] = {" Operator:", " SMS centrum:", " SIM:"};
  ASSERT_EQ(form->StatusBar1->PanelCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_GE(form->StatusBar1->PanelWidth(i), widths[i]) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(form->StatusBar1->PanelText(i), texts[i]) << i;
}

// The longest texts of the status panels, written by the code that writes them at run time:
// the operator (cut to 20 characters), the SMS centre of 20 digits, the SIM size, the program
// version with a language, and a family's device version.
struct PanelCase {
  const char* name;
  const char* language;  // the settings file's language, or empty for the default
  const char* param1;    // a device's first record, or a fixture file of one
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

std::string FirstRecordOf(const char* param1) {
  if (std::string(param1).find(".txt") == std::string::npos) return param1;
  std::string text = ReadFile(std::string(TORVIK_FIXTURES) + "/records/" + param1);
  return text.substr(0, text.find_first_of("\r\n"));
}

class Form1StatusPanels : public Form1Frame, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(Form1StatusPanels, EachShowsItsWholeLongestTextInsideTheBar) {
  const PanelCase& c = GetParam();
  TempDir dir;
  const std::string ini = dir.Path("TorvikSet.ini");
  WriteFile(ini, *c.language ? std::string("[Language]\r\nLanguage=") + c.language + "\r\n" : "");
  ReadSettings(*form, ini);
  form->Link.RxText = "+COPS: 0,0,\"Telefonica O2 CZ Mobile\",2";
  form->OperatorReply();
  form->Link.RxText = "+CSCA: \"+12345678901234567890\",145";
  form->SmscReply();
  form->StatusBar1->SetPanelText(2, "");
  form->Link.RxText = "+CPBR: (1-9999),40,14";
  form->SimSizeReply();
  form->Model.ParamRecords[1] = FirstRecordOf(c.param1);
  form->DecodeParamRecord(1);
  form->ShowForm();
  QApplication::processEvents();

  QWidget* bar = form->StatusBar1->Widget();
  for (int i = 0; i < 5; ++i) {
    auto* panel = bar->findChild<QLabel*>("StatusBar1Panel" + QString::number(i));
    ASSERT_NE(panel, nullptr) << i;
    const QString text = panel->text();
    EXPECT_EQ(text.toStdString(), form->StatusBar1->PanelText(i)) << i;
    EXPECT_FALSE(text.trimmed().isEmpty()) << i;
    const int need = QFontMetrics(panel->font()).horizontalAdvance(text);
    // the text with a gap on either side, inside the panel's border
    EXPECT_GE(panel->contentsRect().width() - panel->indent(), need + 2) << i << ": " << text.toStdString();
    EXPECT_GE(panel->geometry().left(), 0) << i;
    EXPECT_LE(panel->geometry().right(), bar->width() - 1) << i << ": " << text.toStdString();
  }
}

const PanelCase kPanelCases[] = {
    {"Family9OfTheIssue", "", "9*01#7391#4100000001"},
    {"Family3", "", "family3.txt"},
    {"Family6", "", "family6.txt"},
    {"Family7", "", "family7.txt"},
    {"Family8", "", "family8_early.txt"},
    {"Family8Late", "", "family8_late.txt"},
    {"Family9", "", "family9.txt"},
    {"CzechTexts", "Cz", "family9.txt"},
    {"EnglishNamedInFull", "English", "family8_late.txt"},
};
INSTANTIATE_TEST_SUITE_P(Frame, Form1StatusPanels, ::testing::ValuesIn(kPanelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form1Frame, GaugeLedAnimationAndProgressBarHaveTheirDesignValues) {
  EXPECT_EQ(form->Smeter->MinValue(), 0);
  EXPECT_EQ(form->Smeter->MaxValue(), 31);
  EXPECT_EQ(form->Smeter->Progress(), 0);
  EXPECT_EQ(form->LED->BrushColor(), clRed);
  EXPECT_FALSE(form->Cekani->Active());
  // The same number of pictures is expected from WaitingFrames in the picture test below, so a
  // changed animation needs both places updated.
  EXPECT_EQ(form->Cekani->FrameCount(), 8);
  EXPECT_EQ(form->Prubeh->Position(), 0);
}

TEST_F(Form1Frame, MainPagesComeInTheirOrderWithTheSmsTabHidden) {
  const char* order[] = {"TabSheet3", "TabSheet2", "Events", "PHONE", "TabSheet1", "SMS"};
  // A hidden tab still counts as a page, so the expected number is 6 and not 5. The assertion also
  // keeps Pages(i) within range.
  ASSERT_EQ(form->PageControl1->PageCount(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(form->PageControl1->Pages(i)->Name(), order[i]);
    // The condition is false just for index 5, the SMS page, which must therefore be the hidden
    // one.
    EXPECT_EQ(form->PageControl1->Pages(i)->TabVisible(), i != 5) << order[i];
  }
  ASSERT_EQ(form->PageControl2->PageCount(), 2);
  EXPECT_EQ(form->PageControl2->Pages(0), form->TabSheet4);
  EXPECT_EQ(form->PageControl2->Pages(1), form->TabSheet8);
}

TEST_F(Form1Frame, EveryMainTabShowsAnIconOfFortyPixels) {
  auto* tabs = qobject_cast<QTabWidget*>(form->PageControl1->Widget());
  ASSERT_NE(tabs, nullptr);
  // iconSize is the largest size at which icons are drawn and says nothing about whether a tab has
  // one, hence the separate check of each icon below.
  EXPECT_EQ(tabs->iconSize(), QSize(40, 40));
  for (int i = 0; i < tabs->count(); ++i) EXPECT_FALSE(tabs->tabIcon(i).isNull()) << i;
}

// Every page control keeps an active page of its own. PageControl2 sits on TabSheet1, which is not
// the page shown first, yet its own selection must already be settled.
TEST_F(Form1Frame, ActivePagesAtFirstDisplay) {
  EXPECT_EQ(form->PageControl1->ActivePage(), form->TabSheet3);
  EXPECT_EQ(form->PageControl2->ActivePage(), form->TabSheet4);
  EXPECT_EQ(form->PageControl3->ActivePage(), form->TabSheet5);
  EXPECT_EQ(form->Event->ActivePage(), form->EventVoltage);
  EXPECT_EQ(form->PageControl4->ActivePage(), form->TabSheet13);
}

TEST_F(Form1Frame, MonitorRadioGroupsHoldTheirItems) {
  using V = std::vector<std::string>;
  // The parentheses around V{...} are needed: the preprocessor would otherwise split the macro's
  // arguments at the comma inside the braces.
  EXPECT_EQ(ItemsOf(form->Rezim), (V{"Active", "Pasive"}));
  EXPECT_EQ(ItemsOf(form->GSMScan), (V{"Start", "Stop"}));
  EXPECT_EQ(ItemsOf(form->SignalStrengthScan), (V{"Start", "Stop"}));
}

TEST_F(Form1Frame, ReplacingARadioItemTextKeepsCountAndIndexMeaning) {
  form->Rezim->Items().Put(1, "Passiv");
  form->Rezim->SetItemIndex(1);
  EXPECT_EQ(ItemsOf(form->Rezim), (std::vector<std::string>{"Active", "Passiv"}));
  EXPECT_EQ(form->Rezim->ItemIndex(), 1);
  // Replaces the unselected item while item 1 is selected. The index must stay 1, so a Put that
  // rebuilds the buttons has to restore the selection.
  form->Rezim->Items().Put(0, "Aktiv");
  EXPECT_EQ(form->Rezim->ItemIndex(), 1);
}

TEST_F(Form1Frame, NonVisualComponentsHaveTheirSettings) {
  EXPECT_EQ(form->ApdComPort1->ComNumber(), 0);
  EXPECT_EQ(form->ApdComPort1->Baud(), 19200);
  EXPECT_FALSE(form->ApdComPort1->Open());
  EXPECT_EQ(form->Timer1->Interval(), 10000);
  // Both timers are already enabled at creation, with intervals in milliseconds: 10 seconds here
  // and 1 second for Timer2.
  EXPECT_TRUE(form->Timer1->Enabled());
  EXPECT_EQ(form->Timer2->Interval(), 1000);
  EXPECT_TRUE(form->Timer2->Enabled());
  EXPECT_EQ(form->OpenDialog1->Filter, "ryl|*ryl");
  EXPECT_EQ(form->OpenDialog1->DefaultExt, "ryl");
  // Tests the runtime type, because the filter and extension below are the same as those of
  // OpenDialog1 and can't tell the two dialogs apart.
  EXPECT_NE(dynamic_cast<TSaveDialog*>(form->SaveDialog1), nullptr);
  EXPECT_EQ(form->SaveDialog1->Filter, "ryl|*ryl");
  EXPECT_EQ(form->SaveDialog1->DefaultExt, "ryl");
}

TEST_F(Form1Frame, EventsOfTheFrameAreBound) {
  // The handlers are tested for being assigned and are not called, so nothing here runs their
  // code.
  EXPECT_TRUE(form->OnCreate);
  EXPECT_TRUE(form->OnClose);
  EXPECT_TRUE(form->ApdComPort1->OnTriggerAvail);
  EXPECT_TRUE(form->Timer1->OnTimer);
  EXPECT_TRUE(form->Timer2->OnTimer);
  // The casts give the braced list a single element type; with TBitBtn pointers mixed in, the loop
  // could not deduce one.
  for (TButton* b : {form->Version, form->Profil, form->IMEI, form->PSEL, form->EchoSet,
                     static_cast<TButton*>(form->SaveMonitor),
                     static_cast<TButton*>(form->SaveGSMMonitor)})
    EXPECT_TRUE(b->OnClick) << b->Name();
  EXPECT_TRUE(form->Rezim->OnClick);
  EXPECT_TRUE(form->GSMScan->OnClick);
  EXPECT_TRUE(form->SignalStrengthScan->OnClick);
  EXPECT_TRUE(form->Bd19200->OnClick);
  EXPECT_TRUE(form->Bd115200->OnClick);
  // The SMS page's handlers are not part of the tool.
  for (TButton* b : {form->ButtonLoadSMS, form->ButtonSaveSMS, form->ButtonDeleteSMS,
                     static_cast<TButton*>(form->LoadSMSPC),
                     static_cast<TButton*>(form->SaveSMSPC)})
    EXPECT_FALSE(b->OnClick) << b->Name();
}

TEST_F(Form1Frame, CreationRunsNoRuleAndTouchesNoPort) {
  // Rules bound before the design values would talk to the device, log or show boxes.
  EXPECT_TRUE(line.Sent().empty());
  EXPECT_EQ(line.OpenCount(), 0);
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_EQ(form->Monitor->Lines().Count(), 0);
  EXPECT_EQ(form->GSMmonitor->Lines().Count(), 0);
  EXPECT_FALSE(form->LED->Visible());
  EXPECT_FALSE(form->Prubeh->Visible());
  // An empty command and step 0 are the idle state, so creation must not have left an exchange
  // half begun.
  EXPECT_EQ(form->Link.PendingCommand, "");
  EXPECT_EQ(form->Link.SequenceStep, 0);
}

// Checks the place of the banner first and its stacking order second; both are needed for it to
// cover the strip's controls when it is shown.
TEST_F(Form1Frame, LoadErrorIsABannerAcrossTheWidthOverTheStrip) {
  EXPECT_EQ(form->LoadError->Left(), 0);
  EXPECT_EQ(form->LoadError->Width(), 570);
  EXPECT_LE(form->LoadError->Top() + form->LoadError->Height(), form->StatusBar1->Top());
  // Allows the banner to overlap the pages by up to 4 pixels: with the pages ending at 370, a top
  // of 366 passes and 365 fails.
  EXPECT_GE(form->LoadError->Top(), form->PageControl1->Top() + form->PageControl1->Height() - 4);
  // Later siblings lie above: the banner must be the last of the strip.
  const auto& kids = form->Widget()->children();
  // Qt keeps child widgets in stacking order, so a higher index lies further in front. Raising or
  // lowering a widget moves it in this list, and the comparison holds for direct children of the
  // form's widget.
  const auto at = [&](TControl* c) { return kids.indexOf(c->Widget()); };
  for (TControl* c : std::initializer_list<TControl*>{form->Smeter, form->Label19, form->LED,
                                                      form->OK, form->Cekani, form->Prubeh})
    EXPECT_GT(at(form->LoadError), at(c)) << c->Name();
}

TEST_F(Form1Frame, StripControlsSitBetweenThePagesAndTheStatusBar) {
  // The lower edge of the pages is the upper limit for the strip. LoadError is left out of the
  // loop, since its own test grants it a small overlap.
  const int top = form->PageControl1->Top() + form->PageControl1->Height();
  for (TControl* c : std::initializer_list<TControl*>{form->Smeter, form->Label19, form->LED,
                                                      form->OK, form->Cekani, form->Prubeh}) {
    EXPECT_GE(c->Top(), top) << c->Name();
    EXPECT_LE(c->Top() + c->Height(), form->StatusBar1->Top()) << c->Name();
    EXPECT_LE(c->Left() + c->Width(), 570) << c->Name();
  }
  // The status bar must end exactly at the client height of 419 checked above, leaving no gap
  // below it.
  EXPECT_EQ(form->StatusBar1->Top() + form->StatusBar1->Height(), 419);
}

TEST_F(Form1Frame, PicturesComeFromTheBuiltInResources) {
  // Backgrounds are JPEGs decoded by libjpeg; the pictograms PNGs.
  for (TImage* image : {form->Image1, form->Image2, form->Image3, form->Image4, form->Image5,
                        form->Image6, form->Image7, form->Image8, form->Image9})
    EXPECT_TRUE(image->HasPicture()) << image->Name();
  const std::vector<QImage> frames = WaitingFrames();
  // Stops the test on a wrong count, before the loop compares frames.
  ASSERT_EQ(frames.size(), 8u);
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_FALSE(frames[i].isNull()) << i;
    // Compares image contents with the next frame, wrapping round at the end: for i = 7 the index
    // is 8 % 8 = 0. Two equal neighbours would make the animation appear to pause. Frames further
    // apart, such as 0 and 2, may be equal.
    EXPECT_NE(frames[i], frames[(i + 1) % frames.size()]) << "frame " << i << " repeats";
  }
}

TEST_F(Form1Frame, ComponentNamesAreUniqueAndCarriedByTheirWidgets) {
  std::set<std::string> seen;
  for (const auto& c : form->Components()) {
    std::string key = c->Name();
    // Lower case makes names that differ just in case count as duplicates, as component names in
    // the VCL ignore case: "SMSText1" and "SMStext1" would clash.
    std::transform(key.begin(), key.end(), key.begin(), ::tolower);
    EXPECT_TRUE(seen.insert(key).second) << "two components named " << c->Name();
    // Timers, dialogs and the port are not controls and have no widget to compare, so they skip
    // this check but still take part in the others.
    if (auto* control = dynamic_cast<TControl*>(c.get())) {
      EXPECT_EQ(control->Widget()->objectName().toStdString(), c->Name());
    }
    // Looking a name up must lead back to the same object; with two components of one name, at
    // least one of them would fail here.
    EXPECT_EQ(form->FindComponent(c->Name()), c.get());
  }
}

// Every way the main tab bar changes pages, from the last visible page and from the first.
struct PageKey {
  const char* name;
  std::function<void(QTabWidget* tabs)> press;
};
void PrintTo(const PageKey& c, std::ostream* os) { *os << c.name; }


void KeyOnBar(QTabWidget* tabs, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  tabs->tabBar()->setFocus();
  QTest::keyClick(tabs->tabBar(), key, mods);
}

void Wheel(QWidget* w, int delta) {
  QWheelEvent e(QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

const PageKey kPageKeys[] = {
    {"Right", [](QTabWidget* t) { KeyOnBar(t, Qt::Key_Right); }},
    {"Left", [](QTabWidget* t) { KeyOnBar(t, Qt::Key_Left); }},
    {"Down", [](QTabWidget* t) { KeyOnBar(t, Qt::Key_Down); }},
    {"Up", [](QTabWidget* t) { KeyOnBar(t, Qt::Key_Up); }},
    {"Home", [](QTabWidget* t) { KeyOnBar(t, Qt::Key_Home); }},
    {"End", [](QTabWidget* t) { KeyOnBar(t, Qt::Key_End); }},
    {"PageDown", [](QTabWidget* t) { KeyOnBar(t, Qt::Key_PageDown); }},
    {"PageUp", [](QTabWidget* t) { KeyOnBar(t, Qt::Key_PageUp); }},
    {"CtrlTab", [](QTabWidget* t) { KeyOnBar(t, Qt::Key_Tab, Qt::ControlModifier); }},
    {"CtrlShiftTab",
     [](QTabWidget* t) { KeyOnBar(t, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }},
    {"CtrlPageDown", [](QTabWidget* t) { KeyOnBar(t, Qt::Key_PageDown, Qt::ControlModifier); }},
    {"CtrlPageUp", [](QTabWidget* t) { KeyOnBar(t, Qt::Key_PageUp, Qt::ControlModifier); }},
    {"WheelDown", [](QTabWidget* t) { Wheel(t->tabBar(), -120); }},
    {"WheelUp", [](QTabWidget* t) { Wheel(t->tabBar(), 120); }},
    {"TabWidgetIndex", [](QTabWidget* t) { t->setCurrentIndex(5); }},
    {"TabBarIndex", [](QTabWidget* t) { t->tabBar()->setCurrentIndex(5); }},
    {"ClickWhereTheTabWouldBe",
     [](QTabWidget* t) {
       const QRect last = t->tabBar()->tabRect(4);
       QTest::mouseClick(t->tabBar(), Qt::LeftButton, Qt::NoModifier,
                         QPoint(last.right() + 20, last.center().y()));
     }},
};

class Form1HiddenPage : public Form1Frame, public ::testing::WithParamInterface<PageKey> {};

TEST_P(Form1HiddenPage, NeverShowsTheSmsPage) {
  form->ShowForm();
  auto* tabs = qobject_cast<QTabWidget*>(form->PageControl1->Widget());
  ASSERT_NE(tabs, nullptr);
  for (TTabSheet* from : {form->TabSheet1, form->TabSheet3}) {
    form->PageControl1->SetActivePage(from);
    for (int i = 0; i < 3; ++i) {
      GetParam().press(tabs);
      QApplication::processEvents();
      EXPECT_NE(form->PageControl1->ActivePage(), form->SMS) << "from " << from->Name();
      EXPECT_NE(tabs->currentWidget(), form->SMS->Widget()) << "from " << from->Name();
      EXPECT_FALSE(form->SMS->Widget()->isVisible()) << "from " << from->Name();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Frame, Form1HiddenPage, ::testing::ValuesIn(kPageKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form1Frame, RightOnTheLastVisiblePageStaysThereAndCodeCannotShowTheSmsPage) {
  form->ShowForm();
  form->PageControl1->SetActivePage(form->TabSheet1);
  KeyOnBar(qobject_cast<QTabWidget*>(form->PageControl1->Widget()), Qt::Key_Right);
  EXPECT_EQ(form->PageControl1->ActivePage(), form->TabSheet1);
  form->PageControl1->SetActivePage(form->SMS);
  EXPECT_EQ(form->PageControl1->ActivePage(), form->TabSheet1);
  // The other pages still answer the keys.
  KeyOnBar(qobject_cast<QTabWidget*>(form->PageControl1->Widget()), Qt::Key_Left);
  EXPECT_EQ(form->PageControl1->ActivePage(), form->PHONE);
}

TEST_F(Form1Frame, SignalLabelCaptionsTheGauge) {
  auto* label = qobject_cast<QLabel*>(form->Label19->Widget());
  ASSERT_NE(label, nullptr);
  // The buddy link is what ties the label to the gauge in Qt; matching text or position would not
  // show it.
  EXPECT_EQ(label->buddy(), form->Smeter->Widget());
}

}  // namespace
