#pragma once
// Item lists of the window's combo boxes and radio groups. The parameter records store item
// indexes (or item texts), so order, length and text of every list are part of the formats.
#include <array>
#include <cstddef>
#include <span>

#include "platform/vcl/Strings.h"

namespace ItemLists {

using List = std::span<const char* const>;

// ---- Start options
inline constexpr const char* kLogin[] = {"Only home operator", "Roaming"};
inline constexpr const char* kStartRinging[] = {
    "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10",
    "15", "20", "25", "30", "35", "40", "50", "60", "70", "80", "90", "99"};
inline constexpr const char* kDays[] = {
    "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12",
    "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25",
    "26", "27", "28", "29", "30", "31", "32", "33", "34", "35", "36", "37", "38",
    "39", "40", "41", "42", "43", "44", "45", "46", "47", "48", "49", "50"};

// ---- Call options
// The last item keeps its trailing blank; the field rule of Puls removes it when picked.
inline constexpr const char* kPuls[] = {
    "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "12",
    "14", "16", "18", "20", "30", "40", "50", "60", "70", "80", "90", "99 "};
inline constexpr const char* kPulse[] = {"None", "12 kHz", "16 kHz"};
inline constexpr const char* kVolume[] = {"1", "2", "3", "4"};  // OutgoingVolume, IncommingVolume
inline constexpr const char* kClip[] = {"NONE", "CLIP FSK Bell", "CLIP FSK Bt", "CLIP DTMF"};
inline constexpr const char* kClipBgb[] = {"None", "CLIP FSK Bell"};
inline constexpr const char* kWaitingNum[] = {"--", "01", "02", "03", "04", "05", "06", "07",
                                              "08", "09", "10", "11", "12", "13", "14", "15"};
inline constexpr const char* kWaitingDial[] = {
    "--", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "12", "14",
    "16", "18", "20", "25", "30", "35", "40", "50", "60", "70", "80", "90"};
inline constexpr const char* kDigits[] = {"--", "01", "02", "03", "04", "05", "06",
                                          "07", "08", "09", "10", "11", "12", "13",
                                          "14", "15", "16", "17", "18", "19"};
inline constexpr const char* kCutDeadDials[] = {"00", "01", "02", "03", "04", "05", "06",
                                                "07", "08", "09", "10", "20", "30", "40",
                                                "50", "60", "70", "80", "90", "99"};
inline constexpr const char* kPotvrZnak[] = {"#", "*", "-"};
inline constexpr const char* kDial[] = {"DTMF/PULSE", "PULSE", "DTMF"};

// Dial-tone cadence pictograms, character by character.
inline constexpr char kTypTone0[] = {' ', '"', ' ', '_', '_', '_', '_', '"', '\0'};
inline constexpr char kTypTone1[] = {' ', '"', ' ', '.', ' ', '_', '_', ' ', '.', '"', '\0'};
inline constexpr char kTypTone2[] = {' ', '"', ' ', '.', ' ', ' ', '_', '_', ' ', '"', '\0'};
inline constexpr char kTypTone3[] = {' ', '"', ' ', ' ', ' ', ' ', ' ', ' ',
                                     ' ', ' ', ' ', '"', '\0'};
inline constexpr const char* kTypTone[] = {kTypTone0, kTypTone1, kTypTone2, kTypTone3};

inline constexpr const char* kWaitmem[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
inline constexpr const char* kEchoN[] = {"0", "1", "2", "3"};

// ---- Monitor page
inline constexpr const char* kRezim[] = {"Active", "Pasive"};
inline constexpr const char* kStartStop[] = {"Start", "Stop"};  // GSMScan, SignalStrengthScan

// Replaces the items of a list with the table's texts.
void Fill(TStrings& items, List list);

}  // namespace ItemLists
