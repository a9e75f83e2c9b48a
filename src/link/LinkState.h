#pragma once
// Module-level state of the device link, with the start values a run begins with.
#include <vector>

#include "platform/vcl/AnsiString.h"

struct LinkState {
  // Receive loop and pending command.
  AnsiString RxText;
  AnsiString PendingCommand;
  int NoAnswerTicks = 0;
  bool SmscQueried = true;  // window creation sets it, so discovery does not ask
  bool AskingToChangePort = false;  // the silence timer's question box is open

  // Sequences.
  bool LinkIdle = false;
  bool WritingParams = false;
  int SequenceStep = 0;
  bool PhoneBookAfterParams = false;
  bool WritingPhoneBook = false;
  bool ClearGridOnNextEntry = false;
  // Steps of the running write that the module answered with "ERROR" and that count.
  std::vector<int> RefusedWriteSteps;
  // The values shown are not known to be a complete read of the device: a load began and
  // did not end complete. A parameter file loaded since gives them all.
  bool LoadUnfinished = false;
  // Phone-book write: a queued command went out in a position's place, so the next answer
  // is that command's; the position refused last, how often, and those given up.
  bool QueuedCommandAnswerDue = false;
  int RefusedPosition = 0;
  int RefusedTimes = 0;
  std::vector<int> PositionsNotWritten;
  // A step (or phone-book position) that gets no answer is sent again, a few times: the step
  // the silence timer repeats, how often, and the steps and positions given up.
  int SilentStep = 0;
  int SilentTimes = 0;
  std::vector<int> UnansweredWriteSteps;
  std::vector<int> UnansweredPositions;

  // Discovery and status replies.
  int SignalLevel = 0;
  AnsiString OperatorName;
  int PhoneBookSize = 0;
  bool SignalScanOn = false;
  AnsiString VoltageText;  // board voltage, four digits then with the decimal point

  // Device load.
  int ParamRecordCount = 0;
  AnsiString NumberQuote;
  // The SIM position below the records that a Load's read takes first (0: none pending);
  // its entry becomes a row unless the grid already holds it.
  int LoadReadBelowRecords = 0;
  // A read of the records is under way: from the read of PARAM1 (or a Load's read, or a
  // read of the whole phone book) until PARAM2 is stored. An "ERROR", ten seconds of
  // silence or the lost line end it unfinished, and the load-error label says so.
  bool ReadRunning = false;
  // "AT+CPBR=?" went out and no size reply has come.
  bool SizeQuestionOut = false;
  // The read of PARAM1 went out and its entry has not come (yet).
  bool Param1ReadSent = false;
};
