// Special numbers: each field's change rule carries its number into the row of its name;
// the rows give their numbers back through the mirror, the mapping of a load and Delete Line.
#include "model/SpecialNumbers.h"

#include <QLineEdit>

#include "model/Filters.h"

namespace {

AnsiString Filtered(const TForm1& form, const AnsiString& text) {
  return FilterPhoneNumber(text, form.App.MaxLengthNumber, form.Model.FillerChar);
}

void CaretToEnd(TEdit* e) {
  if (auto* line = qobject_cast<QLineEdit*>(e->Widget())) line->setCursorPosition(Length(e->Text()));
}

}  // namespace

int SpecialNumberIndex(const AnsiString& name) {
  for (size_t i = 0; i < kSpecialNumbers.size(); ++i)
    if (name == kSpecialNumbers[i].Name) return static_cast<int>(i);
  return -1;
}

TEdit* SpecialNumberField(TForm1& form, const AnsiString& name) {
  const int i = SpecialNumberIndex(name);
  return i < 0 ? nullptr : form.*(kSpecialNumbers[static_cast<size_t>(i)].Field);
}

void SpecialNumberChange(TForm1& form, TEdit* field, const AnsiString& name) {
  const AnsiString text = Filtered(form, field->Text());
  if (text != field->Text()) {
    // The nested run of this rule keeps the row in step; running the steps again here
    // would find and remove a second row of the name when the number filtered to nothing.
    field->SetText(text);
    return;
  }
  CaretToEnd(field);
  TValueListEditor* grid = form.PhoneBook1;
  int row = 0;
  if (grid->FindRow(name, row)) {
    if (!text.empty()) grid->SetCells(1, row, text);
    else grid->DeleteRow(row);
  } else if (!text.empty()) {
    grid->InsertRow(name, text, true);
  }
}

void MapSpecialNumbersFromGrid(TForm1& form) {
  TValueListEditor* grid = form.PhoneBook1;
  for (const SpecialNumber& s : kSpecialNumbers) {
    int row = 0;
    if (grid->FindRow(s.Name, row)) (form.*s.Field)->SetText(grid->Cells(1, row));
  }
}

void MirrorReadRow(TForm1& form, int row) {
  TValueListEditor* grid = form.PhoneBook1;
  const AnsiString name = grid->Keys(row);
  TEdit* field = SpecialNumberField(form, name);
  if (!field) return;
  int paired = 0;
  if (grid->FindRow(name, paired) && paired != row) return;
  field->SetText(grid->Cells(1, row));
}

void MirrorCheckedRow(TForm1& form, int row) {
  TValueListEditor* grid = form.PhoneBook1;
  const AnsiString name = grid->Keys(row);
  TEdit* field = SpecialNumberField(form, name);
  if (!field) return;
  const AnsiString number = grid->Cells(1, row);
  const AnsiString text = Filtered(form, number);
  // An empty number is one being retyped, or a new row's name on its way to another name:
  // emptying the field here would remove a row the user did not delete.
  if (text.empty()) return;
  // The field follows the first row of its name; a later row of that name must not
  // overwrite that row's number.
  int paired = 0;
  if (!grid->FindRow(name, paired)) return;
  if (paired != row && grid->Cells(1, paired) != text) return;
  field->SetText(number);
}

void TForm1::CALLIN1DChange(TObject*) { SpecialNumberChange(*this, CALLIN1D, "CALLIN1D"); }
void TForm1::CALLIN2DChange(TObject*) { SpecialNumberChange(*this, CALLIN2D, "CALLIN2D"); }
void TForm1::CALLIN3DChange(TObject*) { SpecialNumberChange(*this, CALLIN3D, "CALLIN3D"); }
void TForm1::CALLIN1AChange(TObject*) { SpecialNumberChange(*this, CALLIN1A, "CALLIN1A"); }
void TForm1::CALLIN2AChange(TObject*) { SpecialNumberChange(*this, CALLIN2A, "CALLIN2A"); }
void TForm1::CALLIN3AChange(TObject*) { SpecialNumberChange(*this, CALLIN3A, "CALLIN3A"); }
void TForm1::CountMaxChange(TObject*) { SpecialNumberChange(*this, CountMax, "COUNTMAX"); }
void TForm1::CountMultipChange(TObject*) { SpecialNumberChange(*this, CountMultip, "COUNTMOD"); }
void TForm1::CountMaxPhoneChange(TObject*) {
  SpecialNumberChange(*this, CountMaxPhone, "CALLMAX");
}
void TForm1::CountMultiPhoneChange(TObject*) {
  SpecialNumberChange(*this, CountMultiPhone, "CALLMOD");
}
void TForm1::SMSMAXPhoneChange(TObject*) { SpecialNumberChange(*this, SMSMAXPhone, "SMSMAX"); }
void TForm1::SMSMODPhoneChange(TObject*) { SpecialNumberChange(*this, SMSMODPhone, "SMSMOD"); }
void TForm1::CALLTESTChange(TObject*) { SpecialNumberChange(*this, CALLTEST, "CALLTEST"); }
void TForm1::CALLACDChange(TObject*) { SpecialNumberChange(*this, CALLACD, "CALLACD"); }
void TForm1::CALLPWACLChange(TObject*) { SpecialNumberChange(*this, CALLPWACL, "CALLPWACL"); }
void TForm1::CALLACLChange(TObject*) { SpecialNumberChange(*this, CALLACL, "CALLACL"); }
