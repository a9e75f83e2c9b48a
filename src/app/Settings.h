#pragma once
// The settings file applied to the window at start and written back on closing.
#include "platform/vcl/AnsiString.h"

class TForm1;
class TComponent;

// The settings file of the executable at exePath: beside it, its base name with ".ini".
AnsiString SettingsPathOf(const AnsiString& exePath);

// Section "Form" (the window moves at once), then "Language", "Messages" and "Help":
// every caption, item text, column title, message and hint. Never fails: what the file
// lacks takes its default.
void ReadSettings(TForm1& form, const AnsiString& path);

// The window position, the number length and every text back into the file; keys the
// file holds keep their place and every other line stays as it was. "Test", "Port",
// "PSET" and "Loader" are never written. Raises EInOutError("Unable to write to <path>")
// when the file cannot be written; the file is then left as it was.
void WriteSettings(TForm1& form, const AnsiString& path);

// The caption of a label, button, check box, radio button, group box, radio group, panel
// or page; false for a component without one.
bool CaptionOf(const TComponent* component, AnsiString& caption);
bool SetCaptionOf(TComponent* component, const AnsiString& caption);
