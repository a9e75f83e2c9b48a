// The write sequence: the Save buttons, one step per "OK" from a table of steps, and its end,
// which hands over to the phone-book write, shows the result or ends test-mode programming.
#include "link/WriteSequence.h"

#include <algorithm>

#include "app/Form1.h"
#include "link/PhoneBookTransfer.h"
#include "link/StepEngine.h"
#include "model/RecordLayouts.h"
#include "platform/os/Os.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"

// ---- Pure parts

AnsiString RecordWriteCommand(int position, const AnsiString& quote, const AnsiString& number,
                              const AnsiString& name) {
  // The parts are joined as given, so the caller checks them first. Position 250, an empty quote,
  // number 123 and name PARAM1 give AT+CPBW=250,123,,"PARAM1".
  return "AT+CPBW=" + IntToStr(position) + "," + quote + number + quote + ",,\"" + name + "\"";
}

AnsiString SmsActionCommand(const AnsiString& label, const AnsiString& phone,
                            const AnsiString& sms) {
  // Label RING, phone 123 and sms Hi give AT#EVMONI="RING",0,0,"AT+CMGF=1;#CMGS=123,\22Hi\22"; a
  // plain double quote around the sms would end the outer quoted command early.
  return "AT#EVMONI=\"" + label + "\",0,0,\"AT+CMGF=1;#CMGS=" + phone + ",\\22" + sms +
         "\\22\"";
}

AnsiString QuotedTextProblem(std::string_view text) {
  for (const char ch : text) {
    // Where char is signed, bytes from 128 up are negative and would count as control characters
    // below 32; the cast lets them pass.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"') return "holds a double quote";
    if (c == '\\') return "holds a backslash";
    if (c < 32 || c == 127) return "holds a control character (code " + IntToStr(c) + ")";
  }
  return {};
}

AnsiString BareRecordProblem(std::string_view text) {
  for (const char c : text) {
    // "@" belongs to the set because it is the filler of late family-8 records; a comma would
    // start the next parameter of an unquoted command.
    const bool allowed = (c >= '0' && c <= '9') || c == '+' || c == '*' || c == '#' || c == '@';
    if (!allowed) {
      const auto code = static_cast<unsigned char>(c);
      const AnsiString shown =
          code < 32 || code == 127 ? "code " + IntToStr(code) : "\"" + AnsiString(1, c) + "\"";
      return "holds " + shown + " where only digits, \"+\", \"*\", \"#\" and \"@\" may stand";
    }
  }
  return {};
}

AnsiString RecordSendProblem(std::string_view record, std::string_view quote) {
  return quote.empty() ? BareRecordProblem(record) : QuotedTextProblem(record);
}

AnsiString DigitsProblem(std::string_view text) {
  for (const char c : text)
    if (c < '0' || c > '9') return "holds something other than digits";
  return {};
}

AnsiString StepList(const std::vector<int>& steps) {
  AnsiString r;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) r += i + 1 == steps.size() ? " and " : ", ";
    r += IntToStr(steps[i]);
  }
  return r;
}

// ---- The steps

namespace {

using WriteStep = StepRow<TForm1>;

void Refuse(const AnsiString& what, const AnsiString& problem) {
  // An empty problem means the text may go, so the result of a check can be passed straight in;
  // otherwise the exception ends the building of the command before it is sent.
  if (!problem.empty()) throw EWriteRefused(what + " " + problem);
}

AnsiString Quoted(const TEdit* edit) {
  // The text goes out unchanged, with no escaping, so a character that would close the quotes has
  // to be refused here.
  Refuse(edit->Name(), QuotedTextProblem(edit->Text()));
  return edit->Text();
}

AnsiString Digits(const TEdit* edit) {
  // These values stand outside quotes, where a comma from the field would become a further
  // parameter.
  Refuse(edit->Name(), DigitsProblem(edit->Text()));
  return edit->Text();
}

// Record k at its own position, refused when its length or characters are not a record's.
AnsiString RecordCommand(TForm1& f, int k, const AnsiString& number) {
  const AnsiString name = "PARAM" + IntToStr(k);
  const int want = RecordLength(k);
  // A RecordLength of 0 or less turns the length check off for this record; the character check
  // below still applies.
  if (want > 0 && Length(number) != want)
    throw EWriteRefused(name + " has " + IntToStr(Length(number)) + " characters where " +
                        IntToStr(want) + " belong");
  const AnsiString& quote = f.Link.NumberQuote;
  Refuse(name, RecordSendProblem(number, quote));
  // Records fill the phone book from its end backwards: with a size of 250, record 1 goes to
  // position 250 and record 13 to 238.
  return RecordWriteCommand(f.Link.PhoneBookSize - k + 1, quote, number, name);
}

// A number record goes out only when its field holds a number and the record is not empty.
AnsiString NumberRecordCommand(TForm1& f, int k, bool hasNumber, const AnsiString& noNumber) {
  const AnsiString& record = f.Model.ParamRecords[k];
  return RecordCommand(f, k, hasNumber && !record.empty() ? record : noNumber);
}

AnsiString Mem(TForm1& f, int k, const TEdit* mem) {
  return NumberRecordCommand(f, k, !mem->Text().empty(), AnsiString(kNoNumberRecord));
}

AnsiString Event(const char* label, const AnsiString& rest) {
  return "AT#EVMONI=\"" + AnsiString(label) + "\"," + rest;
}

AnsiString SmsAction(const char* label, const TEdit* phone, const TEdit* sms) {
  return SmsActionCommand(label, Quoted(phone), Quoted(sms));
}

// The event is on while its Activate button is visible.
AnsiString OnOff(const char* label, const TSpeedButton* activate) {
  return Event(label, activate->Visible() ? "1" : "0");
}

AnsiString HiLo(const char* label, const TRadioButton* hi) {
  return Event(label, hi->Checked() ? "0,2,1" : "0,2,0");
}

// clang-format off
const WriteStep kWriteSteps[] = {
    {1, 7, [](TForm1& f, int k) { return RecordCommand(f, k, f.Model.ParamRecords[k]); }},
    {8, 8, [](TForm1& f, int k) {
       // Without a status number the record is twenty fillers, so an earlier number at that
       // position is overwritten rather than left in the device.
       return NumberRecordCommand(f, k, f.Status->Checked() && !f.StatusPhone->Text().empty(),
                                  AnsiString(20, f.Model.FillerChar));
     }},
    {9, 9, [](TForm1& f, int k) { return Mem(f, k, f.memGSM); }},
    {10, 10, [](TForm1& f, int k) { return Mem(f, k, f.mem1); }},
    {11, 11, [](TForm1& f, int k) { return Mem(f, k, f.mem2); }},
    {12, 12, [](TForm1& f, int k) { return Mem(f, k, f.mem3); }},
    {13, 13, [](TForm1& f, int k) { return Mem(f, k, f.mem4); }},

    {20, 20, [](TForm1&, int) { return AnsiString("AT#ENAEVMONI=1"); }},
    {21, 21, [](TForm1&, int) { return Event("ADCL1", "0,1,1"); }},
    {22, 22, [](TForm1& f, int) { return Event("ADCL1", "0,2," + Digits(f.EVoltageV) + Digits(f.EVoltageDV)); }},
    {23, 23, [](TForm1& f, int) { return Event("ADCL1", "0,3," + Digits(f.EVTime)); }},
    {24, 24, [](TForm1& f, int) { return SmsAction("ADCL1", f.EVPhone, f.EVSMS); }},
    {25, 25, [](TForm1& f, int) { return OnOff("ADCL1", f.EvVActivate); }},
    {26, 26, [](TForm1& f, int) { return SmsAction("REGISTERED", f.ELPhone, f.ELSMS); }},
    {27, 27, [](TForm1& f, int) { return OnOff("REGISTERED", f.EvLActivate); }},
    {28, 28, [](TForm1& f, int) { return Event("RING", "0,1," + Digits(f.ERings)); }},
    {29, 29, [](TForm1& f, int) { return SmsAction("RING", f.ERPhone, f.ERSMS); }},
    {30, 30, [](TForm1& f, int) { return OnOff("RING", f.EvRActivate); }},
    {31, 31, [](TForm1&, int) { return Event("GPIO3", "0,1,3"); }},
    {32, 32, [](TForm1& f, int) { return HiLo("GPIO3", f.Port1Hi); }},
    {33, 33, [](TForm1& f, int) { return Event("GPIO3", "0,3," + Digits(f.P1Time)); }},
    {34, 34, [](TForm1& f, int) { return SmsAction("GPIO3", f.EP1Phone, f.EP1SMS); }},
    {35, 35, [](TForm1& f, int) { return OnOff("GPIO3", f.EvP1Activate); }},
    {36, 36, [](TForm1&, int) { return Event("GPIO4", "0,1,4"); }},
    {37, 37, [](TForm1& f, int) { return HiLo("GPIO4", f.Port2Hi); }},
    {38, 38, [](TForm1& f, int) { return Event("GPIO4", "0,3," + Digits(f.P2Time)); }},
    {39, 39, [](TForm1& f, int) { return SmsAction("GPIO4", f.EP2Phone, f.EP2SMS); }},
    {40, 40, [](TForm1& f, int) { return OnOff("GPIO4", f.EvP2Activate); }},
    // the third input is set up like the second (parameter 1 is 4 for both)
    {41, 41, [](TForm1&, int) { return Event("GPIO5", "0,1,4"); }},
    {42, 42, [](TForm1& f, int) { return HiLo("GPIO5", f.Port3Hi); }},
    {43, 43, [](TForm1& f, int) { return Event("GPIO5", "0,3," + Digits(f.P3Time)); }},
    {44, 44, [](TForm1& f, int) { return SmsAction("GPIO5", f.EP3Phone, f.EP3SMS); }},
    {45, 45, [](TForm1& f, int) { return OnOff("GPIO5", f.EvP3Activate); }},

    {writestep::kAccessPoint, writestep::kAccessPoint, [](TForm1& f, int) {
       // A bare AT still draws an answer, so the sequence moves on to the next step although there
       // is no access point to set.
       if (!f.Model.Ver9Apn || f.CGDCONT->Text().empty()) return AnsiString("AT");
       return "AT+CGDCONT=1,\"IPV4V6\",\"" + Quoted(f.CGDCONT) + "\"";
     }},
    {writestep::kEventQuery, writestep::kEventQuery, [](TForm1&, int) { return AnsiString("AT#EVMONI?"); }},
};
// clang-format on

}  // namespace

// ---- The engine

void TForm1::CheckWriteSequence() {
  // The same jump as in WriteSequenceStep, so the check walks the steps that will be sent: with 10
  // records, step 10 is followed by 20.
  const JumpPoint jumps[] = {{Link.ParamRecordCount, writestep::kFirstEvent}};
  // Each command is built and thrown away; what counts is the EWriteRefused that a bad value
  // raises from its row.
  ForEachStep<TForm1>(kWriteSteps, jumps, 0,
                      [this](const WriteStep& row, int step) { row.Command(*this, step); });
}

// Starts a write but sends just a bare AT; the device's "OK" to it brings the first call of
// WriteSequenceStep, which moves from step 0 to 1.
void TForm1::SetToTorvikClick(TObject*) {
  if (!Link.LinkIdle || !PortSet()) return;
  if (Link.LoadUnfinished &&
      MessageBoxA(nullptr,
                  "The values shown were not all read from this device: its last load did "
                  "not complete. Write them to the device all the same?",
                  Application->Title.c_str(), MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  LED->Show();
  Prubeh->SetMax(writestep::kLastEvent);
  Prubeh->Show();
  // The record commands are built from Model.ParamRecords, so the fields must be encoded before
  // the check reads them.
  for (int n = 1; n <= Link.ParamRecordCount; ++n) EncodeParamRecord(n);
  try {
    // Running through the steps before the first send is what makes "Nothing was written" true in
    // the message below.
    CheckWriteSequence();
  } catch (const EWriteRefused& e) {
    Prubeh->Hide();
    throw EWriteRefused("Nothing was written to the device: " + e.Message());
  }
  SendCommand("AT");
  StopWriteSequence();  // no refusals or silent tries left from an earlier write
  // Set after StopWriteSequence, which clears WritingParams; LinkIdle = false then makes further
  // clicks on this button return at once.
  Link.WritingParams = true;
  Link.SequenceStep = 0;
  Link.LinkIdle = false;
}

// Called once per step: it advances Link.SequenceStep, builds that step's command from the model
// and fields as they are now, and sends it. Between calls SequenceStep names the command awaiting
// its answer, which WriteStepRefused relies on.
void TForm1::WriteSequenceStep() {
  Link.LinkIdle = false;
  Prubeh->SetPosition(Link.SequenceStep);
  const JumpPoint jumps[] = {{Link.ParamRecordCount, writestep::kFirstEvent}};
  Link.SequenceStep = NextStep(Link.SequenceStep, jumps);
  const int step = Link.SequenceStep;
  LED->Show();
  Sleep(500);
  Monitor->Lines().Add("write command no:" + IntToStr(step));
  const WriteStep* row = FindStep<TForm1>(kWriteSteps, step);
  // No row follows step 47, so step 48 finds none and ends the sequence.
  if (row == nullptr) {
    EndWriteSequence();
    return;
  }
  AnsiString command;
  try {
    command = row->Command(*this, step);
  } catch (const EWriteRefused& e) {
    // a value changed since the start (a file loaded meanwhile): stop before it goes out
    StopWriteSequence();
    // StopWriteSequence leaves LinkIdle alone; if it stayed false, the Save button would do
    // nothing. That call also zeroes SequenceStep, which is why the message uses the local step.
    Link.LinkIdle = true;
    throw EWriteRefused("The write stopped before step " + IntToStr(step) + ": " + e.Message() +
                        "; the device holds only the steps before it");
  }
  SendCommand(command);
}

void TForm1::StopWriteSequence() {
  Link.WritingParams = false;
  Link.SequenceStep = 0;
  Link.RefusedWriteSteps.clear();
  Link.UnansweredWriteSteps.clear();
  Link.SilentStep = 0;
  Link.SilentTimes = 0;
}

void TForm1::WriteStepRefused() {
  const int step = Link.SequenceStep;
  const bool recordStep = step >= writestep::kFirstRecord && step <= writestep::kLastRecord;
  const bool eventStep = step >= writestep::kFirstEvent && step <= writestep::kEventQuery;
  // A refused event step counts as a failure just for families with an event monitor; for the
  // others the refusal is dropped and the write can still end as a success.
  if (!recordStep && !(eventStep && HasEventMonitor(Model))) return;
  auto& refused = Link.RefusedWriteSteps;
  if (std::find(refused.begin(), refused.end(), step) == refused.end()) refused.push_back(step);
}

void TForm1::EndWriteSequence() {
  // Copies, because StopWriteSequence empties both lists before the message is built from them.
  const std::vector<int> refused = Link.RefusedWriteSteps;
  const std::vector<int> unanswered = Link.UnansweredWriteSteps;
  const bool failed = !refused.empty() || !unanswered.empty();
  StopWriteSequence();
  // LinkIdle stays false on this path, since the link goes straight on to the phone book, even
  // when steps failed. The flag is cleared so that the next write does not repeat the hand-over.
  if (Link.PhoneBookAfterParams) {
    Link.PhoneBookAfterParams = false;
    Link.WritingPhoneBook = true;
    Link.SequenceStep = 0;
    if (failed) ShowMessage(WriteRefusedText(refused, unanswered));
  } else if (failed) {
    // a refused step is no success: no OK label, no sound, the program stays open
    Link.LinkIdle = true;
    ShowMessage(WriteRefusedText(refused, unanswered));
  } else {
    Link.LinkIdle = true;
    OK->Show();
    if (App.TestMode) {
      sndPlaySoundA("saved.wav", SND_SYNC);  // its result does not matter
      Sleep(1000);
      FreeComPort();
      Application->Terminate();
    }
  }
  Sleep(200);
}

AnsiString TForm1::WriteRefusedText(const std::vector<int>& steps,
                                    const std::vector<int>& unanswered) const {
  // Refused steps 3 and 21 with no unanswered ones give "The device refused write command no: 3
  // and 21. " and then the closing sentence; EndWriteSequence calls this when at least one list
  // has entries.
  AnsiString text;
  if (!steps.empty()) text += "The device refused write command no: " + StepList(steps) + ". ";
  if (!unanswered.empty())
    text += "The device did not answer write command no: " + StepList(unanswered) + " (tried " +
            IntToStr(kPositionTries) + " times); it may not hold it. ";
  return text +
         "The configuration was not completely written: check the SIM card and the module, "
         "then write again.";
}
