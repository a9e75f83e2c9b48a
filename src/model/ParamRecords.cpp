// Codec of the parameter records: DecodeParamRecord applies a stored record to the fields,
// EncodeParamRecord rebuilds it from them. Records 1 to 7 are two loops over the rows of
// RecordLayouts.h; the phone-number records 8 to 13 have no layout.
#include "app/Form1.h"
#include "model/DeviceFamily.h"
#include "model/Filters.h"
#include "model/RecordLayouts.h"

namespace {

// A list-only combo given an index outside its list has no selection.
void SelectItem(TComboBox* combo, int index) {
  combo->SetItemIndex(index >= 0 && index < combo->Items().Count() ? index : -1);
}

// A radio group holds a selection out of range to its ends; a combo loses its selection.
void SetSelection(TForm1& form, const ControlRef& c, int index) {
  if (c.kind == ControlRef::Kind::Radio) (form.*c.radio)->SetItemIndex(index);
  else SelectItem(form.*c.combo, index);
}

int Selection(const TForm1& form, const ControlRef& c) {
  return c.kind == ControlRef::Kind::Radio ? (form.*c.radio)->ItemIndex()
                                           : (form.*c.combo)->ItemIndex();
}

void SetText(TForm1& form, const ControlRef& c, const AnsiString& text) {
  if (c.kind == ControlRef::Kind::Edit) (form.*c.edit)->SetText(text);
  else (form.*c.combo)->SetText(text);
}

AnsiString Text(const TForm1& form, const ControlRef& c) {
  return c.kind == ControlRef::Kind::Edit ? (form.*c.edit)->Text() : (form.*c.combo)->Text();
}

// Applies the rows in order; a number that does not convert stops the decode there.
void DecodeRows(TForm1& form, std::span<const RecordField> rows, std::string_view rec) {
  for (const RecordField& row : rows) {
    if (row.decode) {
      row.decode(form, rec, row);
      continue;
    }
    const ControlRef& c = row.control;
    switch (row.bind) {
      case Bind::None:
      case Bind::Fixed:
      case Bind::Carried: break;
      case Bind::Check: (form.*c.check)->SetChecked(FieldOn(rec, row)); break;
      case Bind::Item:
      case Bind::TwoDigitItem: SetSelection(form, c, FieldNumber(rec, row)); break;
      case Bind::ItemPlusOne: SetSelection(form, c, FieldNumber(rec, row) - 1); break;
      case Bind::Text:
      case Bind::Prefix: SetText(form, c, FieldText(rec, row)); break;
    }
  }
}

// Joins the rows' parts left to right; nothing checks the length of the result.
AnsiString EncodeRows(const TForm1& form, std::span<const RecordField> rows,
                      std::string_view stored) {
  AnsiString r;
  for (const RecordField& row : rows) {
    if (row.encode) {
      r += row.encode(form, row);
      continue;
    }
    const ControlRef& c = row.control;
    switch (row.bind) {
      case Bind::None: break;
      case Bind::Fixed: r += row.written; break;
      case Bind::Carried: r += FieldText(stored, row); break;
      case Bind::Check: r += OnOffDigit((form.*c.check)->Checked()); break;
      case Bind::Item: r += IntToStr(Selection(form, c)); break;
      case Bind::ItemPlusOne: r += IntToStr(Selection(form, c) + 1); break;
      case Bind::TwoDigitItem: r += TwoDigitIndex(Selection(form, c)); break;
      case Bind::Text: r += Text(form, c); break;
      case Bind::Prefix: r += StarsToFiller(Text(form, c), form.Model.FillerChar); break;
    }
  }
  return r;
}

// What the family of PARAM1 shows beyond the record's own fields.
void ShowFamilyControls(TForm1& f) {
  f.LTESet->SetEnabled(HasAccessPoint(f.Model));
  f.CGDCONT->SetEnabled(HasAccessPoint(f.Model));
  f.EventInp->SetTabVisible(HasInputs(f.Model));
}

// ---- PARAM8 to PARAM13: phone numbers

// The three-star rule: a number field that shows "***" holds no number.
void SetNumberField(TEdit* edit, const AnsiString& record) {
  // Setting the text runs the field's change rule, which turns the filler into "*". The test
  // therefore reads the field back instead of the record: "@@@" in a late family-8 record is also
  // recognised.
  edit->SetText(record);
  if (Pos("***", edit->Text()) > 0) edit->SetText("");
}

AnsiString NumberRecord(const TEdit* edit) {
  return edit->Text().empty() ? AnsiString(kNoNumberRecord) : edit->Text();
}

TEdit* SpeedDialField(const TForm1& f, int n) {
  TEdit* const mems[] = {f.mem1, f.mem2, f.mem3, f.mem4};
  return mems[n - 10];
}

void DecodeNumberRecord(TForm1& f, int n, const AnsiString& rec) {
  if (n == 8) {
    f.StatusPhone->SetText(rec);
    if (Pos("***", f.StatusPhone->Text()) > 0) {
      f.StatusPhone->SetText("");
      f.Status->SetChecked(false);
    } else {
      f.Status->SetChecked(true);
    }
  } else if (n == 9) {
    SetNumberField(f.memGSM, rec);
    f.rejectSMS->SetChecked(FieldText(f.Model.ParamRecords[1], param1::rejectSMS) != "0" &&
                            !f.memGSM->Text().empty());
  } else {
    SetNumberField(SpeedDialField(f, n), rec);
  }
}

AnsiString EncodeNumberRecord(const TForm1& f, int n) {
  if (n == 8) return f.Status->Checked() ? f.StatusPhone->Text() : AnsiString(kNoNumberRecord);
  if (n == 9) return NumberRecord(f.memGSM);
  return NumberRecord(SpeedDialField(f, n));
}

}  // namespace

// ---- The named rules of the rows

namespace record_rules {

void DecodeFamily(TForm1& f, std::string_view rec, const RecordField&) {
  f.StatusBar1->SetPanelText(4, DeviceVersionText(rec));
  const DeviceFamily family = DeviceFamilyOf(rec);
  AssignFamilyFlags(f.Model, family);
  f.Model.FillerChar = FillerCharOf(family);
}

// The device's password is kept apart; Pass shows what the user types.
void DecodePassword(TForm1& f, std::string_view rec, const RecordField& row) {
  f.Model.DevicePassword = FieldText(rec, row);
}

AnsiString EncodeRecordCount(const TForm1& f, const RecordField&) {
  return AnsiString(1, RecordCountDigit(f.Link.ParamRecordCount));
}

// A rejected call's SMS needs the redirection number.
AnsiString EncodeRejectSms(const TForm1& f, const RecordField&) {
  return OnOffDigit(f.rejectSMS->Checked() && !f.memGSM->Text().empty());
}

AnsiString EncodeRestart(const TForm1& f, const RecordField&) {
  return f.Restart->Checked() ? "10" : "00";
}

void DecodeDays(TForm1& f, std::string_view rec, const RecordField& row) {
  SelectItem(f.Days, FieldNumber(rec, row));
  const bool interval = f.Days->ItemIndex() > 0;
  if (interval) SelectItem(f.DaysTC, f.Days->ItemIndex());
  f.Status->SetEnabled(interval);
  f.Days->SetEnabled(interval);
  f.Label2->SetEnabled(interval);
  f.StatusPhone->SetEnabled(interval);
}

void DecodePulseGroup(TForm1& f, std::string_view rec, const RecordField& row) {
  // Pulse goes first: its click rule may reset Puls, which the record then overrides.
  const int mode = FieldNumber(rec, row);
  if (mode == 12 || mode == 16) {
    f.Pulse->SetItemIndex(mode == 12 ? 1 : 2);
    f.Puls->SetText(FieldText(rec, param2::Puls));
  } else {
    f.Pulse->SetItemIndex(0);
    f.Puls->SetItemIndex(-1);
  }
}

AnsiString EncodePulseGroup(const TForm1& f, const RecordField&) {
  switch (f.Pulse->ItemIndex()) {
    case 0: return "0000#";
    case 1: return "12" + f.Puls->Text() + "#";
    case 2: return "16" + f.Puls->Text() + "#";
    default: return "";  // no mode selected: the group is left out
  }
}

// New-layout devices show their CLIP mode in CLIPBGB, but CLIP follows it too.
void DecodeClipBothLayouts(TForm1& f, std::string_view rec, const RecordField& row) {
  const int clip = FieldNumber(rec, row);
  f.CLIP->SetItemIndex(clip);
  f.CLIPBGB->SetItemIndex(clip);
}

void DecodePinSwitch(TForm1& f, std::string_view rec, const RecordField& row) {
  if (FieldOn(rec, row))
    f.PINenable->SetChecked(true);
  else
    f.PINdisable->SetChecked(true);
}

AnsiString EncodePinSwitch(const TForm1& f, const RecordField&) {
  return OnOffDigit(f.PINenable->Checked());
}

// Only "1" is on here; and new-layout devices dial DTMF only.
void DecodeDtmfOut(TForm1& f, std::string_view rec, const RecordField& row) {
  f.DTMFOUT->SetChecked(FieldText(rec, row) == "1");
  f.Dial->SetItemIndex(2);
}

// Code that sets echoN runs no rule, so nothing goes to the module.
void DecodeEchoProfile(TForm1& f, std::string_view rec, const RecordField& row) {
  SelectItem(f.echoN, FieldNumber(rec, row));
  f.TelitEchoSet->SetVisible(f.echoN->ItemIndex() == 3);
}

}  // namespace record_rules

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
  if (n <= 7) {
    DecodeRows(*this, RecordLayoutOf(n, IsNewLayout(Model)), rec);
    if (n == 1) ShowFamilyControls(*this);
  } else {
    DecodeNumberRecord(*this, n, rec);
  }
  ++Model.ParamRecordsDecoded;
}

void TForm1::EncodeParamRecord(int n) {
  if (n < 1 || n > 13) return;
  Model.ParamRecords[n] = n <= 7 ? EncodeRows(*this, RecordLayoutOf(n, IsNewLayout(Model)),
                                              Model.ParamRecords[n])
                                 : EncodeNumberRecord(*this, n);
}
