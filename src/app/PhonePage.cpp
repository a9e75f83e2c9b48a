// Page PHONE: the phone-book grid and the special-number sub-pages, with the SIM and PC
// transfer buttons beside them.
#include <QWidget>

#include "app/Form1.h"
#include "app/ItemLists.h"
#include "app/PageLayout.h"
#include "app/Pictures.h"

void TForm1::CreatePhonePage() {
  TTabSheet* page = PHONE;
  Image4 = Place(Make<TImage>("Image4", page), 0, 0, kPageWidth, kPageHeight);
  Image4->SetStretch(true);
  LoadBackground(Image4, ":/backgrounds/phone.jpg");

  PageControl4 = Place(Make<TPageControl>("PageControl4", page), 6, 6, 424, 308);
  // The five captions of a family-8 box do not fit one row: every tab stays in sight.
  PageControl4->SetMultiLine(true);
  PageControl4->Widget()->setStyleSheet(
      QStringLiteral("#PageControl4 > QTabBar { font-family: \"DejaVu Sans Condensed\"; }"));
  TabSheet13 = Make<TTabSheet>("TabSheet13", PageControl4);
  TabSheet13->SetCaption("Phone Book");
  TabSheet12 = Make<TTabSheet>("TabSheet12", PageControl4);
  TabSheet12->SetCaption("Special Numbers for Inputs");
  TabSheet14 = Make<TTabSheet>("TabSheet14", PageControl4);
  TabSheet14->SetCaption("Special Numbers for Counter");
  TabSheet10 = Make<TTabSheet>("TabSheet10", PageControl4);
  TabSheet10->SetCaption("Special Numbers for  ACCU Test");
  TabSheet11 = Make<TTabSheet>("TabSheet11", PageControl4);
  TabSheet11->SetCaption("Special Number for Connection Test");
  PageControl4->SetActivePage(TabSheet13);

  // Right column: row count, SIM and PC transfers
  constexpr int x = 438, w = 118;
  Numbers = Place(Make<TLabel>("Numbers", page), x, 30, w, 22);
  Numbers->SetCaption("0");
  Numbers->SetFontBold(true);
  Numbers->SetFontSize(12);
  Numbers->SetAlignCenter(true);
  GroupBox4 = Place(Make<TGroupBox>("GroupBox4", page), x, 60, w, 88);
  GroupBox4->SetCaption("SIM");
  LoadPHONE = Place(Make<TButton>("LoadPHONE", GroupBox4), 10, 22, 98, 26);
  LoadPHONE->SetCaption("Load");
  LoadPHONE->SetEnabled(false);
  SavePhone = Place(Make<TButton>("SavePhone", GroupBox4), 10, 54, 98, 26);
  SavePhone->SetCaption("Save");
  SavePhone->SetEnabled(false);
  GroupBox5 = Place(Make<TGroupBox>("GroupBox5", page), x, 156, w, 88);
  GroupBox5->SetCaption("PC");
  LoadSIMPC = Place(Make<TBitBtn>("LoadSIMPC", GroupBox5), 10, 22, 98, 26);
  LoadSIMPC->SetCaption("Load");
  LoadSIMPC->SetGlyph(ResourcePicture(":/glyphs/load.png"));
  SaveSIMPC = Place(Make<TBitBtn>("SaveSIMPC", GroupBox5), 10, 54, 98, 26);
  SaveSIMPC->SetCaption("Save");
  SaveSIMPC->SetGlyph(ResourcePicture(":/glyphs/save.png"));

  // TabSheet13: the phone book
  page = TabSheet13;
  // Two rows of sub-tabs leave the sheet 256 pixels high: everything fits within them.
  PhoneBook1 = Place(Make<TValueListEditor>("PhoneBook1", page), 4, 4, 262, 246);
  PhoneBook1->TitleCaptions().Clear();
  PhoneBook1->TitleCaptions().Add("Name");
  PhoneBook1->TitleCaptions().Add("Phone");
  Test = Place(Make<TButton>("Test", page), 272, 4, 140, 26);
  Test->SetCaption("Verify Phone Book");
  InsLine = Place(Make<TButton>("InsLine", page), 272, 32, 140, 26);
  InsLine->SetCaption("Insert Line");
  DelLine = Place(Make<TButton>("DelLine", page), 272, 60, 140, 26);
  DelLine->SetCaption("Delete Line");
  GroupBox6 = Place(Make<TGroupBox>("GroupBox6", page), 272, 88, 140, 162);
  FindName = Place(Make<TEdit>("FindName", GroupBox6), 8, 14, 124, 22);
  FindPhone = Place(Make<TEdit>("FindPhone", GroupBox6), 8, 40, 124, 22);
  Find = Place(Make<TButton>("Find", GroupBox6), 8, 68, 124, 26);
  Find->SetCaption("Find");
  FindNext = Place(Make<TButton>("FindNext", GroupBox6), 8, 98, 124, 26);
  FindNext->SetCaption("Find Next");
  Sort = Place(Make<TButton>("Sort", GroupBox6), 8, 128, 124, 26);
  Sort->SetCaption("Sort");

  // TabSheet12: special numbers of the three inputs
  page = TabSheet12;
  TGroupBox** inputs[] = {&GroupBox22, &GroupBox23, &GroupBox24};
  const char* inputNames[] = {"GroupBox22", "GroupBox23", "GroupBox24"};
  const char* inputCaptions[] = {"Input1", "Input2", "Input3"};
  for (int i = 0; i < 3; ++i) {
    *inputs[i] = Place(Make<TGroupBox>(inputNames[i], page), 4, 4 + i * 82, 408, 80);
    (*inputs[i])->SetCaption(inputCaptions[i]);
  }
  TEdit** high[] = {&CALLIN1D, &CALLIN2D, &CALLIN3D};
  TEdit** low[] = {&CALLIN1A, &CALLIN2A, &CALLIN3A};
  for (int i = 0; i < 3; ++i)
    *high[i] = Place(Make<TEdit>("CALLIN" + std::to_string(1 + i) + "D", *inputs[i]), 200, 20,
                     198, 22);
  for (int i = 0; i < 3; ++i)
    *low[i] = Place(Make<TEdit>("CALLIN" + std::to_string(1 + i) + "A", *inputs[i]), 200, 50,
                    198, 22);
  TLabel** captions[] = {&Label72, &Label73, &Label74, &Label75, &Label76, &Label77};
  for (int i = 0; i < 6; ++i) {
    const int input = i / 2;
    const bool isHigh = i % 2 == 0;
    *captions[i] = Place(Make<TLabel>("Label" + std::to_string(72 + i), *inputs[input]), 10,
                         isHigh ? 23 : 53, 186, 16);
    LabelFor(*captions[i], isHigh ? "Hi (Deactivate) phone num." : "Lo (Activate) phone num.",
             isHigh ? *high[input] : *low[input]);
  }

  // TabSheet14: counter of input 2
  page = TabSheet14;
  GroupBox25 = Place(Make<TGroupBox>("GroupBox25", page), 4, 4, 408, 220);
  GroupBox25->SetCaption("Input2 Counter");
  Panel7 = Place(Make<TPanel>("Panel7", GroupBox25), 8, 20, 392, 92);
  Panel7->SetBevel(false);
  CountMax = Place(Make<TEdit>("CountMax", Panel7), 196, 4, 80, 22);
  CountMax->SetText("10000");
  CountMaxPhone = Place(Make<TEdit>("CountMaxPhone", Panel7), 196, 34, 190, 22);
  SMSMAXPhone = Place(Make<TEdit>("SMSMAXPhone", Panel7), 196, 64, 190, 22);
  Panel6 = Place(Make<TPanel>("Panel6", GroupBox25), 8, 120, 392, 92);
  Panel6->SetBevel(false);
  CountMultip = Place(Make<TEdit>("CountMultip", Panel6), 196, 4, 80, 22);
  CountMultip->SetText("1000");
  CountMultiPhone = Place(Make<TEdit>("CountMultiPhone", Panel6), 196, 34, 190, 22);
  SMSMODPhone = Place(Make<TEdit>("SMSMODPhone", Panel6), 196, 64, 190, 22);
  Label62 = Place(Make<TLabel>("Label62", Panel7), 2, 67, 190, 16);
  LabelFor(Label62, "SMS Max - phone num.", SMSMAXPhone);
  Label63 = Place(Make<TLabel>("Label63", Panel6), 2, 67, 190, 16);
  LabelFor(Label63, "SMS Multiple - phone num.", SMSMODPhone);
  Label78 = Place(Make<TLabel>("Label78", Panel7), 2, 7, 190, 16);
  LabelFor(Label78, "Count Max", CountMax);
  Label79 = Place(Make<TLabel>("Label79", Panel7), 2, 37, 190, 16);
  LabelFor(Label79, "Count Max - phone num.", CountMaxPhone);
  Label80 = Place(Make<TLabel>("Label80", Panel6), 2, 7, 190, 16);
  LabelFor(Label80, "Count Multiple", CountMultip);
  Label81 = Place(Make<TLabel>("Label81", Panel6), 2, 37, 190, 16);
  LabelFor(Label81, "Count Multiple - phone num.", CountMultiPhone);

  // TabSheet10: accumulator test
  page = TabSheet10;
  GroupBox18 = Place(Make<TGroupBox>("GroupBox18", page), 4, 4, 408, 120);
  GroupBox18->SetCaption("Periodical ACCU Test - Phone number for:  ");
  CALLACD = Place(Make<TEdit>("CALLACD", GroupBox18), 240, 22, 160, 22);
  CALLPWACL = Place(Make<TEdit>("CALLPWACL", GroupBox18), 240, 54, 160, 22);
  CALLACL = Place(Make<TEdit>("CALLACL", GroupBox18), 240, 86, 160, 22);
  Label64 = Place(Make<TLabel>("Label64", GroupBox18), 8, 25, 230, 16);
  LabelFor(Label64, "ACCU DEATH OR NOT CONNECTED", CALLACD);
  Label65 = Place(Make<TLabel>("Label65", GroupBox18), 8, 57, 230, 16);
  LabelFor(Label65, "POWER ACCU LOW (CONTROL 230V)", CALLPWACL);
  Label66 = Place(Make<TLabel>("Label66", GroupBox18), 8, 89, 230, 16);
  LabelFor(Label66, "CAPACITY ACCU LOW (CHANGE ACCU)", CALLACL);

  // TabSheet11: connection test
  page = TabSheet11;
  GroupBox19 = Place(Make<TGroupBox>("GroupBox19", page), 4, 4, 408, 90);
  GroupBox19->SetCaption("Periodical Test of Connection");
  CALLTEST = Place(Make<TEdit>("CALLTEST", GroupBox19), 190, 22, 208, 22);
  DaysTC = Place(Make<TComboBox>("DaysTC", GroupBox19, TComboBox::Style::DropDownList), 190, 54,
                 58, 22);
  ItemLists::Fill(DaysTC->Items(), ItemLists::kDays);
  Label67 = Place(Make<TLabel>("Label67", GroupBox19), 8, 25, 180, 16);
  LabelFor(Label67, "Phone num. to connection", CALLTEST);
  Label68 = Place(Make<TLabel>("Label68", GroupBox19), 254, 57, 80, 16);
  LabelFor(Label68, "Days", DaysTC);

  Image9 = Place(Make<TImage>("Image9", PHONE), 473, 256, 48, 48);
  Image9->SetPicture(ResourcePicture(":/pictograms/book.png"));
}
