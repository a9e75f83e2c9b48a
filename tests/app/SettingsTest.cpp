// The settings file applied to a real window and written back from it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <memory>
#include <set>

#include "app/Form1.h"
#include "app/IniFile.h"
#include "app/Settings.h"
#include "app/TextsTable.h"
#include "platform/vcl/Codepage.h"
#include "support/TestFiles.h"

namespace {

// Splits after each line feed and keeps the line ends, so lines compare to the byte. A text of a,
// CR LF, b gives two lines, the last without an end. An empty text gives no lines, and no line is
// ever an empty string.
std::vector<std::string> LinesOf(const std::string& data) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < data.size()) {
    const size_t lf = data.find('\n', start);
    lines.push_back(data.substr(start, lf == std::string::npos ? lf : lf + 1 - start));
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  return lines;
}

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

AnsiString CaptionOf(TForm1& form, const char* name) {
  AnsiString caption;
  // This picks the other overload, which takes a component and fills the caption, so it is no
  // recursion. When it refuses, the failure is recorded with the name and the caption is returned
  // as it stands.
  EXPECT_TRUE(CaptionOf(form.FindComponent(name), caption)) << name;
  return caption;
}

AnsiString ItemOf(TForm1& form, const char* name, int i) {
  auto* group = dynamic_cast<TRadioGroup*>(form.FindComponent(name));
  EXPECT_NE(group, nullptr) << name;
  // A missing group or too high an index gives a marker text, so the comparison fails readably and
  // nothing is read past the last item.
  return group && i < group->Items().Count() ? group->Items()[i] : AnsiString("<none>");
}

AnsiString HintOf(TForm1& form, const char* name) {
  auto* control = dynamic_cast<TControl*>(form.FindComponent(name));
  EXPECT_NE(control, nullptr) << name;
  return control ? control->Hint() : AnsiString("<none>");
}

// Every text the settings file feeds, as the window holds it now.
std::vector<std::pair<std::string, AnsiString>> WindowTexts(TForm1& form) {
  // Order and labels do not depend on the window, so lists from two windows can be compared place
  // by place.
  std::vector<std::pair<std::string, AnsiString>> texts;
  for (const CaptionRow& row : CaptionTable()) {
    if (row.Kind == TextKind::Variable) {
      texts.emplace_back(row.Key, form.App.VoltageOnBoardText);
      continue;
    }
    if (row.Kind == TextKind::Titles) {
      texts.emplace_back(row.Key, MakeCommaText(form.PhoneBook1->TitleCaptions().Items()));
      continue;
    }
    for (const char* name : row.Controls)
      texts.emplace_back(std::string(row.Key) + "/" + name,
                         row.Kind == TextKind::Item ? ItemOf(form, name, row.Item)
                                                    : CaptionOf(form, name));
  }
  // Variable is a pointer to a member of App: the table names the field and the form supplies the
  // object.
  for (const MessageRow& row : MessageTable()) texts.emplace_back(row.Key, form.App.*row.Variable);
  // The Help prefix keeps a hint apart from the caption whose key is the same, as with Find.
  for (const HintRow& row : HintTable())
    for (const char* name : row.Controls)
      texts.emplace_back(std::string("Help/") + row.Key + "/" + name, HintOf(form, name));
  texts.emplace_back("panel", form.StatusBar1->PanelText(3));
  texts.emplace_back("language", form.App.LanguageName);
  return texts;
}

class SettingsTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_.Path(name); }
  // Gives a copy that a test may overwrite or make read-only without touching the fixture.
  std::string FixtureCopy(const std::string& name) {
    const std::string path = Path(name);
    WriteFile(path, ReadFile(std::string(TORVIK_FIXTURES) + "/ini/" + name));
    return path;
  }
  // A window read from a file with the given content.
  std::unique_ptr<TForm1> WindowFrom(const std::string& content) {
    const std::string path = Path("in.ini");
    WriteFile(path, content);
    auto form = std::make_unique<TForm1>();
    ReadSettings(*form, path);
    return form;
  }

  // GoogleTest makes a new fixture object for each test, so tests that write the same file name do
  // not meet.
  TempDir dir_;
};

// ---- The tables and the window agree

TEST_F(SettingsTest, EveryNamedControlTakesItsText) {
  // The tables name controls by text, so the compiler cannot catch a renamed one; this lookup can.
  TForm1 form;
  for (const CaptionRow& row : CaptionTable()) {
    for (const char* name : row.Controls) {
      TComponent* c = form.FindComponent(name);
      ASSERT_NE(c, nullptr) << row.Key << ": " << name;
      if (row.Kind == TextKind::Caption) {
        AnsiString caption;
        EXPECT_TRUE(CaptionOf(c, caption)) << row.Key << ": " << name;
      } else if (row.Kind == TextKind::Item) {
        auto* group = dynamic_cast<TRadioGroup*>(c);
        ASSERT_NE(group, nullptr) << name;
        EXPECT_LT(row.Item, group->Items().Count()) << row.Key << ": " << name;
      } else {
        EXPECT_NE(dynamic_cast<TValueListEditor*>(c), nullptr) << name;
      }
    }
  }
  for (const HintRow& row : HintTable())
    for (const char* name : row.Controls)
      EXPECT_NE(dynamic_cast<TControl*>(form.FindComponent(name)), nullptr) << row.Key << ": " << name;
}

// ---- Reading

TEST_F(SettingsTest, NoFileGivesEveryDefault) {
  TForm1 form;
  ReadSettings(form, Path("none.ini"));
  EXPECT_EQ(form.FormTop(), 200);
  EXPECT_EQ(form.FormLeft(), 200);
  EXPECT_EQ(form.App.MaxLengthNumber, 13);
  EXPECT_FALSE(form.App.TestMode);
  EXPECT_EQ(form.App.IniPortNumber, 0);
  EXPECT_EQ(form.App.PsetString, "0,0,-1,2,50,-20,12,6,6,18,0,32");
  EXPECT_FALSE(form.App.LoaderMode);
  EXPECT_EQ(form.StatusBar1->PanelText(3), "Ver: 33.0Eng");
  EXPECT_EQ(form.LoadError->Caption(), "SIM Load Error");
  EXPECT_EQ(form.Label7->Caption(), "Phone:");
  EXPECT_EQ(form.PHONE->Caption(), "PHONE book");
  EXPECT_EQ(form.TabSheet3->Caption(), "START");
  EXPECT_EQ(form.GSMScan->Items()[0], "Start");
  EXPECT_EQ(form.Pulse->Items()[0], "None");
  EXPECT_EQ(form.CLIP->Items()[0], "NONE");
  EXPECT_EQ(form.Login->Items()[0], "Only home operator");
  EXPECT_EQ(form.Login->Items()[1], "Roaming");  // not a text of the file
  EXPECT_EQ(form.Label76->Caption(), "Hi (Deactivate) phone num.");
  EXPECT_EQ(form.Label53->Caption(), "SMS");
  EXPECT_EQ(form.PhoneBook1->TitleCaptions().Items(), (std::vector<AnsiString>{"Name", "Phone"}));
  EXPECT_EQ(form.App.VoltageOnBoardText, "Voltage on board");
  EXPECT_EQ(form.App.MsgNoCommunication, "No communication, change com?");
  EXPECT_EQ(form.App.MsgIncorrectNumber, "Incorrect number");
  EXPECT_EQ(form.Smer9->Hint(), "Setting of permitted direction for outgoing call");
  EXPECT_EQ(form.DobaHovoru->Hint(), "Restriction of call duration (possibility to prolong by dial\"#\")");
  // The quoted word is not fixed: the text is composed with the caption for days, which is Days by
  // default and Dnů in the Czech file.
  EXPECT_EQ(form.CALLTEST->Hint(),
            "This phone number is called periodically in setted number of days (see \"Days\" below ).");
}

struct FormCase {
  const char* name;
  const char* lines;
  // The four wanted values are all checked for each row, so a row also shows that its one line
  // leaves the other settings at their defaults.
  int maxLength, port;
  bool test, loader;
};

// Switches are read as numbers, so 1 and 0x1 turn them on while True and yes fall back to off. An
// unreadable number gives the setting's default, 0 for the port and 13 for the length. A negative
// port is kept as it is, and key names ignore case, as loader shows.
const FormCase kFormCases[] = {
    {"TestOne", "Test=1", 13, 0, true, false},
    {"TestWordTrue", "Test=True", 13, 0, false, false},
    {"TestYes", "Test=yes", 13, 0, false, false},
    {"TestHexOne", "Test=0x1", 13, 0, true, false},
    {"PortDollarHex", "Port=$3", 13, 3, false, false},
    {"PortZeroXHex", "Port=0x3", 13, 3, false, false},
    {"PortName", "Port=COM3", 13, 0, false, false},
    {"PortNegative", "Port=-2", 13, -2, false, false},
    {"MaxLengthWord", "MaxLengthNumber=abc", 13, 0, false, false},
    {"MaxLength", "MaxLengthNumber=16", 16, 0, false, false},
    {"LoaderOn", "loader=1", 13, 0, false, true},
};

// WithParamInterface adds the parameter to the existing fixture, so the rows can use WindowFrom.
class SettingsForm : public SettingsTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(SettingsForm, ReadsSetting) {
  const FormCase& c = GetParam();
  auto form = WindowFrom(std::string("[Form]\r\n") + c.lines + "\r\n");
  EXPECT_EQ(form->App.MaxLengthNumber, c.maxLength);
  EXPECT_EQ(form->App.IniPortNumber, c.port);
  EXPECT_EQ(form->App.TestMode, c.test);
  EXPECT_EQ(form->App.LoaderMode, c.loader);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsForm, ::testing::ValuesIn(kFormCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, SmallLetterNamesStillMatch) {
  auto form = WindowFrom("[language]\r\nfind=Hledat\r\n");
  EXPECT_EQ(form->Find->Caption(), "Hledat");
}

// A key that is present but empty clears the caption; the absent key for FindNext gives the
// default.
TEST_F(SettingsTest, EmptyValueGivesEmptyCaption) {
  auto form = WindowFrom("[Language]\r\nFind=\r\n");
  EXPECT_EQ(form->Find->Caption(), "");
  EXPECT_EQ(form->FindNext->Caption(), "Find Next");
}

// The tables have START for the tab and Start for the two scans. The file ignores case, so the one
// line feeds both.
TEST_F(SettingsTest, UpperCaseStartFillsTabAndBothScans) {
  auto form = WindowFrom("[Language]\r\nSTART=Begin\r\n");
  EXPECT_EQ(form->TabSheet3->Caption(), "Begin");
  EXPECT_EQ(form->GSMScan->Items()[0], "Begin");
  EXPECT_EQ(form->SignalStrengthScan->Items()[0], "Begin");
}

TEST_F(SettingsTest, KeyReadIntoSeveralControls) {
  auto form = WindowFrom("[Language]\r\nSave=Keep\r\nphone=Tel\r\n");
  for (TControl* c : {static_cast<TControl*>(form->SavePhone), static_cast<TControl*>(form->SaveSIMPC),
                      static_cast<TControl*>(form->SaveParamPC), static_cast<TControl*>(form->SaveMonitor),
                      static_cast<TControl*>(form->SetToTorvik), static_cast<TControl*>(form->SetToTorvik1),
                      static_cast<TControl*>(form->SaveGSMMonitor)}) {
    AnsiString caption;
    ASSERT_TRUE(CaptionOf(c, caption));
    EXPECT_EQ(caption, "Keep") << c->Name();
  }
  EXPECT_EQ(form->Label17->Caption(), "Tel");
  EXPECT_EQ(form->Label54->Caption(), "Tel");
}

struct TitleCase {
  const char* name;
  const char* value;
  const char* nameTitle;
  const char* numberTitle;
};

// The value is split like any comma text: an unquoted Name,Phone number has three items, so the
// second column is titled Phone and the word number is left over.
const TitleCase kTitleCases[] = {
    {"Plain", "Jmeno,Cislo", "Jmeno", "Cislo"},
    {"UnquotedBlankSplits", "Name,Phone number", "Name", "Phone"},
    {"QuotedBlankKept", "Name,\"Phone number\"", "Name", "Phone number"},
    {"BlankSeparates", "Name Phone", "Name", "Phone"},
};

class SettingsTitles : public SettingsTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(SettingsTitles, TitleTheColumns) {
  const TitleCase& c = GetParam();
  auto form = WindowFrom(std::string("[Language]\r\nTitleCaptions=") + c.value + "\r\n");
  const TStrings& titles = form->PhoneBook1->TitleCaptions();
  // At least two and not exactly two, because a split title leaves more; stopping here also keeps
  // the indexing below in range.
  ASSERT_GE(titles.Count(), 2);
  EXPECT_EQ(titles[0], c.nameTitle);
  EXPECT_EQ(titles[1], c.numberTitle);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsTitles, ::testing::ValuesIn(kTitleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, CzechFileShowsItsTexts) {
  TForm1 form;
  ReadSettings(form, FixtureCopy("czech.ini"));
  EXPECT_EQ(form.FormTop(), 40);
  EXPECT_EQ(form.FormLeft(), 50);
  EXPECT_EQ(form.StatusBar1->PanelText(3), "Ver: 33.0Cz");

  // Captions, as the widgets show them.
  auto* save = qobject_cast<QAbstractButton*>(form.SavePhone->Widget());
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->text(), U("Uložit"));
  EXPECT_EQ(FromCp1250(form.LoadFromTorvik1->Caption()), U("Načíst"));
  auto* days = qobject_cast<QLabel*>(form.Label68->Widget());
  ASSERT_NE(days, nullptr);
  EXPECT_EQ(days->text(), U("Dnů"));
  EXPECT_EQ(FromCp1250(form.Label2->Caption()), U("Dnů"));
  EXPECT_EQ(FromCp1250(form.TabSheet3->Caption()), U("Začátek"));
  EXPECT_EQ(FromCp1250(form.PHONE->Caption()), U("Telefonní seznam"));

  // Radio items, the case pairs included.
  EXPECT_EQ(FromCp1250(form.GSMScan->Items()[0]), U("Začátek"));
  EXPECT_EQ(FromCp1250(form.SignalStrengthScan->Items()[1]), U("Konec"));
  EXPECT_EQ(FromCp1250(form.Pulse->Items()[0]), U("Žádný"));
  EXPECT_EQ(FromCp1250(form.CLIP->Items()[0]), U("Žádný"));
  EXPECT_EQ(FromCp1250(form.Login->Items()[0]), U("Jen domácí operátor"));
  EXPECT_EQ(FromCp1250(form.Dial->Items()[0]), U("Tónová/pulzní"));

  // Grid titles, on the grid's header too.
  EXPECT_EQ(FromCp1250(form.PhoneBook1->TitleCaptions()[1]), U("Telefonní číslo"));
  // The grid's widget may be the table view itself or a parent that contains one, so both are
  // tried.
  QTableView* view = qobject_cast<QTableView*>(form.PhoneBook1->Widget());
  if (view == nullptr) view = form.PhoneBook1->Widget()->findChild<QTableView*>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), U("Jméno"));
  EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), U("Telefonní číslo"));

  // Hints, the copies and the composed default included.
  EXPECT_EQ(FromCp1250(form.Find->Hint()), U("Hledat jméno nebo číslo ve vybraném poli"));
  EXPECT_EQ(form.Find->Widget()->toolTip(), U("Hledat jméno nebo číslo ve vybraném poli"));
  EXPECT_EQ(FromCp1250(form.Smer1->Hint()), U("Povolený směr odchozího hovoru"));
  EXPECT_EQ(form.Smer9->Hint(), form.Smer1->Hint());
  // The English default with the Czech word inside shows that the default is composed after the
  // days caption is known.
  EXPECT_EQ(FromCp1250(form.CALLTEST->Hint()),
            U("This phone number is called periodically in setted number of days (see \"Dnů\" below )."));

  // Messages and the voltage text.
  EXPECT_EQ(FromCp1250(form.App.MsgIncorrectNumber), U("Chybné číslo"));
  EXPECT_EQ(FromCp1250(form.App.MsgNoCommunication), U("Žádná komunikace, změnit port?"));
  EXPECT_EQ(FromCp1250(form.App.VoltageOnBoardText), U("Napětí na desce"));
  EXPECT_EQ(form.App.MsgTooLongName, "Too long name");
}

// ---- Writing

TEST_F(SettingsTest, WrittenFileGivesTheSameWindow) {
  const std::string out = Path("out.ini");
  std::vector<std::pair<std::string, AnsiString>> before;
  {
    TForm1 form;
    ReadSettings(form, FixtureCopy("czech.ini"));
    before = WindowTexts(form);
    WriteSettings(form, out);
  }
  // A new window is needed, because the first one already holds the Czech texts and would hide a
  // key that was not written.
  TForm1 fresh;
  ReadSettings(fresh, out);
  const auto after = WindowTexts(fresh);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << before[i].first;
  EXPECT_EQ(fresh.FormTop(), 40);
  EXPECT_EQ(fresh.FormLeft(), 50);
}

TEST_F(SettingsTest, WritingBackKeepsEveryLineOfTheFile) {
  const std::string path = FixtureCopy("czech.ini");
  const std::string original = ReadFile(path);
  {
    TForm1 form;
    ReadSettings(form, path);
    WriteSettings(form, path);
  }
  const std::string once = ReadFile(path);
  // The file's own lines stay byte for byte and in order; only missing keys are added.
  const auto was = LinesOf(original), now = LinesOf(once);
  // Counts how many original lines turn up in order. With lines a, b before and a, x, b after, j
  // goes 0, 1, 1, 2 and equals the old count, so added lines are passed over, while a changed or
  // moved line stops j short.
  size_t j = 0;
  for (const auto& line : now)
    if (j < was.size() && line == was[j]) ++j;
  EXPECT_EQ(j, was.size());
  {
    // The second round finds the keys added by the first, so there is nothing left to add or
    // change.
    TForm1 form;
    ReadSettings(form, path);
    WriteSettings(form, path);
  }
  EXPECT_EQ(ReadFile(path), once);
}

TEST_F(SettingsTest, FirstClosingWritesEveryKeyOnce) {
  const std::string path = Path("TorvikSet.ini");
  {
    TForm1 form;
    ReadSettings(form, path);
    WriteSettings(form, path);
  }
  const IniFile ini(path);
  // The default -1 differs from the expected values, so a missing key cannot pass for a written
  // one.
  EXPECT_EQ(ini.ReadInteger("Form", "Top", -1), 200);
  EXPECT_EQ(ini.ReadInteger("Form", "Left", -1), 200);
  EXPECT_EQ(ini.ReadInteger("Form", "MaxLengthNumber", -1), 13);
  // These settings are read but not written when absent, so a first closing must not bring them
  // into the file.
  for (const char* key : {"Test", "Port", "PSET", "Loader"})
    EXPECT_EQ(ini.ReadString("Form", key, "absent"), "absent") << key;
  EXPECT_EQ(ini.ReadString("Language", "Language", ""), "Eng");
  // Every key of the three text sections, each on one line only.
  std::multiset<std::string> keys;
  // Carries the last header seen into the key, since one key may stand in more than one section,
  // as Find does in [Language] and [Help].
  std::string section;
  for (const auto& line : LinesOf(ReadFile(path))) {
    if (line.front() == '[') {
      section = line.substr(0, line.find(']') + 1);
      continue;
    }
    // Upper case makes START and Start the same entry, as they are for the reader; had both been
    // written on lines of their own, the count would be 2.
    std::string key = section + UpperCase(line.substr(0, line.find('=')));
    keys.insert(key);
  }
  // A set, because keys with several rows are wanted once, while the multiset above keeps
  // duplicates so they can be counted.
  std::set<std::string> want;
  for (const CaptionRow& row : CaptionTable()) want.insert("[Language]" + UpperCase(row.Key));
  for (const MessageRow& row : MessageTable()) want.insert("[Messages]" + UpperCase(row.Key));
  for (const HintRow& row : HintTable()) want.insert("[Help]" + UpperCase(row.Key));
  for (const std::string& key : want) EXPECT_EQ(keys.count(key), 1u) << key;
  for (const CaptionRow& row : CaptionTable()) {
    if (row.Kind == TextKind::Titles) continue;
    EXPECT_NE(ini.ReadString("Language", row.Key, "absent"), "absent") << row.Key;
  }
  EXPECT_EQ(ini.ReadString("Language", "TitleCaptions", ""), "Name,Phone");
  EXPECT_EQ(ini.ReadString("Messages", "Communication", ""), "No communication, change com?");
  EXPECT_EQ(ini.ReadString("Help", "CALLTEST", ""),
            "This phone number is called periodically in setted number of days (see \"Days\" below ).");
  // The case pairs keep the text of the later row.
  EXPECT_EQ(ini.ReadString("Language", "START", ""), "Start");
  EXPECT_EQ(ini.ReadString("Language", "None", ""), "NONE");
  TForm1 next;
  ReadSettings(next, path);
  // The default START of the tab has thus become Start: the file holds one text for the pair, and
  // the next window reads it into both.
  EXPECT_EQ(next.TabSheet3->Caption(), "Start");
  EXPECT_EQ(next.Pulse->Items()[0], "NONE");
}

// Two rules meet here. Rows with the same spelling write once, from the first row, so Save gives
// first and not later or last. Rows whose spelling differs in case write in turn to one key, so
// tab is written for START and then replaced by gsm for Start; signal belongs to a second control
// of Start and is not used.
TEST_F(SettingsTest, KeyOfSeveralRowsIsWrittenFromItsFirstRow) {
  const std::string path = Path("out.ini");
  {
    TForm1 form;
    ReadSettings(form, path);
    form.SavePhone->SetCaption("first");
    form.SetToTorvik->SetCaption("later");
    form.SaveGSMMonitor->SetCaption("last");
    form.TabSheet3->SetCaption("tab");
    form.GSMScan->Items().Put(0, "gsm");
    form.SignalStrengthScan->Items().Put(0, "signal");
    form.Label21->SetCaption("w1");
    form.Label50->SetCaption("w3");
    WriteSettings(form, path);
  }
  const IniFile ini(path);
  EXPECT_EQ(ini.ReadString("Language", "Save", ""), "first");
  // "START" and "Start" are two rows for the writer but one key of the file.
  EXPECT_EQ(ini.ReadString("Language", "START", ""), "gsm");
  EXPECT_EQ(ini.ReadString("Language", "wait", ""), "w1");
}

// Settings that the writer does not handle keep their spelling, such as $3 and 0x1.
// MaxLengthNumber was read as 13 because abc is no number, and 13 is what gets written. Top
// changes in place, and the missing Left goes below the last key of [Form].
TEST_F(SettingsTest, HandEnteredSettingsStayAsTheyAre) {
  const std::string path = Path("in.ini");
  WriteFile(path, "[Form]\r\nTop=10\r\nTest=True\r\nPort=$3\r\nPSET=1,2,3\r\nLoader=0x1\r\n"
             "MaxLengthNumber=abc\r\n");
  {
    TForm1 form;
    ReadSettings(form, path);
    EXPECT_EQ(form.App.IniPortNumber, 3);
    EXPECT_EQ(form.App.PsetString, "1,2,3");
    form.SetTop(77);
    WriteSettings(form, path);
  }
  const std::string data = ReadFile(path);
  EXPECT_EQ(data.find("[Form]\r\nTop=77\r\nTest=True\r\nPort=$3\r\nPSET=1,2,3\r\nLoader=0x1\r\n"
                      "MaxLengthNumber=13\r\nLeft=200\r\n[Language]\r\nLanguage=Eng\r\n"),
            0u)
      << data.substr(0, 200);
}

TEST_F(SettingsTest, ReadOnlyFileRaisesAndStaysUnchanged) {
  const std::string path = FixtureCopy("czech.ini");
  const std::string original = ReadFile(path);
  ::chmod(path.c_str(), 0444);
  TForm1 form;
  ReadSettings(form, path);
  // Reading a read-only file works. The changed position makes sure there is a differing value to
  // write, since equal values leave the file alone.
  form.SetTop(123);
  try {
    WriteSettings(form, path);
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + path);
  }
  EXPECT_EQ(ReadFile(path), original);
}

}  // namespace
