#include "app/Form1.h"

// Not built yet.
void TForm1::LoadFromTorvikClick(TObject*) {}

// Filled in by the device load.
void TForm1::EntryLineReceived() {}
