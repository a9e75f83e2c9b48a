// The receive loop of a real window fed what a module might send, over the in-memory line.
//
// Input: the first byte sets the size of the pieces the line delivers (0: all at once);
// the rest is the byte stream from the module, in which a NUL byte followed by one more
// byte stands for something the technician or a timer does at that moment (see kActions);
// every other byte reaches the window as it is. The timers never fire on their own, so a
// run depends on its input alone.
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "app/Form1.h"
#include "platform/os/Os.h"
#include "platform/vcl/Application.h"
#include "support/MemoryLine.h"
#include "support/ScriptedDialogs.h"

namespace {

// Every pause takes about 1 ms.
constexpr double kTimeScale = 0.001;

struct Run {
  ScriptedDialogs dialogs;
  ScopedDialogs scoped{dialogs};
  MemoryLine line;
  std::unique_ptr<TForm1> form;
  TNotifyEvent silenceTick, indicatorTick;

  Run() {
    form = std::make_unique<TForm1>();
    form->ApdComPort1->SetComNumber(1);
    form->ApdComPort1->OpenPort();
    silenceTick = form->Timer1->OnTimer;
    indicatorTick = form->Timer2->OnTimer;
    form->Timer1->OnTimer = nullptr;
    form->Timer2->OnTimer = nullptr;
  }
  ~Run() { form.reset(); }

  bool PortGone() const { return form->ApdComPort1->Freed(); }

  // Runs the event loop until everything fed so far has been taken by the window.
  void Settle() {
    bool reached = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { reached = true; }, Qt::QueuedConnection);
    while (!reached || (!PortGone() && form->ApdComPort1->InBuffUsed() > 0))
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents);  // queued sends reach the wire
  }

  void Click(TButton* b) { b->Click(); }
  void Toggle(TRadioGroup* g) {
    Application->Dispatch([&] { g->SetItemIndex(g->ItemIndex() == 0 ? 1 : 0); });
  }
  void Tick(const TNotifyEvent& handler, TObject* timer) {
    if (handler) Application->Dispatch([&] { handler(timer); });
  }

  void Act(uint8_t code) {
    switch (code % 13) {
      case 0: Click(form->LoadFromTorvik); break;
      case 1: Click(form->SetToTorvik); break;
      case 2: Click(form->LoadPHONE); break;
      case 3: Click(form->SavePhone); break;
      case 4: Click(form->ReLoad); break;
      case 5: Toggle(form->Rezim); break;
      case 6: Toggle(form->GSMScan); break;
      case 7: Toggle(form->SignalStrengthScan); break;
      case 8: Tick(silenceTick, form->Timer1); break;
      case 9: Tick(indicatorTick, form->Timer2); break;
      case 10: line.Fail(); break;
      case 11: form->App.TestMode = !form->App.TestMode; break;
      case 12: form->App.LoaderMode = !form->App.LoaderMode; break;
    }
  }
};

// What the tool sends is whole commands: every CR is followed by LF and every LF follows a
// CR, and no other control character goes out, whatever came in.
bool FramedCommands(const std::string& sent) {
  for (size_t i = 0; i < sent.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(sent[i]);
    if (c == '\r' && (i + 1 >= sent.size() || sent[i + 1] != '\n')) return false;
    if (c == '\n' && (i == 0 || sent[i - 1] != '\r')) return false;
    if (c < 32 && c != '\r' && c != '\n') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartFuzzApplication();
  SetTimeScale(kTimeScale);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = data[0];
  Run run;
  std::string pending;
  auto deliver = [&] {
    if (pending.empty()) return;
    if (piece == 0) {
      run.line.Feed(pending);
    } else {
      for (size_t at = 0; at < pending.size(); at += piece) run.line.Feed(pending.substr(at, piece));
    }
    pending.clear();
    run.Settle();
  };
  for (size_t i = 1; i < size && !run.PortGone(); ++i) {
    if (data[i] == 0 && i + 1 < size) {
      deliver();
      run.Act(data[++i]);
      run.Settle();
    } else {
      pending += static_cast<char>(data[i]);
    }
  }
  deliver();
  FuzzCheck(FramedCommands(run.line.Sent()), "sent bytes are whole commands");
  return 0;
}
