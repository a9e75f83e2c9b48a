// Start-up discovery and the status replies: each shows its value and queues the next
// question, so signal, operator, SIM size and the first record follow one another.
#include "app/Form1.h"
#include "link/Replies.h"
#include "model/DeviceFamily.h"
#include "platform/os/Os.h"

void TForm1::SmscReply() {
  StatusBar1->SetPanelText(1, "SMS centrum: " + ParseSmscReply(Link.RxText));
}

void TForm1::SignalReply() {
  Link.SignalLevel = ParseSignalReply(Link.RxText);
  Smeter->SetForeColor(SignalBarColour(Link.SignalLevel));
  Smeter->SetProgress(Link.SignalLevel);  // held to 0..31, so 99 fills the bar
  UnlockButtons();
  Link.LinkIdle = true;
  Link.NoAnswerTicks = 0;
  Cekani->SetActive(false);
  Cekani->Hide();

  // A size question that got no size reply ("ERROR", silence) leaves the SIM unknown: the
  // chain runs again from the operator, as after a forgotten operator.
  if (Link.OperatorName.empty() || Link.SizeQuestionOut) {
    Link.SizeQuestionOut = false;
    Sleep(100);
    Link.PendingCommand = "AT+COPS?";
    Link.LinkIdle = false;
  } else if (Link.SignalScanOn) {
    Sleep(1000);
    if (PortSet()) Link.PendingCommand = "AT+CSQ";
    Link.LinkIdle = false;
  } else if (MeasuresBoardVoltage(Model)) {
    Sleep(100);
    Link.PendingCommand = "AT#ADC=1,2";
  }
}

void TForm1::VoltageReply() {
  Link.VoltageText = ParseVoltageReply(Link.RxText);
  EventVoltage->SetEnabled(VoltagePlausible(VoltageValue(Link.VoltageText)));
  Link.VoltageText = VoltageForDisplay(Link.VoltageText);
  VoltageBoard->SetCaption(App.VoltageOnBoardText + ": " + Link.VoltageText + "V");
}

void TForm1::OperatorReply() {
  Link.OperatorName = ParseOperatorReply(Link.RxText);
  StatusBar1->SetPanelText(0, "Operator: " + Link.OperatorName);
  Sleep(100);
  Link.PendingCommand = "AT+CPBR=?";
  Link.LinkIdle = false;
}

void TForm1::SimSizeReply() {
  Link.SizeQuestionOut = false;
  if (!SizeReplyAccepted(StatusBar1->PanelText(2))) return;
  Link.PhoneBookSize = ParseSizeReply(Link.RxText);
  StatusBar1->SetPanelText(2, "SIM: " + IntToStr(Link.PhoneBookSize));
  if (Link.PhoneBookSize > 9) {
    Sleep(100);
    Link.PendingCommand = "AT+CPBR=" + IntToStr(Link.PhoneBookSize);  // PARAM1 is at N
    Link.LinkIdle = false;
  }
}

void TForm1::IncomingCall() { Link.PendingCommand = "ATH"; }

void TForm1::ReLoadClick(TObject*) {
  Link.OperatorName.clear();
  Link.PhoneBookSize = 0;
  StatusBar1->SetPanelText(2, "");
  Sleep(100);
  SendCommandOpening("AT+CSQ");  // asks for a port when none is set
}

void TForm1::SignalStrengthScanClick(TObject*) {
  if (SignalStrengthScan->ItemIndex() == 0) {
    GSMScan->SetItemIndex(1);  // stops a running network scan through its click handler
    Link.SignalScanOn = true;
    SendCommand("AT+CSQ");
  } else {
    Link.SignalScanOn = false;
  }
}
