// Page Events: the module's event monitor with a sub-page per event, and beside it the
// device and parameter-file buttons.
#include "app/Form1.h"
#include "app/PageLayout.h"
#include "app/Pictures.h"

namespace {

// The toggle pair of an event: both on one spot; the Deactivate button, made second,
// lies above its partner.
constexpr int kToggleWidth = 56, kToggleHeight = 26;

// Sets pictures and the flat look alone; neither button is hidden here, so what the user sees at
// first follows from which one lies on top.
void ToggleGlyphs(TSpeedButton* activate, TSpeedButton* deactivate) {
  activate->SetGlyph(ResourcePicture(":/glyphs/event-on.png"));
  activate->SetFlat(true);
  deactivate->SetGlyph(ResourcePicture(":/glyphs/event-off.png"));
  deactivate->SetFlat(true);
}

}  // namespace

// Hands the two new buttons back through references to the member pointers. The event text goes
// into the component names: "V" gives EvVActivate and EvVDeactivate, "P1" gives EvP1Activate.
// Nothing checks that the members passed belong to that text, so a caller must keep them matched.
void TForm1::CreateTogglePair(TWinControl* parent, const std::string& event, int left, int top,
                              TSpeedButton*& activate, TSpeedButton*& deactivate) {
  activate = Place(Make<TSpeedButton>("Ev" + event + "Activate", parent), left, top,
                   kToggleWidth, kToggleHeight);
  // Must stay after the Activate button and on the same rectangle: creation order decides which of
  // the two is on top and takes the click.
  deactivate = Place(Make<TSpeedButton>("Ev" + event + "Deactivate", parent), left, top,
                     kToggleWidth, kToggleHeight);
  ToggleGlyphs(activate, deactivate);
}

// Builds the box shared by the voltage, log-in and ring sheets and returns its five controls
// through references to the members. Two rows of 22 fit the height of 80, from 20 to 42 and from
// 48 to 70. The SMS field ends at 60 + 282 = 342, so a width much below 352 would cut it off.
void TForm1::CreateSmsGroup(TTabSheet* page, const SmsGroupNames& names, int top, int width,
                            TGroupBox*& box, TEdit*& phone, TEdit*& sms, TLabel*& phoneLabel,
                            TLabel*& smsLabel) {
  box = Place(Make<TGroupBox>(names.box, page), 6, top, width, 80);
  box->SetCaption("SMS");
  phone = Place(Make<TEdit>(names.phone, box), 60, 20, 150, 22);
  sms = Place(Make<TEdit>(names.sms, box), 60, 48, 282, 22);
  phoneLabel = Place(Make<TLabel>(names.phoneLabel, box), 8, 23, 50, 16);
  // The fields are created before their labels because LabelFor needs the field's pointer.
  LabelFor(phoneLabel, "phone", phone);
  smsLabel = Place(Make<TLabel>(names.smsLabel, box), 8, 51, 50, 16);
  LabelFor(smsLabel, "SMS", sms);
}

// Fills the left side with the event sheets and the right side with buttons that repeat those of
// the call page. It runs before BindHandlers, so the default texts and the checked Hi buttons set
// here trigger no rule.
void TForm1::CreateEventsPage() {
  TTabSheet* page = Events;
  // First on the page, so that the controls made afterwards lie above it.
  Image3 = Place(Make<TImage>("Image3", page), 0, 0, kPageWidth, kPageHeight);
  Image3->SetStretch(true);
  LoadBackground(Image3, ":/backgrounds/events.jpg");

  GroupBox10 = Place(Make<TGroupBox>("GroupBox10", page), 6, 4, 384, 312);
  GroupBox10->SetCaption("Event Monitor");
  // Event is this inner page control, while Events is the sheet of the main window that holds it.
  // Its coordinates count from GroupBox10, where it leaves 6 pixels at the right and at the
  // bottom.
  Event = Place(Make<TPageControl>("Event", GroupBox10), 6, 20, 372, 286);
  EventVoltage = Make<TTabSheet>("EventVoltage", Event);
  EventVoltage->SetCaption("Voltage");
  EventLogIn = Make<TTabSheet>("EventLogIn", Event);
  EventLogIn->SetCaption("LogIn");
  EventRing = Make<TTabSheet>("EventRing", Event);
  EventRing->SetCaption("Ring");
  EventInp = Make<TTabSheet>("EventInp", Event);
  EventInp->SetCaption("Inp SMS");
  Event->SetActivePage(EventVoltage);

  // Shared by the first three sheets, which keeps the toggle in place when the user changes the
  // sheet. It covers 290 to 346 across and 34 to 60 down, clear of the SMS box that starts at 100.
  // The input sheet uses positions of its own.
  constexpr int toggleLeft = 290, toggleTop = 34;
  constexpr int smsTop = 100, smsWidth = 352;

  // Low board voltage
  page = EventVoltage;
  VoltageBoard = Place(Make<TLabel>("VoltageBoard", page), 8, 8, 350, 16);
  // Same wording as the default of VoltageOnBoardText in AppState.
  VoltageBoard->SetCaption("Voltage on board");
  VoltageBoard->SetFontBold(true);
  CreateTogglePair(page, "V", toggleLeft, toggleTop, EvVActivate, EvVDeactivate);
  // The voltage is split over two fields with a label as the point between them: "08" and "20"
  // read as 08.20 V. Code that uses the value has to take both fields together.
  EVoltageV = Place(Make<TEdit>("EVoltageV", page), 90, 35, 30, 22);
  EVoltageV->SetText("08");
  Label26 = Place(Make<TLabel>("Label26", page), 123, 38, 6, 16);
  Label26->SetCaption(".");
  EVoltageDV = Place(Make<TEdit>("EVoltageDV", page), 131, 35, 30, 22);
  EVoltageDV->SetText("20");
  Label22 = Place(Make<TLabel>("Label22", page), 165, 38, 14, 16);
  Label22->SetCaption("V");
  EVTime = Place(Make<TEdit>("EVTime", page), 90, 65, 40, 22);
  EVTime->SetText("60");
  Label20 = Place(Make<TLabel>("Label20", page), 8, 38, 80, 16);
  LabelFor(Label20, "Voltage", EVoltageV);
  Label21 = Place(Make<TLabel>("Label21", page), 8, 68, 80, 16);
  LabelFor(Label21, "wait", EVTime);
  Label23 = Place(Make<TLabel>("Label23", page), 134, 68, 14, 16);
  Label23->SetCaption("s");
  // The names in braces and the members after them describe the same five controls and must agree
  // one by one, here GroupBox11, EVPhone, EVSMS, Label17 and Label18.
  CreateSmsGroup(page, {"GroupBox11", "EVPhone", "EVSMS", "Label17", "Label18"}, smsTop, smsWidth, GroupBox11, EVPhone,
                 EVSMS, Label17, Label18);

  // Network log-in
  page = EventLogIn;
  CreateTogglePair(page, "L", toggleLeft, toggleTop, EvLActivate, EvLDeactivate);
  CreateSmsGroup(page, {"GroupBox12", "ELPhone", "ELSMS", "Label24", "Label25"}, smsTop, smsWidth, GroupBox12, ELPhone,
                 ELSMS, Label24, Label25);

  // Unanswered rings
  page = EventRing;
  ERings = Place(Make<TEdit>("ERings", page), 90, 35, 30, 22);
  ERings->SetText("6");
  Label47 = Place(Make<TLabel>("Label47", page), 8, 38, 80, 16);
  LabelFor(Label47, "Ring", ERings);
  CreateTogglePair(page, "R", toggleLeft, toggleTop, EvRActivate, EvRDeactivate);
  CreateSmsGroup(page, {"GroupBox13", "ERPhone", "ERSMS", "Label27", "Label28"}, smsTop, smsWidth, GroupBox13, ERPhone,
                 ERSMS, Label27, Label28);

  // Input ports: three boxes of the same set, one under the other
  page = EventInp;
  TGroupBox** inputs[] = {&GroupBox14, &GroupBox15, &GroupBox17};
  const char* inputNames[] = {"GroupBox14", "GroupBox15", "GroupBox17"};
  const char* inputCaptions[] = {"Port1", "Port2", "Port3"};
  // Boxes of 80 at a step of 82 start at 2, 84 and 166, so the last one ends at 246.
  for (int i = 0; i < 3; ++i) {
    *inputs[i] = Place(Make<TGroupBox>(inputNames[i], page), 4, 2 + i * 82, 356, 80);
    (*inputs[i])->SetCaption(inputCaptions[i]);
  }
  // One row of addresses per port. The members are still unassigned when the table is built, so it
  // stores where each pointer lives and the loops below write through it.
  struct Input {
    TSpeedButton** activate;
    TSpeedButton** deactivate;
    TRadioButton** hi;
    TRadioButton** lo;
    TEdit** time;
    TEdit** phone;
    TEdit** sms;
    TLabel** wait;
    TLabel** smsLabel;
    TLabel** phoneLabel;
    TLabel** unit;
    const char* labelNames[4];  // wait, SMS, phone, unit
  };
  // The label numbers follow no pattern, so they are listed by hand, in the order wait, SMS,
  // phone, unit. Port 1 has Label52, Label53, Label61 and Label55, and the name list at the end of
  // the row repeats that order; change both together.
  const Input set[] = {
      {&EvP1Activate, &EvP1Deactivate, &Port1Hi, &Port1Lo, &P1Time, &EP1Phone, &EP1SMS,
       &Label52, &Label53, &Label61, &Label55, {"Label52", "Label53", "Label61", "Label55"}},
      {&EvP2Activate, &EvP2Deactivate, &Port2Hi, &Port2Lo, &P2Time, &EP2Phone, &EP2SMS,
       &Label50, &Label51, &Label54, &Label56, {"Label50", "Label51", "Label54", "Label56"}},
      {&EvP3Activate, &EvP3Deactivate, &Port3Hi, &Port3Lo, &P3Time, &EP3Phone, &EP3SMS,
       &Label57, &Label58, &Label60, &Label59, {"Label57", "Label58", "Label60", "Label59"}},
  };
  // The loops go through the three ports once per kind of control. The fields have to be created
  // before the last loop, which ties labels to them; the order among the kinds also sets the order
  // of creation, and so of destruction.
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(1 + i);
    CreateTogglePair(*inputs[i], "P" + n, 8, 18, *set[i].activate, *set[i].deactivate);
  }
  // Hi and Lo have the port's own box as parent, so choosing one clears its partner and leaves the
  // other ports alone. Hi is the choice at the start.
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(1 + i);
    *set[i].hi = Place(Make<TRadioButton>("Port" + n + "Hi", *inputs[i]), 74, 21, 44, 20);
    (*set[i].hi)->SetCaption("Hi");
    (*set[i].hi)->SetChecked(true);
    *set[i].lo = Place(Make<TRadioButton>("Port" + n + "Lo", *inputs[i]), 120, 21, 44, 20);
    (*set[i].lo)->SetCaption("Lo");
  }
  for (int i = 0; i < 3; ++i) {
    *set[i].time = Place(Make<TEdit>("P" + std::to_string(1 + i) + "Time", *inputs[i]), 218, 20,
                         34, 22);
    (*set[i].time)->SetText("2");
  }
  // One row across the box: phone from 52 to 164, the SMS label from 170 to 204, the SMS field
  // from 206 to 348, inside a width of 356.
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(1 + i);
    *set[i].phone = Place(Make<TEdit>("EP" + n + "Phone", *inputs[i]), 52, 50, 112, 22);
    *set[i].sms = Place(Make<TEdit>("EP" + n + "SMS", *inputs[i]), 206, 50, 142, 22);
  }
  // Indexes 0 to 3 of labelNames stand for wait, SMS, phone and unit. The unit label gets a plain
  // caption, since it names no field.
  for (int i = 0; i < 3; ++i) {
    TGroupBox* box = *inputs[i];
    *set[i].wait = Place(Make<TLabel>(set[i].labelNames[0], box), 174, 23, 42, 16);
    LabelFor(*set[i].wait, "wait", *set[i].time);
    *set[i].smsLabel = Place(Make<TLabel>(set[i].labelNames[1], box), 170, 53, 34, 16);
    LabelFor(*set[i].smsLabel, "SMS", *set[i].sms);
    *set[i].phoneLabel = Place(Make<TLabel>(set[i].labelNames[2], box), 8, 53, 42, 16);
    LabelFor(*set[i].phoneLabel, "phone", *set[i].phone);
    *set[i].unit = Place(Make<TLabel>(set[i].labelNames[3], box), 256, 23, 14, 16);
    (*set[i].unit)->SetCaption("s");
  }

  // Beside the event group
  page = Events;
  // Back on the outer sheet, right of GroupBox10, which ends at 390. The box ends at 556, like the
  // right column of the call page.
  GroupBox20 = Place(Make<TGroupBox>("GroupBox20", page), 398, 24, 158, 60);
  GroupBox20->SetCaption("TORVIK");
  // Second set of the TORVIK buttons, bound to the same handlers as SetToTorvik and
  // LoadFromTorvik. Both pairs start disabled and are locked and unlocked together, so a change to
  // one pair's state belongs to the other as well.
  SetToTorvik1 = Place(Make<TButton>("SetToTorvik1", GroupBox20), 8, 22, 68, 26);
  SetToTorvik1->SetCaption("Save");
  SetToTorvik1->SetEnabled(false);
  LoadFromTorvik1 = Place(Make<TButton>("LoadFromTorvik1", GroupBox20), 82, 22, 68, 26);
  LoadFromTorvik1->SetCaption("Load");
  LoadFromTorvik1->SetEnabled(false);
  GroupBox16 = Place(Make<TGroupBox>("GroupBox16", page), 398, 92, 158, 60);
  GroupBox16->SetCaption("PC");
  // Runs the same handler as LoadParamPC on the call page, and BitBtn2 the same as SaveParamPC.
  BitBtn1 = Place(Make<TBitBtn>("BitBtn1", GroupBox16), 8, 22, 68, 26);
  BitBtn1->SetCaption("Load");
  BitBtn1->SetHint("Load all data (phone numbers and SMSs) from PC");
  BitBtn1->SetGlyph(ResourcePicture(":/glyphs/load.png"));
  BitBtn2 = Place(Make<TBitBtn>("BitBtn2", GroupBox16), 82, 22, 68, 26);
  BitBtn2->SetCaption("Save");
  BitBtn2->SetHint("Save all data (phone numbers and SMSs) to PC");
  BitBtn2->SetGlyph(ResourcePicture(":/glyphs/save.png"));

  // Centred under the two boxes: 453 + 24 and 398 + 79 both give 477.
  Image8 = Place(Make<TImage>("Image8", page), 453, 200, 48, 48);
  Image8->SetPicture(ResourcePicture(":/pictograms/bell.png"));
}
