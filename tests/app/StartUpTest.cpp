// Window creation and closing on the in-memory line: port choice, line speed, the two
// start-up files with their repairs, the initial state, and the settings written back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "app/Form1.h"
#include "model/RecordLayouts.h"
#include "platform/vcl/Application.h"
#include "support/MemoryLine.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"
#include "support/WindowFixture.h"

namespace {

// Any failure of stat counts as absence, and a bare name is looked up in the current working
// directory.
bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

class StartUp : public ::testing::Test {
 protected:
  // `root_` is filled while the fixture is constructed, so the path must already be known before
  // Enter() is called here. The node and the variable must be in place before Create(), because
  // window creation is what looks for the port and opens it.
  void SetUp() override {
    ASSERT_TRUE(dir_.Enter());
    // A device node of our own for COM 3, so the port counts as present.
    WriteFile(root_ + "/com3", "");
    // The last argument replaces a value already in the environment, so a setting on the
    // developer's machine cannot leak into the test.
    setenv("TORVIK_COM3", (root_ + "/com3").c_str(), 1);
  }
  // The environment belongs to the whole process, so the variable would otherwise stay set for the
  // tests that run after this one.
  void TearDown() override {
    unsetenv("TORVIK_COM3");
    ASSERT_TRUE(dir_.Leave());
  }

  // A window as the program body makes it, started as `exeName` in the test folder.
  std::unique_ptr<TForm1> Create(const std::string& exeName = "TorvikSet") {
    // The full path matters: the settings file, the caption and the line speed are all derived
    // from it.
    return CreateForm(root_ + "/" + exeName);
  }

  // The settings file lies beside the executable under its name less the extension.
  std::string Ini(const std::string& exeName = "TorvikSet") const {
    // Only the part after the last dot goes: "Torvik.LTE.bin" gives "Torvik.LTE.ini", and a name
    // without a dot, such as "TorvikSet", is used whole.
    const auto dot = exeName.find_last_of('.');
    return root_ + "/" + (dot == std::string::npos ? exeName : exeName.substr(0, dot)) + ".ini";
  }

  // Members are built from top to bottom and destroyed in reverse, so `dir_` must stand before
  // `root_`, which reads it, and `dialogs_` before `scoped_`, which refers to it.
  WorkingDir dir_;
  const std::string root_ = dir_.Root();
  ScriptedDialogs dialogs_;
  ScopedDialogs scoped_{dialogs_};
  MemoryLine line_;
};

TEST_F(StartUp, NoSettingsFileAsksForThePortAndStartsTheConversation) {
  // The answer is scripted before Create() because the dialog opens during creation, and an
  // unscripted dialog counts as cancelled.
  dialogs_.AnswerComPort(3);
  auto form = Create();
  EXPECT_EQ(dialogs_.Count(ScriptedDialogs::Kind::ComPort), 1);
  EXPECT_EQ(form->App.SelectedComNumber, 3);
  // The port label stays hidden when the port came from the dialog; it shows only in the case
  // where the settings file supplied it.
  EXPECT_FALSE(form->ZobrazPort->Visible());
  // Waiting for the first command makes sure the line has been opened before its device and speed
  // are read.
  ASSERT_TRUE(line_.WaitForSent("ATE0\r\n"));
  EXPECT_EQ(line_.Device(), root_ + "/com3");
  EXPECT_EQ(line_.Baud(), 19200);
  EXPECT_EQ(form->Caption(), "TorvikSet");
  EXPECT_EQ(form->StatusBar1->PanelText(3), "Ver: 33.0Eng");
  EXPECT_EQ(dialogs_.Count(ScriptedDialogs::Kind::Error), 0);
}

TEST_F(StartUp, PortFromTheSettingsFileNeedsNoDialog) {
  WriteFile(Ini(), "[Form]\r\nPort=3\r\n");
  auto form = Create();
  EXPECT_EQ(dialogs_.Count(ScriptedDialogs::Kind::ComPort), 0);
  EXPECT_EQ(form->App.SelectedComNumber, 3);
  EXPECT_TRUE(form->ZobrazPort->Visible());
  EXPECT_EQ(form->ZobrazPort->Caption(), "ComPort: 3");
}

struct PortCase {
  const char* name;
  const char* port;
};
// Each value must fail for its own reason. 5 is a proper number, but the fixture provides a node
// only for COM 3; "-3" and "COM3" would turn into the usable port 3 if the sign or the letters
// were skipped.
const PortCase kAskingPorts[] = {
    {"Absent", "5"}, {"Zero", "0"}, {"Negative", "-3"}, {"NotANumber", "COM3"}};

class StartUpAsks : public StartUp, public ::testing::WithParamInterface<PortCase> {};

TEST_P(StartUpAsks, PortThatCannotBeUsedShowsTheDialog) {
  WriteFile(Ini(), std::string("[Form]\r\nPort=") + GetParam().port + "\r\n");
  dialogs_.AnswerComPort(3);
  auto form = Create();
  // This count is the telling check. The dialog also answers 3, so the port number at the end
  // would look right even if "-3" or "COM3" had been misread as 3.
  EXPECT_EQ(dialogs_.Count(ScriptedDialogs::Kind::ComPort), 1);
  EXPECT_FALSE(form->ZobrazPort->Visible());
  EXPECT_EQ(form->App.SelectedComNumber, 3);
}
INSTANTIATE_TEST_SUITE_P(Ports, StartUpAsks, ::testing::ValuesIn(kAskingPorts),
                         [](const auto& info) { return std::string(info.param.name); });

// The settings file has content but no Port entry, which leads to the dialog just as a missing
// file does. Comparing the file as a whole afterwards shows that an abandoned creation writes no
// settings.
TEST_F(StartUp, CancelledPortDialogEndsCreationWithOneErrorAndNoPort) {
  const std::string ini = "[Form]\r\nTop=10\r\n";
  WriteFile(Ini(), ini);
  auto form = Create();  // the dialog is cancelled when nothing is scripted
  EXPECT_EQ(dialogs_.Count(ScriptedDialogs::Kind::Error), 1);
  EXPECT_EQ(form->App.SelectedComNumber, 0);
  EXPECT_FALSE(Exists("blank.phb"));  // creation stopped at the first command
  EXPECT_EQ(ReadFile(Ini()), ini);
}

// The port passes the choice, since its node exists, and fails only at opening. The number must
// then return to 0, the same value as after a cancelled dialog, and not stay at 3.
TEST_F(StartUp, PortThatCannotBeOpenedEndsCreation) {
  WriteFile(Ini(), "[Form]\r\nPort=3\r\n");
  line_.FailNextOpen("COM3 is in use by another program");
  auto form = Create();
  // This has to be an ASSERT, because the next line indexes the first error text.
  ASSERT_EQ(dialogs_.Count(ScriptedDialogs::Kind::Error), 1);
  EXPECT_NE(dialogs_.Texts(ScriptedDialogs::Kind::Error)[0].find("in use"), std::string::npos);
  EXPECT_EQ(form->App.SelectedComNumber, 0);
}

struct SpeedCase {
  const char* name;
  const char* exe;
  int baud;
};
// The match is case-sensitive, so "lte" keeps 19200, and it may sit anywhere in the file name, as
// in "Torvik.LTE.bin".
const SpeedCase kSpeeds[] = {
    {"Plain", "TorvikSet", 19200},
    {"LteInName", "TorvikSetLTE", 115200},
    {"LteWithExtension", "Torvik.LTE.bin", 115200},
    {"LowerCase", "TorvikSetlte", 19200},
};

class StartUpSpeed : public StartUp, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(StartUpSpeed, FileNameChoosesTheLineSpeed) {
  // The settings file must carry the name of this case's executable; under the default name it
  // would not be found and the port dialog would come up.
  WriteFile(Ini(GetParam().exe), "[Form]\r\nPort=3\r\n");
  auto form = Create(GetParam().exe);
  ASSERT_TRUE(line_.WaitForSent("ATE0\r\n"));
  EXPECT_EQ(line_.Baud(), GetParam().baud);
  const bool fast = GetParam().baud == 115200;
  // The Monitor must be empty on the slow line and hold at least one row on the fast one. The
  // ASSERT also guards the index used below.
  ASSERT_EQ(form->Monitor->Lines().Count() > 0, fast);
  if (fast) {
    EXPECT_EQ(form->Monitor->Lines()[0], "115200Bd");
  }
}
INSTANTIATE_TEST_SUITE_P(Names, StartUpSpeed, ::testing::ValuesIn(kSpeeds),
                         [](const auto& info) { return std::string(info.param.name); });

// The two results together separate the path from the name: the settings are found through the
// folder, while "LTE" in that folder must not raise the speed.
TEST_F(StartUp, LteOnlyInTheFolderKeepsTheSlowLine) {
  ASSERT_EQ(mkdir((root_ + "/LTE").c_str(), 0755), 0);
  WriteFile(root_ + "/LTE/TorvikSet.ini", "[Form]\r\nPort=3\r\n");
  auto form = Create("LTE/TorvikSet");
  ASSERT_TRUE(line_.WaitForSent("ATE0\r\n"));
  EXPECT_EQ(line_.Baud(), 19200);
  EXPECT_EQ(form->App.SelectedComNumber, 3);  // the settings file beside it was read
}

TEST_F(StartUp, CaptionDropsOnlyTheLastExtension) {
  WriteFile(Ini("Torvik.Set.v2.bin"), "[Form]\r\nPort=3\r\n");
  auto form = Create("Torvik.Set.v2.bin");
  EXPECT_EQ(form->Caption(), "Torvik.Set.v2");
}

// The rows must exist both in the window and on disk. Seventeen empty rows are seventeen line
// ends, 34 bytes in all.
TEST_F(StartUp, MissingBlankPhoneBookIsMadeWithSeventeenEmptyRows) {
  WriteFile(Ini(), "[Form]\r\nPort=3\r\n");
  auto form = Create();
  EXPECT_EQ(form->PhoneBook1->Strings().Count(), 17);
  std::string expected;
  for (int i = 0; i < 17; ++i) expected += "\r\n";
  EXPECT_EQ(ReadFile("blank.phb"), expected);
}

// An existing file is taken as it is: two rows stay two and are not filled up to the seventeen of
// a newly made book.
TEST_F(StartUp, BlankPhoneBookIsLoaded) {
  WriteFile(Ini(), "[Form]\r\nPort=3\r\n");
  WriteFile("blank.phb", "ALICE=123\r\nBOB=456\r\n");
  auto form = Create();
  ASSERT_EQ(form->PhoneBook1->Strings().Count(), 2);
  EXPECT_EQ(form->PhoneBook1->Strings()[1], "BOB=456");
}

TEST_F(StartUp, BlankPhoneBookEndsAtANul) {
  WriteFile(Ini(), "[Form]\r\nPort=3\r\n");
  WriteFile("blank.phb", ReadFile(std::string(TORVIK_FIXTURES) + "/phb/nul-ends-the-text.phb"));
  auto form = Create();
  EXPECT_EQ(form->PhoneBook1->Strings().Items(),
            (std::vector<AnsiString>{"JANA=+420603111222", "PARAM2=0007#1205"}));
}

// The row check of the first row hands a reserved name's number to its field, whose rule
// cuts it to the longest number and writes it back; the later rows stay as the file has them.
TEST_F(StartUp, BlankPhoneBookFirstRowUnderAReservedNameFollowsItsField) {
  WriteFile(Ini(), "[Form]\r\nPort=3\r\n");
  WriteFile("blank.phb",
            ReadFile(std::string(TORVIK_FIXTURES) + "/phb/long-special-number-first.phb"));
  auto form = Create();
  EXPECT_EQ(form->CALLIN3D->Text(), "602121#1#121#");
  EXPECT_EQ(form->PhoneBook1->Strings().Items(),
            (std::vector<AnsiString>{"CALLIN3D=602121#1#121#", "CALLTEST=+42077788899901",
                                     "JANA=603"}));
  EXPECT_EQ(dialogs_.Count(ScriptedDialogs::Kind::Message), 0);
}

// The new file has fifteen lines: records 1 to 7 hold their defaults and 8 to 15 are empty. The
// model must hold the defaults too, without showing the load error.
TEST_F(StartUp, MissingFirmParIsMadeFromTheDefaults) {
  WriteFile(Ini(), "[Form]\r\nPort=3\r\n");
  auto form = Create();
  std::string expected;
  for (int n = 1; n <= 7; ++n) expected += DefaultRecord(n, '*') + "\r\n";
  for (int n = 8; n <= 15; ++n) expected += "\r\n";
  EXPECT_EQ(ReadFile("firm.par"), expected);
  EXPECT_EQ(form->Model.ParamRecords[1], DefaultRecord(1, '*'));
  EXPECT_FALSE(form->LoadError->Visible());
  EXPECT_EQ(form->Model.ParamRecordsDecoded, 0);
}

// An empty file is not the same as a missing one: it is neither filled with the defaults nor
// replaced, and all fifteen records in the model stay empty.
TEST_F(StartUp, EmptyFirmParIsLeftAloneAndNothingDecoded) {
  WriteFile(Ini(), "[Form]\r\nPort=3\r\n");
  WriteFile("firm.par", "");
  auto form = Create();
  EXPECT_EQ(ReadFile("firm.par"), "");
  for (int n = 1; n <= 15; ++n) EXPECT_TRUE(form->Model.ParamRecords[n].empty()) << n;
}

// Three good records are enough. Record 4 takes its default in the model only, so the file on disk
// must still end after record 3.
TEST_F(StartUp, ShortFirmParIsReadAndNotRewritten) {
  WriteFile(Ini(), "[Form]\r\nPort=3\r\n");
  const std::string three =
      DefaultRecord(1, '*') + "\r\n" + DefaultRecord(2, '*') + "\r\n" + DefaultRecord(3, '*') + "\r\n";
  WriteFile("firm.par", three);
  auto form = Create();
  EXPECT_EQ(ReadFile("firm.par"), three);
  EXPECT_FALSE(form->LoadError->Visible());
  EXPECT_EQ(form->Model.ParamRecords[4], DefaultRecord(4, '*'));
}

TEST_F(StartUp, FirmParThatDoesNotDecodeIsReplacedByTheDefaults) {
  WriteFile(Ini(), "[Form]\r\nPort=3\r\n");
  AnsiString bad = DefaultRecord(2, '*');
  // Changing just the last character keeps the length of the record, so the length alone cannot
  // give the damage away.
  bad[bad.size() - 1] = 'x';
  WriteFile("firm.par", DefaultRecord(1, '*') + "\r\n" + bad + "\r\n");
  auto form = Create();
  EXPECT_EQ(ReadFile("firm.par").substr(0, DefaultRecord(1, '*').size()), DefaultRecord(1, '*'));
  // This is the check that proves the replacement. Record 1 was intact in the damaged file as
  // well, so the comparison above would pass without any repair.
  EXPECT_NE(ReadFile("firm.par").find(DefaultRecord(2, '*')), std::string::npos);
  EXPECT_EQ(dialogs_.Count(ScriptedDialogs::Kind::Error), 0);
}

TEST_F(StartUp, InitialState) {
  WriteFile(Ini(), "[Form]\r\nPort=3\r\nTest=1\r\n");
  auto form = Create();
  EXPECT_TRUE(form->Tester->Visible());
  EXPECT_TRUE(form->Cekani->Visible());
  EXPECT_TRUE(form->Cekani->Active());
  // The list type is spelled out because the controls are of different classes and the compiler
  // could not deduce a common one. The name is printed so that a failure tells which control it
  // was.
  for (TControl* c : std::initializer_list<TControl*>{form->LoadError, form->OK,
                                                      form->TelitEchoSet, form->DTMFOUT})
    EXPECT_FALSE(c->Visible()) << c->Name();
  for (TControl* c : std::initializer_list<TControl*>{form->EventVoltage, form->Ringing,
                                                      form->GroupBox17, form->CGDCONT})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  for (TTabSheet* t : {form->TabSheet12, form->TabSheet14, form->TabSheet10, form->TabSheet11})
    EXPECT_FALSE(t->TabVisible()) << t->Name();
  EXPECT_EQ(form->VoltageBoard->Caption(), "Voltage on board.........V");
  EXPECT_TRUE(form->Link.SmscQueried);
  EXPECT_FALSE(form->App.ButtonsLocked);
  // The two lists are compared with each other and not with a fixed index, so the test does not
  // depend on which entry creation selects.
  EXPECT_EQ(form->DaysTC->ItemIndex(), form->Days->ItemIndex());
}

// FormClose is called directly, and the window object stays alive after it. That makes it possible
// to check that a closed window neither sends nor reopens the port.
TEST_F(StartUp, ClosingWritesTheSettingsAndFreesThePort) {
  WriteFile(Ini(), "[Form]\r\nPort=3\r\n");
  auto form = Create();
  TCloseAction action = TCloseAction::caFree;
  form->FormClose(form.get(), action);
  const std::string ini = ReadFile(Ini());
  EXPECT_NE(ini.find("Port=3"), std::string::npos);  // never written, kept as it was
  EXPECT_NE(ini.find("MaxLengthNumber=13"), std::string::npos);
  EXPECT_NE(ini.find("Language=Eng"), std::string::npos);
  EXPECT_FALSE(line_.IsOpen());
  EXPECT_EQ(action, TCloseAction::caFree);
  // From here on nothing reaches the line and nothing asks for a port.
  line_.ClearSent();
  form->ApdComPort1->SendText("AT+CSCA?\r\n");
  line_.Feed("\r\nOK\r\n");
  // There is no event to wait for when nothing should happen, so a fixed time is given in which a
  // late send or a reopened port would show.
  SpinFor(50);
  EXPECT_EQ(line_.Sent(), "");
  EXPECT_FALSE(line_.IsOpen());
  EXPECT_FALSE(form->PortSet());
  EXPECT_EQ(dialogs_.Count(ScriptedDialogs::Kind::ComPort), 0);
}

// The file is locked only after creation, so just the write at closing meets the obstacle. Closing
// stores several settings, yet the user must see a single message, the port must be freed and the
// old content must survive.
TEST_F(StartUp, UnwritableSettingsFileIsReportedOnceAndTheWindowStillCloses) {
  WriteFile(Ini(), "[Form]\r\nPort=3\r\n");
  auto form = Create();
  ASSERT_EQ(chmod(Ini().c_str(), 0444), 0);
  TCloseAction action = TCloseAction::caFree;
  form->FormClose(form.get(), action);
  ASSERT_EQ(dialogs_.Count(ScriptedDialogs::Kind::Error), 1);
  EXPECT_NE(dialogs_.Texts(ScriptedDialogs::Kind::Error)[0].find("Unable to write to"),
            std::string::npos);
  EXPECT_EQ(action, TCloseAction::caFree);
  EXPECT_FALSE(line_.IsOpen());
  EXPECT_EQ(ReadFile(Ini()), "[Form]\r\nPort=3\r\n");
}

}  // namespace
