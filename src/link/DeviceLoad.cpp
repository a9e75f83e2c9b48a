// The device load: entry lines routed to the records or the phone-book grid, the intake of
// PARAM1 with the password check and the window's adaptation to the device family, the end
// of the load with its check, test-mode programming and the Load button.
#include "link/DeviceLoad.h"

#include <algorithm>
#include <array>
#include <vector>

#include <QFileInfo>

#include "app/Form1.h"
#include "model/DeviceFamily.h"
#include "model/RecordLayouts.h"
#include "model/SpecialNumbers.h"
#include "platform/os/Os.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/Strings.h"

namespace {

constexpr int kRoutedRecords = 14;  // only PARAM1 to PARAM14 are recognised on the SIM
constexpr int kParFileRecords = 15;
constexpr int kDecodedRecords = 13;
const char kTestParFile[] = "test.par";

}  // namespace

int RecordNumberOf(const EntryLine& entry, int phoneBookSize) {
  for (int k = 1; k <= kRoutedRecords; ++k) {
    if (entry.Name != "PARAM" + IntToStr(k)) continue;
    return StrToInt(entry.Position) == phoneBookSize - k + 1 ? k : 0;
  }
  return 0;
}

AnsiString ParamRangeRead(int phoneBookSize, int recordCount) {
  return "AT+CPBR=" + IntToStr(phoneBookSize - recordCount + 1) + "," +
         IntToStr(phoneBookSize - 1);
}

AnsiString LoadRecordsRead(int phoneBookSize, int recordCount) {
  return "AT+CPBR=" + IntToStr(phoneBookSize - recordCount) + "," + IntToStr(phoneBookSize);
}

int DecodesOfCompleteRead(int recordCount) { return std::min(recordCount, kDecodedRecords); }

namespace {

// ---- Window adaptation to the device family, group by group in this order.

void AdaptNewLayoutControls(TForm1& f, bool withEcho) {
  f.CheckBox1->SetEnabled(false);
  f.StartRinging->SetEnabled(false);
  f.DisableAMR->SetChecked(true);
  f.DisableAMR->SetEnabled(false);
  f.CLIP->Hide();
  f.CLIPBGB->Show();
  f.Dial->SetItemIndex(2);  // DTMF
  f.Dial->SetEnabled(false);
  if (withEcho) f.TelitEchoSet->Show();
  f.DTMFOUT->Show();
  if (withEcho) f.ECHO->Show();
  for (TControl* c : {static_cast<TControl*>(f.GroupBox4), static_cast<TControl*>(f.PhoneBook1),
                      static_cast<TControl*>(f.GroupBox5), static_cast<TControl*>(f.GroupBox6),
                      static_cast<TControl*>(f.Test), static_cast<TControl*>(f.Ringing)})
    c->SetEnabled(true);
}

struct AdaptationGroup {
  bool (*Applies)(const TForm1& f);
  void (*Apply)(TForm1& f);
};

const AdaptationGroup kAdaptation[] = {
    // A: families 6, 7 and 9.
    {[](const TForm1& f) { return f.Model.Ver679; },
     [](TForm1& f) { AdaptNewLayoutControls(f, true); }},
    // B: family 8 (and the loader).
    {[](const TForm1& f) {
       return f.Model.Ver8 || f.App.LoaderMode || f.Model.Ver8Late || f.Model.Ver9;
     },
     [](TForm1& f) {
       AdaptNewLayoutControls(f, false);
       // the third input's numbers need the "*" filler
       const bool starFiller = f.Model.FillerChar == '*';
       f.CALLIN3A->SetEnabled(starFiller);
       f.CALLIN3D->SetEnabled(starFiller);
       f.EventVoltage->SetEnabled(true);
       if (f.Model.Ver8 && !f.Model.Ver8Late) {
         f.TabSheet12->SetTabVisible(true);
         f.TabSheet14->SetTabVisible(true);
         f.TabSheet10->SetTabVisible(true);
         f.TabSheet11->SetTabVisible(true);
       }
     }},
    // C: family 7 has no voltage event, and its SIM wants quoted numbers.
    {[](const TForm1& f) { return f.Model.Ver7; },
     [](TForm1& f) {
       for (TControl* c :
            {static_cast<TControl*>(f.GroupBox10), static_cast<TControl*>(f.EvVActivate),
             static_cast<TControl*>(f.EvVDeactivate), static_cast<TControl*>(f.EVoltageV),
             static_cast<TControl*>(f.EVoltageDV), static_cast<TControl*>(f.EVTime),
             static_cast<TControl*>(f.EVPhone), static_cast<TControl*>(f.EVSMS)})
         c->SetEnabled(false);
       f.Link.NumberQuote = "\"";
     }},
    // D: no inputs on family 9 and late family 8.
    {[](const TForm1& f) { return f.Model.Ver9 || f.Model.Ver8Late; },
     [](TForm1& f) { f.EventInp->SetEnabled(false); }},
    // E
    {[](const TForm1& f) { return f.Model.Ver3x08; },
     [](TForm1& f) { f.TelitEchoSet->Show(); }},
};

void SetDeviceButtonsEnabled(TForm1& f, bool enabled) {
  for (TControl* c : {f.SetToTorvik, f.SetToTorvik1, f.LoadFromTorvik, f.LoadFromTorvik1,
                      f.LoadPHONE, f.SavePhone})
    c->SetEnabled(enabled);
}

// ---- test.par

// The number positions of a record that its decode converts; a record of the wrong length
// is replaced by its default and converts nothing of its own.
bool NumbersConvert(int n, const AnsiString& rec, bool newLayout) {
  if (n > 7 || Length(rec) != RecordLength(n)) return true;
  std::vector<RecordField> numbers;
  switch (n) {
    case 1: numbers = {param1::waitmem}; break;
    case 2:
      numbers = {param2::Days, param2::PulseMode, param2::CLIP, param2::IncommingVolume};
      break;
    case 6:
      numbers = {param6::PotvrZnak, param6::TypTone, param6::OutgoingVolume};
      if (!newLayout) numbers.push_back(param6::Dial);
      break;
    case 7:
      numbers = {param7::WaitingNum, param7::WaitingDial, param7::Digits, param7::CutDeadDials,
                 param7::Login};
      if (newLayout) numbers.push_back(param7::echoN);
      break;
    default: break;
  }
  try {
    for (const RecordField& f : numbers) FieldNumber(rec, f);
  } catch (const EConvertError&) {
    return false;
  }
  return true;
}

// The 15 record lines of test.par; raises, naming the file, when it cannot be read or would
// program the device with something other than a device's records.
std::array<AnsiString, kParFileRecords + 1> ReadTestParFile() {
  const QString path = QFileInfo(QString::fromLocal8Bit(kTestParFile)).absoluteFilePath();
  const AnsiString shown = path.toLocal8Bit().toStdString();
  auto fail = [&](const std::string& why) {
    throw EInOutError("Test mode: nothing was programmed, the parameter file \"" + shown +
                      "\" " + why);
  };
  TStringList lines;
  try {
    lines.LoadFromFile(kTestParFile);
  } catch (const Exception&) {
    fail("cannot be read");
  }
  if (lines.Count() == 0) fail("is empty");
  std::array<AnsiString, kParFileRecords + 1> records{};
  for (int n = 1; n <= kParFileRecords; ++n)
    records[n] = n <= lines.Count() ? lines[n - 1] : AnsiString();
  // A first record of the wrong length would give the device the factory default's password
  // and record count.
  if (Length(records[1]) != RecordLength(1)) fail("has no valid first record");
  const bool newLayout = IsNewLayout(DeviceFamilyOf(records[1]));
  for (int n = 1; n <= 7; ++n)
    if (!NumbersConvert(n, records[n], newLayout))
      fail("holds a record that is not valid (record " + IntToStr(n) + ")");
  return records;
}

}  // namespace

// ---- Entry lines

void TForm1::EntryLineReceived() {
  const EntryLine entry = ParseEntryLine(Link.RxText);
  const int k = RecordNumberOf(entry, Link.PhoneBookSize);
  // A phone-book read has started: a Load's read that never got that far is over.
  if (Link.ClearGridOnNextEntry) LoadReadBelowRecords = 0;
  if (k > 0) {
    if (LoadReadBelowRecords > 0 && StrToInt(entry.Position) > LoadReadBelowRecords)
      LoadReadBelowRecords = 0;  // the read is past that position: it was empty
    StoreParamRecord(k, entry.Number);
    return;
  }

  // A Load's read starts one position below the records; that entry is already a grid row.
  if (LoadReadBelowRecords > 0) {
    const int position = StrToIntDef(entry.Position, 0);
    if (position == LoadReadBelowRecords) {
      LoadReadBelowRecords = 0;
      return;
    }
    if (position > LoadReadBelowRecords) LoadReadBelowRecords = 0;
  }

  const AnsiString row = entry.Name + "=" + entry.Number;
  if (Link.ClearGridOnNextEntry) {
    PhoneBook1->Strings().SetText(row);
    Link.ClearGridOnNextEntry = false;
  } else {
    PhoneBook1->Strings().Add(row);
  }
  const int rows = PhoneBook1->RowCount() - 1;
  Numbers->SetCaption(IntToStr(rows));
  Prubeh->SetPosition(rows);
  MirrorReadRow(*this, PhoneBook1->RowCount() - 1);
}

// ---- Records

void TForm1::StoreParamRecord(int k, const AnsiString& number) {
  ECHO->SetVisible(TelitEchoSet->Visible());
  if (Link.PhoneBookSize <= 0) return;
  Model.ParamRecords[k] = number;

  if (k == 2) {
    DecodeParamRecord(2);
    Link.LinkIdle = true;
    LoadReadBelowRecords = 0;
    // Records read in the middle of a phone-book write end no load: the write's read-back
    // does, and test-mode programming must not start while positions are still written.
    if (Link.WritingPhoneBook) return;
    if (LoadIncomplete()) LoadError->Show();
    if (App.TestMode) {
      // Test-mode start: the records come from test.par, read before anything changes.
      const auto records = ReadTestParFile();
      for (int n = 1; n <= kParFileRecords; ++n) Model.ParamRecords[n].clear();
      for (int n = 2; n <= kParFileRecords; ++n) DecodeParamRecord(n);
      for (int n = 1; n <= kParFileRecords; ++n) {
        Model.ParamRecords[n] = records[n];
        DecodeParamRecord(n);
      }
      Sleep(500);
      if (PortSet()) {
        Link.WritingParams = true;
        Link.SequenceStep = 0;
        Link.LinkIdle = false;
        SendCommand("AT");
        Sleep(200);
      }
    }
    return;
  }
  if (k != 1) {
    DecodeParamRecord(k);
    return;
  }

  // Intake of PARAM1: it starts a device load, so only this load's decodes are counted.
  Model.ParamRecordsDecoded = 0;
  DecodeParamRecord(1);
  for (const AdaptationGroup& group : kAdaptation)
    if (group.Applies(*this)) group.Apply(*this);
  Sleep(100);

  const int digit = ParamRecordCountOf(Model.ParamRecords[1]);
  Link.ParamRecordCount = digit;
  if (digit == 8) {
    TabSheet9->SetTabVisible(false);
    CallBack->Hide();
    MissCallSMS->Hide();
    if (!(Model.Ver679 || Model.Ver8 || Model.Ver8Late)) Dial->SetEnabled(true);
  }

  // A default record stands in for a PARAM1 that could not be read: its password is the
  // factory default's, never the device's.
  if (Model.Param1Defaulted || Model.DevicePassword != Pass->Text()) {
    // an earlier device's buttons must not write to this one
    SetDeviceButtonsEnabled(*this, false);
    ShowMessage(App.MsgIncorrectPassword);
    return;
  }
  SetDeviceButtonsEnabled(*this, true);
  Link.PendingCommand = Model.Ver679 || Model.Ver8 || Model.Ver8Late
                            ? AnsiString("AT#EVMONI?")
                            : ParamRangeRead(Link.PhoneBookSize, Link.ParamRecordCount);
  Link.LinkIdle = false;
}

bool TForm1::LoadIncomplete() const {
  return Model.ParamRecordsDecoded != DecodesOfCompleteRead(Link.ParamRecordCount);
}

// ---- The Load buttons

void TForm1::LoadFromTorvikClick(TObject*) {
  if (!PortSet()) return;
  Model.ParamRecordsDecoded = 1;  // this read does not take PARAM1 again
  LoadError->Hide();
  Link.WritingPhoneBook = false;
  Link.WritingParams = false;
  if (!Link.LinkIdle) return;

  ApdComPort1->DiscardReceived();
  Sleep(1000);
  const int n = Link.PhoneBookSize;
  if (n > 10) {
    if (Model.Ver679 || Model.Ver8 || Model.Ver9) {
      SendCommandOpening("AT#EVMONI?");
    } else {
      LoadReadBelowRecords = n - Link.ParamRecordCount;
      SendCommandOpening(LoadRecordsRead(n, Link.ParamRecordCount));
    }
  }
  Link.SmscQueried = false;
  Link.LinkIdle = false;
  Prubeh->SetMax(n);
  Prubeh->Show();
}
