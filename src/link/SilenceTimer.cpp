/*
 * Empty timer and click handlers; a tick or click changes nothing here.
 */
#include "app/Form1.h"

// Not built yet.
void TForm1::Timer1Timer(TObject*) {}
void TForm1::Timer2Timer(TObject*) {}
void TForm1::RezimClick(TObject*) {}
void TForm1::Bd19200Click(TObject*) {}
void TForm1::Bd115200Click(TObject*) {}
