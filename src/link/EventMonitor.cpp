#include "app/Form1.h"

// Not built yet.
void TForm1::EvVActivateClick(TObject*) {}
void TForm1::EvVDeactivateClick(TObject*) {}
void TForm1::EvLActivateClick(TObject*) {}
void TForm1::EvLDeactivateClick(TObject*) {}
void TForm1::EvRActivateClick(TObject*) {}
void TForm1::EvRDeactivateClick(TObject*) {}
void TForm1::EvP1ActivateClick(TObject*) {}
void TForm1::EvP1DeactivateClick(TObject*) {}
void TForm1::EvP2ActivateClick(TObject*) {}
void TForm1::EvP2DeactivateClick(TObject*) {}
void TForm1::EvP3ActivateClick(TObject*) {}
void TForm1::EvP3DeactivateClick(TObject*) {}
