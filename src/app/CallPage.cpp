// Page TabSheet2: call options, with its four sub-pages.
#include <QFont>
#include <QRadioButton>
#include <QWidget>

#include "app/Form1.h"
#include "app/ItemLists.h"
#include "app/PageLayout.h"
#include "app/Pictures.h"

// Runs in the constructor after the start page and before BindHandlers, so the texts, checks and
// list positions set here reach no handler. Coordinates are relative to the direct parent: a
// control inside a group box moves with its box.
void TForm1::CreateCallPage() {
  // This variable is reassigned to TabSheet5, 6, 7 and 9 further down, and controls take whichever
  // sheet it holds as parent. A new control must therefore stand in the section of its own sheet.
  TTabSheet* page = TabSheet2;
  // Made before the other controls of the page, so that they lie above the picture; created later,
  // it would cover them.
  Image2 = Place(Make<TImage>("Image2", page), 0, 0, kPageWidth, kPageHeight);
  Image2->SetStretch(true);
  LoadBackground(Image2, ":/backgrounds/call.jpg");

  // Spans 6 to 388 across, which leaves 8 pixels before the right column at x = 396. That column
  // is 160 wide and ends at 556.
  PageControl3 = Place(Make<TPageControl>("PageControl3", page), 6, 6, 382, 306);
  TabSheet5 = Make<TTabSheet>("TabSheet5", PageControl3);
  TabSheet5->SetCaption("Outgoing");
  TabSheet6 = Make<TTabSheet>("TabSheet6", PageControl3);
  TabSheet6->SetCaption("Incomming");
  TabSheet7 = Make<TTabSheet>("TabSheet7", PageControl3);
  TabSheet7->SetCaption("Dial");
  TabSheet9 = Make<TTabSheet>("TabSheet9", PageControl3);
  TabSheet9->SetCaption("External Line");
  PageControl3->SetActivePage(TabSheet5);

  // Right column: line options, the device and the parameter files
  constexpr int x = 396, w = 160;
  Polarita = Place(Make<TCheckBox>("Polarita", page), x, 6, w, 20);
  Polarita->SetCaption("Reverse polarity");
  TypTone = Place(Make<TRadioGroup>("TypTone", page), x, 26, w, 96);
  TypTone->SetCaption("Typ tone");
  ItemLists::Fill(TypTone->Items(), ItemLists::kTypTone);
  // The cadence pictograms are drawn with blanks, so their items need even character widths.
  QFont mono(QStringLiteral("DejaVu Sans Mono"));
  // Same size as the application font set in the constructor, so the items differ in family but
  // not in point size.
  mono.setPointSize(8);
  // The search finds just the radio buttons that exist at this moment, so it has to follow Fill.
  // An item added to the group later would not get the even-width font.
  for (QRadioButton* item : TypTone->Widget()->findChildren<QRadioButton*>()) item->setFont(mono);
  CallProgressTons = Place(Make<TCheckBox>("CallProgressTons", page), x, 124, w, 20);
  CallProgressTons->SetCaption("Call Progress Tones");

  // Two buttons of 68 fit the width of 160 with 8 pixels at both sides and between them: 8 to 76,
  // then 84 to 152.
  TORVIK = Place(Make<TGroupBox>("TORVIK", page), x, 146, w, 58);
  TORVIK->SetCaption("TORVIK");
  SetToTorvik = Place(Make<TButton>("SetToTorvik", TORVIK), 8, 22, 68, 26);
  SetToTorvik->SetCaption("Save");
  // Both buttons of this box start disabled. They also belong to the set that LockButtons and
  // UnlockButtons switch, and an unlock after a lock leaves them enabled whatever their state was
  // before it.
  SetToTorvik->SetEnabled(false);
  LoadFromTorvik = Place(Make<TButton>("LoadFromTorvik", TORVIK), 84, 22, 68, 26);
  LoadFromTorvik->SetCaption("Load");
  LoadFromTorvik->SetEnabled(false);

  // Here Load is on the left and Save on the right, the reverse of the TORVIK box above. These two
  // buttons are not in the set that LockButtons disables.
  PC = Place(Make<TGroupBox>("PC", page), x, 206, w, 58);
  PC->SetCaption("PC");
  LoadParamPC = Place(Make<TBitBtn>("LoadParamPC", PC), 8, 22, 68, 26);
  LoadParamPC->SetCaption("Load");
  LoadParamPC->SetGlyph(ResourcePicture(":/glyphs/load.png"));
  SaveParamPC = Place(Make<TBitBtn>("SaveParamPC", PC), 84, 22, 68, 26);
  SaveParamPC->SetCaption("Save");
  SaveParamPC->SetGlyph(ResourcePicture(":/glyphs/save.png"));

  ECHO = Place(Make<TGroupBox>("ECHO", page), x, 266, w, 50);
  ECHO->SetCaption("ECHO");
  // Hiding the box hides echoN too, since a child widget is not shown while its parent is hidden.
  // The combo box still exists and gets its handler, so code may use it without a null check.
  ECHO->SetVisible(false);
  echoN = Place(Make<TComboBox>("echoN", ECHO, TComboBox::Style::DropDownList), 8, 20, 60, 22);
  ItemLists::Fill(echoN->Items(), ItemLists::kEchoN);
  echoN->SetItemIndex(0);

  // TabSheet5: outgoing calls
  page = TabSheet5;
  CLIR = Place(Make<TCheckBox>("CLIR", page), 8, 6, 170, 20);
  CLIR->SetCaption("CLIR");
  // Starts at 100 because three check boxes made further down, at 28, 50 and 72, fill the space
  // between CLIR and this box.
  GroupBox7 = Place(Make<TGroupBox>("GroupBox7", page), 8, 100, 180, 104);
  GroupBox7->SetCaption("Permitted dir.");
  // Holds the addresses of the member pointers, not their values: the members are assigned inside
  // the loop, so copies taken here would not receive the new labels.
  TLabel** numbers[] = {&Label31, &Label32, &Label33, &Label34, &Label35,
                        &Label36, &Label37, &Label38, &Label39};
  // Fills a 3 by 3 grid row by row, column from i % 3 and row from i / 3. For i = 5 that is column
  // 2, row 1: Label36, caption 6, at x = 8 + 112 = 120 and y = 24 + 26 = 50.
  for (int i = 0; i < 9; ++i) {
    *numbers[i] = Place(Make<TLabel>("Label" + std::to_string(31 + i), GroupBox7),
                        8 + (i % 3) * 56, 24 + (i / 3) * 26, 10, 16);
    (*numbers[i])->SetCaption(std::to_string(1 + i));
  }
  TEdit** prefixes[] = {&Smer1, &Smer2, &Smer3, &Smer4, &Smer5, &Smer6, &Smer7, &Smer8, &Smer9};
  // Uses the same grid, moved 11 pixels right of the labels: i = 5 puts Smer6 at 131, 47. The
  // labels must exist already, because SetFocusControl pairs label i with field i; both arrays
  // have to keep the same order.
  for (int i = 0; i < 9; ++i) {
    *prefixes[i] = Place(Make<TEdit>("Smer" + std::to_string(1 + i), GroupBox7),
                         19 + (i % 3) * 56, 21 + (i / 3) * 26, 42, 22);
    (*prefixes[i])->SetText("0000");
    (*numbers[i])->SetFocusControl(*prefixes[i]);
  }
  DobaHovoru = Place(Make<TCheckBox>("DobaHovoru", page), 8, 28, 170, 20);
  DobaHovoru->SetCaption("Call only 10min");
  MinuteBeep = Place(Make<TCheckBox>("MinuteBeep", page), 8, 50, 170, 20);
  MinuteBeep->SetCaption("Beep each minute");
  OutgoingVolume = Place(Make<TRadioGroup>("OutgoingVolume", page), 196, 6, 168, 54);
  OutgoingVolume->SetCaption("Outgoing volume");
  ItemLists::Fill(OutgoingVolume->Items(), ItemLists::kVolume);
  // Four columns spread the items sideways, as the box is just 54 high.
  OutgoingVolume->SetColumns(4);
  Tarif = Place(Make<TGroupBox>("Tarif", page), 196, 66, 168, 146);
  Tarif->SetCaption("Billing");
  // Pulse is this radio group and Puls the combo box below it. The names differ by one letter, and
  // they have separate handlers, PulseClick and PulsChange.
  Pulse = Place(Make<TRadioGroup>("Pulse", Tarif), 8, 20, 152, 82);
  Pulse->SetCaption("Billing Pulses");
  ItemLists::Fill(Pulse->Items(), ItemLists::kPulse);
  // The DropDown style has an editable field, unlike the DropDownList boxes on this page, so its
  // text need not come from the list.
  Puls = Place(Make<TComboBox>("Puls", Tarif, TComboBox::Style::DropDown), 84, 110, 52, 22);
  ItemLists::Fill(Puls->Items(), ItemLists::kPuls);
  Puls->SetItemIndex(0);
  // Must follow SetItemIndex, since choosing an item also writes the field; in the other order the
  // first item's text would replace "00".
  Puls->SetText("00");
  Label29 = Place(Make<TLabel>("Label29", Tarif), 8, 113, 74, 16);
  // LabelFor is handed the control's pointer, so the control has to be created before the label
  // that names it. The same order holds for the other LabelFor calls in this method.
  LabelFor(Label29, "start + per", Puls);
  Label30 = Place(Make<TLabel>("Label30", Tarif), 140, 113, 20, 16);
  Label30->SetCaption("s");
  DTMFOUT = Place(Make<TCheckBox>("DTMFOUT", page), 8, 72, 170, 20);
  DTMFOUT->SetCaption("DTMF Outband");
  DTMFOUT->SetShowHint(false);

  // TabSheet6: incoming calls; CLIP and CLIPBGB share one spot
  page = TabSheet6;
  CLIP = Place(Make<TRadioGroup>("CLIP", page), 8, 6, 180, 108);
  CLIP->SetCaption("CLIP");
  ItemLists::Fill(CLIP->Items(), ItemLists::kClip);
  IncommingVolume = Place(Make<TRadioGroup>("IncommingVolume", page), 196, 6, 168, 54);
  IncommingVolume->SetCaption("Incomming volume");
  ItemLists::Fill(IncommingVolume->Items(), ItemLists::kVolume);
  IncommingVolume->SetColumns(4);
  CallBack = Place(Make<TCheckBox>("CallBack", page), 196, 68, 168, 20);
  CallBack->SetCaption("CallBack to GSM");
  MissCallSMS = Place(Make<TCheckBox>("MissCallSMS", page), 196, 92, 168, 20);
  MissCallSMS->SetCaption("MissCall SMS");
  CLIPBGB = Place(Make<TRadioGroup>("CLIPBGB", page), 8, 6, 180, 108);
  CLIPBGB->SetCaption("CLIP");
  ItemLists::Fill(CLIPBGB->Items(), ItemLists::kClipBgb);
  // Starts hidden, because it was made after CLIP on the same rectangle and would cover it. Code
  // that swaps the two must hide one when it shows the other.
  CLIPBGB->SetVisible(false);

  // TabSheet7: dialling, one row per combo box, thin panels between the rows
  page = TabSheet7;
  // The rows below are 32 pixels apart and 22 high. The first runs from 8 to 30, its panel from 36
  // to 38, and the next row starts at 40.
  Panel1 = Place(Make<TPanel>("Panel1", page), 8, 36, 222, 2);
  Panel2 = Place(Make<TPanel>("Panel2", page), 8, 68, 222, 2);
  Panel3 = Place(Make<TPanel>("Panel3", page), 8, 100, 222, 2);
  Panel4 = Place(Make<TPanel>("Panel4", page), 8, 132, 222, 2);
  CheckBox1 = Place(Make<TCheckBox>("CheckBox1", page), 8, 142, 150, 20);
  CheckBox1->SetCaption("00 = +");
  WaitingNum = Place(Make<TComboBox>("WaitingNum", page, TComboBox::Style::DropDownList),
                     130, 8, 54, 22);
  ItemLists::Fill(WaitingNum->Items(), ItemLists::kWaitingNum);
  WaitingDial = Place(Make<TComboBox>("WaitingDial", page, TComboBox::Style::DropDownList),
                      130, 40, 54, 22);
  ItemLists::Fill(WaitingDial->Items(), ItemLists::kWaitingDial);
  Digits = Place(Make<TComboBox>("Digits", page, TComboBox::Style::DropDownList), 130, 72, 54, 22);
  ItemLists::Fill(Digits->Items(), ItemLists::kDigits);
  CutDeadDials = Place(Make<TComboBox>("CutDeadDials", page, TComboBox::Style::DropDownList),
                       130, 104, 54, 22);
  ItemLists::Fill(CutDeadDials->Items(), ItemLists::kCutDeadDials);
  Label40 = Place(Make<TLabel>("Label40", page), 8, 11, 120, 16);
  LabelFor(Label40, "Waiting for number", WaitingNum);
  Label41 = Place(Make<TLabel>("Label41", page), 190, 11, 30, 16);
  Label41->SetCaption("s");
  Label42 = Place(Make<TLabel>("Label42", page), 8, 43, 120, 16);
  LabelFor(Label42, "Waiting for dial", WaitingDial);
  Label43 = Place(Make<TLabel>("Label43", page), 190, 43, 30, 16);
  Label43->SetCaption("s");
  Label44 = Place(Make<TLabel>("Label44", page), 8, 75, 120, 16);
  LabelFor(Label44, "Digits for dial", Digits);
  Label45 = Place(Make<TLabel>("Label45", page), 8, 107, 120, 16);
  LabelFor(Label45, "Dial delay", CutDeadDials);
  // Stands directly behind Label46, which ends at 190 + 32 = 222, so the two read as one unit, "x
  // 0.1 s": an entry of 5 would mean half a second.
  Label1 = Place(Make<TLabel>("Label1", page), 222, 107, 12, 16);
  Label1->SetCaption("s");
  Label46 = Place(Make<TLabel>("Label46", page), 190, 107, 32, 16);
  Label46->SetCaption("x 0.1");
  PotvrZnak = Place(Make<TRadioGroup>("PotvrZnak", page), 244, 6, 120, 84);
  PotvrZnak->SetCaption("Confirmation char.");
  ItemLists::Fill(PotvrZnak->Items(), ItemLists::kPotvrZnak);
  Dial = Place(Make<TRadioGroup>("Dial", page), 244, 96, 120, 90);
  Dial->SetCaption("Dial");
  ItemLists::Fill(Dial->Items(), ItemLists::kDial);

  // TabSheet9: external line
  page = TabSheet9;
  GroupBox8 = Place(Make<TGroupBox>("GroupBox8", page), 8, 6, 210, 156);
  GroupBox8->SetCaption("Speed Dial");
  TLabel** memNumbers[] = {&Label3, &Label4, &Label5, &Label14};
  // These label numbers are not consecutive, so the names cannot be built from i as with Label31
  // to Label39. Both arrays must keep the same order, or FindComponent would return a different
  // label than the member of that name.
  const char* memLabelNames[] = {"Label3", "Label4", "Label5", "Label14"};
  for (int i = 0; i < 4; ++i) {
    *memNumbers[i] = Place(Make<TLabel>(memLabelNames[i], GroupBox8), 10, 25 + i * 26, 10, 16);
    (*memNumbers[i])->SetCaption(std::to_string(1 + i));
  }
  TEdit** mems[] = {&mem1, &mem2, &mem3, &mem4};
  // Steps by 26 like the labels, 3 pixels higher to line up the text. The last field, i = 3,
  // starts at 22 + 78 = 100 and ends at 122, just above waitmem at 126.
  for (int i = 0; i < 4; ++i) {
    *mems[i] = Place(Make<TEdit>("mem" + std::to_string(1 + i), GroupBox8), 24, 22 + i * 26,
                     176, 22);
    (*memNumbers[i])->SetFocusControl(*mems[i]);
  }
  waitmem = Place(Make<TComboBox>("waitmem", GroupBox8, TComboBox::Style::DropDownList),
                  124, 126, 48, 22);
  ItemLists::Fill(waitmem->Items(), ItemLists::kWaitmem);
  Label15 = Place(Make<TLabel>("Label15", GroupBox8), 10, 129, 112, 16);
  LabelFor(Label15, "Waiting for dial", waitmem);
  Label16 = Place(Make<TLabel>("Label16", GroupBox8), 178, 129, 20, 16);
  Label16->SetCaption("s");
  GroupBox9 = Place(Make<TGroupBox>("GroupBox9", page), 226, 6, 140, 80);
  GroupBox9->SetCaption("Redirection to GSM");
  memGSM = Place(Make<TEdit>("memGSM", GroupBox9), 8, 22, 124, 22);
  rejectSMS = Place(Make<TCheckBox>("rejectSMS", GroupBox9), 8, 50, 124, 20);
  rejectSMS->SetCaption("Info SMS");
  DetLine = Place(Make<TCheckBox>("DetLine", page), 8, 170, 210, 20);
  DetLine->SetCaption("External Line detection");
  // The one check box this method ticks; the others keep the state they are created with.
  DetLine->SetChecked(true);
}
