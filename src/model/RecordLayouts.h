#pragma once
// Layouts of the parameter records PARAM1 to PARAM7: for each record, and for each layout
// where old- and new-layout families differ, every position in record order with the
// field it carries, its 1-based position, its length and the default record's characters.
// The codec in ParamRecords.cpp reads and writes the records through these rows.
// PARAM8 to PARAM13 are phone numbers of free length; 14 and 15 have no layout.
#include <span>
#include <string_view>

#include "platform/vcl/AnsiString.h"

struct RecordField {
  std::string_view field;  // the component it feeds; "#" a separator; "-" read by nothing
  int pos;                 // 1-based
  int len;
  std::string_view def;    // the default record's characters here
};

// clang-format off
namespace param1 {
inline constexpr RecordField Family      {"family",           1, 1, "0"};
inline constexpr RecordField VersionRest {"version",          2, 3, "*00"};
inline constexpr RecordField Sep5        {"#",                5, 1, "#"};
inline constexpr RecordField Password    {"Pass",             6, 4, "7391"};
inline constexpr RecordField Sep10       {"#",               10, 1, "#"};
inline constexpr RecordField RecordCount {"ParamRecordCount",11, 1, "8"};
inline constexpr RecordField DisableAMR  {"DisableAMR",      12, 1, "0"};
inline constexpr RecordField CallBack    {"CallBack",        13, 1, "0"};
inline constexpr RecordField rejectSMS   {"rejectSMS",       14, 1, "0"};
inline constexpr RecordField waitmem     {"waitmem",         15, 1, "0"};
inline constexpr RecordField DetLine     {"DetLine",         16, 1, "0"};
inline constexpr RecordField Unused17    {"-",               17, 1, "0"};
inline constexpr RecordField MissCallSMS {"MissCallSMS",     18, 1, "0"};
inline constexpr RecordField Unused19    {"-",               19, 2, "00"};
inline constexpr RecordField kLayout[] = {Family, VersionRest, Sep5, Password, Sep10,
    RecordCount, DisableAMR, CallBack, rejectSMS, waitmem, DetLine, Unused17, MissCallSMS,
    Unused19};
// Spans read across the rows above.
inline constexpr RecordField Version     {"version",          1, 4, "0*00"};
inline constexpr RecordField LateMark    {"version",          3, 1, "0"};   // early/late family 8
inline constexpr RecordField Carried     {"stored PARAM1",    1, 5, "0*00#"};  // kept by the encoder
}  // namespace param1

namespace param2 {
inline constexpr RecordField Restart     {"Restart",          1, 2, "00"};
inline constexpr RecordField Days        {"Days",             3, 2, "03"};
inline constexpr RecordField Sep5        {"#",                5, 1, "#"};
inline constexpr RecordField PulseMode   {"Pulse",            6, 2, "00"};  // "12", "16", else none
inline constexpr RecordField Puls        {"Puls",             8, 2, "00"};
inline constexpr RecordField Sep10       {"#",               10, 1, "#"};
inline constexpr RecordField PIN         {"PIN",             11, 4, "7391"};
inline constexpr RecordField Sep15       {"#",               15, 1, "#"};
inline constexpr RecordField CLIP        {"CLIP",            16, 1, "1"};   // old layout
inline constexpr RecordField CLIPBGB     {"CLIPBGB",         16, 1, "1"};   // new layout
inline constexpr RecordField Sep17       {"#",               17, 1, "#"};
inline constexpr RecordField CLIR        {"CLIR",            18, 1, "0"};
inline constexpr RecordField Sep19       {"#",               19, 1, "#"};
inline constexpr RecordField IncommingVolume {"IncommingVolume", 20, 1, "1"};
inline constexpr RecordField kOldLayout[] = {Restart, Days, Sep5, PulseMode, Puls, Sep10, PIN,
    Sep15, CLIP, Sep17, CLIR, Sep19, IncommingVolume};
inline constexpr RecordField kNewLayout[] = {Restart, Days, Sep5, PulseMode, Puls, Sep10, PIN,
    Sep15, CLIPBGB, Sep17, CLIR, Sep19, IncommingVolume};
}  // namespace param2

// PARAM3, PARAM4 and PARAM5: three prefix groups each; "*" in def stands for the filler.
namespace param3 {
inline constexpr RecordField Prefix1     {"Smer1/4/7",        1, 4, "****"};
inline constexpr RecordField Sep5        {"#",                5, 1, "#"};
inline constexpr RecordField Prefix2     {"Smer2/5/8",        6, 4, "****"};
inline constexpr RecordField Sep10       {"#",               10, 1, "#"};
inline constexpr RecordField Prefix3     {"Smer3/6/9",       11, 4, "****"};
inline constexpr RecordField kLayout[] = {Prefix1, Sep5, Prefix2, Sep10, Prefix3};
}  // namespace param3

namespace param6 {
inline constexpr RecordField Polarita    {"Polarita",         1, 1, "0"};
inline constexpr RecordField Sep2        {"#",                2, 1, "#"};
inline constexpr RecordField PotvrZnak   {"PotvrZnak",        3, 1, "0"};
inline constexpr RecordField Sep4        {"#",                4, 1, "#"};
inline constexpr RecordField TypTone     {"TypTone",          5, 1, "0"};
inline constexpr RecordField Sep6        {"#",                6, 1, "#"};
inline constexpr RecordField CheckBox1   {"CheckBox1",        7, 1, "0"};
inline constexpr RecordField Sep8        {"#",                8, 1, "#"};
inline constexpr RecordField MinuteBeep  {"MinuteBeep",       9, 1, "0"};
inline constexpr RecordField Sep10       {"#",               10, 1, "#"};
inline constexpr RecordField DobaHovoru  {"DobaHovoru",      11, 1, "0"};
inline constexpr RecordField Sep12       {"#",               12, 1, "#"};
inline constexpr RecordField PINenable   {"PINenable",       13, 1, "0"};
inline constexpr RecordField Sep14       {"#",               14, 1, "#"};
inline constexpr RecordField Dial        {"Dial",            15, 1, "0"};   // old layout
inline constexpr RecordField DTMFOUT     {"DTMFOUT",         15, 1, "0"};   // new layout
inline constexpr RecordField Sep16       {"#",               16, 1, "#"};
inline constexpr RecordField OutgoingVolume {"OutgoingVolume", 17, 1, "1"};
inline constexpr RecordField Sep18       {"#",               18, 1, "#"};
inline constexpr RecordField CallProgressTons {"CallProgressTons", 19, 1, "0"};
inline constexpr RecordField kOldLayout[] = {Polarita, Sep2, PotvrZnak, Sep4, TypTone, Sep6,
    CheckBox1, Sep8, MinuteBeep, Sep10, DobaHovoru, Sep12, PINenable, Sep14, Dial, Sep16,
    OutgoingVolume, Sep18, CallProgressTons};
inline constexpr RecordField kNewLayout[] = {Polarita, Sep2, PotvrZnak, Sep4, TypTone, Sep6,
    CheckBox1, Sep8, MinuteBeep, Sep10, DobaHovoru, Sep12, PINenable, Sep14, DTMFOUT, Sep16,
    OutgoingVolume, Sep18, CallProgressTons};
}  // namespace param6

namespace param7 {
inline constexpr RecordField StartRinging {"StartRinging",    1, 2, "00"};  // old layout
inline constexpr RecordField Unused1     {"-",                1, 1, "0"};   // new layout
inline constexpr RecordField echoN       {"echoN",            2, 1, "0"};   // new layout
inline constexpr RecordField Sep3        {"#",                3, 1, "#"};
inline constexpr RecordField WaitingNum  {"WaitingNum",       4, 2, "06"};  // item indexes
inline constexpr RecordField Sep6        {"#",                6, 1, "#"};
inline constexpr RecordField WaitingDial {"WaitingDial",      7, 2, "00"};
inline constexpr RecordField Sep9        {"#",                9, 1, "#"};
inline constexpr RecordField Unused10    {"-",               10, 2, "00"};
inline constexpr RecordField Sep12       {"#",               12, 1, "#"};
inline constexpr RecordField Digits      {"Digits",          13, 2, "00"};
inline constexpr RecordField Sep15       {"#",               15, 1, "#"};
inline constexpr RecordField CutDeadDials {"CutDeadDials",   16, 2, "00"};
inline constexpr RecordField Sep18       {"#",               18, 1, "#"};
inline constexpr RecordField Login       {"Login",           19, 1, "1"};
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
