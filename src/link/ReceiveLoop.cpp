// The data-available handler: line assembly, logging, the dispatch and the "OK" and
// "ERROR" rules that drive every conversation.
#include <cstddef>
#include <ctime>
#include <iterator>

#include "link/ReceiveLoop.h"

#include "app/Form1.h"
#include "link/DeviceLoad.h"
#include "link/Replies.h"
#include "platform/os/Os.h"

namespace {

// The time of day as the monitor's passive mode stamps it.
AnsiString TimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

using Handler = void (TForm1::*)();

// The reply handler of each kind, in the order of ReplyKind, so that the kind finds its
// handler by index and a kind without a handler does not compile.
struct HandlerRow {
  ReplyKind Kind;
  Handler Run;
};
constexpr HandlerRow kHandlers[] = {
    {ReplyKind::Ok, &TForm1::OkRule},
    {ReplyKind::SmsCentre, &TForm1::SmscReply},
    {ReplyKind::Signal, &TForm1::SignalReply},
    {ReplyKind::Voltage, &TForm1::VoltageReply},
    {ReplyKind::Operator, &TForm1::OperatorReply},
    {ReplyKind::SimSize, &TForm1::SimSizeReply},
    {ReplyKind::EntryLine, &TForm1::EntryLineReceived},
    {ReplyKind::IncomingCall, &TForm1::IncomingCall},
    {ReplyKind::EventVoltage, &TForm1::EventAnswerVoltage},
    {ReplyKind::EventLogIn, &TForm1::EventAnswerLogIn},
    {ReplyKind::EventRings, &TForm1::EventAnswerRings},
    {ReplyKind::EventInput1, &TForm1::EventAnswerInput1},
    {ReplyKind::EventInput2, &TForm1::EventAnswerInput2},
    {ReplyKind::EventInput3, &TForm1::EventAnswerInput3},
    {ReplyKind::EventConsume, &TForm1::EventAnswerConsume},
    {ReplyKind::EventSmsIn, &TForm1::EventAnswerSmsIn},
    {ReplyKind::AccessPoint, &TForm1::AccessPointReply},
    {ReplyKind::Error, &TForm1::ErrorRule},
};

constexpr bool EveryKindHasItsHandler() {
  if (std::size(kHandlers) != kReplyKinds) return false;
  for (std::size_t i = 0; i < kReplyKinds; ++i)
    if (static_cast<std::size_t>(kHandlers[i].Kind) != i) return false;
  return true;
}
static_assert(EveryKindHasItsHandler(), "each reply kind needs its handler, in ReplyKind order");

}  // namespace

bool TForm1::PortSet() const { return ApdComPort1 != nullptr && ApdComPort1->ComNumber() != 0; }

bool TForm1::SendCommand(const AnsiString& command) {
  if (!PortSet()) return false;
  ApdComPort1->SendText(command + "\r\n");
  return true;
}

void TForm1::SendCommandOpening(const AnsiString& command) {
  if (ApdComPort1 != nullptr) ApdComPort1->SendText(command + "\r\n");
}

void TForm1::ApdComPort1TriggerAvail(TApdComPort*, unsigned short Count) {
  // Once the port is freed (end of test-mode programming) the program is ending.
  if (ApdComPort1 == nullptr || !ApdComPort1->OnTriggerAvail) return;

  LED->Show();
  LED->SetBrushColor(RGB(255, 255, 0));
  if (Rezim->ItemIndex() == 0) {
    // restarts the silence countdown
    Timer1->SetEnabled(false);
    Timer1->SetEnabled(true);
  }

  for (unsigned i = 0; i < Count; ++i) {
    const unsigned char c = static_cast<unsigned char>(ApdComPort1->TakeChar());
    if (c == 13) {
      ProcessLine(*this);
      // a branch may have freed the port
      if (ApdComPort1 == nullptr || !ApdComPort1->OnTriggerAvail) return;
    } else if (c >= 32) {
      Link.RxText += static_cast<char>(c);
    }
  }
}

void ProcessLine(TForm1& f) {
  try {
    if (f.Rezim->ItemIndex() > 0) {
      f.Monitor->Lines().Add("[" + TimeOfDay() + "]   " + MaskSecretsForLog(f.Link.RxText));
      f.Link.RxText.clear();  // passive mode only logs
    }
    TMemo* pane = f.GSMScan->ItemIndex() == 1 && f.SignalStrengthScan->ItemIndex() == 1
                      ? f.Monitor
                      : f.GSMmonitor;
    pane->Lines().Add(MaskSecretsForLog(f.Link.RxText));
    DispatchLine(f);
  } catch (...) {
    f.Link.RxText.clear();  // the line is discarded; the error box shows the error
    throw;
  }
  f.Link.RxText.clear();
}

void DispatchLine(TForm1& f) {
  const ReplyKind kind = ClassifyReply(f.Link.RxText, DispatchContext{f.Link.LinkIdle});
  if (kind == ReplyKind::None) return;  // only logged
  (f.*kHandlers[static_cast<std::size_t>(kind)].Run)();
}

void TForm1::OkRule() {
  Link.NoAnswerTicks = 0;
  // The read of PARAM1 was answered without it (an empty or foreign SIM): no load starts.
  if (Link.Param1ReadSent) {
    Link.Param1ReadSent = false;
    Link.ReadRunning = false;
  }
  if (Link.SignalLevel == 0) {
    // carries its own CR LF, so the module gets it with two
    Link.PendingCommand = "AT+CSQ\r\n";
  }
  bool sentQueued = false;
  if (!Link.PendingCommand.empty()) {
    Sleep(200);
    sentQueued = SendCommand(Link.PendingCommand);
    if (sentQueued && Link.PendingCommand == "AT+CPBR=?") Link.SizeQuestionOut = true;
    if (sentQueued && Link.PendingCommand == "AT+CPBR=" + IntToStr(Link.PhoneBookSize)) {
      Link.Param1ReadSent = true;
      Link.ReadRunning = true;
    }
    if (sentQueued) Sleep(200);
    Link.PendingCommand.clear();
  }
  if (!Link.WritingPhoneBook && !Link.WritingParams && !Link.PhoneBookAfterParams) {
    // a phone-book read ends with its "OK": its mark must not empty the grid on a later read
    Link.ClearGridOnNextEntry = false;
    UnlockButtons();
    Prubeh->Hide();
    OK->Hide();
    if (Model.ParamRecordsDecoded > 1) {
      if (LoadIncomplete(*this)) {
        LoadError->Show();
        Link.LoadUnfinished = true;
      }
      Model.ParamRecordsDecoded = 0;
    }
  }
  if (Link.WritingParams) WriteSequenceStep();
  // also when the write sequence has just handed over to the phone-book write; a command
  // sent from the queue owns the next answer, so the position waits for the one after it
  if (Link.WritingPhoneBook) {
    if (sentQueued) Link.QueuedCommandAnswerDue = true;
    else PhoneBookWriteStep();
  }
  if (!Link.SmscQueried) {
    Link.SmscQueried = true;
    Sleep(100);
    SendCommand("AT+CSCA?");
  }
}

void TForm1::ErrorRule() {
  LED->SetBrushColor(RGB(255, 0, 0));
  ReadBroken();  // a refused read brings no records
  if (Link.WritingParams) WriteStepRefused();
  Sleep(200);
  if (Link.WritingPhoneBook && Link.SequenceStep <= Link.PhoneBookSize - Link.ParamRecordCount &&
      PhoneBookPositionRefused()) {
    --Link.SequenceStep;  // the next "OK" writes the same position again
  }
  SendCommand("AT");
}
