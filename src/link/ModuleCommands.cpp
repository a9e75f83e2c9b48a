/*
 * Click handlers of the form with empty bodies, so running them changes nothing.
 */
#include "app/Form1.h"

// Not built yet.
void TForm1::VersionClick(TObject*) {}
void TForm1::ProfilClick(TObject*) {}
void TForm1::IMEIClick(TObject*) {}
void TForm1::PSELClick(TObject*) {}
void TForm1::EchoSetClick(TObject*) {}
void TForm1::GSMScanClick(TObject*) {}
