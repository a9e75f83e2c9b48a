// Codec of the parameter records: DecodeParamRecord applies a stored record to the fields,
// EncodeParamRecord rebuilds it from them. Positions come from the rows in RecordLayouts.h.
#include <array>

#include "app/Form1.h"
#include "model/DeviceFamily.h"
#include "model/Filters.h"
#include "model/RecordLayouts.h"

namespace {

// A list-only combo given an index outside its list has no selection.
void SelectItem(TComboBox* combo, int index) {
  combo->SetItemIndex(index >= 0 && index < combo->Items().Count() ? index : -1);
}

// The three-star rule: a number field that shows "***" holds no number.
void SetNumberField(TEdit* edit, const AnsiString& record) {
  edit->SetText(record);
  if (Pos("***", edit->Text()) > 0) edit->SetText("");
}

AnsiString NumberRecord(const TEdit* edit) {
  return edit->Text().empty() ? AnsiString(kNoNumberRecord) : edit->Text();
}

// The three prefix fields of record n, 3 to 5.
std::array<TEdit*, 3> PrefixFields(const TForm1& form, int n) {
  switch (n) {
    case 3: return {form.Smer1, form.Smer2, form.Smer3};
    case 4: return {form.Smer4, form.Smer5, form.Smer6};
    default: return {form.Smer7, form.Smer8, form.Smer9};
  }
}

}  // namespace

void TForm1::DecodeParamRecord(int n) {
  if (n < 1 || n > 13) return;
  AnsiString& stored = Model.ParamRecords[n];
  if (n == 1) Model.FillerChar = '*';
  if (n <= 7) {
    const bool wrongLength = Length(stored) != RecordLength(n);
    if (wrongLength) {
      // The prefix defaults take the filler of this moment.
      stored = DefaultRecord(n, Model.FillerChar);
      LoadError->Show();
    }
    if (n == 1) Model.Param1Defaulted = wrongLength;
  } else if (stored.empty()) {
    if (n == 8) Status->SetChecked(false);
    return;
  }
  // The rules the fields run may touch the records; the decode reads the record it began with.
  const AnsiString rec = stored;
  const bool newLayout = IsNewLayout(Model);

  switch (n) {
    case 1: {
      StatusBar1->SetPanelText(4, DeviceVersionText(rec));
      const DeviceFamily family = DeviceFamilyOf(rec);
      AssignFamilyFlags(Model, family);
      Model.FillerChar = FillerCharOf(family);
      Model.DevicePassword = FieldText(rec, param1::Password);
      DisableAMR->SetChecked(FieldOn(rec, param1::DisableAMR));
      CallBack->SetChecked(FieldOn(rec, param1::CallBack));
      SelectItem(waitmem, FieldNumber(rec, param1::waitmem));
      DetLine->SetChecked(FieldOn(rec, param1::DetLine));
      MissCallSMS->SetChecked(FieldOn(rec, param1::MissCallSMS));
      LTESet->SetEnabled(HasAccessPoint(Model));
      CGDCONT->SetEnabled(HasAccessPoint(Model));
      EventInp->SetTabVisible(HasInputs(Model));
      break;
    }
    case 2: {
      SelectItem(Days, FieldNumber(rec, param2::Days));
      const bool interval = Days->ItemIndex() > 0;
      if (interval) SelectItem(DaysTC, Days->ItemIndex());
      Status->SetEnabled(interval);
      Days->SetEnabled(interval);
      Label2->SetEnabled(interval);
      StatusPhone->SetEnabled(interval);
      // Pulse goes first: its click rule may reset Puls, which the record then overrides.
      const int mode = FieldNumber(rec, param2::PulseMode);
      if (mode == 12 || mode == 16) {
        Pulse->SetItemIndex(mode == 12 ? 1 : 2);
        Puls->SetText(FieldText(rec, param2::Puls));
      } else {
        Pulse->SetItemIndex(0);
        Puls->SetItemIndex(-1);
      }
      PIN->SetText(FieldText(rec, param2::PIN));
      const int clip = FieldNumber(rec, param2::CLIP);
      CLIP->SetItemIndex(clip);
      if (newLayout) CLIPBGB->SetItemIndex(clip);
      CLIR->SetChecked(FieldOn(rec, param2::CLIR));
      IncommingVolume->SetItemIndex(FieldNumber(rec, param2::IncommingVolume) - 1);
      break;
    }
    case 3:
    case 4:
    case 5: {
      // The prefix rule turns either filler into "*".
      const auto smer = PrefixFields(*this, n);
      smer[0]->SetText(FieldText(rec, param3::Prefix1));
      smer[1]->SetText(FieldText(rec, param3::Prefix2));
      smer[2]->SetText(FieldText(rec, param3::Prefix3));
      break;
    }
    case 6: {
      Polarita->SetChecked(FieldOn(rec, param6::Polarita));
      PotvrZnak->SetItemIndex(FieldNumber(rec, param6::PotvrZnak));
      TypTone->SetItemIndex(FieldNumber(rec, param6::TypTone));
      CheckBox1->SetChecked(FieldOn(rec, param6::CheckBox1));
      MinuteBeep->SetChecked(FieldOn(rec, param6::MinuteBeep));
      DobaHovoru->SetChecked(FieldOn(rec, param6::DobaHovoru));
      if (FieldOn(rec, param6::PINenable))
        PINenable->SetChecked(true);
      else
        PINdisable->SetChecked(true);
      if (newLayout) {
        DTMFOUT->SetChecked(FieldText(rec, param6::DTMFOUT) == "1");
        // New-layout devices dial DTMF only.
        Dial->SetItemIndex(2);
      } else {
        Dial->SetItemIndex(FieldNumber(rec, param6::Dial));
      }
      OutgoingVolume->SetItemIndex(FieldNumber(rec, param6::OutgoingVolume) - 1);
      CallProgressTons->SetChecked(FieldOn(rec, param6::CallProgressTons));
      break;
    }
    case 7: {
      if (newLayout) {
        // Code that sets echoN runs no rule, so nothing goes to the module.
        SelectItem(echoN, FieldNumber(rec, param7::echoN));
        TelitEchoSet->SetVisible(echoN->ItemIndex() == 3);
      } else {
        StartRinging->SetText(FieldText(rec, param7::StartRinging));
      }
      SelectItem(WaitingNum, FieldNumber(rec, param7::WaitingNum));
      SelectItem(WaitingDial, FieldNumber(rec, param7::WaitingDial));
      SelectItem(Digits, FieldNumber(rec, param7::Digits));
      SelectItem(CutDeadDials, FieldNumber(rec, param7::CutDeadDials));
      Login->SetItemIndex(FieldNumber(rec, param7::Login));
      break;
    }
    case 8: {
      StatusPhone->SetText(rec);
      if (Pos("***", StatusPhone->Text()) > 0) {
        StatusPhone->SetText("");
        Status->SetChecked(false);
      } else {
        Status->SetChecked(true);
      }
      break;
    }
    case 9: {
      SetNumberField(memGSM, rec);
      rejectSMS->SetChecked(FieldText(Model.ParamRecords[1], param1::rejectSMS) != "0" &&
                            !memGSM->Text().empty());
      break;
    }
    default: {
      TEdit* const mems[] = {mem1, mem2, mem3, mem4};
      SetNumberField(mems[n - 10], rec);
      break;
    }
  }
  ++Model.ParamRecordsDecoded;
}

void TForm1::EncodeParamRecord(int n) {
  if (n < 1 || n > 13) return;
  const bool newLayout = IsNewLayout(Model);
  AnsiString r;
  switch (n) {
    case 1:
      r = FieldText(Model.ParamRecords[1], param1::Carried);
      r += Pass->Text();
      r += "#";
      r += RecordCountDigit(Link.ParamRecordCount);
      r += OnOffDigit(DisableAMR->Checked());
      r += OnOffDigit(CallBack->Checked());
      r += OnOffDigit(rejectSMS->Checked() && !memGSM->Text().empty());
      r += IntToStr(waitmem->ItemIndex());
      r += OnOffDigit(DetLine->Checked());
      r += "0";
      r += OnOffDigit(MissCallSMS->Checked());
      r += "01";
      break;
    case 2:
      r = Restart->Checked() ? "10" : "00";
      r += Days->Text();
      r += "#";
      switch (Pulse->ItemIndex()) {
        case 0: r += "0000#"; break;
        case 1: r += "12" + Puls->Text() + "#"; break;
        case 2: r += "16" + Puls->Text() + "#"; break;
        default: break;  // no mode selected: the group is left out
      }
      r += PIN->Text();
      r += "#";
      r += IntToStr(newLayout ? CLIPBGB->ItemIndex() : CLIP->ItemIndex());
      r += "#";
      r += CLIR->Checked() ? "1#" : "0#";
      r += IntToStr(IncommingVolume->ItemIndex() + 1);
      break;
    case 3:
    case 4:
    case 5: {
      const auto smer = PrefixFields(*this, n);
      const char filler = Model.FillerChar;
      r = StarsToFiller(smer[0]->Text(), filler) + "#" + StarsToFiller(smer[1]->Text(), filler) +
          "#" + StarsToFiller(smer[2]->Text(), filler);
      break;
    }
    case 6:
      r = OnOffDigit(Polarita->Checked()) + "#";
      r += IntToStr(PotvrZnak->ItemIndex()) + "#";
      r += IntToStr(TypTone->ItemIndex()) + "#";
      r += OnOffDigit(CheckBox1->Checked()) + "#";
      r += OnOffDigit(MinuteBeep->Checked()) + "#";
      r += OnOffDigit(DobaHovoru->Checked()) + "#";
      r += OnOffDigit(PINenable->Checked()) + "#";
      r += (newLayout ? OnOffDigit(DTMFOUT->Checked()) : IntToStr(Dial->ItemIndex())) + "#";
      r += IntToStr(OutgoingVolume->ItemIndex() + 1) + "#";
      r += OnOffDigit(CallProgressTons->Checked());
      break;
    case 7:
      r = newLayout ? "0" + echoN->Text() : StartRinging->Text();
      r += "#" + TwoDigitIndex(WaitingNum->ItemIndex());
      r += "#" + TwoDigitIndex(WaitingDial->ItemIndex());
      r += "#00";
      r += "#" + TwoDigitIndex(Digits->ItemIndex());
      r += "#" + TwoDigitIndex(CutDeadDials->ItemIndex());
      r += "#" + IntToStr(Login->ItemIndex());
      break;
    case 8:
      r = Status->Checked() ? StatusPhone->Text() : AnsiString(kNoNumberRecord);
      break;
    case 9:
      r = NumberRecord(memGSM);
      break;
    default: {
      const TEdit* const mems[] = {mem1, mem2, mem3, mem4};
      r = NumberRecord(mems[n - 10]);
      break;
    }
  }
  Model.ParamRecords[n] = r;
}
