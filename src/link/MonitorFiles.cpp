#include "app/Form1.h"

// Not built yet.
void TForm1::SaveMonitorClick(TObject*) {}
void TForm1::SaveGSMMonitorClick(TObject*) {}
