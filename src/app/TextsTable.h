#pragma once
// Every text of the window that the settings file holds, as data in the order the reader
// and the writer take them: the captions (section "Language"), the message texts
// (section "Messages") and the hints (section "Help"), each with its English default.
#include <vector>

#include "app/AppState.h"
#include "platform/vcl/AnsiString.h"

inline constexpr const char* kFormSection = "Form";
inline constexpr const char* kLanguageSection = "Language";
inline constexpr const char* kMessagesSection = "Messages";
inline constexpr const char* kHelpSection = "Help";
inline constexpr const char* kVersionText = "Ver: 33.0";

enum class TextKind {
  Caption,   // the caption of each control (page tab text for a page)
  Item,      // the text of item Item of the one radio group named
  Titles,    // the column titles of the phone-book grid, as a comma-separated list
  Variable,  // AppState::VoltageOnBoardText
};

struct CaptionRow {
  const char* Key;
  const char* Default;  // nullptr: the key itself
  TextKind Kind;
  int Item;
  // The first control gets the text read, the others a copy of it.
  std::vector<const char*> Controls;
  AnsiString DefaultText() const { return Default ? Default : Key; }
};

struct MessageRow {
  const char* Key;
  const char* Default;  // nullptr: the key itself
  AnsiString AppState::*Variable;
  AnsiString DefaultText() const { return Default ? Default : Key; }
};

struct HintRow {
  const char* Key;
  const char* Default;  // nullptr: composed from the caption of Label68 (CALLTEST)
  std::vector<const char*> Controls;
};

const std::vector<CaptionRow>& CaptionTable();
const std::vector<MessageRow>& MessageTable();
const std::vector<HintRow>& HintTable();

// The hint of CALLTEST when the file has none: it quotes the unit label's caption.
AnsiString ComposedCallTestHint(const AnsiString& daysCaption);

// The comma-separated list of the column titles: an item is quoted (a quotation mark in
// it doubled) or runs up to the next comma or blank.
std::vector<AnsiString> ParseCommaText(const AnsiString& text);
// Quotes an item that holds a blank, a control character, a comma or a quotation mark.
AnsiString MakeCommaText(const std::vector<AnsiString>& items);
