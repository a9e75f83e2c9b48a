#pragma once
// Every modal box goes through one replaceable interface: real Qt dialogs with nested
// message loops in the program, a scripted responder in tests.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/vcl/AnsiString.h"

// MessageBoxA flags and results, with the values the Windows call uses.
constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNO = 0x4;
constexpr unsigned MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
                   MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;

struct FileDialogRequest {
  AnsiString Filter;      // "Parameter files|*.par" form: description|pattern pairs
  AnsiString DefaultExt;  // without the dot
  AnsiString FileName;    // initial name
  AnsiString InitialDir;
};

struct ComPortChoice {
  int ComNumber;
  std::string DevicePath;
};

class IDialogs {
 public:
  virtual ~IDialogs() = default;
  // The information box: modal, OK button, captioned with the application title.
  virtual void ShowMessage(const AnsiString& text) = 0;
  // MessageBoxA: returns IDYES, IDNO, IDOK or IDCANCEL.
  virtual int MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) = 0;
  // The class library's error box for an exception that left a handler.
  virtual void ShowError(const AnsiString& caption, const AnsiString& text) = 0;
  // The serial component's port dialog: returns the chosen COM number, 0 when cancelled.
  virtual int SelectComPort(const std::vector<ComPortChoice>& ports, int current) = 0;
  // Open and save dialogs: the chosen file path (8-bit), or false when cancelled.
  virtual bool OpenFile(const FileDialogRequest& request, AnsiString& path) = 0;
  virtual bool SaveFile(const FileDialogRequest& request, AnsiString& path) = 0;
};

// The dialogs in use; the real Qt dialogs unless a test has put others in place.
IDialogs& Dialogs();
// Puts d in place (nullptr restores the real dialogs); returns the previous one.
IDialogs* SetDialogs(IDialogs* d);

// The real Qt implementation.
std::unique_ptr<IDialogs> MakeQtDialogs();

// VCL-named shortcuts.
void ShowMessage(const AnsiString& text);
