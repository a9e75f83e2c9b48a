#include "app/Form1.h"

// Not built yet.
void TForm1::LoadPHONEClick(TObject*) {}
void TForm1::SavePhoneClick(TObject*) {}

// Filled in by the phone-book transfer.
void TForm1::PhoneBookWriteStep() {}
