// Window creation and closing.
#include <fstream>

#include "app/Form1.h"
#include "app/Settings.h"
#include "model/ParamFile.h"
#include "model/PhoneBookFile.h"
#include "platform/os/Os.h"
#include "platform/vcl/Application.h"

namespace {

// The file name without its directory (the name the program was started by).
AnsiString ExeFileName(const AnsiString& exePath) {
  const auto slash = exePath.find_last_of('/');
  return slash == AnsiString::npos ? exePath : exePath.substr(slash + 1);
}

// Only the part from the last full stop on is removed.
AnsiString WithoutExtension(const AnsiString& name) {
  const auto dot = name.find_last_of('.');
  return dot == AnsiString::npos ? name : name.substr(0, dot);
}

constexpr int kBlankPhoneBookRows = 17;
const char kBlankPhoneBookFile[] = "blank.phb";

}  // namespace

AnsiString SettingsPathOf(const AnsiString& exePath) {
  const auto slash = exePath.find_last_of('/');
  const AnsiString dir = slash == AnsiString::npos ? AnsiString() : exePath.substr(0, slash + 1);
  return dir + WithoutExtension(ExeFileName(exePath)) + ".ini";
}

void TForm1::FreeComPort() {
  if (ApdComPort1 == nullptr) return;
  ApdComPort1->Free();
}

void TForm1::FormCreate(TObject*) {
  // Settings and texts first: the port, the test mode and every caption come from them.
  ReadSettings(*this, SettingsPathOf(App.ExePath));

  Link.RxText.clear();

  // The port of the settings file, when it exists.
  if (App.IniPortNumber > 0 && PortExists(App.IniPortNumber)) {
    ApdComPort1->SetComNumber(App.IniPortNumber);
    ZobrazPort->SetCaption("ComPort: " + IntToStr(App.IniPortNumber));
    ZobrazPort->Show();
  }

  // Line speed: only the file name counts, with exact case.
  if (ExeFileName(App.ExePath).find("LTE") != AnsiString::npos) {
    ApdComPort1->SetBaud(115200);
    Monitor->Lines().Add("115200Bd");
  }

  // The first command opens the port (or asks for one).
  SendCommandOpening("ATE0");

  // Discovery starts afresh on the port just opened.
  Link.OperatorName.clear();
  Link.PhoneBookSize = 0;
  Link.NumberQuote.clear();
  Link.SignalScanOn = false;
  Link.SmscQueried = true;
  Link.PhoneBookAfterParams = false;
  App.SelectedComNumber = ApdComPort1->ComNumber();

  SetCaption(WithoutExtension(ExeFileName(App.ExePath)));

  // Start-up phone book, repaired when it cannot be read.
  try {
    PhoneBook1->Strings().Assign(PhoneBookStrings(ReadPhoneBookFile(kBlankPhoneBookFile)));
  } catch (const Exception&) {
    const PhoneBookLines blank(kBlankPhoneBookRows);
    PhoneBook1->Strings().Assign(PhoneBookStrings(blank));
    WritePhoneBookFile(kBlankPhoneBookFile, blank);
  }

  // Start-up parameter records, replaced by the defaults when they cannot be read.
  bool repair = false;
  try {
    const AnsiString bytes = ReadParamFileBytes("firm.par");
    if (!bytes.empty()) {
      TakeParamRecords(ReadParamFile(bytes, ParamFileUse::Records).Records);
    }
  } catch (const Exception&) {
    repair = true;
  }
  if (repair) {
    ParamFileRecords defaults;
    for (int n = 1; n <= kParamFileRecords; ++n) {
      Model.ParamRecords[n].clear();
      DecodeParamRecord(n);
      defaults[n] = Model.ParamRecords[n];
    }
    SaveParamFileBytes("firm.par", WriteParamFile(defaults, {}));
  }

  Link.ClearGridOnNextEntry = false;
  App.ButtonsLocked = false;
  Model.PhoneBookInvalid = false;

  // Waiting for the first signal reply.
  Cekani->Show();
  Cekani->SetActive(true);

  // The initial window state; a device load adapts it to the device's family.
  LoadError->Hide();
  OK->Hide();
  TelitEchoSet->Hide();
  DTMFOUT->Hide();
  EventVoltage->SetEnabled(false);

  // The start-up decodes do not count towards the load check.
  Model.ParamRecordsDecoded = 0;

  if (App.TestMode) Tester->Show();

  // The status SMS fields follow the status switch the records left.
  const bool statusOn = Status->Checked();
  Days->SetEnabled(statusOn);
  Restart->SetEnabled(statusOn);
  StatusPhone->SetEnabled(statusOn);
  DaysTC->SetItemIndex(Days->ItemIndex());

  VoltageBoard->SetCaption(App.VoltageOnBoardText + ".........V");

  // Special-number pages come back only for the devices that have them.
  TabSheet12->SetTabVisible(false);
  TabSheet14->SetTabVisible(false);
  TabSheet10->SetTabVisible(false);
  TabSheet11->SetTabVisible(false);

  Ringing->SetEnabled(false);
  GroupBox17->SetEnabled(false);
  CGDCONT->SetEnabled(false);
}

void TForm1::FormClose(TObject*, TCloseAction&) {
  // A settings file that cannot be written must not keep the window open for ever: it
  // holds only texts and the window position, so say so once and close all the same.
  try {
    WriteSettings(*this, SettingsPathOf(App.ExePath));
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  FreeComPort();
}
