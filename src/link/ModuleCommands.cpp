// The monitor page's service commands: sent straight to the port, answered in the monitor
// panes; nothing here reads an answer.
#include "app/Form1.h"
#include "platform/os/Os.h"

namespace {

// A heading line that begins with a line break shows as an empty line and then its text.
void AddHeading(TMemo* pane, const AnsiString& text) {
  pane->Lines().Add("");
  pane->Lines().Add(text);
}

}  // namespace

void TForm1::VersionClick(TObject*) {
  if (Model.Ver3 || Model.Ver679 || Model.Ver8) SendCommand("AT+GMR");
}

void TForm1::ProfilClick(TObject*) { SendCommand("AT&V"); }

void TForm1::IMEIClick(TObject*) {
  if (!PortSet()) return;
  AddHeading(Monitor, "IMEI:");  // in the system monitor also while a scan runs
  SendCommand("AT+CGSN");
}

void TForm1::PSELClick(TObject*) { SendCommand("AT#PSEL?"); }

void TForm1::EchoSetClick(TObject*) {
  if (!PortSet()) return;
  const AnsiString command = "AT#PSET=" + App.PsetString;
  AddHeading(Monitor, command);
  SendCommand(command);
  Sleep(500);  // the module takes the profile before it is told to store it
  SendCommand("AT#PSAV");
}

void TForm1::GSMScanClick(TObject*) {
  if (GSMScan->ItemIndex() == 1) {
    SendCommand("AT");  // ends the module's scan output
    return;
  }
  if (GSMScan->ItemIndex() != 0) return;
  SignalStrengthScan->SetItemIndex(1);  // the two scans never run together
  if (Model.Ver7) SendCommand("AT^SMONP");
  if (!Model.Ver3 && !Model.Ver7) SendCommand("AT^MONI=5");
  if ((Model.Ver3 || Model.Ver679) && !Model.Ver7) SendCommand("AT#MONI");
}
