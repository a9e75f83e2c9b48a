// Change rules of the configuration fields: each normalises its field whenever the text or
// state changes, by the user or by code (decoders, the .par loader and the event-monitor
// parser rely on that). Rules work on the named field, not on Sender.
#include <QLineEdit>
#include <algorithm>

#include "app/Form1.h"
#include "model/Filters.h"
#include "platform/vcl/Application.h"

namespace {

// The design text of Pass; a short password is completed from it.
const AnsiString kFactoryPassword = "7391";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The edit control keeps no caret of its own; its line widget holds it.
int Caret(const TEdit* e) {
  auto* line = qobject_cast<QLineEdit*>(e->Widget());
  return line ? line->cursorPosition() : Length(e->Text());
}

// Beyond the end means the end; a caret also clears a selection.
void PutCaret(TEdit* e, int pos) {
  auto* line = qobject_cast<QLineEdit*>(e->Widget());
  if (line) line->setCursorPosition(std::clamp(pos, 0, Length(e->Text())));
}

template <class Filter>
void FilterKeepCaret(TEdit* e, Filter filter) {
  const int p = Caret(e);
  e->SetText(filter(e->Text()));  // runs this rule once more, nested, with no change
  PutCaret(e, p);
}

template <class Filter>
void FilterCaretToEnd(TEdit* e, Filter filter) {
  e->SetText(filter(e->Text()));
  PutCaret(e, Length(e->Text()));
}

// "00" in front of the leading digits, last two kept; no trimming, so a blank leaves "00".
AnsiString TwoDigitListText(const AnsiString& text) {
  const AnsiString d = "00" + CutAtForeign(text, kDigitChars);
  return d.substr(d.size() - 2);
}

// FilterPhoneNumber with the window's limit and filler as they stand at the call.
auto PhoneFilter(const TForm1* form) {
  return [form](const AnsiString& t) {
    return FilterPhoneNumber(t, form->App.MaxLengthNumber, form->Model.FillerChar);
  };
}

// Shown, enabled, and on the page shown, up to the window.
bool CanTakeFocus(const TControl* c) {
  for (; c; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
    if (auto* sheet = dynamic_cast<const TTabSheet*>(c))
      if (sheet->PageControl()->ActivePage() != sheet) return false;
  }
  return true;
}

}  // namespace

// ---- Number fields

void TForm1::StatusPhoneChange(TObject*) { FilterKeepCaret(StatusPhone, PhoneFilter(this)); }
void TForm1::mem1Change(TObject*) { FilterKeepCaret(mem1, PhoneFilter(this)); }
void TForm1::mem2Change(TObject*) { FilterKeepCaret(mem2, PhoneFilter(this)); }
void TForm1::mem3Change(TObject*) { FilterKeepCaret(mem3, PhoneFilter(this)); }
void TForm1::mem4Change(TObject*) { FilterKeepCaret(mem4, PhoneFilter(this)); }
void TForm1::memGSMChange(TObject*) { FilterKeepCaret(memGSM, PhoneFilter(this)); }
void TForm1::EVPhoneChange(TObject*) { FilterCaretToEnd(EVPhone, PhoneFilter(this)); }
void TForm1::ELPhoneChange(TObject*) { FilterCaretToEnd(ELPhone, PhoneFilter(this)); }
void TForm1::ERPhoneChange(TObject*) { FilterCaretToEnd(ERPhone, PhoneFilter(this)); }
void TForm1::EP1PhoneChange(TObject*) { FilterCaretToEnd(EP1Phone, PhoneFilter(this)); }
void TForm1::EP2PhoneChange(TObject*) { FilterCaretToEnd(EP2Phone, PhoneFilter(this)); }
void TForm1::EP3PhoneChange(TObject*) { FilterCaretToEnd(EP3Phone, PhoneFilter(this)); }

// ---- Permitted dialling prefixes

void TForm1::Smer1Change(TObject*) { FilterKeepCaret(Smer1, FilterPrefix); }
void TForm1::Smer2Change(TObject*) { FilterKeepCaret(Smer2, FilterPrefix); }
void TForm1::Smer3Change(TObject*) { FilterKeepCaret(Smer3, FilterPrefix); }
void TForm1::Smer4Change(TObject*) { FilterKeepCaret(Smer4, FilterPrefix); }
void TForm1::Smer5Change(TObject*) { FilterKeepCaret(Smer5, FilterPrefix); }
void TForm1::Smer6Change(TObject*) { FilterKeepCaret(Smer6, FilterPrefix); }
void TForm1::Smer7Change(TObject*) { FilterKeepCaret(Smer7, FilterPrefix); }
void TForm1::Smer8Change(TObject*) { FilterKeepCaret(Smer8, FilterPrefix); }
void TForm1::Smer9Change(TObject*) { FilterKeepCaret(Smer9, FilterPrefix); }

// ---- Two-digit event fields

void TForm1::EVoltageVChange(TObject*) { FilterCaretToEnd(EVoltageV, FilterTwoDigits); }
void TForm1::EVoltageDVChange(TObject*) { FilterCaretToEnd(EVoltageDV, FilterTwoDigits); }
void TForm1::EVTimeChange(TObject*) { FilterCaretToEnd(EVTime, FilterTwoDigits); }
void TForm1::P1TimeChange(TObject*) { FilterCaretToEnd(P1Time, FilterTwoDigits); }
void TForm1::P2TimeChange(TObject*) { FilterCaretToEnd(P2Time, FilterTwoDigits); }
void TForm1::P3TimeChange(TObject*) { FilterCaretToEnd(P3Time, FilterTwoDigits); }

void TForm1::ERingsChange(TObject*) {
  ERings->SetText(FilterTwoDigits(ERings->Text()));
  try {
    if (StrToInt(ERings->Text()) > 50) ERings->SetText("50");
  } catch (const EConvertError& e) {
    // An emptied field: the box is shown here so that code which set the text (a .par
    // load) goes on once it is closed; the field stays empty and the caret stays put.
    if (Application) Application->ShowException(e);
    return;
  }
  PutCaret(ERings, Length(ERings->Text()));
}

// ---- Programming password

void TForm1::PassChange(TObject*) {
  int p = Caret(Pass);
  AnsiString t = Trim(Pass->Text());
  for (int i = Length(t); i >= 1; --i) {
    if (!IsDigit(t[i - 1])) {
      t = Copy(t, 1, i - 1);
      --p;
    }
  }
  Pass->SetText((t + kFactoryPassword).substr(0, 4));
  PutCaret(Pass, p);
}

// ---- Billing pulses and start ringing

void TForm1::PulsChange(TObject*) {
  if (Pulse->ItemIndex() == 0) Puls->SetItemIndex(0);
  Puls->SetText(TwoDigitListText(Puls->Text()));
}

void TForm1::StartRingingChange(TObject*) {
  StartRinging->SetText(TwoDigitListText(StartRinging->Text()));
}

void TForm1::PulseClick(TObject*) {
  const int mode = Pulse->ItemIndex();
  // A period typed or read from the device counts as chosen, even when it is not one of the
  // list's items ("11", or "99" from the item "99 "), so a change between 12 and 16 kHz
  // keeps it; only an empty period takes the first item.
  if (mode == 0 || ((mode == 1 || mode == 2) && Puls->Text().empty())) Puls->SetItemIndex(0);
}

// ---- Status SMS and its interval

void TForm1::StatusClick(TObject*) {
  const bool on = Status->Checked();
  Days->SetEnabled(on);
  StatusPhone->SetEnabled(on);
  if (on) {
    Days->SetItemIndex(3);
    if (StatusPhone->Text().empty() && CanTakeFocus(StatusPhone))
      StatusPhone->Widget()->setFocus();
  } else {
    StatusPhone->SetText("");
  }
  DaysTC->SetItemIndex(Days->ItemIndex());
}

void TForm1::DaysChange(TObject*) {
  if (Status->Checked()) DaysTC->SetItemIndex(Days->ItemIndex());
}

void TForm1::DaysTCChange(TObject*) { Days->SetItemIndex(DaysTC->ItemIndex()); }

// ---- Redirection info SMS

void TForm1::rejectSMSClick(TObject*) {
  // The info SMS needs a redirection number to tell about.
  if (FilterIntlNumber(memGSM->Text(), App.MaxLengthNumber).empty()) rejectSMS->SetChecked(false);
}

// ---- Echo profile

void TForm1::echoNChange(TObject*) {
  TelitEchoSet->SetVisible(echoN->ItemIndex() == 3);
  // Straight to the port, whatever sequence runs; the reply goes through the receive loop.
  SendCommand("AT#PSEL=" + echoN->Text());
}
