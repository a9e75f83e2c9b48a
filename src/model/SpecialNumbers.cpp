#include "app/Form1.h"

// Not built yet.
void TForm1::CALLIN1DChange(TObject*) {}
void TForm1::CALLIN2DChange(TObject*) {}
void TForm1::CALLIN3DChange(TObject*) {}
void TForm1::CALLIN1AChange(TObject*) {}
void TForm1::CALLIN2AChange(TObject*) {}
void TForm1::CALLIN3AChange(TObject*) {}
void TForm1::CountMaxChange(TObject*) {}
void TForm1::CountMaxPhoneChange(TObject*) {}
void TForm1::SMSMAXPhoneChange(TObject*) {}
void TForm1::CountMultipChange(TObject*) {}
void TForm1::CountMultiPhoneChange(TObject*) {}
void TForm1::SMSMODPhoneChange(TObject*) {}
void TForm1::CALLACDChange(TObject*) {}
void TForm1::CALLPWACLChange(TObject*) {}
void TForm1::CALLACLChange(TObject*) {}
void TForm1::CALLTESTChange(TObject*) {}
