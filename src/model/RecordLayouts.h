#pragma once
// Layouts of the parameter records PARAM1 to PARAM7: for each record, and for each layout
// where old- and new-layout families differ, every position in record order with the
// field it carries, its 1-based position, its length, the default record's characters and
// what it binds: the control and how the codec reads and writes it. Decode and encode in
// ParamRecords.cpp are two loops over these rows; the true special cases are the named
// rules a row points to.
// PARAM8 to PARAM13 are phone numbers of free length; 14 and 15 have no layout.
#include <span>
#include <string_view>

#include "app/Form1.h"
#include "platform/vcl/AnsiString.h"

// How a row is read into its control and written from it.
enum class Bind {
  None,          // read by nothing, written by nothing (its group's first row writes it)
  Fixed,         // read by nothing, written as `written` (separators, unused positions)
  Carried,       // read by nothing, written as the stored record holds it
  Check,         // "on unless 0"; written "1" / "0"
  Item,          // selection := the number; written as the selection
  ItemPlusOne,   // selection := the number minus 1; written as the selection plus 1
  TwoDigitItem,  // selection := the number; written as two digits ("-1" for none)
  Text,          // text := the characters; written as the text
  Prefix,        // text := the characters; written with every "*" as the filler
};

// The control a row binds, one of four kinds.
struct ControlRef {
  enum class Kind { None, Check, Radio, Combo, Edit };
  Kind kind = Kind::None;
  TCheckBox* TForm1::*check = nullptr;
  TRadioGroup* TForm1::*radio = nullptr;
  TComboBox* TForm1::*combo = nullptr;
  TEdit* TForm1::*edit = nullptr;
  constexpr ControlRef() = default;
  constexpr ControlRef(TCheckBox* TForm1::*c) : kind(Kind::Check), check(c) {}
  constexpr ControlRef(TRadioGroup* TForm1::*c) : kind(Kind::Radio), radio(c) {}
  constexpr ControlRef(TComboBox* TForm1::*c) : kind(Kind::Combo), combo(c) {}
  constexpr ControlRef(TEdit* TForm1::*c) : kind(Kind::Edit), edit(c) {}
};

struct RecordField;
// A named rule that takes the place of the bind's reading or writing for one row.
using DecodeRule = void (*)(TForm1& form, std::string_view record, const RecordField& row);
using EncodeRule = AnsiString (*)(const TForm1& form, const RecordField& row);

struct RecordField {
  std::string_view field;  // the component it feeds; "#" a separator; "-" read by nothing
  int pos;                 // 1-based
  int len;
  std::string_view def;    // the default record's characters here
  Bind bind = Bind::None;
  ControlRef control = {};
  std::string_view written = {};  // Fixed: what the encoder writes
  DecodeRule decode = nullptr;    // in place of the bind's reading
  EncodeRule encode = nullptr;    // in place of the bind's writing
};

// A "#" between two groups: read by nothing, written "#".
constexpr RecordField Separator(int pos) { return {"#", pos, 1, "#", Bind::Fixed, {}, "#"}; }

// The named rules, defined with the codec in ParamRecords.cpp.
namespace record_rules {
void DecodeFamily(TForm1& form, std::string_view record, const RecordField& row);
void DecodePassword(TForm1& form, std::string_view record, const RecordField& row);
AnsiString EncodeRecordCount(const TForm1& form, const RecordField& row);
AnsiString EncodeRejectSms(const TForm1& form, const RecordField& row);
AnsiString EncodeRestart(const TForm1& form, const RecordField& row);
void DecodeDays(TForm1& form, std::string_view record, const RecordField& row);
void DecodePulseGroup(TForm1& form, std::string_view record, const RecordField& row);
AnsiString EncodePulseGroup(const TForm1& form, const RecordField& row);
void DecodeClipBothLayouts(TForm1& form, std::string_view record, const RecordField& row);
void DecodePinSwitch(TForm1& form, std::string_view record, const RecordField& row);
AnsiString EncodePinSwitch(const TForm1& form, const RecordField& row);
void DecodeDtmfOut(TForm1& form, std::string_view record, const RecordField& row);
void DecodeEchoProfile(TForm1& form, std::string_view record, const RecordField& row);
}  // namespace record_rules

// clang-format off
namespace param1 {
using namespace record_rules;
inline constexpr RecordField Family      {"family",           1, 1, "0",    Bind::Carried, {}, {}, DecodeFamily};
inline constexpr RecordField VersionRest {"version",          2, 3, "*00",  Bind::Carried};
inline constexpr RecordField Sep5        {"#",                5, 1, "#",    Bind::Carried};
inline constexpr RecordField Password    {"Pass",             6, 4, "7391", Bind::Text, &TForm1::Pass, {}, DecodePassword};
inline constexpr RecordField Sep10 = Separator(10);
inline constexpr RecordField RecordCount {"ParamRecordCount",11, 1, "8",    Bind::None, {}, {}, nullptr, EncodeRecordCount};
inline constexpr RecordField DisableAMR  {"DisableAMR",      12, 1, "0",    Bind::Check, &TForm1::DisableAMR};
inline constexpr RecordField CallBack    {"CallBack",        13, 1, "0",    Bind::Check, &TForm1::CallBack};
// Read with PARAM9, whose number it needs.
inline constexpr RecordField rejectSMS   {"rejectSMS",       14, 1, "0",    Bind::None, {}, {}, nullptr, EncodeRejectSms};
inline constexpr RecordField waitmem     {"waitmem",         15, 1, "0",    Bind::Item, &TForm1::waitmem};
inline constexpr RecordField DetLine     {"DetLine",         16, 1, "0",    Bind::Check, &TForm1::DetLine};
inline constexpr RecordField Unused17    {"-",               17, 1, "0",    Bind::Fixed, {}, "0"};
inline constexpr RecordField MissCallSMS {"MissCallSMS",     18, 1, "0",    Bind::Check, &TForm1::MissCallSMS};
inline constexpr RecordField Unused19    {"-",               19, 2, "00",   Bind::Fixed, {}, "01"};
inline constexpr RecordField kLayout[] = {Family, VersionRest, Sep5, Password, Sep10,
    RecordCount, DisableAMR, CallBack, rejectSMS, waitmem, DetLine, Unused17, MissCallSMS,
    Unused19};
// Spans read across the rows above.
inline constexpr RecordField Version     {"version",          1, 4, "0*00"};
inline constexpr RecordField LateMark    {"version",          3, 1, "0"};   // early/late family 8
}  // namespace param1

namespace param2 {
using namespace record_rules;
inline constexpr RecordField Restart     {"Restart",          1, 2, "00",   Bind::None, {}, {}, nullptr, EncodeRestart};
inline constexpr RecordField Days        {"Days",             3, 2, "03",   Bind::Text, &TForm1::Days, {}, DecodeDays};
inline constexpr RecordField Sep5 = Separator(5);
// "12", "16", else none; the group is written whole (without its "#" when no mode is set).
inline constexpr RecordField PulseMode   {"Pulse",            6, 2, "00",   Bind::None, {}, {}, DecodePulseGroup, EncodePulseGroup};
inline constexpr RecordField Puls        {"Puls",             8, 2, "00"};
inline constexpr RecordField Sep10       {"#",               10, 1, "#"};
inline constexpr RecordField PIN         {"PIN",             11, 4, "7391", Bind::Text, &TForm1::PIN};
inline constexpr RecordField Sep15 = Separator(15);
inline constexpr RecordField CLIP        {"CLIP",            16, 1, "1",    Bind::Item, &TForm1::CLIP};     // old layout
inline constexpr RecordField CLIPBGB     {"CLIPBGB",         16, 1, "1",    Bind::Item, &TForm1::CLIPBGB, {}, DecodeClipBothLayouts};  // new layout
inline constexpr RecordField Sep17 = Separator(17);
inline constexpr RecordField CLIR        {"CLIR",            18, 1, "0",    Bind::Check, &TForm1::CLIR};
inline constexpr RecordField Sep19 = Separator(19);
inline constexpr RecordField IncommingVolume {"IncommingVolume", 20, 1, "1", Bind::ItemPlusOne, &TForm1::IncommingVolume};
inline constexpr RecordField kOldLayout[] = {Restart, Days, Sep5, PulseMode, Puls, Sep10, PIN,
    Sep15, CLIP, Sep17, CLIR, Sep19, IncommingVolume};
inline constexpr RecordField kNewLayout[] = {Restart, Days, Sep5, PulseMode, Puls, Sep10, PIN,
    Sep15, CLIPBGB, Sep17, CLIR, Sep19, IncommingVolume};
}  // namespace param2

// PARAM3, PARAM4 and PARAM5: three prefix groups each; "*" in def stands for the filler.
namespace param3 {
inline constexpr RecordField Sep5 = Separator(5);
inline constexpr RecordField Sep10 = Separator(10);
inline constexpr RecordField kLayout[] = {
    {"Smer1",  1, 4, "****", Bind::Prefix, &TForm1::Smer1}, Sep5,
    {"Smer2",  6, 4, "****", Bind::Prefix, &TForm1::Smer2}, Sep10,
    {"Smer3", 11, 4, "****", Bind::Prefix, &TForm1::Smer3}};
}  // namespace param3
namespace param4 {
inline constexpr RecordField kLayout[] = {
    {"Smer4",  1, 4, "****", Bind::Prefix, &TForm1::Smer4}, param3::Sep5,
    {"Smer5",  6, 4, "****", Bind::Prefix, &TForm1::Smer5}, param3::Sep10,
    {"Smer6", 11, 4, "****", Bind::Prefix, &TForm1::Smer6}};
}  // namespace param4
namespace param5 {
inline constexpr RecordField kLayout[] = {
    {"Smer7",  1, 4, "****", Bind::Prefix, &TForm1::Smer7}, param3::Sep5,
    {"Smer8",  6, 4, "****", Bind::Prefix, &TForm1::Smer8}, param3::Sep10,
    {"Smer9", 11, 4, "****", Bind::Prefix, &TForm1::Smer9}};
}  // namespace param5

namespace param6 {
using namespace record_rules;
inline constexpr RecordField Polarita    {"Polarita",         1, 1, "0", Bind::Check, &TForm1::Polarita};
inline constexpr RecordField Sep2 = Separator(2);
inline constexpr RecordField PotvrZnak   {"PotvrZnak",        3, 1, "0", Bind::Item, &TForm1::PotvrZnak};
inline constexpr RecordField Sep4 = Separator(4);
inline constexpr RecordField TypTone     {"TypTone",          5, 1, "0", Bind::Item, &TForm1::TypTone};
inline constexpr RecordField Sep6 = Separator(6);
inline constexpr RecordField CheckBox1   {"CheckBox1",        7, 1, "0", Bind::Check, &TForm1::CheckBox1};
inline constexpr RecordField Sep8 = Separator(8);
inline constexpr RecordField MinuteBeep  {"MinuteBeep",       9, 1, "0", Bind::Check, &TForm1::MinuteBeep};
inline constexpr RecordField Sep10 = Separator(10);
inline constexpr RecordField DobaHovoru  {"DobaHovoru",      11, 1, "0", Bind::Check, &TForm1::DobaHovoru};
inline constexpr RecordField Sep12 = Separator(12);
inline constexpr RecordField PINenable   {"PINenable",       13, 1, "0", Bind::None, {}, {}, DecodePinSwitch, EncodePinSwitch};
inline constexpr RecordField Sep14 = Separator(14);
inline constexpr RecordField Dial        {"Dial",            15, 1, "0", Bind::Item, &TForm1::Dial};      // old layout
inline constexpr RecordField DTMFOUT     {"DTMFOUT",         15, 1, "0", Bind::Check, &TForm1::DTMFOUT, {}, DecodeDtmfOut};  // new layout
inline constexpr RecordField Sep16 = Separator(16);
inline constexpr RecordField OutgoingVolume {"OutgoingVolume", 17, 1, "1", Bind::ItemPlusOne, &TForm1::OutgoingVolume};
inline constexpr RecordField Sep18 = Separator(18);
inline constexpr RecordField CallProgressTons {"CallProgressTons", 19, 1, "0", Bind::Check, &TForm1::CallProgressTons};
inline constexpr RecordField kOldLayout[] = {Polarita, Sep2, PotvrZnak, Sep4, TypTone, Sep6,
    CheckBox1, Sep8, MinuteBeep, Sep10, DobaHovoru, Sep12, PINenable, Sep14, Dial, Sep16,
    OutgoingVolume, Sep18, CallProgressTons};
inline constexpr RecordField kNewLayout[] = {Polarita, Sep2, PotvrZnak, Sep4, TypTone, Sep6,
    CheckBox1, Sep8, MinuteBeep, Sep10, DobaHovoru, Sep12, PINenable, Sep14, DTMFOUT, Sep16,
    OutgoingVolume, Sep18, CallProgressTons};
}  // namespace param6

namespace param7 {
using namespace record_rules;
inline constexpr RecordField StartRinging {"StartRinging",    1, 2, "00", Bind::Text, &TForm1::StartRinging};  // old layout
inline constexpr RecordField Unused1     {"-",                1, 1, "0",  Bind::Fixed, {}, "0"};   // new layout
inline constexpr RecordField echoN       {"echoN",            2, 1, "0",  Bind::Text, &TForm1::echoN, {}, DecodeEchoProfile};  // new layout
inline constexpr RecordField Sep3 = Separator(3);
inline constexpr RecordField WaitingNum  {"WaitingNum",       4, 2, "06", Bind::TwoDigitItem, &TForm1::WaitingNum};
inline constexpr RecordField Sep6 = Separator(6);
inline constexpr RecordField WaitingDial {"WaitingDial",      7, 2, "00", Bind::TwoDigitItem, &TForm1::WaitingDial};
inline constexpr RecordField Sep9 = Separator(9);
inline constexpr RecordField Unused10    {"-",               10, 2, "00", Bind::Fixed, {}, "00"};
inline constexpr RecordField Sep12 = Separator(12);
inline constexpr RecordField Digits      {"Digits",          13, 2, "00", Bind::TwoDigitItem, &TForm1::Digits};
inline constexpr RecordField Sep15 = Separator(15);
inline constexpr RecordField CutDeadDials {"CutDeadDials",   16, 2, "00", Bind::TwoDigitItem, &TForm1::CutDeadDials};
inline constexpr RecordField Sep18 = Separator(18);
inline constexpr RecordField Login       {"Login",           19, 1, "1",  Bind::Item, &TForm1::Login};
inline constexpr RecordField kOldLayout[] = {StartRinging, Sep3, WaitingNum, Sep6, WaitingDial,
    Sep9, Unused10, Sep12, Digits, Sep15, CutDeadDials, Sep18, Login};
inline constexpr RecordField kNewLayout[] = {Unused1, echoN, Sep3, WaitingNum, Sep6,
    WaitingDial, Sep9, Unused10, Sep12, Digits, Sep15, CutDeadDials, Sep18, Login};
}  // namespace param7
// clang-format on

// Written for a number field that holds no number (PARAM8 to PARAM13).
inline constexpr std::string_view kNoNumberRecord = "********************";

// The rows of record n for the layout; empty for records without a fixed layout.
std::span<const RecordField> RecordLayoutOf(int n, bool newLayout);
// 20, 14 or 19 for PARAM1 to PARAM7; 0 for the others.
int RecordLength(int n);
// The default record that replaces one of the wrong length: the rows' defaults joined,
// the prefix records filled with the filler. Empty for records 8 to 15.
AnsiString DefaultRecord(int n, char filler);

// The characters of a row in a record.
AnsiString FieldText(std::string_view record, const RecordField& f);
// "on unless 0": any character but "0" counts as on.
bool FieldOn(std::string_view record, const RecordField& f);
// A row read as a number, raising EConvertError as the records' readers do.
int FieldNumber(std::string_view record, const RecordField& f);

// The records' integer conversion: optional leading blanks, an optional sign, an optional
// "$", "x", "X" or "0x" for hexadecimal, then digits and nothing else. Anything else raises
// EConvertError("'<text>' is not a valid integer value").
int ReadRecordNumber(std::string_view text);

// "1" for on, "0" for off.
AnsiString OnOffDigit(bool on);
// An item index as two digits: the last two characters of "0" and the index ("-1" for none).
AnsiString TwoDigitIndex(int index);
