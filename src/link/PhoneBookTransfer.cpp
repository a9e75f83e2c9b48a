// The phone-book transfer: the SIM's whole phone book read into the grid, and the grid
// written back after the parameter records, one position per "OK", then read back.
#include "link/PhoneBookTransfer.h"

#include <algorithm>

#include "app/Form1.h"
#include "link/WriteSequence.h"
#include "platform/os/Os.h"
#include "platform/vcl/Dialogs.h"

// Moves phone-book entries between the grid and the SIM, with grid row r always standing for SIM
// position r. A save sends PARAM2 first and raises the flags for the parameter write;
// PhoneBookWriteStep then handles one position per call, with the current one held in
// Link.SequenceStep. RowSkipOf judges rows both for the warning shown before a save and for the
// write itself, so the two follow the same rules. Both whole-book reads only send the command: the
// entries come in one by one through EntryLineReceived, which fills the grid and picks out the
// records.
AnsiString PhoneBookReadAll(int phoneBookSize) { return "AT+CPBR=1," + IntToStr(phoneBookSize); }

// The name is always quoted, the number only when the device family set a quote: position 7 with
// an empty quote gives AT+CPBW=7,123,,"Office".
AnsiString PhoneBookWriteCommand(int position, const AnsiString& number, const AnsiString& name,
                                 const AnsiString& quote) {
  return "AT+CPBW=" + IntToStr(position) + "," + quote + number + quote + ",,\"" + name + "\"";
}

// A position without number and name deletes the entry stored there.
AnsiString PhoneBookEraseCommand(int position) { return "AT+CPBW=" + IntToStr(position); }

namespace {

// "3, 8, 12" or "240 to 250" for runs of three or more.
AnsiString RowList(const std::vector<int>& rows) {
  AnsiString text;
  for (size_t i = 0; i < rows.size();) {
    size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
    if (!text.empty()) text += ", ";
    if (j - i >= 2) {
      text += IntToStr(rows[i]) + " to " + IntToStr(rows[j]);
    } else {
      text += IntToStr(rows[i]);
      // A run of just two is listed singly, as "4, 5".
      if (j > i) text += ", " + IntToStr(rows[j]);
    }
    i = j + 1;
  }
  return text;
}

// Each line brings its own leading line break, and an empty list gives no text, so the caller can
// join the results and test the whole for emptiness.
AnsiString RowsLine(const std::vector<int>& rows, const AnsiString& why) {
  if (rows.empty()) return {};
  return "\n" + AnsiString(rows.size() == 1 ? "Row " : "Rows ") + RowList(rows) + ": " + why;
}

}  // namespace

// The order of the tests matters: a wholly empty row must be caught before the missing number, or
// it would be reported as a fault of the row.
RowSkip RowSkipOf(const AnsiString& name, const AnsiString& number, bool quotedNumber) {
  if (name.empty() && number.empty()) return RowSkip::Empty;
  if (number.empty()) return RowSkip::NoNumber;
  if (name.empty()) return RowSkip::NoName;
  // the write sequence's rules for what may stand in a command
  const bool numberSafe =
      (quotedNumber ? QuotedTextProblem(number) : BareRecordProblem(number)).empty();
  if (!QuotedTextProblem(name).empty() || !numberSafe) return RowSkip::UnsafeText;
  return RowSkip::None;
}

AnsiString RowsNotWrittenMessage(const std::vector<GridRow>& rows, int freePositions,
                                 bool quotedNumber) {
  std::vector<int> noNumber, noName, unsafe, beyond;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const RowSkip skip = RowSkipOf(rows[i].Name, rows[i].Number, quotedNumber);
    if (skip == RowSkip::Empty) continue;
    // A row past the last free position is listed only there, whatever else is wrong with it,
    // since no correction of its text would get it written.
    if (row > freePositions) beyond.push_back(row);
    else if (skip == RowSkip::NoNumber) noNumber.push_back(row);
    else if (skip == RowSkip::NoName) noName.push_back(row);
    else if (skip == RowSkip::UnsafeText) unsafe.push_back(row);
  }
  const AnsiString lines =
      RowsLine(noNumber, "a name without a number") + RowsLine(noName, "a number without a name") +
      RowsLine(unsafe, quotedNumber
                           ? "a double quote, a backslash or a control character in the name or "
                             "the number"
                           : "a double quote, a backslash or a control character in the name, "
                             "or a number with other characters than digits, +, *, # and @") +
      RowsLine(beyond, "the SIM has only " + IntToStr(std::max(freePositions, 0)) +
                           " positions for the phone book");
  if (lines.empty()) return {};
  return "These rows of the phone book will not be written to the SIM:" + lines +
         "\nThe SIM positions of skipped rows keep what they hold now.";
}

AnsiString PositionsNotWrittenMessage(const std::vector<int>& positions) {
  if (positions.empty()) return {};
  return "The SIM refused to write " +
         AnsiString(positions.size() == 1 ? "position " : "positions ") + RowList(positions) +
         " " + IntToStr(kPositionTries) +
         " times; they keep what they held before. Check the rows' names and numbers "
         "(length, characters) and save again.";
}

AnsiString PositionsUnansweredMessage(const std::vector<int>& positions) {
  if (positions.empty()) return {};
  return AnsiString(positions.size() == 1 ? "The SIM did not answer the write of position "
                                          : "The SIM did not answer the writes of positions ") +
         RowList(positions) + " " + IntToStr(kPositionTries) +
         " times; they may hold their old or their new entry. Load the phone book to see what "
         "the SIM holds.";
}

void TForm1::LoadPHONEClick(TObject*) {
  OK->Hide();
  if (!PortSet()) return;
  DecodeParamRecord(2);
  PhoneBook1->SetRow(1);
  Link.WritingPhoneBook = false;
  if (!Link.LinkIdle) return;

  LockButtons();
  PhoneBook1->Strings().Clear();
  ApdComPort1->DiscardReceived();
  Sleep(1000);
  // The grid is already empty, but the flag also makes the first entry drop a position still
  // pending from an earlier Load.
  Link.ClearGridOnNextEntry = true;
  // The flag is set only when the command went out, so a later lost line does not report a read
  // that never began.
  if (Link.PhoneBookSize > 1 && SendCommand(PhoneBookReadAll(Link.PhoneBookSize)))
    Link.ReadRunning = true;
  Link.SmscQueried = false;
  Link.LinkIdle = false;
  Prubeh->SetMax(Link.PhoneBookSize);
  Prubeh->Show();
}

void TForm1::SavePhoneClick(TObject*) {
  OK->Hide();
  if (!PortSet()) return;
  // A load or a write still running: record 2 would go out with values it has not set yet.
  if (!Link.LinkIdle) return;

  LockButtons();
  // The records take the top positions: with 250 positions and 13 records they fill 238 to 250,
  // leaving 1 to 237 for the phone book.
  const int freePositions = Link.PhoneBookSize - Link.ParamRecordCount;
  Prubeh->SetMax(freePositions);
  Prubeh->Show();

  std::vector<GridRow> rows;
  // Row 0 holds the column titles, so the first element of the list is grid row 1.
  for (int r = 1; r < PhoneBook1->RowCount(); ++r)
    rows.push_back({PhoneBook1->Keys(r), PhoneBook1->Cells(1, r)});
  const AnsiString notWritten =
      RowsNotWrittenMessage(rows, freePositions, !Link.NumberQuote.empty());
  if (!notWritten.empty()) ShowMessage(notWritten);

  // Must come before the command below, which sends the stored text of record 2. Record k sits at
  // N - k + 1, hence PARAM2 at N - 1.
  EncodeParamRecord(2);
  Link.PositionsNotWritten.clear();
  Link.UnansweredPositions.clear();
  Link.RefusedPosition = 0;
  Link.RefusedTimes = 0;
  Link.QueuedCommandAnswerDue = false;
  const AnsiString& q = Link.NumberQuote;
  SendCommand(PhoneBookWriteCommand(Link.PhoneBookSize - 1, Model.ParamRecords[2], "PARAM2", q));
  // Stands before the flags below, so that clearing the earlier write cannot undo the start of
  // this one.
  StopWriteSequence();  // no refusals or silent tries left from an earlier write
  Link.PhoneBookAfterParams = true;
  Link.WritingParams = true;
  Link.SequenceStep = 0;
}

// True while the refused position has tries left; false when it is given up and noted, or when the
// refusal does not concern a position.
bool TForm1::PhoneBookPositionRefused() {
  // the answer belongs to a command that went out in a position's place
  if (Link.QueuedCommandAnswerDue || Link.SequenceStep < 1) return false;
  if (Link.RefusedPosition != Link.SequenceStep) {
    Link.RefusedPosition = Link.SequenceStep;
    Link.RefusedTimes = 0;
  }
  if (++Link.RefusedTimes < kPositionTries) return true;
  Link.PositionsNotWritten.push_back(Link.SequenceStep);
  // Zero matches no position, as steps count from 1, so the next refusal starts a new count.
  Link.RefusedPosition = 0;
  Link.RefusedTimes = 0;
  return false;
}

void TForm1::PhoneBookWriteStep() {
  Link.QueuedCommandAnswerDue = false;
  Link.LinkIdle = false;
  const int p = ++Link.SequenceStep;
  Prubeh->SetPosition(p);
  Monitor->Lines().Add("write Phone Book pos:" + IntToStr(p));

  const int freePositions = Link.PhoneBookSize - Link.ParamRecordCount;
  const int rows = PhoneBook1->RowCount() - 1;
  if (p <= rows && p <= freePositions) {
    const AnsiString name = PhoneBook1->Keys(p), number = PhoneBook1->Cells(1, p);
    Sleep(100);
    if (RowSkipOf(name, number, !Link.NumberQuote.empty()) != RowSkip::None) {
      // A harmless command still brings an answer, which keeps the one-position-per-answer
      // sequence going.
      SendCommand("AT");  // the position keeps what the SIM holds there
      return;
    }
    SendCommand(PhoneBookWriteCommand(p, number, name, Link.NumberQuote));
    Sleep(200);
    return;
  }
  // Positions after the last grid row are erased, so entries removed from the grid also leave the
  // SIM.
  if (p <= freePositions) {
    Sleep(100);
    SendCommand(PhoneBookEraseCommand(p));
    return;
  }

  Link.ClearGridOnNextEntry = true;
  // Cleared before the read-back: while it is set, StoreParamRecord returns at PARAM2 without
  // running the load check.
  Link.WritingPhoneBook = false;
  Prubeh->SetPosition(0);
  PhoneBook1->Strings().Clear();
  AnsiString refused = PositionsNotWrittenMessage(Link.PositionsNotWritten);
  if (const AnsiString silent = PositionsUnansweredMessage(Link.UnansweredPositions);
      !silent.empty())
    refused += (refused.empty() ? "" : "\n") + silent;
  if (!refused.empty()) {
    Monitor->Lines().Add(refused);
    ShowMessage(refused);  // before the read-back, so no reply arrives while it is open
  }
  // the read-back takes the records as a load does, without the load's decode of record 2
  Model.ParamRecordsDecoded = 1;
  Sleep(100);
  if (SendCommand(PhoneBookReadAll(Link.PhoneBookSize))) Link.ReadRunning = true;
}
