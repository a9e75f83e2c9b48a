// The window's frame: the page control with its pages, the indicator strip under it,
// the load-error banner and the status bar.
#include <QWidget>
#include <algorithm>

#include "app/Form1.h"
#include "app/Pictures.h"

namespace {
// Client area 570 x 419: pages on top, the strip, the status bar at the bottom.
constexpr int kClientWidth = 570;
constexpr int kPagesHeight = 372;
constexpr int kStripTop = 374;
constexpr int kStatusTop = 399;
constexpr int kStatusHeight = 20;
}  // namespace

void TForm1::CreateFrame() {
  PageControl1 = Make<TPageControl>("PageControl1", this);
  PageControl1->SetBounds(0, 0, kClientWidth, kPagesHeight);
  PageControl1->SetTabHeight(40);
  // Only the main tabs are 40 pixels high (a plain tab rule would reach the sub-pages too),
  // and they are kept narrow so that the five fit the window's width.
  PageControl1->Widget()->setStyleSheet(
      QStringLiteral("#PageControl1 > QTabBar { font-family: \"DejaVu Sans Condensed\"; }"
                     "#PageControl1 > QTabBar::tab { height: 40px; padding: 0px 3px; }"));

  // Bottom strip and status bar
  Smeter = Make<TGauge>("Smeter", this);
  Smeter->SetBounds(100, kStripTop + 4, 110, 16);
  Smeter->SetRange(0, 31);
  Smeter->SetProgress(0);
  Smeter->SetBackColor(clMedGray);
  Smeter->SetShowText(false);

  Label19 = Make<TLabel>("Label19", this);
  Label19->SetBounds(6, kStripTop + 4, 92, 16);
  Label19->SetCaption("Signal strength");
  Label19->SetFocusControl(Smeter);

  LED = Make<TShape>("LED", this);
  LED->SetBounds(218, kStripTop + 4, 16, 16);
  LED->SetShape(TShape::Kind::Circle);
  LED->SetPenVisible(false);
  LED->SetBrushColor(clRed);
  LED->SetVisible(false);
  LED->SetEnabled(false);

  LoadError = Make<TLabel>("LoadError", this);
  LoadError->SetBounds(0, kStripTop - 2, kClientWidth, kStatusTop - kStripTop + 2);
  LoadError->SetCaption("SIM Load Error");
  LoadError->SetFontSize(14);
  LoadError->SetFontBold(true);
  LoadError->SetFontColor(clRed);
  LoadError->SetColor(RGB(255, 244, 214));  // covers the strip while shown
  LoadError->SetAlignCenter(true);

  OK = Make<TLabel>("OK", this);
  OK->SetBounds(276, kStripTop + 2, 36, 20);
  OK->SetCaption("OK");
  OK->SetFontBold(true);
  OK->SetFontSize(11);
  OK->SetFontColor(clLime);
  OK->SetColor(RGB(40, 60, 40));  // lime needs a dark ground to be read

  Cekani = Make<TAnimate>("Cekani", this);
  Cekani->SetBounds(244, kStripTop, 24, 24);
  Cekani->SetFrames(WaitingFrames());
  Cekani->SetFrameInterval(100);
  Cekani->SetActive(false);

  StatusBar1 = Make<TStatusBar>("StatusBar1", this);
  StatusBar1->SetBounds(0, kStatusTop, kClientWidth, kStatusHeight);
  // The condensed face lets the five panels show their longest texts within the width.
  StatusBar1->SetFontName("DejaVu Sans Condensed");
  StatusBar1->SetFontSize(7);
  StatusBar1->AddPanel(180, " Operator:");
  StatusBar1->AddPanel(170, " SMS centrum:");
  StatusBar1->AddPanel(60, " SIM:");
  StatusBar1->AddPanel(75, "");
  StatusBar1->AddPanel(60, "");
  // Fonts here are wider than the ones the design widths were made for: a panel is at least
  // as wide as the longest text it shows (the operator's panel gives up room it does not need).
  const AnsiString longest[] = {
      "Operator: \"Telefonica O2 CZ\",2",
      "SMS centrum: +" + AnsiString(20, '8'),  // the longest number a reply carries
      "SIM: 9999",
      "Ver: 33.0Eng",
      "TORVIK Ver: 8@52",  // each family's version, the widest characters of them
  };
  for (int i = 0; i < 5; ++i)
    StatusBar1->SetPanelWidth(i, std::max(StatusBar1->PanelWidth(i), StatusBar1->TextWidth(longest[i])));

  Prubeh = Make<TProgressBar>("Prubeh", this);
  Prubeh->SetBounds(320, kStripTop + 5, 244, 14);
  Prubeh->SetStep(1);
  Prubeh->SetPosition(0);
  Prubeh->SetVisible(false);

  // The banner lies over the strip when shown.
  LoadError->Widget()->raise();

  // Pages, in tab order
  TabSheet3 = Make<TTabSheet>("TabSheet3", PageControl1);
  TabSheet3->SetCaption("START");
  TabSheet2 = Make<TTabSheet>("TabSheet2", PageControl1);
  TabSheet2->SetCaption("CALL");
  Events = Make<TTabSheet>("Events", PageControl1);
  Events->SetCaption("Events");
  PHONE = Make<TTabSheet>("PHONE", PageControl1);
  PHONE->SetCaption("PHONE book");
  TabSheet1 = Make<TTabSheet>("TabSheet1", PageControl1);
  TabSheet1->SetCaption("MONITOR of system");
  SMS = Make<TTabSheet>("SMS", PageControl1);
  SMS->SetCaption("SMS");
  SMS->SetTabVisible(false);
  SMS->SetEnabled(false);
  PageControl1->SetActivePage(TabSheet3);
}

void TForm1::CreateNonVisual() {
  ApdComPort1 = Make<TApdComPort>("ApdComPort1");
  ApdComPort1->SetComNumber(0);
  ApdComPort1->SetBaud(19200);

  Timer1 = Make<TTimer>("Timer1");
  Timer1->SetInterval(10000);
  Timer1->SetEnabled(true);
  Timer2 = Make<TTimer>("Timer2");
  Timer2->SetInterval(1000);
  Timer2->SetEnabled(true);

  OpenDialog1 = Make<TOpenDialog>("OpenDialog1");
  OpenDialog1->Filter = "ryl|*ryl";
  OpenDialog1->DefaultExt = "ryl";
  SaveDialog1 = Make<TSaveDialog>("SaveDialog1");
  SaveDialog1->Filter = "ryl|*ryl";
  SaveDialog1->DefaultExt = "ryl";

  // Icons of the main tabs, in page order
  ImageList1 = Make<TImageList>("ImageList1", 40, 40);
  const char* icons[] = {":/icons/start.png", ":/icons/call.png",    ":/icons/events.png",
                         ":/icons/phone.png", ":/icons/monitor.png", ":/icons/sms.png"};
  for (const char* icon : icons) ImageList1->Add(ResourcePicture(icon));
  PageControl1->SetImages(ImageList1);
  TTabSheet* pages[] = {TabSheet3, TabSheet2, Events, PHONE, TabSheet1, SMS};
  for (int i = 0; i < 6; ++i) pages[i]->SetImageIndex(i);
}
