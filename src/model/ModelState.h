#pragma once
// Module-level state of the configuration model.
#include <array>

#include "platform/vcl/AnsiString.h"

struct ModelState {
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
  bool Ver3 = false, Ver679 = false, Ver7 = false, Ver8 = false, Ver8Late = false,
       Ver9 = false, Ver9Apn = false, Ver3x08 = false;

  bool PhoneBookInvalid = false;
  int FoundRow = 0;
};
