#pragma once
// The window's texts are 8-bit code page 1250; Qt wants Unicode.
#include <QString>

#include "platform/vcl/AnsiString.h"

QString FromCp1250(const AnsiString& s);
// Characters outside code page 1250 become '?'.
AnsiString ToCp1250(const QString& s);

// File paths are the system's own bytes (UTF-8 on Linux), not window texts: a folder with
// non-ASCII letters must open as it is named.
QString PathToQt(const AnsiString& path);
AnsiString PathFromQt(const QString& path);
