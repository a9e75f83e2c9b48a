// Saving the monitor panes as .mon files.
#include "link/MonitorFiles.h"


#include "app/Form1.h"
#include "platform/vcl/Codepage.h"
#include "platform/vcl/Exception.h"

AnsiString MonitorFileBytes(const std::vector<AnsiString>& lines) {
  AnsiString bytes;
  for (const AnsiString& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

void WriteMonitorFile(const AnsiString& path, const AnsiString& bytes) {
  WriteFileBytes(path, bytes);
}

namespace {

void SavePane(TSaveDialog* dialog, const TMemo* pane) {
  dialog->Filter = "Monitor files (*.mon)|*.mon";
  if (!dialog->Execute()) return;
  // The pane may have grown while the dialog was open: it is saved as it is now.
  WriteMonitorFile(dialog->FileName, MonitorFileBytes(pane->Lines().Items()));
}

}  // namespace

void TForm1::SaveMonitorClick(TObject*) { SavePane(SaveDialog1, Monitor); }

void TForm1::SaveGSMMonitorClick(TObject*) { SavePane(SaveDialog1, GSMmonitor); }
