#include "app/Form1.h"

// Not built yet.
void TForm1::FormCreate(TObject*) {}
void TForm1::FormClose(TObject*, TCloseAction&) {}
