// Page TabSheet1: the serial monitor with the module commands, and the GSM signal monitor
// with the scans.
#include <QWidget>

#include "app/Form1.h"
#include "app/ItemLists.h"
#include "app/PageLayout.h"
#include "app/Pictures.h"

namespace {

// Under the page controls' style sheet a palette does not reach a memo's viewport.
void GreyPane(TMemo* memo) {
  // In Qt a style sheet without a selector also passes to the child widgets; naming QPlainTextEdit
  // keeps the grey off the scroll bars.
  memo->Widget()->setStyleSheet(
      QStringLiteral("QPlainTextEdit { background-color: rgb(208, 208, 208); color: black; }"));
}

}  // namespace

// Builds the page from the outside in: each Make takes its parent, so TabSheet1 must exist before
// the call and each sheet or group before the controls in it. Place hands the control back, which
// lets one statement create, position and store it.
void TForm1::CreateMonitorPage() {
  PageControl2 = Place(Make<TPageControl>("PageControl2", TabSheet1), 4, 4, 556, 312);
  TabSheet4 = Make<TTabSheet>("TabSheet4", PageControl2);
  TabSheet4->SetCaption("System Monitor");
  TabSheet8 = Make<TTabSheet>("TabSheet8", PageControl2);
  TabSheet8->SetCaption("GSM signal Monitor");
  PageControl2->SetActivePage(TabSheet4);

  // Both sub-pages use this split: the memo spans 4 to 400, the column starts at 406 and ends at
  // 546, inside the 556 of PageControl2.
  constexpr int memoWidth = 396, memoHeight = 272;
  constexpr int x = 406, w = 140;

  // TabSheet4: system monitor
  TTabSheet* page = TabSheet4;
  Monitor = Place(Make<TMemo>("Monitor", page), 4, 4, memoWidth, memoHeight);
  Monitor->SetReadOnly(true);
  Monitor->SetScrollBars(true);
  Monitor->SetColor(clSilver);
  GreyPane(Monitor);
  // Two buttons of 68 with a gap of 4 fill the column width of 140, hence the x + 72 for the
  // second one.
  Version = Place(Make<TButton>("Version", page), x, 4, 68, 26);
  Version->SetCaption("Version");
  Profil = Place(Make<TButton>("Profil", page), x + 72, 4, 68, 26);
  Profil->SetCaption("Profil");
  IMEI = Place(Make<TButton>("IMEI", page), x, 34, 68, 26);
  IMEI->SetCaption("IMEI");
  SaveMonitor = Place(Make<TBitBtn>("SaveMonitor", page), x + 72, 34, 68, 26);
  SaveMonitor->SetCaption("Save");
  SaveMonitor->SetGlyph(ResourcePicture(":/glyphs/save.png"));
  Rezim = Place(Make<TRadioGroup>("Rezim", page), x, 66, w, 66);
  Rezim->SetCaption("Mode");
  ItemLists::Fill(Rezim->Items(), ItemLists::kRezim);
  // The index picks from the items, so it is set after Fill; 0 is "Active" in kRezim.
  Rezim->SetItemIndex(0);
  // TelitEchoSet and BdSet share one spot
  TelitEchoSet = Place(Make<TGroupBox>("TelitEchoSet", page), x, 138, w, 60);
  TelitEchoSet->SetCaption("Telit Echo");
  PSEL = Place(Make<TButton>("PSEL", TelitEchoSet), 6, 24, 58, 26);
  PSEL->SetCaption("PSEL?");
  EchoSet = Place(Make<TButton>("EchoSet", TelitEchoSet), 68, 24, 66, 26);
  EchoSet->SetCaption("Reconfig");
  BdSet = Place(Make<TGroupBox>("BdSet", page), x, 138, w, 60);
  BdSet->SetCaption("BaudRate[Bd]");
  // Hidden at the start, so TelitEchoSet is the group seen. Code that shows one of the two must
  // hide the other, since both cover 138 to 198.
  BdSet->SetVisible(false);
  Bd19200 = Place(Make<TRadioButton>("Bd19200", BdSet), 4, 26, 62, 20);
  Bd19200->SetCaption("19200");
  Bd115200 = Place(Make<TRadioButton>("Bd115200", BdSet), 66, 26, 72, 20);
  Bd115200->SetCaption("115200");
  Image7 = Place(Make<TImage>("Image7", page), x + 46, 214, 48, 48);
  Image7->SetPicture(ResourcePicture(":/pictograms/modem.png"));

  // TabSheet8: GSM signal monitor
  page = TabSheet8;
  GSMmonitor = Place(Make<TMemo>("GSMmonitor", page), 4, 4, memoWidth, memoHeight);
  GSMmonitor->SetReadOnly(true);
  GSMmonitor->SetScrollBars(true);
  GSMmonitor->SetColor(clSilver);
  GreyPane(GSMmonitor);
  GSMScan = Place(Make<TRadioGroup>("GSMScan", page), x, 4, w, 66);
  GSMScan->SetCaption("GSM Net Scan");
  ItemLists::Fill(GSMScan->Items(), ItemLists::kStartStop);
  // In kStartStop index 1 is "Stop", so both scan groups come up showing no scan running.
  GSMScan->SetItemIndex(1);
  SignalStrengthScan = Place(Make<TRadioGroup>("SignalStrengthScan", page), x, 76, w, 66);
  SignalStrengthScan->SetCaption("Signal Strength Scan");
  ItemLists::Fill(SignalStrengthScan->Items(), ItemLists::kStartStop);
  SignalStrengthScan->SetItemIndex(1);
  SaveGSMMonitor = Place(Make<TBitBtn>("SaveGSMMonitor", page), x, 150, 68, 26);
  SaveGSMMonitor->SetCaption("Save");
  SaveGSMMonitor->SetGlyph(ResourcePicture(":/glyphs/save.png"));
}
