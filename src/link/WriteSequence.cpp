#include "app/Form1.h"

// Not built yet.
void TForm1::SetToTorvikClick(TObject*) {}

// Filled in by the write sequence.
void TForm1::WriteSequenceStep() {}
