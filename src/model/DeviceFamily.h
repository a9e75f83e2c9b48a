#pragma once
// What the first parameter record says about the device: its family flags, the filler
// character of its prefix records, its version text and the number of records it uses;
// and every question the code asks of the family, as a named predicate.
#include <string_view>

#include "platform/vcl/AnsiString.h"

struct ModelState;

// The flags, all assigned together from PARAM1. The model holds them as its own (the flag
// names the window's logic uses), so a question asked of the model is asked of this value.
struct DeviceFamily {
  bool Ver3 = false, Ver679 = false, Ver7 = false, Ver8 = false, Ver8Late = false,
       Ver9 = false, Ver9Apn = false, Ver3x08 = false;
};

// The flags from characters 1, 3 and 1-4 of PARAM1; a text too short gives false flags.
DeviceFamily DeviceFamilyOf(std::string_view param1);
// Every flag of the model assigned afresh from the family.
void AssignFamilyFlags(ModelState& model, const DeviceFamily& family);

// ---- Questions asked of the family

// New-layout families differ in PARAM2 position 16, PARAM6 position 15 and PARAM7 1-2.
constexpr bool IsNewLayout(const DeviceFamily& f) { return f.Ver679 || f.Ver8; }
// The module has an event monitor ("AT#EVMONI"): families 6, 7, 8 and 9.
constexpr bool HasEventMonitor(const DeviceFamily& f) { return f.Ver679 || f.Ver8 || f.Ver8Late; }
// The module measures its board voltage ("AT#ADC"): the event-monitor families but 7.
constexpr bool MeasuresBoardVoltage(const DeviceFamily& f) {
  return HasEventMonitor(f) && !f.Ver7;
}
// Family 7 has no board-voltage event.
constexpr bool HasVoltageEvent(const DeviceFamily& f) { return !f.Ver7; }
// Family 7's SIM wants every number of a phone-book write in double quotes.
constexpr bool QuotesNumbers(const DeviceFamily& f) { return f.Ver7; }
// Families 6, 7 and 9 have the echo profiles of the module.
constexpr bool HasEchoProfiles(const DeviceFamily& f) { return f.Ver679; }
// Family 3*08 has the module's echo setting, though not the new layout.
constexpr bool HasModuleEchoSetting(const DeviceFamily& f) { return f.Ver3x08; }
// Families 8 and 9 share the controls of family 8 (the voltage event, the third input's
// numbers by filler).
constexpr bool HasFamily8Controls(const DeviceFamily& f) { return f.Ver8 || f.Ver8Late || f.Ver9; }
// Early family 8 has the input ports, with the inputs, counter and test pages.
constexpr bool HasInputs(const DeviceFamily& f) { return f.Ver8 && !f.Ver8Late; }
// Family 9 and late family 8 have their input events switched off.
constexpr bool LacksInputs(const DeviceFamily& f) { return f.Ver9 || f.Ver8Late; }
// Family 9 takes an access point name ("AT+CGDCONT").
constexpr bool HasAccessPoint(const DeviceFamily& f) { return f.Ver9Apn; }
// Family 3 scans the network with "AT#MONI".
constexpr bool ScansWithMoni(const DeviceFamily& f) { return f.Ver3; }
// Family 8 offers the fast line in passive mode.
constexpr bool OffersFastPassiveLine(const DeviceFamily& f) { return f.Ver8; }

// "@" for a late family-8 device, "*" for every other.
char FillerCharOf(const DeviceFamily& family);
// "TORVIK Ver: " and characters 1-4 of PARAM1.
AnsiString DeviceVersionText(std::string_view param1);

// Character 11 of PARAM1: "8" and "9" as they are, "0" to "7" for 10 to 17.
// Raises EConvertError when it is not a digit.
int ParamRecordCountOf(std::string_view param1);
// The inverse: the last character of the count in decimal ("0" for 0).
char RecordCountDigit(int count);
