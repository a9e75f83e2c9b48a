#pragma once
// The sixteen special numbers: phone-book entries under reserved names, each shown in an
// edit field of its own and kept in step with the row of its name.
#include <array>

#include "app/Form1.h"

struct SpecialNumber {
  const char* Name;       // the reserved name, as the SIM holds it
  TEdit* TForm1::*Field;  // the edit that shows its number
};

// In the order the names are compared wherever a row is tested against all sixteen.
inline constexpr std::array<SpecialNumber, 16> kSpecialNumbers{{
    {"CALLIN1D", &TForm1::CALLIN1D},
    {"CALLIN2D", &TForm1::CALLIN2D},
    {"CALLIN3D", &TForm1::CALLIN3D},
    {"CALLIN1A", &TForm1::CALLIN1A},
    {"CALLIN2A", &TForm1::CALLIN2A},
    {"CALLIN3A", &TForm1::CALLIN3A},
    {"CALLMAX", &TForm1::CountMaxPhone},
    {"CALLMOD", &TForm1::CountMultiPhone},
    {"SMSMOD", &TForm1::SMSMODPhone},
    {"SMSMAX", &TForm1::SMSMAXPhone},
    {"COUNTMAX", &TForm1::CountMax},
    {"COUNTMOD", &TForm1::CountMultip},
    {"CALLTEST", &TForm1::CALLTEST},
    {"CALLACD", &TForm1::CALLACD},
    {"CALLPWACL", &TForm1::CALLPWACL},
    {"CALLACL", &TForm1::CALLACL},
}};

// The index in kSpecialNumbers of a name compared exactly (case counts); -1 for any other.
int SpecialNumberIndex(const AnsiString& name);
// The field of a reserved name compared exactly (case counts); nullptr for any other name.
// A device read sets it to the entry's number; the field's rule then filters the number
// and keeps the row in step.
TEdit* SpecialNumberField(TForm1& form, const AnsiString& name);

// The change rule shared by the sixteen fields.
void SpecialNumberChange(TForm1& form, TEdit* field, const AnsiString& name);

// After a .phb load: each reserved name, in order, that has a row (case ignored) gives
// that row's number to its field; a name without a row leaves its field as it is.
void MapSpecialNumbersFromGrid(TForm1& form);

// A device read's mirror of the row it has just added: a row under a reserved name (case
// counts) gives its number to the field, unless an earlier row is that name's row, which the
// field follows and whose number the field's rule would overwrite or remove.
void MirrorReadRow(TForm1& form, int row);

// The row check's mirror of a row that passed: a row under a reserved name (case counts)
// gives its number to the field, unless that would empty the field or rewrite another row.
void MirrorCheckedRow(TForm1& form, int row);
