#pragma once
// Module-level state of the configuration model.
#include <array>

#include "model/DeviceFamily.h"
#include "platform/vcl/AnsiString.h"

// The device-family flags (Ver3, Ver679, ...) are the model's own, set together from PARAM1.
struct ModelState : DeviceFamily {
  // Index 1 to 15; element 0 is unused so that record n is ParamRecords[n].
  std::array<AnsiString, 16> ParamRecords{};
  int ParamRecordsDecoded = 0;

  // Until the first PARAM1 is decoded the filler is "*", never NUL, so an early encode
  // cannot write NUL bytes into records or files.
  char FillerChar = '*';
  AnsiString DevicePassword;
  // The last PARAM1 decoded had the wrong length and was replaced by the default record,
  // so DevicePassword is the factory default's, not the device's.
  bool Param1Defaulted = false;

  bool PhoneBookInvalid = false;
  int FoundRow = 0;
  // Between the two writes of a sort's exchange one line stands twice and the other not at
  // all; a special number mirrored then would pair its field with the wrong row.
  bool PhoneBookMirrorHeld = false;
};
