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

// Filled in by the event monitor.
void TForm1::EventAnswerVoltage() {}
void TForm1::EventAnswerLogIn() {}
void TForm1::EventAnswerRings() {}
void TForm1::EventAnswerInput1() {}
void TForm1::EventAnswerInput2() {}
void TForm1::EventAnswerInput3() {}
void TForm1::EventAnswerConsume() {}
void TForm1::EventAnswerSmsIn() {}
void TForm1::AccessPointReply() {}
