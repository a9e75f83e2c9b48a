// While the phone book is being transferred the user may not start anything that touches
// the grid or the device; the flag makes locking and unlocking idempotent.
#include <array>

#include "app/Form1.h"

namespace {

// The locked set, always handled in this order.
std::array<TControl*, 20> LockedSet(const TForm1& f) {
  return {f.LoadSIMPC,      f.SaveSIMPC,     f.LoadSMSPC,       f.SaveSMSPC,
          f.Sort,           f.Find,          f.FindNext,        f.LoadPHONE,
          f.SavePhone,      f.Test,          f.ButtonLoadSMS,   f.ButtonSaveSMS,
          f.ButtonDeleteSMS, f.PhoneBook1,   f.LoadFromTorvik,  f.LoadFromTorvik1,
          f.SetToTorvik,    f.SetToTorvik1,  f.InsLine,         f.DelLine};
}

void SetLockedSetEnabled(const TForm1& f, bool enabled) {
  for (TControl* c : LockedSet(f)) {
    if (c != nullptr) c->SetEnabled(enabled);
  }
}

}  // namespace

void TForm1::LockButtons() {
  if (App.ButtonsLocked) return;
  App.ButtonsLocked = true;
  SetLockedSetEnabled(*this, false);
}

void TForm1::UnlockButtons() {
  if (!App.ButtonsLocked) return;
  App.ButtonsLocked = false;
  SetLockedSetEnabled(*this, true);
}
