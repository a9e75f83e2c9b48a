// The silence timer keeps a quiet link alive: it polls the signal, repeats the step of a
// stalled sequence and, after eleven silent ticks, offers to change the port. Also the
// traffic indicator, the monitor mode and the line speed.
#include <algorithm>

#include "app/Form1.h"
#include "link/PhoneBookTransfer.h"
#include "platform/os/Os.h"
#include "platform/vcl/Exception.h"

namespace {

constexpr int kSilenceMs = 10000;
constexpr int kTicksBeforeQuestion = 10;

}  // namespace

void TForm1::Timer1Timer(TObject*) {
  if (ApdComPort1 == nullptr || ApdComPort1->Freed()) return;  // the program is ending
  ++Link.NoAnswerTicks;

  // A family-3 network scan is kept going by the tick instead of the poll.
  if (GSMScan->ItemIndex() == 0 && Model.Ver3) {
    SendCommand("AT#MONI");
    return;
  }

  // While the port dialog is open, another send would stack a second dialog over it.
  const bool choosingPort = ApdComPort1->Choosing();
  if (!choosingPort) {
    ReadBroken();  // ten seconds without the rest of a read: it will not come
    // Only a sequence that is running repeats its step; a count left over from an ended
    // write would otherwise send "AT" for minutes while a stalled load waits for its poll.
    const bool repeatStep = (Link.WritingParams || Link.WritingPhoneBook) && Link.SequenceStep > 0;
    // the next "OK" repeats the step that got no answer, or goes on when it had its tries
    if (repeatStep && !SilentStepGivenUp()) --Link.SequenceStep;
    try {
      SendCommandOpening(repeatStep ? "AT" : "AT+CSQ");  // a signal reply makes the link idle
    } catch (const EComPortError&) {
      // A lost line was reported once: each poll tries to open it again, without another
      // box over the first one every ten seconds.
      if (!ApdComPort1->LineLost()) throw;
    }
  }

  if (Link.NoAnswerTicks > kTicksBeforeQuestion && !Link.AskingToChangePort && !choosingPort) {
    Link.NoAnswerTicks = 0;
    Link.OperatorName.clear();  // the next signal reply asks for the operator again
    Link.AskingToChangePort = true;
    int answer = IDNO;
    try {
      answer = MessageBoxA(nullptr, App.MsgNoCommunication.c_str(),
                           ("COM" + IntToStr(ApdComPort1->ComNumber())).c_str(),
                           MB_YESNO | MB_ICONINFORMATION);
    } catch (...) {
      Link.AskingToChangePort = false;
      throw;
    }
    Link.AskingToChangePort = false;
    // Ticks while the box was open did not ask again: count afresh from the answer.
    Link.NoAnswerTicks = 0;
    if (answer == IDYES && ApdComPort1 != nullptr) {
      // Closes the port; an open port is reopened at once through the port dialog.
      ApdComPort1->SetComNumber(0);
      App.SelectedComNumber = ApdComPort1->ComNumber();
    }
  }
  LED->Hide();
}

bool TForm1::SilentStepGivenUp() {
  if (Link.SilentStep != Link.SequenceStep) {
    Link.SilentStep = Link.SequenceStep;
    Link.SilentTimes = 0;
  }
  // A module that answers "AT" but never this step would otherwise be asked for ever.
  if (++Link.SilentTimes < kPositionTries) return false;
  auto& given = Link.WritingParams ? Link.UnansweredWriteSteps : Link.UnansweredPositions;
  if (std::find(given.begin(), given.end(), Link.SequenceStep) == given.end())
    given.push_back(Link.SequenceStep);
  Link.SilentStep = 0;
  Link.SilentTimes = 0;
  return true;
}

void TForm1::Timer2Timer(TObject*) { LED->Hide(); }

void TForm1::RezimClick(TObject*) {
  if (Rezim->ItemIndex() == 0) {
    Timer1->SetInterval(kSilenceMs);
    if (ApdComPort1 != nullptr) ApdComPort1->SetBaud(19200);
    Bd19200->SetChecked(true);
    BdSet->Hide();
  } else {
    Timer1->SetInterval(0);  // passive mode only listens: no ticks
    Bd19200->SetChecked(true);
    BdSet->SetVisible(Model.Ver8);
  }
}

void TForm1::Bd19200Click(TObject*) {
  if (ApdComPort1 == nullptr) return;
  ApdComPort1->DiscardReceived();
  ApdComPort1->SetBaud(19200);
}

void TForm1::Bd115200Click(TObject*) {
  if (ApdComPort1 == nullptr) return;
  ApdComPort1->DiscardReceived();
  ApdComPort1->SetBaud(115200);
}
