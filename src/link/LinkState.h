#pragma once
// Module-level state of the device link, with the start values a run begins with.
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

  // Discovery and status replies.
  int SignalLevel = 0;
  AnsiString OperatorName;
  int PhoneBookSize = 0;
  bool SignalScanOn = false;
  AnsiString VoltageText;  // board voltage, four digits then with the decimal point

  // Device load.
  int ParamRecordCount = 0;
  AnsiString NumberQuote;
};
