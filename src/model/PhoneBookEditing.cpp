#include "app/Form1.h"

// Not built yet.
void TForm1::PhoneBook1StringsChange(TObject*) {}
void TForm1::TestClick(TObject*) {}
void TForm1::InsLineClick(TObject*) {}
void TForm1::DelLineClick(TObject*) {}
void TForm1::FindClick(TObject*) {}
void TForm1::FindNextClick(TObject*) {}
void TForm1::SortClick(TObject*) {}
