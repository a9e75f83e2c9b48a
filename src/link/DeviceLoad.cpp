// The device load: entry lines routed to the records or the phone-book grid, the intake of
// PARAM1 with the password check and the window's adaptation to the device family, the end
// of the load with its check, test-mode programming and the Load button.
#include "link/DeviceLoad.h"

#include <algorithm>
#include <array>
#include <vector>

#include <QFileInfo>

#include "app/Form1.h"
#include "link/WriteSequence.h"
#include "model/DeviceFamily.h"
#include "model/ParamFile.h"
#include "model/RecordLayouts.h"
#include "model/SpecialNumbers.h"
#include "platform/os/Os.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/Strings.h"

namespace {

constexpr int kRoutedRecords = 14;  // only PARAM1 to PARAM14 are recognised on the SIM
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

// In this order; the window's adaptation to a family is never undone within a run.
const AdaptationGroup kAdaptation[] = {
    {[](const TForm1& f) { return HasEchoProfiles(f.Model); },
     [](TForm1& f) { AdaptNewLayoutControls(f, true); }},
    // The loader is set up as a family-8 device.
    {[](const TForm1& f) { return HasFamily8Controls(f.Model) || f.App.LoaderMode; },
     [](TForm1& f) {
       AdaptNewLayoutControls(f, false);
       // the third input's numbers need the "*" filler
       const bool starFiller = f.Model.FillerChar == '*';
       f.CALLIN3A->SetEnabled(starFiller);
       f.CALLIN3D->SetEnabled(starFiller);
       f.EventVoltage->SetEnabled(true);
       if (HasInputs(f.Model)) {
         f.TabSheet12->SetTabVisible(true);
         f.TabSheet14->SetTabVisible(true);
         f.TabSheet10->SetTabVisible(true);
         f.TabSheet11->SetTabVisible(true);
       }
     }},
    {[](const TForm1& f) { return !HasVoltageEvent(f.Model); },
     [](TForm1& f) {
       for (TControl* c :
            {static_cast<TControl*>(f.GroupBox10), static_cast<TControl*>(f.EvVActivate),
             static_cast<TControl*>(f.EvVDeactivate), static_cast<TControl*>(f.EVoltageV),
             static_cast<TControl*>(f.EVoltageDV), static_cast<TControl*>(f.EVTime),
             static_cast<TControl*>(f.EVPhone), static_cast<TControl*>(f.EVSMS)})
         c->SetEnabled(false);
     }},
    {[](const TForm1& f) { return QuotesNumbers(f.Model); },
     [](TForm1& f) { f.Link.NumberQuote = "\""; }},
    {[](const TForm1& f) { return LacksInputs(f.Model); },
     [](TForm1& f) { f.EventInp->SetEnabled(false); }},
    {[](const TForm1& f) { return HasModuleEchoSetting(f.Model); },
     [](TForm1& f) { f.TelitEchoSet->Show(); }},
};

void SetDeviceButtonsEnabled(TForm1& f, bool enabled) {
  for (TControl* c : {f.SetToTorvik, f.SetToTorvik1, f.LoadFromTorvik, f.LoadFromTorvik1,
                      f.LoadPHONE, f.SavePhone})
    c->SetEnabled(enabled);
}

// ---- test.par

// The records of test.par; raises, naming the file and the line, when it cannot be read or
// would program the device with something other than a device's records.
AnsiString TestParPath() {
  return QFileInfo(QString::fromLocal8Bit(kTestParFile)).absoluteFilePath().toLocal8Bit().toStdString();
}

ParamFileRecords ReadTestParFile(const AnsiString& quote) {
  const AnsiString shown = TestParPath();
  try {
    const ParamFileRecords records =
        ReadParamFile(ReadParamFileBytes(kTestParFile), ParamFileUse::ProgramRecords).Records;
    for (int n = 1; n <= kDecodedRecords; ++n) {
      const AnsiString problem = RecordSendProblem(records[n], quote);
      if (!problem.empty())
        throw EParamFileError("line " + IntToStr(n) + ": PARAM" + IntToStr(n) + " " + problem);
    }
    return records;
  } catch (const Exception& e) {
    throw EInOutError("Test mode: nothing was programmed, the parameter file \"" + shown +
                      "\" was not taken: " + e.Message());
  }
}

}  // namespace

// ---- Entry lines

void TForm1::EntryLineReceived() {
  const EntryLine entry = ParseEntryLine(Link.RxText);
  const int k = RecordNumberOf(entry, Link.PhoneBookSize);
  // A phone-book read has started: a Load's read that never got that far is over.
  if (Link.ClearGridOnNextEntry) Link.LoadReadBelowRecords = 0;
  if (k > 0) {
    if (Link.LoadReadBelowRecords > 0 && StrToInt(entry.Position) > Link.LoadReadBelowRecords)
      Link.LoadReadBelowRecords = 0;  // the read is past that position: it was empty
    StoreParamRecord(k, entry.Number);
    return;
  }

  const AnsiString row = entry.Name + "=" + entry.Number;
  // A Load's read starts one position below the records: that entry becomes a row unless
  // the grid already holds it, so Load after Load adds it only once.
  if (Link.LoadReadBelowRecords > 0) {
    const int position = StrToIntDef(entry.Position, 0);
    const bool below = position == Link.LoadReadBelowRecords;
    if (position >= Link.LoadReadBelowRecords) Link.LoadReadBelowRecords = 0;
    const auto& rows = PhoneBook1->Strings().Items();
    if (below && std::find(rows.begin(), rows.end(), row) != rows.end()) return;
  }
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
    Link.LoadReadBelowRecords = 0;
    Link.ReadRunning = false;
    // Records read in the middle of a phone-book write end no load: the write's read-back
    // does, and test-mode programming must not start while positions are still written.
    if (Link.WritingPhoneBook) return;
    Link.LoadUnfinished = LoadIncomplete(*this);
    if (Link.LoadUnfinished) LoadError->Show();
    if (App.TestMode) {
      // Test-mode start: the records come from test.par, read and checked before anything
      // changes.
      const auto records = ReadTestParFile(Link.NumberQuote);
      const auto before = Model.ParamRecords;
      for (int n = 1; n <= kParamFileRecords; ++n) Model.ParamRecords[n].clear();
      for (int n = 2; n <= kParamFileRecords; ++n) DecodeParamRecord(n);
      TakeParamRecords(records);
      try {
        CheckWriteSequence();
      } catch (const Exception& e) {
        // the device's values come back, so what the window shows is what the device holds
        TakeParamRecords(before);
        throw EInOutError("Test mode: nothing was programmed, the values of the parameter file \"" +
                          TestParPath() + "\" cannot be sent: " + e.Message());
      }
      Sleep(500);
      if (PortSet()) {
        StopWriteSequence();  // no refusals or silent tries left from an earlier write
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
  Link.ReadRunning = false;
  Link.Param1ReadSent = false;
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
    if (!IsNewLayout(Model)) Dial->SetEnabled(true);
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
  Link.LoadUnfinished = true;  // until the read ends complete
  Link.PendingCommand = HasEventMonitor(Model)
                            ? AnsiString("AT#EVMONI?")
                            : ParamRangeRead(Link.PhoneBookSize, Link.ParamRecordCount);
  Link.LinkIdle = false;
  Link.ReadRunning = true;
}

bool LoadIncomplete(const TForm1& f) {
  return f.Model.ParamRecordsDecoded != DecodesOfCompleteRead(f.Link.ParamRecordCount);
}

// ---- The Load buttons

void TForm1::LoadFromTorvikClick(TObject*) {
  if (!PortSet()) return;
  Model.ParamRecordsDecoded = 1;  // this read does not take PARAM1 again
  LoadError->Hide();
  Link.WritingPhoneBook = false;
  StopWriteSequence();  // a stopped write leaves no step count for a later retry
  if (!Link.LinkIdle) return;

  ApdComPort1->DiscardReceived();
  Sleep(1000);
  const int n = Link.PhoneBookSize;
  if (n > 10) {
    Link.LoadUnfinished = true;  // until the read ends complete
    if (HasEventMonitor(Model)) {
      SendCommandOpening("AT#EVMONI?");
    } else {
      Link.LoadReadBelowRecords = n - Link.ParamRecordCount;
      SendCommandOpening(LoadRecordsRead(n, Link.ParamRecordCount));
    }
    Link.ReadRunning = true;
  }
  Link.SmscQueried = false;
  Link.LinkIdle = false;
  Prubeh->SetMax(n);
  Prubeh->Show();
}

// ---- The line lost (an unplugged adapter)

void TForm1::ApdComPort1LineLost(TObject*) {
  ReadBroken();
  if (!Link.WritingParams && !Link.WritingPhoneBook && !Link.PhoneBookAfterParams) return;
  // A write does not go on by itself when a line comes back: the device behind it may be
  // another one, and the one cut off holds only part of the configuration.
  StopWriteSequence();
  Link.WritingPhoneBook = false;
  Link.PhoneBookAfterParams = false;
  Link.LinkIdle = true;
  UnlockButtons();
  Prubeh->Hide();
  // The error box that follows names the device; this says what it means for the write.
  Monitor->Lines().Add(
      "The write was stopped: the line to the device was lost. The device holds only part of "
      "the configuration or the phone book: write again when it is connected.");
}

void TForm1::ReadBroken() {
  // A read that did not end is incomplete, as the load check shows a short read.
  Link.Param1ReadSent = false;
  if (!Link.ReadRunning) return;
  Link.ReadRunning = false;
  Link.LoadReadBelowRecords = 0;
  Link.LoadUnfinished = true;
  LoadError->Show();
}
