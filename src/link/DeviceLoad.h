#pragma once
// The device load's pure parts: where the parameter records sit on the SIM, which entry
// line is a record, the read commands and what a complete read decodes.
#include <string_view>

#include "link/Replies.h"
#include "platform/vcl/AnsiString.h"

class TForm1;

// The record number k (1 to 14) when the entry is named exactly "PARAMk" and stands at its
// own position N - k + 1; 0 for an ordinary entry. Raises EConvertError when the name is a
// record name and the position is not an integer.
int RecordNumberOf(const EntryLine& entry, int phoneBookSize);

// "AT+CPBR=" (N - C + 1) "," (N - 1): the records C down to 2.
AnsiString ParamRangeRead(int phoneBookSize, int recordCount);
// "AT+CPBR=" (N - C) "," N: the Load's read of the records with the position below them.
AnsiString LoadRecordsRead(int phoneBookSize, int recordCount);

// Decodes a complete read of a device with C records counts: one for each of records 1 to 7
// and of records 8 to 13 (never empty on a written SIM); records 14 and above are not
// decoded.
int DecodesOfCompleteRead(int recordCount);

// The load check: the records decoded differ from what a complete read of the device's
// ParamRecordCount records decodes.
bool LoadIncomplete(const TForm1& form);
