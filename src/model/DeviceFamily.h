#pragma once
// What the first parameter record says about the device: its family flags, the filler
// character of its prefix records, its version text and the number of records it uses.
#include <string_view>

#include "model/ModelState.h"
#include "platform/vcl/AnsiString.h"

struct DeviceFamily {
  bool Ver3 = false, Ver679 = false, Ver7 = false, Ver8 = false, Ver8Late = false,
       Ver9 = false, Ver9Apn = false, Ver3x08 = false;
};

// The flags from characters 1, 3 and 1-4 of PARAM1; a text too short gives false flags.
DeviceFamily DeviceFamilyOf(std::string_view param1);
// "@" for a late family-8 device, "*" for every other.
char FillerCharOf(const DeviceFamily& family);
// New-layout families differ in PARAM2 position 16, PARAM6 position 15 and PARAM7 1-2.
bool IsNewLayout(const DeviceFamily& family);
// "TORVIK Ver: " and characters 1-4 of PARAM1.
AnsiString DeviceVersionText(std::string_view param1);

// Character 11 of PARAM1: "8" and "9" as they are, "0" to "7" for 10 to 17.
// Raises EConvertError when it is not a digit.
int ParamRecordCountOf(std::string_view param1);
// The inverse: the last character of the count in decimal ("0" for 0).
char RecordCountDigit(int count);

// Every flag of the model assigned afresh from the family.
void AssignFamilyFlags(ModelState& model, const DeviceFamily& family);
DeviceFamily FamilyFlagsOf(const ModelState& model);
