// Window creation and closing.
#include <QFileInfo>
#include <fstream>

#include "app/Form1.h"
#include "app/Settings.h"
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
constexpr int kParamRecordLines = 15;

}  // namespace

AnsiString TForm1::SettingsPath() const {
  const auto slash = ExePath.find_last_of('/');
  const AnsiString dir = slash == AnsiString::npos ? AnsiString() : ExePath.substr(0, slash + 1);
  return dir + WithoutExtension(ExeFileName(ExePath)) + ".ini";
}

void TForm1::FreeComPort() {
  if (ApdComPort1 == nullptr) return;
  ApdComPort1->Free();
}

void TForm1::FormCreate(TObject*) {
  // 1. Settings and texts.
  ReadSettingsFile();

  // 2.
  Link.RxText.clear();

  // 3. Port choice.
  if (App.IniPortNumber > 0 && PortExists(App.IniPortNumber)) {
    ApdComPort1->SetComNumber(App.IniPortNumber);
    ZobrazPort->SetCaption("ComPort: " + IntToStr(App.IniPortNumber));
    ZobrazPort->Show();
  }

  // 4. Line speed: only the file name counts, with exact case.
  if (ExeFileName(ExePath).find("LTE") != AnsiString::npos) {
    ApdComPort1->SetBaud(115200);
    Monitor->Lines().Add("115200Bd");
  }

  // 5. The first command opens the port (or asks for one).
  SendCommandOpening("ATE0");

  // 6.
  Link.OperatorName.clear();
  Link.PhoneBookSize = 0;
  Link.NumberQuote.clear();
  Link.SignalScanOn = false;
  Link.SmscQueried = true;
  Link.PhoneBookAfterParams = false;
  App.SelectedComNumber = ApdComPort1->ComNumber();

  // 7.
  SetCaption(WithoutExtension(ExeFileName(ExePath)));

  // 8. Start-up phone book, repaired when it cannot be read.
  try {
    PhoneBook1->Strings().Assign(PhoneBookStrings(ReadPhoneBookFile(kBlankPhoneBookFile)));
  } catch (const Exception&) {
    const PhoneBookLines blank(kBlankPhoneBookRows);
    PhoneBook1->Strings().Assign(PhoneBookStrings(blank));
    WritePhoneBookFile(kBlankPhoneBookFile, blank);
  }

  // 9. Start-up parameter records, replaced by the defaults when they cannot be read.
  bool repair = false;
  try {
    TStringList lines;
    lines.LoadFromFile("firm.par");
    const QFileInfo info(QString::fromLocal8Bit("firm.par"));
    if (info.size() > 0) {
      for (int n = 1; n <= kParamRecordLines; ++n) {
        Model.ParamRecords[n] = n <= lines.Count() ? lines[n - 1] : AnsiString();
        DecodeParamRecord(n);
      }
    }
  } catch (const Exception&) {
    repair = true;
  }
  if (repair) {
    TStringList lines;
    for (int n = 1; n <= kParamRecordLines; ++n) {
      Model.ParamRecords[n].clear();
      DecodeParamRecord(n);
      lines.Add(Model.ParamRecords[n]);
    }
    lines.SaveToFile("firm.par");
  }

  // 10.
  Link.ClearGridOnNextEntry = false;
  App.ButtonsLocked = false;
  Model.PhoneBookInvalid = false;

  // 11. Waiting for the first signal reply.
  Cekani->Show();
  Cekani->SetActive(true);

  // 12.
  LoadError->Hide();
  OK->Hide();
  TelitEchoSet->Hide();
  DTMFOUT->Hide();
  EventVoltage->SetEnabled(false);

  // 13. The start-up decodes do not count towards the load check.
  Model.ParamRecordsDecoded = 0;

  // 14.
  if (App.TestMode) Tester->Show();

  // 15.
  const bool statusOn = Status->Checked();
  Days->SetEnabled(statusOn);
  Restart->SetEnabled(statusOn);
  StatusPhone->SetEnabled(statusOn);
  DaysTC->SetItemIndex(Days->ItemIndex());

  // 16.
  VoltageBoard->SetCaption(App.VoltageOnBoardText + ".........V");

  // 17. Special-number pages come back only for the devices that have them.
  TabSheet12->SetTabVisible(false);
  TabSheet14->SetTabVisible(false);
  TabSheet10->SetTabVisible(false);
  TabSheet11->SetTabVisible(false);

  // 18.
  Ringing->SetEnabled(false);
  GroupBox17->SetEnabled(false);
  CGDCONT->SetEnabled(false);
}

void TForm1::ReadSettingsFile() { ReadSettings(*this, SettingsPath()); }
void TForm1::WriteSettingsFile() { WriteSettings(*this, SettingsPath()); }

void TForm1::FormClose(TObject*, TCloseAction&) {
  // A settings file that cannot be written must not keep the window open for ever: it
  // holds only texts and the window position, so say so once and close all the same.
  try {
    WriteSettingsFile();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  FreeComPort();
}
