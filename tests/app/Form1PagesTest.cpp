// The configuration, events and phone-book pages as the window is created: every
// component with its design values, the item lists, and a layout a person can read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <algorithm>
#include <memory>
#include <set>

#include "app/Form1.h"
#include "Form1Checks.h"
#include "support/WindowFixture.h"

using namespace form1_checks;

namespace {

// Compares a freshly created window with expected values kept in tables and short lists, looking
// controls up by name or through the form's own fields. The two parameterised suites turn each
// table row into a separate test, while the fixture tests cover what a row cannot say: page order,
// handler bindings, tool tips, label buddies and geometry. All of them reach the window through
// the inherited form pointer, and one also reads the recorded line traffic and dialogs. The layout
// tests need the window shown and pending Qt events processed before they measure. The toggle
// pairs appear both in Pairs and in SharesSpotOnPurpose, so the two lists have to change together.
class Form1Pages : public WindowTest {};

// The short name keeps departures from plain true easy to spot in long rows. Its column decides
// its meaning: first after the parent it means not visible, second it means not enabled. Tester is
// therefore hidden but enabled, and PIN is visible but disabled.
constexpr bool H = false;  // hidden, or disabled, in the tables below

// After name, kind and parent come visible, enabled, text, checked state and item index, and a
// shorter row leaves the rest at the defaults of Component. An index of -1 means nothing is
// selected, and rows that give an index put kAny in the checked column. Visibility is the
// control's own flag, not the result of its parents: echoN is listed as visible although its
// parent ECHO is hidden. Names also become test names, so a name may appear only once.
const Component kPages[] = {
    // start options
    {"Tester", Kind::Label, "TabSheet3", H, true, "TESTER"},
    {"ZobrazPort", Kind::Label, "TabSheet3", H, true},
    {"PINinfo", Kind::GroupBox, "TabSheet3", true, true, "PIN info"},
    {"Label49", Kind::Label, "PINinfo", true, true, "PIN"},
    {"PIN", Kind::Edit, "PINinfo", true, H, "PIN"},
    {"PINenable", Kind::RadioButton, "PINinfo", true, H, "PIN enable"},
    {"PINdisable", Kind::RadioButton, "PINinfo", true, H, "PIN disable"},
    {"Login", Kind::RadioGroup, "TabSheet3", true, true, "Log to GSM", kAny, 1},
    {"Heslo", Kind::GroupBox, "TabSheet3", true, true, "Password"},
    {"Pass", Kind::Edit, "Heslo", true, true, "7391"},
    {"ReLoad", Kind::Button, "Heslo", true, true, "Reload"},
    {"Ringing", Kind::GroupBox, "TabSheet3", true, true, "RINGING during start"},
    {"StartRinging", Kind::ComboBox, "Ringing", true, true, "", kAny, -1},
    {"Label48", Kind::Label, "Ringing", true, true, "x 0.1s"},
    {"StatusSMS", Kind::GroupBox, "TabSheet3", true, true, "Status SMS"},
    {"Status", Kind::CheckBox, "StatusSMS", true, H, "Send status SMS", 0},
    {"Days", Kind::ComboBox, "StatusSMS", true, true, "", kAny, -1},
    {"Label2", Kind::Label, "StatusSMS", true, true, "Days"},
    {"StatusNumber", Kind::GroupBox, "StatusSMS", true, true, "For phone number"},
    {"StatusPhone", Kind::Edit, "StatusNumber", true, true, ""},
    {"Restart", Kind::CheckBox, "StatusSMS", true, true, "Restart Countdown", 0},
    {"AMR", Kind::GroupBox, "TabSheet3", true, true, "AMR"},
    {"DisableAMR", Kind::CheckBox, "AMR", true, true, "Disable", 0},
    {"LTESet", Kind::GroupBox, "TabSheet3", true, true, "Log to LTE"},
    {"CGDCONT", Kind::Edit, "LTESet", true, true, ""},
    // call options
    {"PageControl3", Kind::PageControl, "TabSheet2"},
    {"TabSheet5", Kind::TabSheet, "PageControl3", true, true, "Outgoing"},
    {"TabSheet6", Kind::TabSheet, "PageControl3", true, true, "Incomming"},
    {"TabSheet7", Kind::TabSheet, "PageControl3", true, true, "Dial"},
    {"TabSheet9", Kind::TabSheet, "PageControl3", true, true, "External Line"},
    {"Polarita", Kind::CheckBox, "TabSheet2", true, true, "Reverse polarity", 0},
    {"TypTone", Kind::RadioGroup, "TabSheet2", true, true, "Typ tone", kAny, -1},
    {"CallProgressTons", Kind::CheckBox, "TabSheet2", true, true, "Call Progress Tones", 0},
    {"TORVIK", Kind::GroupBox, "TabSheet2", true, true, "TORVIK"},
    {"SetToTorvik", Kind::Button, "TORVIK", true, H, "Save"},
    {"LoadFromTorvik", Kind::Button, "TORVIK", true, H, "Load"},
    {"PC", Kind::GroupBox, "TabSheet2", true, true, "PC"},
    {"LoadParamPC", Kind::BitBtn, "PC", true, true, "Load"},
    {"SaveParamPC", Kind::BitBtn, "PC", true, true, "Save"},
    {"ECHO", Kind::GroupBox, "TabSheet2", H, true, "ECHO"},
    {"echoN", Kind::ComboBox, "ECHO", true, true, "0", kAny, 0},
    // outgoing
    {"CLIR", Kind::CheckBox, "TabSheet5", true, true, "CLIR", 0},
    {"GroupBox7", Kind::GroupBox, "TabSheet5", true, true, "Permitted dir."},
    {"Label31", Kind::Label, "GroupBox7", true, true, "1"},
    {"Label35", Kind::Label, "GroupBox7", true, true, "5"},
    {"Label39", Kind::Label, "GroupBox7", true, true, "9"},
    {"Smer1", Kind::Edit, "GroupBox7", true, true, "0000"},
    {"Smer2", Kind::Edit, "GroupBox7", true, true, "0000"},
    {"Smer3", Kind::Edit, "GroupBox7", true, true, "0000"},
    {"Smer4", Kind::Edit, "GroupBox7", true, true, "0000"},
    {"Smer5", Kind::Edit, "GroupBox7", true, true, "0000"},
    {"Smer6", Kind::Edit, "GroupBox7", true, true, "0000"},
    {"Smer7", Kind::Edit, "GroupBox7", true, true, "0000"},
    {"Smer8", Kind::Edit, "GroupBox7", true, true, "0000"},
    {"Smer9", Kind::Edit, "GroupBox7", true, true, "0000"},
    {"DobaHovoru", Kind::CheckBox, "TabSheet5", true, true, "Call only 10min", 0},
    {"MinuteBeep", Kind::CheckBox, "TabSheet5", true, true, "Beep each minute", 0},
    {"OutgoingVolume", Kind::RadioGroup, "TabSheet5", true, true, "Outgoing volume", kAny, -1},
    {"Tarif", Kind::GroupBox, "TabSheet5", true, true, "Billing"},
    {"Pulse", Kind::RadioGroup, "Tarif", true, true, "Billing Pulses", kAny, -1},
    {"Puls", Kind::ComboBox, "Tarif", true, true, "00", kAny, 0},
    {"Label29", Kind::Label, "Tarif", true, true, "start + per"},
    {"Label30", Kind::Label, "Tarif", true, true, "s"},
    {"DTMFOUT", Kind::CheckBox, "TabSheet5", true, true, "DTMF Outband", 0},
    // incoming
    {"CLIP", Kind::RadioGroup, "TabSheet6", true, true, "CLIP", kAny, -1},
    {"IncommingVolume", Kind::RadioGroup, "TabSheet6", true, true, "Incomming volume", kAny, -1},
    {"CallBack", Kind::CheckBox, "TabSheet6", true, true, "CallBack to GSM", 0},
    {"MissCallSMS", Kind::CheckBox, "TabSheet6", true, true, "MissCall SMS", 0},
    {"CLIPBGB", Kind::RadioGroup, "TabSheet6", H, true, "CLIP", kAny, -1},
    // dialling
    {"Panel1", Kind::Panel, "TabSheet7"},
    {"Panel2", Kind::Panel, "TabSheet7"},
    {"Panel3", Kind::Panel, "TabSheet7"},
    {"Panel4", Kind::Panel, "TabSheet7"},
    {"CheckBox1", Kind::CheckBox, "TabSheet7", true, true, "00 = +", 0},
    {"WaitingNum", Kind::ComboBox, "TabSheet7", true, true, "", kAny, -1},
    {"WaitingDial", Kind::ComboBox, "TabSheet7", true, true, "", kAny, -1},
    {"Digits", Kind::ComboBox, "TabSheet7", true, true, "", kAny, -1},
    {"CutDeadDials", Kind::ComboBox, "TabSheet7", true, true, "", kAny, -1},
    {"Label40", Kind::Label, "TabSheet7", true, true, "Waiting for number"},
    {"Label41", Kind::Label, "TabSheet7", true, true, "s"},
    {"Label42", Kind::Label, "TabSheet7", true, true, "Waiting for dial"},
    {"Label43", Kind::Label, "TabSheet7", true, true, "s"},
    {"Label44", Kind::Label, "TabSheet7", true, true, "Digits for dial"},
    {"Label45", Kind::Label, "TabSheet7", true, true, "Dial delay"},
    {"Label1", Kind::Label, "TabSheet7", true, true, "s"},
    {"Label46", Kind::Label, "TabSheet7", true, true, "x 0.1"},
    {"PotvrZnak", Kind::RadioGroup, "TabSheet7", true, true, "Confirmation char.", kAny, -1},
    {"Dial", Kind::RadioGroup, "TabSheet7", true, true, "Dial", kAny, -1},
    // external line
    {"GroupBox8", Kind::GroupBox, "TabSheet9", true, true, "Speed Dial"},
    {"Label3", Kind::Label, "GroupBox8", true, true, "1"},
    {"Label4", Kind::Label, "GroupBox8", true, true, "2"},
    {"Label5", Kind::Label, "GroupBox8", true, true, "3"},
    {"Label14", Kind::Label, "GroupBox8", true, true, "4"},
    {"mem1", Kind::Edit, "GroupBox8", true, true, ""},
    {"mem2", Kind::Edit, "GroupBox8", true, true, ""},
    {"mem3", Kind::Edit, "GroupBox8", true, true, ""},
    {"mem4", Kind::Edit, "GroupBox8", true, true, ""},
    {"waitmem", Kind::ComboBox, "GroupBox8", true, true, "", kAny, -1},
    {"Label15", Kind::Label, "GroupBox8", true, true, "Waiting for dial"},
    {"Label16", Kind::Label, "GroupBox8", true, true, "s"},
    {"GroupBox9", Kind::GroupBox, "TabSheet9", true, true, "Redirection to GSM"},
    {"memGSM", Kind::Edit, "GroupBox9", true, true, ""},
    {"rejectSMS", Kind::CheckBox, "GroupBox9", true, true, "Info SMS", 0},
    {"DetLine", Kind::CheckBox, "TabSheet9", true, true, "External Line detection", 1},
    // events
    {"GroupBox10", Kind::GroupBox, "Events", true, true, "Event Monitor"},
    {"Event", Kind::PageControl, "GroupBox10"},
    {"EventVoltage", Kind::TabSheet, "Event", true, true, "Voltage"},
    {"EventLogIn", Kind::TabSheet, "Event", true, true, "LogIn"},
    {"EventRing", Kind::TabSheet, "Event", true, true, "Ring"},
    {"EventInp", Kind::TabSheet, "Event", true, true, "Inp SMS"},
    {"VoltageBoard", Kind::Label, "EventVoltage"},
    {"EvVActivate", Kind::SpeedButton, "EventVoltage"},
    {"EvVDeactivate", Kind::SpeedButton, "EventVoltage"},
    {"EVoltageV", Kind::Edit, "EventVoltage", true, true, "08"},
    {"Label26", Kind::Label, "EventVoltage", true, true, "."},
    {"EVoltageDV", Kind::Edit, "EventVoltage", true, true, "20"},
    {"Label22", Kind::Label, "EventVoltage", true, true, "V"},
    {"EVTime", Kind::Edit, "EventVoltage", true, true, "60"},
    {"Label20", Kind::Label, "EventVoltage", true, true, "Voltage"},
    {"Label21", Kind::Label, "EventVoltage", true, true, "wait"},
    {"Label23", Kind::Label, "EventVoltage", true, true, "s"},
    {"GroupBox11", Kind::GroupBox, "EventVoltage", true, true, "SMS"},
    {"EVPhone", Kind::Edit, "GroupBox11", true, true, ""},
    {"EVSMS", Kind::Edit, "GroupBox11", true, true, ""},
    {"Label17", Kind::Label, "GroupBox11", true, true, "phone"},
    {"Label18", Kind::Label, "GroupBox11", true, true, "SMS"},
    {"EvLActivate", Kind::SpeedButton, "EventLogIn"},
    {"EvLDeactivate", Kind::SpeedButton, "EventLogIn"},
    {"GroupBox12", Kind::GroupBox, "EventLogIn", true, true, "SMS"},
    {"ELPhone", Kind::Edit, "GroupBox12", true, true, ""},
    {"ELSMS", Kind::Edit, "GroupBox12", true, true, ""},
    {"Label24", Kind::Label, "GroupBox12", true, true, "phone"},
    {"Label25", Kind::Label, "GroupBox12", true, true, "SMS"},
    {"ERings", Kind::Edit, "EventRing", true, true, "6"},
    {"Label47", Kind::Label, "EventRing", true, true, "Ring"},
    {"EvRActivate", Kind::SpeedButton, "EventRing"},
    {"EvRDeactivate", Kind::SpeedButton, "EventRing"},
    {"GroupBox13", Kind::GroupBox, "EventRing", true, true, "SMS"},
    {"ERPhone", Kind::Edit, "GroupBox13", true, true, ""},
    {"ERSMS", Kind::Edit, "GroupBox13", true, true, ""},
    {"Label27", Kind::Label, "GroupBox13", true, true, "phone"},
    {"Label28", Kind::Label, "GroupBox13", true, true, "SMS"},
    {"GroupBox14", Kind::GroupBox, "EventInp", true, true, "Port1"},
    {"GroupBox15", Kind::GroupBox, "EventInp", true, true, "Port2"},
    {"GroupBox17", Kind::GroupBox, "EventInp", true, true, "Port3"},
    {"EvP1Activate", Kind::SpeedButton, "GroupBox14"},
    {"EvP1Deactivate", Kind::SpeedButton, "GroupBox14"},
    {"EvP2Activate", Kind::SpeedButton, "GroupBox15"},
    {"EvP2Deactivate", Kind::SpeedButton, "GroupBox15"},
    {"EvP3Activate", Kind::SpeedButton, "GroupBox17"},
    {"EvP3Deactivate", Kind::SpeedButton, "GroupBox17"},
    {"Port1Hi", Kind::RadioButton, "GroupBox14", true, true, "Hi", 1},
    {"Port1Lo", Kind::RadioButton, "GroupBox14", true, true, "Lo", 0},
    {"Port2Hi", Kind::RadioButton, "GroupBox15", true, true, "Hi", 1},
    {"Port2Lo", Kind::RadioButton, "GroupBox15", true, true, "Lo", 0},
    {"Port3Hi", Kind::RadioButton, "GroupBox17", true, true, "Hi", 1},
    {"Port3Lo", Kind::RadioButton, "GroupBox17", true, true, "Lo", 0},
    {"P1Time", Kind::Edit, "GroupBox14", true, true, "2"},
    {"P2Time", Kind::Edit, "GroupBox15", true, true, "2"},
    {"P3Time", Kind::Edit, "GroupBox17", true, true, "2"},
    {"EP1Phone", Kind::Edit, "GroupBox14", true, true, ""},
    {"EP1SMS", Kind::Edit, "GroupBox14", true, true, ""},
    {"EP2Phone", Kind::Edit, "GroupBox15", true, true, ""},
    {"EP2SMS", Kind::Edit, "GroupBox15", true, true, ""},
    {"EP3Phone", Kind::Edit, "GroupBox17", true, true, ""},
    {"EP3SMS", Kind::Edit, "GroupBox17", true, true, ""},
    {"Label52", Kind::Label, "GroupBox14", true, true, "wait"},
    {"Label53", Kind::Label, "GroupBox14", true, true, "SMS"},
    {"Label61", Kind::Label, "GroupBox14", true, true, "phone"},
    {"Label55", Kind::Label, "GroupBox14", true, true, "s"},
    {"Label50", Kind::Label, "GroupBox15", true, true, "wait"},
    {"Label51", Kind::Label, "GroupBox15", true, true, "SMS"},
    {"Label54", Kind::Label, "GroupBox15", true, true, "phone"},
    {"Label56", Kind::Label, "GroupBox15", true, true, "s"},
    {"Label57", Kind::Label, "GroupBox17", true, true, "wait"},
    {"Label58", Kind::Label, "GroupBox17", true, true, "SMS"},
    {"Label60", Kind::Label, "GroupBox17", true, true, "phone"},
    {"Label59", Kind::Label, "GroupBox17", true, true, "s"},
    {"GroupBox20", Kind::GroupBox, "Events", true, true, "TORVIK"},
    {"SetToTorvik1", Kind::Button, "GroupBox20", true, H, "Save"},
    {"LoadFromTorvik1", Kind::Button, "GroupBox20", true, H, "Load"},
    {"GroupBox16", Kind::GroupBox, "Events", true, true, "PC"},
    {"BitBtn1", Kind::BitBtn, "GroupBox16", true, true, "Load"},
    {"BitBtn2", Kind::BitBtn, "GroupBox16", true, true, "Save"},
    // phone book
    {"PageControl4", Kind::PageControl, "PHONE"},
    {"TabSheet13", Kind::TabSheet, "PageControl4", true, true, "Phone Book"},
    {"TabSheet12", Kind::TabSheet, "PageControl4", true, true, "Special Numbers for Inputs"},
    {"TabSheet14", Kind::TabSheet, "PageControl4", true, true, "Special Numbers for Counter"},
    {"TabSheet10", Kind::TabSheet, "PageControl4", true, true, "Special Numbers for  ACCU Test"},
    {"TabSheet11", Kind::TabSheet, "PageControl4", true, true,
     "Special Number for Connection Test"},
    {"Numbers", Kind::Label, "PHONE", true, true, "0"},
    {"GroupBox4", Kind::GroupBox, "PHONE", true, true, "SIM"},
    {"LoadPHONE", Kind::Button, "GroupBox4", true, H, "Load"},
    {"SavePhone", Kind::Button, "GroupBox4", true, H, "Save"},
    {"GroupBox5", Kind::GroupBox, "PHONE", true, true, "PC"},
    {"LoadSIMPC", Kind::BitBtn, "GroupBox5", true, true, "Load"},
    {"SaveSIMPC", Kind::BitBtn, "GroupBox5", true, true, "Save"},
    {"PhoneBook1", Kind::ValueList, "TabSheet13"},
    {"Test", Kind::Button, "TabSheet13", true, true, "Verify Phone Book"},
    {"InsLine", Kind::Button, "TabSheet13", true, true, "Insert Line"},
    {"DelLine", Kind::Button, "TabSheet13", true, true, "Delete Line"},
    {"GroupBox6", Kind::GroupBox, "TabSheet13", true, true, ""},
    {"FindName", Kind::Edit, "GroupBox6", true, true, ""},
    {"FindPhone", Kind::Edit, "GroupBox6", true, true, ""},
    {"Find", Kind::Button, "GroupBox6", true, true, "Find"},
    {"FindNext", Kind::Button, "GroupBox6", true, true, "Find Next"},
    {"Sort", Kind::Button, "GroupBox6", true, true, "Sort"},
    {"GroupBox22", Kind::GroupBox, "TabSheet12", true, true, "Input1"},
    {"GroupBox23", Kind::GroupBox, "TabSheet12", true, true, "Input2"},
    {"GroupBox24", Kind::GroupBox, "TabSheet12", true, true, "Input3"},
    {"CALLIN1D", Kind::Edit, "GroupBox22", true, true, ""},
    {"CALLIN2D", Kind::Edit, "GroupBox23", true, true, ""},
    {"CALLIN3D", Kind::Edit, "GroupBox24", true, true, ""},
    {"CALLIN1A", Kind::Edit, "GroupBox22", true, true, ""},
    {"CALLIN2A", Kind::Edit, "GroupBox23", true, true, ""},
    {"CALLIN3A", Kind::Edit, "GroupBox24", true, true, ""},
    {"Label72", Kind::Label, "GroupBox22", true, true, "Hi (Deactivate) phone num."},
    {"Label73", Kind::Label, "GroupBox22", true, true, "Lo (Activate) phone num."},
    {"Label74", Kind::Label, "GroupBox23", true, true, "Hi (Deactivate) phone num."},
    {"Label75", Kind::Label, "GroupBox23", true, true, "Lo (Activate) phone num."},
    {"Label76", Kind::Label, "GroupBox24", true, true, "Hi (Deactivate) phone num."},
    {"Label77", Kind::Label, "GroupBox24", true, true, "Lo (Activate) phone num."},
    {"GroupBox25", Kind::GroupBox, "TabSheet14", true, true, "Input2 Counter"},
    {"Panel7", Kind::Panel, "GroupBox25"},
    {"CountMax", Kind::Edit, "Panel7", true, true, "10000"},
    {"CountMaxPhone", Kind::Edit, "Panel7", true, true, ""},
    {"SMSMAXPhone", Kind::Edit, "Panel7", true, true, ""},
    {"Panel6", Kind::Panel, "GroupBox25"},
    {"CountMultip", Kind::Edit, "Panel6", true, true, "1000"},
    {"CountMultiPhone", Kind::Edit, "Panel6", true, true, ""},
    {"SMSMODPhone", Kind::Edit, "Panel6", true, true, ""},
    {"Label62", Kind::Label, "Panel7", true, true, "SMS Max - phone num."},
    {"Label63", Kind::Label, "Panel6", true, true, "SMS Multiple - phone num."},
    {"Label78", Kind::Label, "Panel7", true, true, "Count Max"},
    {"Label79", Kind::Label, "Panel7", true, true, "Count Max - phone num."},
    {"Label80", Kind::Label, "Panel6", true, true, "Count Multiple"},
    {"Label81", Kind::Label, "Panel6", true, true, "Count Multiple - phone num."},
    {"GroupBox18", Kind::GroupBox, "TabSheet10", true, true,
     "Periodical ACCU Test - Phone number for:  "},
    {"CALLACD", Kind::Edit, "GroupBox18", true, true, ""},
    {"CALLPWACL", Kind::Edit, "GroupBox18", true, true, ""},
    {"CALLACL", Kind::Edit, "GroupBox18", true, true, ""},
    {"Label64", Kind::Label, "GroupBox18", true, true, "ACCU DEATH OR NOT CONNECTED"},
    {"Label65", Kind::Label, "GroupBox18", true, true, "POWER ACCU LOW (CONTROL 230V)"},
    {"Label66", Kind::Label, "GroupBox18", true, true, "CAPACITY ACCU LOW (CHANGE ACCU)"},
    {"GroupBox19", Kind::GroupBox, "TabSheet11", true, true, "Periodical Test of Connection"},
    {"CALLTEST", Kind::Edit, "GroupBox19", true, true, ""},
    {"DaysTC", Kind::ComboBox, "GroupBox19", true, true, "", kAny, -1},
    {"Label67", Kind::Label, "GroupBox19", true, true, "Phone num. to connection"},
    {"Label68", Kind::Label, "GroupBox19", true, true, "Days"},
};

// Form1Pages is already a test fixture, so only WithParamInterface is added here. TestWithParam
// would bring in a second Test base class and make the fixture ambiguous.
class Form1PagesComponent : public Form1Pages, public ::testing::WithParamInterface<Component> {};

// One row makes one test, so a wrong control fails under its own name and the remaining rows still
// run. CheckComponent does the comparing, which means a new column in the table has an effect only
// once that helper reads it.
TEST_P(Form1PagesComponent, HasItsDesignKindParentStateAndText) { CheckComponent(*form, GetParam()); }

// The lambda makes the component name the last part of the test name, as in
// Pages/Form1PagesComponent.HasItsDesignKindParentStateAndText/Puls. GoogleTest accepts only
// letters, digits and underscores there and refuses duplicates, so a repeated row stops the run at
// registration instead of being tested twice.
INSTANTIATE_TEST_SUITE_P(Pages, Form1PagesComponent, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Item lists, written out here from the record formats

struct ListCase {
  // Used both for the lookup in the form and as the test name suffix, so it must be the exact
  // component name and unique within kLists.
  const char* name;
  // Position matters as much as text, because the records store an item's index. Inserting a value
  // in the middle would change the meaning of the indexes after it.
  std::vector<std::string> items;
};

using V = std::vector<std::string>;
// Numbered includes both ends and pads to two digits unless its third argument gives another
// width: Puls starts with "00", while echoN, with width 1, starts with "0". Join appends the
// second list to the first. For StartRinging, Numbered(0, 10) fills indexes 0 to 10, "15" lands at
// 11 and the twelfth extra value, "99", at 22. Where a list begins with "--", that entry takes
// index 0, so the numbers from 1 upwards still sit at their own index. The trailing space in the
// last Puls item is part of the expected text.
const ListCase kLists[] = {
    {"Login", {"Only home operator", "Roaming"}},
    {"StartRinging",
     Join(Numbered(0, 10), {"15", "20", "25", "30", "35", "40", "50", "60", "70", "80", "90", "99"})},
    {"Days", Numbered(0, 50)},
    {"DaysTC", Numbered(0, 50)},
    {"Puls", Join(Numbered(0, 10), {"12", "14", "16", "18", "20", "30", "40", "50", "60", "70",
                                    "80", "90", "99 "})},
    {"Pulse", {"None", "12 kHz", "16 kHz"}},
    {"OutgoingVolume", {"1", "2", "3", "4"}},
    {"IncommingVolume", {"1", "2", "3", "4"}},
    {"CLIP", {"NONE", "CLIP FSK Bell", "CLIP FSK Bt", "CLIP DTMF"}},
    {"CLIPBGB", {"None", "CLIP FSK Bell"}},
    {"WaitingNum", Join({"--"}, Numbered(1, 15))},
    {"WaitingDial", Join(Join({"--"}, Numbered(1, 10)), {"12", "14", "16", "18", "20", "25", "30",
                                                         "35", "40", "50", "60", "70", "80", "90"})},
    {"Digits", Join({"--"}, Numbered(1, 19))},
    {"CutDeadDials",
     Join(Numbered(0, 10), {"20", "30", "40", "50", "60", "70", "80", "90", "99"})},
    {"PotvrZnak", {"#", "*", "-"}},
    {"Dial", {"DTMF/PULSE", "PULSE", "DTMF"}},
    {"TypTone",
     {std::string(" \" ") + std::string(4, '_') + "\"", " \" . __ .\"",
      std::string(" \" .") + std::string(2, ' ') + "__ \"",
      std::string(" \"") + std::string(9, ' ') + "\""}},
    {"waitmem", Numbered(0, 9, 1)},
    {"echoN", Numbered(0, 3, 1)},
};

// A second parameterised fixture is needed because the parameter type belongs to the class: this
// one carries a ListCase, the other a Component.
class Form1ItemList : public Form1Pages, public ::testing::WithParamInterface<ListCase> {};

// Whole vectors are compared, so a missing, extra, swapped or differently spaced item fails, and
// the message prints both lists.
TEST_P(Form1ItemList, HoldsExactlyTheRecordItemsInOrder) {
  TComponent* c = form->FindComponent(GetParam().name);
  // Stops the test here when the name is unknown, since ItemsOf needs a real component to read
  // from.
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(ItemsOf(c), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Lists, Form1ItemList, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.name); });

// Fixes single positions by hand, independently of the Numbered and Join helpers that build
// kLists. If a helper went wrong in the same way as the window's own lists, the comparison above
// could still pass, but these literals would not.
TEST_F(Form1Pages, ItemsThatRecordsStoreByIndexSitAtTheirIndexes) {
  // Numbered(0, 10) gives eleven items at 0 to 10, so "12" is at 11. Thirteen values follow from
  // there, which puts the last one at 11 + 12 = 23, with its trailing space.
  EXPECT_EQ(form->Puls->Items()[23], "99 ");
  EXPECT_EQ(form->Puls->Items()[11], "12");
  EXPECT_EQ(form->StartRinging->Items()[22], "99");
  EXPECT_EQ(form->StartRinging->Items()[11], "15");
  // The leading "--" takes index 0 and the numbers 1 to 10 take indexes 1 to 10. Then 12, 14, 16
  // and 18 fill 11 to 14, so "20" is at 15, and "90", nine places further, is at 24.
  EXPECT_EQ(form->WaitingDial->Items()[24], "90");
  EXPECT_EQ(form->WaitingDial->Items()[15], "20");
  EXPECT_EQ(form->CutDeadDials->Items()[19], "99");
  EXPECT_EQ(form->Days->Items()[50], "50");
  EXPECT_EQ(form->TypTone->Items()[0], " \" ____\"");
  // Lengths are checked because runs of spaces are hard to compare by eye. This item has ten
  // characters: a space, a quote, a space, a dot, a space, two underscores, a space, a dot and the
  // closing quote. The last item is a space, a quote, nine spaces and a quote, which makes twelve.
  EXPECT_EQ(form->TypTone->Items()[1].size(), 10u);
  EXPECT_EQ(form->TypTone->Items()[2], " \" .  __ \"");
  EXPECT_EQ(form->TypTone->Items()[3].size(), 12u);
}

// The second group is checked only for not being DropDown, so any other style passes for it.
// Making one of those boxes a DropDown, or changing the style of the first two, fails here.
TEST_F(Form1Pages, ComboBoxesHaveTheirStyles) {
  EXPECT_EQ(form->StartRinging->ComboStyle(), TComboBox::Style::DropDown);
  EXPECT_EQ(form->Puls->ComboStyle(), TComboBox::Style::DropDown);
  for (TComboBox* b : {form->Days, form->DaysTC, form->WaitingNum, form->WaitingDial,
                       form->Digits, form->CutDeadDials, form->waitmem, form->echoN})
    EXPECT_NE(b->ComboStyle(), TComboBox::Style::DropDown) << b->Name();
}

TEST_F(Form1Pages, ReplacingADialItemTextKeepsCountAndIndexMeaning) {
  // The selection is made before the text is replaced, because the point is that Put keeps it. An
  // implementation that removed the item and inserted it again could lose the selection or move
  // the item, and the two checks below would show that.
  form->Dial->SetItemIndex(2);
  form->Dial->Items().Put(2, "Tone");
  EXPECT_EQ(ItemsOf(form->Dial), (V{"DTMF/PULSE", "PULSE", "Tone"}));
  EXPECT_EQ(form->Dial->ItemIndex(), 2);
}

// ---- Pages

TEST_F(Form1Pages, SubPagesComeInTheirOrder) {
  // The expected order is the order of the tabs, which does not follow the numbers in the names:
  // TabSheet13 comes before TabSheet12, and TabSheet10 and TabSheet11 come last. Any code that
  // addresses a page by index depends on this order.
  const std::vector<std::pair<TPageControl*, V>> orders = {
      {form->PageControl3, {"TabSheet5", "TabSheet6", "TabSheet7", "TabSheet9"}},
      {form->Event, {"EventVoltage", "EventLogIn", "EventRing", "EventInp"}},
      {form->PageControl4, {"TabSheet13", "TabSheet12", "TabSheet14", "TabSheet10", "TabSheet11"}},
  };
  // Names are collected over the actual page count and compared as a whole, so an extra page fails
  // just as a missing one does. TabVisible is checked for each page separately, because a page can
  // be in the list while its tab is hidden.
  for (const auto& [pages, names] : orders) {
    V got;
    for (int i = 0; i < pages->PageCount(); ++i) {
      got.push_back(pages->Pages(i)->Name());
      EXPECT_TRUE(pages->Pages(i)->TabVisible()) << pages->Pages(i)->Name();
    }
    EXPECT_EQ(got, names);
  }
}

// ---- States and hints

TEST_F(Form1Pages, DeviceButtonsStartDisabled) {
  for (TButton* b : DeviceButtons(*form)) EXPECT_FALSE(b->Enabled()) << b->Name();
}

TEST_F(Form1Pages, PasswordIsMasked) {
  // The cast requires the control's widget to be a QLineEdit itself. If the edit were wrapped in
  // another widget, the result would be null and the test would stop at the next line.
  auto* edit = qobject_cast<QLineEdit*>(form->Pass->Widget());
  ASSERT_NE(edit, nullptr);
  // Password mode changes only what is drawn on the screen. The text read back from the control
  // has to stay in the clear, which the next check confirms.
  EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
  EXPECT_EQ(form->Pass->Text(), "7391");
}

TEST_F(Form1Pages, HintsOfThreeControlsNeverShowAndTheParameterButtonsHaveTheirs) {
  EXPECT_FALSE(form->Heslo->ShowHint());
  EXPECT_FALSE(form->Ringing->ShowHint());
  EXPECT_FALSE(form->DTMFOUT->ShowHint());
  // A hint is set first so that the empty tool tip means something. Without it the tool tip could
  // be empty simply because there was no hint, and the effect of ShowHint being false would go
  // untested.
  form->Heslo->SetHint("Password to enter Torvik programming mode");
  EXPECT_TRUE(form->Heslo->Widget()->toolTip().isEmpty());
  EXPECT_EQ(form->BitBtn1->Hint(), "Load all data (phone numbers and SMSs) from PC");
  EXPECT_EQ(form->BitBtn2->Hint(), "Save all data (phone numbers and SMSs) to PC");
  // Compares the Qt tool tip with the control's own hint, to show that an ordinary hint does reach
  // the widget. It is the counterpart of the Heslo check above, where the hint must stay off the
  // widget.
  EXPECT_EQ(form->BitBtn1->Widget()->toolTip().toStdString(), form->BitBtn1->Hint());
}

TEST_F(Form1Pages, PhoneBookGridIsEmptyWithItsColumnTitles) {
  EXPECT_EQ(form->PhoneBook1->Strings().Count(), 0);
  // An assertion rather than an expectation, because the two lines below index into the titles and
  // need both entries to be there.
  ASSERT_EQ(form->PhoneBook1->TitleCaptions().Count(), 2);
  EXPECT_EQ(form->PhoneBook1->TitleCaptions()[0], "Name");
  EXPECT_EQ(form->PhoneBook1->TitleCaptions()[1], "Phone");
}

// ---- Toggle pairs

struct Pair {
  // Both pointers refer to controls that live in the form's component list, so a Pair owns nothing
  // and must not be used after its form is gone.
  TSpeedButton* activate;
  TSpeedButton* deactivate;
};

// A new toggle pair has to be added here and also to the set in SharesSpotOnPurpose. Left out
// here, its stacking goes unchecked; left out there, the overlap test reports its two buttons,
// because they lie on exactly the same rectangle.
std::vector<Pair> Pairs(TForm1& f) {
  return {{f.EvVActivate, f.EvVDeactivate},   {f.EvLActivate, f.EvLDeactivate},
          {f.EvRActivate, f.EvRDeactivate},   {f.EvP1Activate, f.EvP1Deactivate},
          {f.EvP2Activate, f.EvP2Deactivate}, {f.EvP3Activate, f.EvP3Deactivate}};
}

TEST_F(Form1Pages, EachTogglePairShowsBothWithDeactivateOnTop) {
  form->ShowForm();
  form->PageControl1->SetActivePage(form->Events);
  for (const Pair& p : Pairs(*form)) {
    SCOPED_TRACE(p.activate->Name());
    EXPECT_TRUE(p.activate->Visible());
    EXPECT_TRUE(p.deactivate->Visible());
    // Equal rectangles under the same parent mean the upper button covers the lower one
    // completely. A difference of one pixel would leave a strip of the lower button showing and
    // clickable.
    EXPECT_EQ(p.activate->Widget()->geometry(), p.deactivate->Widget()->geometry());
    EXPECT_EQ(p.activate->Parent(), p.deactivate->Parent());
    // Later siblings are drawn and clicked above earlier ones.
    const auto& kids = p.activate->Widget()->parentWidget()->children();
    // QObject keeps children in the order they were added, and for sibling widgets that is also
    // the stacking order. If Activate has child index 3 and Deactivate 4, Deactivate is on top.
    // Creating the buttons in the other order, or calling raise() on Activate, would reverse this.
    EXPECT_GT(kids.indexOf(p.deactivate->Widget()), kids.indexOf(p.activate->Widget()));
    EXPECT_TRUE(p.activate->OnClick);
    EXPECT_TRUE(p.deactivate->OnClick);
  }
  // childAt skips hidden widgets, so the Events page activated above and this inner page both have
  // to be current, and the events processed, before the hit test. The real hit test is done for
  // this one pair; the others rely on the child order checked in the loop.
  form->Event->SetActivePage(form->EventVoltage);
  QApplication::processEvents();
  QWidget* parent = form->EvVActivate->Widget()->parentWidget();
  // The geometry of a widget is given in its parent's coordinates, which is what childAt expects,
  // so the centre point needs no mapping. childAt returns the innermost child at that point, and
  // so a widget inside the Deactivate button counts as a hit too.
  QWidget* hit = parent->childAt(form->EvVActivate->Widget()->geometry().center());
  EXPECT_TRUE(hit == form->EvVDeactivate->Widget() ||
              form->EvVDeactivate->Widget()->isAncestorOf(hit));
}

// ---- Handlers: bound where the tables bind one, and nowhere else

TEST_F(Form1Pages, ChangeAndClickHandlersAreBoundAsTheTablesSay) {
  // The Smer and mem rows are represented by a few members each, while the other names stand for
  // themselves. The result of the cast is used at once, so each entry must name an existing TEdit;
  // a misspelt name would crash the test instead of failing it.
  const char* edits[] = {"Pass", "StatusPhone", "Smer1", "Smer5", "Smer9", "mem1", "mem4",
                         "memGSM", "EVoltageV", "EVoltageDV", "EVTime", "EVPhone", "ELPhone",
                         "ERings", "ERPhone", "P1Time", "P2Time", "P3Time", "EP1Phone",
                         "EP2Phone", "EP3Phone", "CALLIN1D", "CALLIN2D", "CALLIN3D",
                         "CALLIN1A", "CALLIN2A", "CALLIN3A", "CountMax", "CountMaxPhone",
                         "SMSMAXPhone", "CountMultip", "CountMultiPhone", "SMSMODPhone",
                         "CALLACD", "CALLPWACL", "CALLACL", "CALLTEST"};
  for (const char* n : edits) EXPECT_TRUE(dynamic_cast<TEdit*>(form->FindComponent(n))->OnChange) << n;
  // The other half of the rule: the SMS texts, the two search fields, PIN and CGDCONT must have no
  // change handler. Binding one of them by accident fails here.
  const char* unbound[] = {"PIN", "CGDCONT", "EVSMS", "ELSMS", "ERSMS", "EP1SMS", "EP2SMS",
                           "EP3SMS", "FindName", "FindPhone"};
  for (const char* n : unbound)
    EXPECT_FALSE(dynamic_cast<TEdit*>(form->FindComponent(n))->OnChange) << n;
  // Each of the ten combo boxes in kPages is in this list or in the next one, so a new box should
  // be added to one of the two.
  for (TComboBox* b : {form->StartRinging, form->Days, form->DaysTC, form->Puls, form->echoN})
    EXPECT_TRUE(b->OnChange) << b->Name();
  for (TComboBox* b : {form->WaitingNum, form->WaitingDial, form->Digits, form->CutDeadDials,
                       form->waitmem})
    EXPECT_FALSE(b->OnChange) << b->Name();
  // Status and rejectSMS are the two check boxes with a click handler and Pulse is the one radio
  // group. The two loops below name all the other check boxes and radio groups of kPages and
  // require them to have none.
  EXPECT_TRUE(form->Status->OnClick);
  EXPECT_TRUE(form->rejectSMS->OnClick);
  EXPECT_TRUE(form->Pulse->OnClick);
  for (TCheckBox* b : {form->Restart, form->DisableAMR, form->Polarita, form->CallProgressTons,
                       form->CLIR, form->DobaHovoru, form->MinuteBeep, form->DTMFOUT,
                       form->CallBack, form->MissCallSMS, form->CheckBox1, form->DetLine})
    EXPECT_FALSE(b->OnClick) << b->Name();
  for (TRadioGroup* g : {form->Login, form->TypTone, form->OutgoingVolume, form->IncommingVolume,
                         form->CLIP, form->CLIPBGB, form->PotvrZnak, form->Dial})
    EXPECT_FALSE(g->OnClick) << g->Name();
  // The bit buttons are cast because a braced list in a range-based for must deduce a single
  // element type, and mixing TBitBtn and TButton pointers would not compile. The list holds the
  // nineteen push and bit buttons of kPages; the toggle buttons are checked with their pairs.
  for (TButton* b : {form->ReLoad, form->SetToTorvik, form->LoadFromTorvik, form->SetToTorvik1,
                     form->LoadFromTorvik1, static_cast<TButton*>(form->LoadParamPC),
                     static_cast<TButton*>(form->SaveParamPC), static_cast<TButton*>(form->BitBtn1),
                     static_cast<TButton*>(form->BitBtn2), form->LoadPHONE, form->SavePhone,
                     static_cast<TButton*>(form->LoadSIMPC), static_cast<TButton*>(form->SaveSIMPC),
                     form->Test, form->InsLine, form->DelLine, form->Find, form->FindNext,
                     form->Sort})
    EXPECT_TRUE(b->OnClick) << b->Name();
  EXPECT_TRUE(form->PhoneBook1->OnStringsChange);
}

TEST_F(Form1Pages, CreationLeavesEveryDesignValueAsSet) {
  // A rule run while creating would have normalised or mirrored these.
  EXPECT_EQ(form->Puls->Text(), "00");
  EXPECT_EQ(form->CountMax->Text(), "10000");
  EXPECT_EQ(form->DaysTC->ItemIndex(), -1);
  EXPECT_EQ(form->PhoneBook1->Strings().Count(), 0);
  EXPECT_EQ(form->Numbers->Caption(), "0");
  // Creating the window must be silent as well: nothing may have gone out on the line and no
  // dialog may have been shown before the user acts.
  EXPECT_TRUE(line.Sent().empty());
  EXPECT_TRUE(dialogs.Shown().empty());
}

// ---- Labels caption their fields

TEST_F(Form1Pages, LabelsAreBuddiesOfTheFieldsTheyCaption) {
  // A selection, not the full set: groups that repeat a layout are covered by one or two of their
  // labels, for example Label52 from the first port group and Label58 from the third. Labels that
  // show only a unit, such as "s", are not listed.
  const std::pair<TLabel*, TControl*> pairs[] = {
      {form->Label49, form->PIN},         {form->Label2, form->Days},
      {form->Label29, form->Puls},        {form->Label40, form->WaitingNum},
      {form->Label45, form->CutDeadDials}, {form->Label31, form->Smer1},
      {form->Label14, form->mem4},        {form->Label15, form->waitmem},
      {form->Label20, form->EVoltageV},   {form->Label21, form->EVTime},
      {form->Label17, form->EVPhone},     {form->Label47, form->ERings},
      {form->Label52, form->P1Time},      {form->Label61, form->EP1Phone},
      {form->Label58, form->EP3SMS},      {form->Label72, form->CALLIN1D},
      {form->Label77, form->CALLIN3A},    {form->Label78, form->CountMax},
      {form->Label63, form->SMSMODPhone}, {form->Label66, form->CALLACL},
      {form->Label67, form->CALLTEST},    {form->Label68, form->DaysTC},
  };
  for (const auto& [label, field] : pairs) {
    // The buddy is a property of QLabel, so the label's widget must be one. A failed cast ends the
    // whole test at this label, and the pairs after it are not looked at.
    auto* q = qobject_cast<QLabel*>(label->Widget());
    ASSERT_NE(q, nullptr) << label->Name();
    EXPECT_EQ(q->buddy(), field->Widget()) << label->Name();
  }
}

// ---- Layout: nothing clipped, nothing on top of another, every text fits

// Controls meant to share a spot, or to lie over others.
bool SharesSpotOnPurpose(const std::string& a, const std::string& b) {
  // Static, so the set is built on the first call only, although the overlap test may call this
  // for many pairs of siblings. Some names, such as TelitEchoSet and BdSet, are not in kPages;
  // they are here because the overlap test walks all controls of the form.
  static const std::set<std::pair<std::string, std::string>> pairs = {
      {"CLIP", "CLIPBGB"}, {"TelitEchoSet", "BdSet"}, {"EvVActivate", "EvVDeactivate"},
      {"EvLActivate", "EvLDeactivate"}, {"EvRActivate", "EvRDeactivate"},
      {"EvP1Activate", "EvP1Deactivate"}, {"EvP2Activate", "EvP2Deactivate"},
      {"EvP3Activate", "EvP3Deactivate"}};
  // rfind with position 0 can match only at the start, so this is a prefix test. Pairs with an
  // image are decided in this branch and never reach the checks below.
  if (a.rfind("Image", 0) == 0 || b.rfind("Image", 0) == 0) {
    // Backgrounds lie under everything; pictograms must not cover anything.
    const std::string& img = a.rfind("Image", 0) == 0 ? a : b;
    // Both conditions are needed because strings compare character by character. "Image3" passes
    // both. "Image12" sorts before "Image5" but has seven characters, so the length rejects it,
    // and "Image6" has the right length but sorts after "Image5".
    return img <= "Image5" && img.size() == 6;
  }
  if (a == "LoadError" || b == "LoadError") return true;  // the banner over the strip
  // The caller passes names in component order, which need not match the order in the set, so the
  // pair is looked up both ways round.
  return pairs.count({a, b}) || pairs.count({b, a});
}

TEST_F(Form1Pages, EveryControlLiesInsideItsParentAndOverlapsNoSibling) {
  form->ShowForm();
  // Visit every page so that each tab's client area has its real size.
  for (TComponent* c : [&] {
         // The pointers are copied out first, so switching pages does not happen while
         // Components() is being iterated.
         std::vector<TComponent*> v;
         for (const auto& p : form->Components()) v.push_back(p.get());
         return v;
       }())
    if (auto* page = dynamic_cast<TTabSheet*>(c)) page->PageControl()->SetActivePage(page);
  // Lets posted resize and layout events take effect, since the checks below read the actual
  // geometry.
  QApplication::processEvents();
  std::vector<TControl*> controls;
  // Components that are not controls drop out through the cast. Tab sheets are left out because
  // the pages of one page control occupy the same area and would be reported as overlapping each
  // other.
  for (const auto& p : form->Components())
    if (auto* c = dynamic_cast<TControl*>(p.get()); c && !dynamic_cast<TTabSheet*>(c))
      controls.push_back(c);
  for (TControl* c : controls) {
    QWidget* w = c->Widget();
    // The Qt parent is used rather than the component parent, because the widget's geometry is
    // relative to it. The parent's rect starts at 0,0 in the same coordinates, so the two
    // rectangles can be compared directly, and a control that exactly touches the edge still
    // counts as inside.
    QWidget* parent = w->parentWidget();
    ASSERT_NE(parent, nullptr) << c->Name();
    EXPECT_TRUE(parent->rect().contains(w->geometry()))
        << c->Name() << " at " << w->geometry().x() << "," << w->geometry().y() << " "
        << w->geometry().width() << "x" << w->geometry().height() << " leaves "
        << parent->objectName().toStdString() << " of " << parent->width() << "x"
        << parent->height();
  }
  // Starting j at i + 1 visits each pair once and never compares a control with itself. Hidden
  // controls are included, which is why CLIP and the hidden CLIPBGB need their entry in
  // SharesSpotOnPurpose.
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j) {
      TControl* a = controls[i];
      TControl* b = controls[j];
      // Rectangles under different parents use different origins, so comparing them would mean
      // nothing.
      if (a->Widget()->parentWidget() != b->Widget()->parentWidget()) continue;
      if (SharesSpotOnPurpose(a->Name(), b->Name())) continue;
      // Touching is allowed: a control at x 0 with width 10 covers pixels 0 to 9, so a neighbour
      // starting at x 10 does not intersect it. One shared pixel is enough to fail.
      EXPECT_FALSE(a->Widget()->geometry().intersects(b->Widget()->geometry()))
          << a->Name() << " overlaps " << b->Name();
    }
}

TEST_F(Form1Pages, EveryDesignTextFitsItsControl) {
  form->ShowForm();
  QApplication::processEvents();
  for (const auto& p : form->Components()) {
    auto* c = dynamic_cast<TControl*>(p.get());
    // Containers, radio groups and images are skipped, so for a group box or radio group neither
    // the caption nor the items are measured here.
    if (!c || dynamic_cast<TTabSheet*>(c) || dynamic_cast<TGroupBox*>(c) ||
        dynamic_cast<TPanel*>(c) || dynamic_cast<TRadioGroup*>(c) || dynamic_cast<TImage*>(c))
      continue;
    std::string text;
    // Edits and combo boxes hold values rather than captions, so their contents are not required
    // to fit. Controls without text have nothing to measure.
    if (!TextOf(c, text) || text.empty() || dynamic_cast<TEdit*>(c) || dynamic_cast<TComboBox*>(c))
      continue;
    QWidget* w = c->Widget();
    // A push button's size hint has a style minimum; what matters is its text and picture.
    int needed = w->sizeHint().width();
    // The width needed is the text advance, plus the icon width and a gap of 4 if there is an
    // icon, plus 12 for the margins. A 40 pixel text with a 16 pixel icon needs 40 + 16 + 4 + 12 =
    // 72, and without the icon 52. Other widgets keep the width of their size hint.
    if (auto* b = qobject_cast<QPushButton*>(w))
      needed = b->fontMetrics().horizontalAdvance(b->text()) +
               (b->icon().isNull() ? 0 : b->iconSize().width() + 4) + 12;
    EXPECT_LE(needed, w->width()) << c->Name() << " \"" << text << "\"";
    // The height always comes from the size hint, push buttons included, with two pixels of
    // tolerance: a hint of 22 passes in a control 20 high, and 23 fails.
    EXPECT_LE(w->sizeHint().height(), w->height() + 2) << c->Name() << " \"" << text << "\"";
  }
}

}  // namespace
