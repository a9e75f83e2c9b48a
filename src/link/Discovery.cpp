#include "app/Form1.h"

// Not built yet.
void TForm1::ReLoadClick(TObject*) {}
void TForm1::SignalStrengthScanClick(TObject*) {}
