#include "app/Form1.h"

// Not built yet.
void TForm1::DecodeParamRecord(int) {}
