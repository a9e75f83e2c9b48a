#include "app/Form1.h"

// Not built yet.
void TForm1::LockButtons() {}
void TForm1::UnlockButtons() {}
