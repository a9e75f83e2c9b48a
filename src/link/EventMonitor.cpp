// The Events page: the on/off toggle pairs and the module's answers to "AT#EVMONI?", and the
// answers that carry a load on to the records. An event is on exactly when its Activate
// button is visible; nothing else holds the state.
#include "link/EventMonitor.h"

#include "app/Form1.h"
#include "link/DeviceLoad.h"
#include "link/Replies.h"

namespace {

// The last n characters of s (all of it when shorter).
AnsiString LastChars(const AnsiString& s, size_t n) {
  return s.size() <= n ? s : s.substr(s.size() - n);
}

}  // namespace

EventAnswer ParseEventAnswer(std::string_view line, MonitoredEvent kind) {
  EventAnswer a;
  AnsiString s(line);
  CutThrough(s, ",");
  a.On = !s.empty() && s[0] == '1';
  CutThrough(s, "\"");
  const AnsiString command = TextBefore(s, "\"");
  if (!command.empty()) {
    // without "S=" only the first character goes
    Delete(s, 1, Pos("S=", s) + 1);
    a.Phone = TextBefore(s, ",");
    CutThrough(s, "\"");
    a.Sms = TextBefore(s, "\"");
    if (kind != MonitoredEvent::LogIn) CutThrough(s, "\"");
  }
  switch (kind) {
    case MonitoredEvent::LogIn:
      break;
    case MonitoredEvent::Rings:
      CutThrough(s, ",");
      // the count is the first parameter; a module may report the other two after it
      if (const size_t comma = s.find(','); comma != AnsiString::npos) s.resize(comma);
      a.Rings = LastChars("00" + s, 2);
      break;
    case MonitoredEvent::Voltage: {
      CutThrough(s, ",");
      CutThrough(s, ",");
      const AnsiString threshold = LastChars("0000" + TextBefore(s, ","), 4);
      a.Volts = threshold.substr(0, 2);
      a.Hundredths = LastChars(threshold, 2);
      CutThrough(s, ",");
      a.Time = s;
      break;
    }
    case MonitoredEvent::Input:
      CutThrough(s, ",");
      CutThrough(s, ",");
      a.Hi = TextBefore(s, ",") == "1";
      CutThrough(s, ",");
      a.Time = s;
      break;
  }
  return a;
}

AnsiString ParseAccessPointReply(std::string_view line) {
  AnsiString s(line);
  for (int i = 0; i < 3; ++i) CutThrough(s, "\"");
  return TextBefore(s, "\"");
}

namespace {

struct EventControls {
  TSpeedButton* Activate;
  TSpeedButton* Deactivate;
  TEdit* Phone;
  TEdit* Sms;
};

void ShowToggle(const EventControls& c, bool on) {
  if (on) {
    c.Activate->Show();
    c.Deactivate->Hide();
  } else {
    c.Activate->Hide();
    c.Deactivate->Show();
  }
}

// Fills the page from an answer; the edits' change rules filter what they are given.
EventAnswer ApplyAnswer(const AnsiString& line, MonitoredEvent kind, const EventControls& c) {
  const EventAnswer a = ParseEventAnswer(line, kind);
  ShowToggle(c, a.On);
  c.Phone->SetText(a.Phone);
  c.Sms->SetText(a.Sms);
  return a;
}

// A click on the visible button of a pair shows the other one.
void Flip(TSpeedButton* show, TSpeedButton* hide) {
  show->Show();
  hide->Hide();
}

}  // namespace

// ---- Toggle pairs: Activate visible means the event is on.

void TForm1::EvVActivateClick(TObject*) { Flip(EvVDeactivate, EvVActivate); }
void TForm1::EvVDeactivateClick(TObject*) { Flip(EvVActivate, EvVDeactivate); }
void TForm1::EvLActivateClick(TObject*) { Flip(EvLDeactivate, EvLActivate); }
void TForm1::EvLDeactivateClick(TObject*) { Flip(EvLActivate, EvLDeactivate); }
void TForm1::EvRActivateClick(TObject*) { Flip(EvRDeactivate, EvRActivate); }
void TForm1::EvRDeactivateClick(TObject*) { Flip(EvRActivate, EvRDeactivate); }
void TForm1::EvP1ActivateClick(TObject*) { Flip(EvP1Deactivate, EvP1Activate); }
void TForm1::EvP1DeactivateClick(TObject*) { Flip(EvP1Activate, EvP1Deactivate); }
void TForm1::EvP2ActivateClick(TObject*) { Flip(EvP2Deactivate, EvP2Activate); }
void TForm1::EvP2DeactivateClick(TObject*) { Flip(EvP2Activate, EvP2Deactivate); }
void TForm1::EvP3ActivateClick(TObject*) { Flip(EvP3Deactivate, EvP3Activate); }
void TForm1::EvP3DeactivateClick(TObject*) { Flip(EvP3Activate, EvP3Deactivate); }

// ---- Answers to "AT#EVMONI?"

void TForm1::EventAnswerVoltage() {
  const EventAnswer a = ApplyAnswer(Link.RxText, MonitoredEvent::Voltage,
                                    {EvVActivate, EvVDeactivate, EVPhone, EVSMS});
  EVoltageV->SetText(a.Volts);
  EVoltageDV->SetText(a.Hundredths);
  EVTime->SetText(a.Time);
}

void TForm1::EventAnswerLogIn() {
  ApplyAnswer(Link.RxText, MonitoredEvent::LogIn, {EvLActivate, EvLDeactivate, ELPhone, ELSMS});
}

void TForm1::EventAnswerRings() {
  const EventAnswer a = ApplyAnswer(Link.RxText, MonitoredEvent::Rings,
                                    {EvRActivate, EvRDeactivate, ERPhone, ERSMS});
  ERings->SetText(a.Rings);
}

namespace {

void ApplyInputAnswer(const AnsiString& line, const EventControls& c, TRadioButton* hi,
                      TRadioButton* lo, TEdit* time) {
  const EventAnswer a = ApplyAnswer(line, MonitoredEvent::Input, c);
  (a.Hi ? hi : lo)->SetChecked(true);
  time->SetText(a.Time);
}

}  // namespace

void TForm1::EventAnswerInput1() {
  ApplyInputAnswer(Link.RxText, {EvP1Activate, EvP1Deactivate, EP1Phone, EP1SMS}, Port1Hi,
                   Port1Lo, P1Time);
}

void TForm1::EventAnswerInput2() {
  ApplyInputAnswer(Link.RxText, {EvP2Activate, EvP2Deactivate, EP2Phone, EP2SMS}, Port2Hi,
                   Port2Lo, P2Time);
}

void TForm1::EventAnswerInput3() {
  ApplyInputAnswer(Link.RxText, {EvP3Activate, EvP3Deactivate, EP3Phone, EP3SMS}, Port3Hi,
                   Port3Lo, P3Time);
}

// ---- Answers that carry a load on

void TForm1::EventAnswerConsume() {
  Link.PendingCommand = ParamRangeRead(Link.PhoneBookSize, Link.ParamRecordCount);
}

// An LTE module reports its access point first; that reply queues the records.
void TForm1::EventAnswerSmsIn() { Link.PendingCommand = "AT+CGDCONT?"; }

void TForm1::AccessPointReply() {
  CGDCONT->SetText(ParseAccessPointReply(Link.RxText));
  Link.PendingCommand = ParamRangeRead(Link.PhoneBookSize, Link.ParamRecordCount);
}
