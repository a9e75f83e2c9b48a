#pragma once
// The phone-book transfer's pure parts: the commands it sends, which grid rows it can write
// and what it tells the technician about the rows and positions it leaves alone.
#include <vector>

#include "platform/vcl/AnsiString.h"

// "AT+CPBR=1," N: the whole phone book.
AnsiString PhoneBookReadAll(int phoneBookSize);
// "AT+CPBW=" p "," Q number Q ",," quote name quote: the write form, the number type empty.
AnsiString PhoneBookWriteCommand(int position, const AnsiString& number, const AnsiString& name,
                                 const AnsiString& quote);
// "AT+CPBW=" p: erases the position.
AnsiString PhoneBookEraseCommand(int position);

// Why a grid row is not written to its position (the position then keeps its old entry).
enum class RowSkip {
  None,        // written
  Empty,       // no name and no number: nothing to write
  NoNumber,    // a name without a number
  NoName,      // a number without a name
  UnsafeText,  // a character that would change the command
};
// A name may not hold a double quote, a backslash (the module reads "\22" as a quote) or a
// control character; a number sent without quotes only digits, "+", "*", "#" and "@"; a
// quoted number is held to the name's rule.
RowSkip RowSkipOf(const AnsiString& name, const AnsiString& number, bool quotedNumber);

struct GridRow {
  AnsiString Name, Number;
};
// The message that names the rows a save will not write (rows skipped, rows past the free
// positions); empty when every row with content is written.
AnsiString RowsNotWrittenMessage(const std::vector<GridRow>& rows, int freePositions,
                                 bool quotedNumber);
// The message that names the positions the SIM refused every time; empty when none.
AnsiString PositionsNotWrittenMessage(const std::vector<int>& positions);

// The message that names the positions whose writes got no answer; empty when none.
AnsiString PositionsUnansweredMessage(const std::vector<int>& positions);

// How often one position is tried before the write goes on without it.
inline constexpr int kPositionTries = 3;
