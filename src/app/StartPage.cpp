// Page TabSheet3: start options.
#include "app/Form1.h"
#include "app/ItemLists.h"
#include "app/PageLayout.h"
#include "app/Pictures.h"

// Fills the page with two columns of groups over a background picture; controls inside a group are
// placed relative to that group. What is set here is only a starting state: FormCreate reads the
// settings, shows the two yellow labels when they apply, and enables or disables some of the
// controls.
void TForm1::CreateStartPage() {
  TTabSheet* page = TabSheet3;
  Image1 = Place(Make<TImage>("Image1", page), 0, 0, kPageWidth, kPageHeight);
  Image1->SetStretch(true);
  LoadBackground(Image1, ":/backgrounds/start.jpg");

  Tester = Place(Make<TLabel>("Tester", page), 392, 10, 160, 24);
  Tester->SetCaption("TESTER");
  Tester->SetFontBold(true);
  Tester->SetFontSize(12);
  Tester->SetFontColor(clRed);
  Tester->SetColor(clYellow);
  Tester->SetAlignCenter(true);
  // Stays hidden until FormCreate finds TestMode set.
  Tester->SetVisible(false);

  ZobrazPort = Place(Make<TLabel>("ZobrazPort", page), 392, 40, 160, 24);
  ZobrazPort->SetCaption("ComPort:");
  ZobrazPort->SetFontBold(true);
  ZobrazPort->SetFontSize(10);
  ZobrazPort->SetFontColor(clBlue);
  ZobrazPort->SetColor(clYellow);
  ZobrazPort->SetAlignCenter(true);
  // FormCreate shows it, with the port number in the caption, only when the port from the settings
  // is above zero and exists.
  ZobrazPort->SetVisible(false);

  // Column 1: PIN, network log-in, password, AMR
  PINinfo = Place(Make<TGroupBox>("PINinfo", page), 8, 6, 182, 92);
  PINinfo->SetCaption("PIN info");
  Label49 = Place(Make<TLabel>("Label49", PINinfo), 10, 25, 30, 16);
  PIN = Place(Make<TEdit>("PIN", PINinfo), 44, 21, 70, 22);
  PIN->SetText("PIN");
  PIN->SetEnabled(false);
  LabelFor(Label49, "PIN", PIN);
  PINenable = Place(Make<TRadioButton>("PINenable", PINinfo), 10, 47, 164, 20);
  PINenable->SetCaption("PIN enable");
  PINenable->SetEnabled(false);
  PINdisable = Place(Make<TRadioButton>("PINdisable", PINinfo), 10, 67, 164, 20);
  PINdisable->SetCaption("PIN disable");
  PINdisable->SetEnabled(false);

  // The tops leave 6 between groups: 6 + 92 + 6 = 104 here, then 104 + 70 + 6 = 180 for Heslo and
  // 180 + 58 + 6 = 244 for AMR.
  Login = Place(Make<TRadioGroup>("Login", page), 8, 104, 182, 70);
  Login->SetCaption("Log to GSM");
  ItemLists::Fill(Login->Items(), ItemLists::kLogin);
  // Comes after Fill, because the index refers to items already in the list; 1 is the second
  // entry.
  Login->SetItemIndex(1);

  Heslo = Place(Make<TGroupBox>("Heslo", page), 8, 180, 182, 58);
  Heslo->SetCaption("Password");
  // ReadSettings still assigns this group a hint and WriteSettings saves it, although it does not
  // pop up.
  Heslo->SetShowHint(false);
  Pass = Place(Make<TEdit>("Pass", Heslo), 10, 23, 70, 22);
  Pass->SetPasswordChar('*');
  Pass->SetText("7391");
  ReLoad = Place(Make<TButton>("ReLoad", Heslo), 88, 21, 84, 26);
  ReLoad->SetCaption("Reload");

  AMR = Place(Make<TGroupBox>("AMR", page), 8, 244, 182, 46);
  AMR->SetCaption("AMR");
  DisableAMR = Place(Make<TCheckBox>("DisableAMR", AMR), 10, 19, 164, 20);
  DisableAMR->SetCaption("Disable");

  // Column 2: ringing, status SMS, LTE
  Ringing = Place(Make<TGroupBox>("Ringing", page), 198, 6, 186, 58);
  Ringing->SetCaption("RINGING during start");
  Ringing->SetShowHint(false);
  // DropDown lets a value be typed besides the listed ones, while Days below uses DropDownList and
  // takes list entries only.
  StartRinging = Place(Make<TComboBox>("StartRinging", Ringing, TComboBox::Style::DropDown),
                       10, 23, 62, 22);
  ItemLists::Fill(StartRinging->Items(), ItemLists::kStartRinging);
  Label48 = Place(Make<TLabel>("Label48", Ringing), 78, 26, 90, 16);
  LabelFor(Label48, "x 0.1s", StartRinging);

  StatusSMS = Place(Make<TGroupBox>("StatusSMS", page), 198, 70, 186, 168);
  StatusSMS->SetCaption("Status SMS");
  Status = Place(Make<TCheckBox>("Status", StatusSMS), 10, 19, 168, 20);
  Status->SetCaption("Send status SMS");
  // Its check mark decides in FormCreate whether Days, Restart and StatusPhone are enabled.
  Status->SetEnabled(false);
  Days = Place(Make<TComboBox>("Days", StatusSMS, TComboBox::Style::DropDownList), 10, 43, 58, 22);
  ItemLists::Fill(Days->Items(), ItemLists::kDays);
  Label2 = Place(Make<TLabel>("Label2", StatusSMS), 74, 46, 90, 16);
  // ReadSettings replaces this text through the "Days" key, which Label2 shares with Label68.
  LabelFor(Label2, "Days", Days);
  StatusNumber = Place(Make<TGroupBox>("StatusNumber", StatusSMS), 10, 70, 168, 54);
  StatusNumber->SetCaption("For phone number");
  StatusPhone = Place(Make<TEdit>("StatusPhone", StatusNumber), 8, 22, 152, 22);
  Restart = Place(Make<TCheckBox>("Restart", StatusSMS), 10, 132, 168, 20);
  Restart->SetCaption("Restart Countdown");

  LTESet = Place(Make<TGroupBox>("LTESet", page), 198, 244, 186, 54);
  // The caption table has no row for this group, so the caption stays as set here; only its hint
  // comes from the settings.
  LTESet->SetCaption("Log to LTE");
  CGDCONT = Place(Make<TEdit>("CGDCONT", LTESet), 10, 22, 166, 22);

  Image6 = Place(Make<TImage>("Image6", page), 448, 220, 48, 48);
  Image6->SetPicture(ResourcePicture(":/pictograms/sim.png"));
}
