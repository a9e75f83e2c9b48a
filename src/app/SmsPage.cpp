// Page SMS: never shown; its controls exist for the texts file and the button lock.
#include "app/Form1.h"
#include "app/PageLayout.h"
#include "app/Pictures.h"

// Builds the page in order: background, six rows of number, phone and text, then the SIM and PC
// button groups. Arrays of pointers to the members let one loop create a whole row. The names
// given to Make matter as well, because the settings code finds Label7 and Label8 by them.
void TForm1::CreateSmsPage() {
  TTabSheet* page = SMS;
  Image5 = Place(Make<TImage>("Image5", page), 0, 0, kPageWidth, kPageHeight);
  Image5->SetStretch(true);
  LoadBackground(Image5, ":/backgrounds/sms.jpg");

  // Row numbers and the two column captions; each numbers the phone edit of its row
  TLabel** rows[] = {&Label6, &Label9, &Label10, &Label11, &Label12, &Label13};
  const char* rowNames[] = {"Label6", "Label9", "Label10", "Label11", "Label12", "Label13"};
  // Row i has its label at 31 + 30i, 16 high, and its edits at 28 + 30i, 22 high, so their centres
  // agree: 39 in the first row, 189 in the last.
  for (int i = 0; i < 6; ++i) {
    *rows[i] = Place(Make<TLabel>(rowNames[i], page), 214, 31 + i * 30, 16, 16);
    (*rows[i])->SetCaption(std::to_string(1 + i));
  }
  Label7 = Place(Make<TLabel>("Label7", page), 232, 8, 100, 16);
  Label7->SetCaption("Phone:");
  Label8 = Place(Make<TLabel>("Label8", page), 336, 8, 100, 16);
  Label8->SetCaption("Text:");

  GroupBox1 = Place(Make<TGroupBox>("GroupBox1", page), 6, 6, 200, 308);
  GroupBox1->SetCaption("SMSs in GSM Velmora SIM");
  SMSs = Place(Make<TMemo>("SMSs", GroupBox1), 8, 20, 184, 280);
  SMSs->SetReadOnly(true);

  TEdit** phones[] = {&SMSPhone1, &SMSPhone2, &SMSPhone3, &SMSPhone4, &SMSPhone5, &SMSPhone6};
  TEdit** texts[] = {&SMSText1, &SMSText2, &SMStext3, &SMStext4, &SMStext5, &SMSText6};
  // Spelled out instead of built from the row number, because the case of "Text" varies and the
  // names follow the members.
  const char* textNames[] = {"SMSText1", "SMSText2", "SMStext3", "SMStext4", "SMStext5",
                             "SMSText6"};
  for (int i = 0; i < 6; ++i) {
    *phones[i] = Place(Make<TEdit>("SMSPhone" + std::to_string(1 + i), page), 232, 28 + i * 30,
                       100, 22);
    *texts[i] = Place(Make<TEdit>(textNames[i], page), 336, 28 + i * 30, 220, 22);
  }
  // Runs after the loop above, which is what sets the phone pointers.
  for (int i = 0; i < 6; ++i) (*rows[i])->SetFocusControl(*phones[i]);

  GroupBox2 = Place(Make<TGroupBox>("GroupBox2", page), 214, 212, 200, 60);
  GroupBox2->SetCaption("SIM");
  // Widths 58, 58 and 60 with gaps of 4 end at 192, leaving 8 free in the 200 wide group, the same
  // as on the left.
  ButtonLoadSMS = Place(Make<TButton>("ButtonLoadSMS", GroupBox2), 8, 22, 58, 26);
  ButtonLoadSMS->SetCaption("Load");
  ButtonSaveSMS = Place(Make<TButton>("ButtonSaveSMS", GroupBox2), 70, 22, 58, 26);
  ButtonSaveSMS->SetCaption("Save");
  ButtonDeleteSMS = Place(Make<TButton>("ButtonDeleteSMS", GroupBox2), 132, 22, 60, 26);
  ButtonDeleteSMS->SetCaption("Delete");
  GroupBox3 = Place(Make<TGroupBox>("GroupBox3", page), 420, 212, 136, 60);
  GroupBox3->SetCaption("PC");
  LoadSMSPC = Place(Make<TBitBtn>("LoadSMSPC", GroupBox3), 4, 22, 62, 26);
  LoadSMSPC->SetCaption("Load");
  LoadSMSPC->SetGlyph(ResourcePicture(":/glyphs/load.png"));
  SaveSMSPC = Place(Make<TBitBtn>("SaveSMSPC", GroupBox3), 70, 22, 62, 26);
  SaveSMSPC->SetCaption("Save");
  SaveSMSPC->SetGlyph(ResourcePicture(":/glyphs/save.png"));
}
