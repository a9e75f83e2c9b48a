/*
 * Derives the device's family, filler, version text and record count from the text of PARAM1.
 * DeviceFamilyOf sets the flags, from which FillerCharOf picks the filler, and AssignFamilyFlags
 * puts them into the model. The functions keep no state of their own.
 */
#include "model/DeviceFamily.h"

#include "model/ModelState.h"
#include "model/RecordLayouts.h"

DeviceFamily DeviceFamilyOf(std::string_view param1) {
  const AnsiString first = Copy(param1, 1, 1);
  const AnsiString third = Copy(param1, 3, 1);
  DeviceFamily f;
  f.Ver3 = first == "3";
  f.Ver679 = first == "6" || first == "7" || first == "9";
  f.Ver7 = first == "7";
  f.Ver8 = first == "8";
  // "Above" is by character code: digits 5-9, letters and "@" are above "4".
  f.Ver8Late = f.Ver8 && !third.empty() && static_cast<unsigned char>(third[0]) > '4';
  f.Ver9 = first == "9";
  f.Ver9Apn = f.Ver9;
  f.Ver3x08 = Copy(param1, 1, 4) == "3*08";
  return f;
}

char FillerCharOf(const DeviceFamily& family) {
  return family.Ver8 && family.Ver8Late ? '@' : '*';
}

AnsiString DeviceVersionText(std::string_view param1) {
  return "TORVIK Ver: " + Copy(param1, 1, 4);
}

int ParamRecordCountOf(std::string_view param1) {
  const int digit = ReadRecordNumber(Copy(param1, param1::RecordCount.pos, param1::RecordCount.len));
  return digit < 8 ? digit + 10 : digit;
}

char RecordCountDigit(int count) {
  const AnsiString s = IntToStr(count);
  return s.back();
}

// The cast picks the model's DeviceFamily base, so its records, FillerChar and other members stay
// as they are.
void AssignFamilyFlags(ModelState& m, const DeviceFamily& f) { static_cast<DeviceFamily&>(m) = f; }
