#pragma once
// Monitor log files: a pane's lines as 8-bit text, each line ended by CR LF.
#include <vector>

#include "platform/vcl/AnsiString.h"

// The bytes of a .mon file holding these lines (empty lines in, empty file out).
AnsiString MonitorFileBytes(const std::vector<AnsiString>& lines);

// Creates or replaces the file with the bytes; raises EInOutError naming the path when it
// cannot be created or written.
void WriteMonitorFile(const AnsiString& path, const AnsiString& bytes);
