#include "app/Form1.h"

// Not built yet.
void TForm1::ApdComPort1TriggerAvail(TApdComPort*, unsigned short) {}
void TForm1::ProcessLine() {}
void TForm1::DispatchLine() {}
void TForm1::OkRule() {}
void TForm1::ErrorRule() {}
