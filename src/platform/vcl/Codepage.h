#pragma once
// The window's texts are 8-bit code page 1250; Qt wants Unicode.
#include <QString>

#include "platform/vcl/AnsiString.h"

QString FromCp1250(const AnsiString& s);
// Characters outside code page 1250 become '?'.
AnsiString ToCp1250(const QString& s);
