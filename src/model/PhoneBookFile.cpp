#include "app/Form1.h"

// Not built yet.
void TForm1::LoadSIMPCClick(TObject*) {}
void TForm1::SaveSIMPCClick(TObject*) {}
