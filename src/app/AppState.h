#pragma once
// Settings and texts read once at start, and the state of the window's own logic.
#include "platform/vcl/AnsiString.h"

struct AppState {
  // The executable as it was started (a link keeps its own name).
  AnsiString ExePath;

  // Section "Form".
  int MaxLengthNumber = 13;
  bool TestMode = false;
  int IniPortNumber = 0;
  AnsiString PsetString = "0,0,-1,2,50,-20,12,6,6,18,0,32";
  bool LoaderMode = false;

  // Section "Language" and "Messages".
  AnsiString LanguageName = "Eng";
  AnsiString VoltageOnBoardText = "Voltage on board";
  AnsiString MsgIncorrectIntlFormat = "Incorrect International format";
  AnsiString MsgIncorrectNumber = "Incorrect number";
  AnsiString MsgNumberExceedLimit = "Number exceed limit";
  AnsiString MsgNumberUnderLimit = "Number under limit";
  AnsiString MsgNumberTooLong = "Number too long";
  AnsiString MsgIncorrectName = "Incorrect name";
  AnsiString MsgTooLongName = "Too long name";
  AnsiString MsgNoCommunication = "No communication, change com?";
  AnsiString MsgIncorrectPassword = "Incorrect password";

  // Start-up and button locking.
  int SelectedComNumber = 0;
  bool ButtonsLocked = false;
};
