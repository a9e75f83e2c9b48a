#include "app/Form1.h"

// Not built yet.
void TForm1::LoadParamPCClick(TObject*) {}
void TForm1::SaveParamPCClick(TObject*) {}
