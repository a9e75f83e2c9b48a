/*
 * Holds the tables that tie keys of the settings file to the texts of the window, and the
 * conversion between a comma text and a list of column titles. ReadSettings and WriteSettings walk
 * the tables, so a new caption or hint for an existing control needs a row here and no new code
 * there. The tables are built on first use and handed out by const reference. ParseCommaText and
 * MakeCommaText are a pair: what the second writes, the first must read back item by item.
 */
#include "app/TextsTable.h"

// A row gives the key, an optional default, the kind, the item number and the control names. Item
// numbers count from zero, so "PULSE" is the second item of Dial; rows of other kinds carry -1.
// Names must match the components exactly, since an unknown one is passed over silently. Row order
// counts where a key repeats: "Load" is read into all its rows but saved from the first,
// LoadPHONE. Changing a key, even to correct its spelling, cuts off the text stored under the old
// one.
const std::vector<CaptionRow>& CaptionTable() {
  // clang-format off
  static const std::vector<CaptionRow> rows = {
    {"LoadError", "SIM Load Error", TextKind::Caption, -1, {"LoadError"}},
    {"Phone:", nullptr, TextKind::Caption, -1, {"Label7"}},
    {"Text:", nullptr, TextKind::Caption, -1, {"Label8"}},
    {"Signal strength", nullptr, TextKind::Caption, -1, {"Label19"}},
    {"Verify Phone Book", nullptr, TextKind::Caption, -1, {"Test"}},
    {"Insert Line", nullptr, TextKind::Caption, -1, {"InsLine"}},
    {"Delete Line", nullptr, TextKind::Caption, -1, {"DelLine"}},
    {"Find", nullptr, TextKind::Caption, -1, {"Find"}},
    {"Find Next", nullptr, TextKind::Caption, -1, {"FindNext"}},
    {"Sort", nullptr, TextKind::Caption, -1, {"Sort"}},
    {"Load", nullptr, TextKind::Caption, -1, {"LoadPHONE"}},
    {"Save", nullptr, TextKind::Caption, -1, {"SavePhone"}},
    {"Input1", nullptr, TextKind::Caption, -1, {"GroupBox22"}},
    {"Input2", nullptr, TextKind::Caption, -1, {"GroupBox23"}},
    {"Input3", nullptr, TextKind::Caption, -1, {"GroupBox24"}},
    {"Input2 Counter", nullptr, TextKind::Caption, -1, {"GroupBox25"}},
    {"Count Max", nullptr, TextKind::Caption, -1, {"Label78"}},
    {"Count Max - phone num.", nullptr, TextKind::Caption, -1, {"Label79"}},
    {"SMS Max - phone num.", nullptr, TextKind::Caption, -1, {"Label62"}},
    {"Count Multiple", nullptr, TextKind::Caption, -1, {"Label80"}},
    {"Count Multiple - phone num.", nullptr, TextKind::Caption, -1, {"Label81"}},
    {"SMS Multiple - phone num.", nullptr, TextKind::Caption, -1, {"Label63"}},
    {"Hi (Deactivate) phone num.", nullptr, TextKind::Caption, -1, {"Label72", "Label74", "Label76"}},
    {"Lo (Activate) phone num.", nullptr, TextKind::Caption, -1, {"Label73", "Label75", "Label77"}},
    {"Special Numbers for Inputs", nullptr, TextKind::Caption, -1, {"TabSheet12"}},
    {"Special Numbers for Counter", nullptr, TextKind::Caption, -1, {"TabSheet14"}},
    {"Special Numbers for  ACCU Test", nullptr, TextKind::Caption, -1, {"TabSheet10"}},
    {"Special Number for Connection Test", nullptr, TextKind::Caption, -1, {"TabSheet11"}},
    {"ACCU DEATH OR NOT CONNECTED", nullptr, TextKind::Caption, -1, {"Label64"}},
    {"POWER ACCU LOW (CONTROL 230V)", nullptr, TextKind::Caption, -1, {"Label65"}},
    {"CAPACITY ACCU LOW (CHANGE ACCU)", nullptr, TextKind::Caption, -1, {"Label66"}},
    {"Phone num. to connection", nullptr, TextKind::Caption, -1, {"Label67"}},
    {"Save", nullptr, TextKind::Caption, -1, {"SaveSIMPC"}},
    {"Load", nullptr, TextKind::Caption, -1, {"LoadSIMPC"}},
    {"Save", nullptr, TextKind::Caption, -1, {"SaveParamPC"}},
    {"Load", nullptr, TextKind::Caption, -1, {"LoadParamPC"}},
    {"Save", nullptr, TextKind::Caption, -1, {"SaveMonitor"}},
    {"PHONES", "PHONE book", TextKind::Caption, -1, {"PHONE"}},
    {"MONITOR", "MONITOR of system", TextKind::Caption, -1, {"TabSheet1"}},
    {"START", nullptr, TextKind::Caption, -1, {"TabSheet3"}},
    {"RINGING", "RINGING during start", TextKind::Caption, -1, {"Ringing"}},
    {"Disable", nullptr, TextKind::Caption, -1, {"DisableAMR"}},
    {"PIN info", nullptr, TextKind::Caption, -1, {"PINinfo"}},
    {"PIN enable", nullptr, TextKind::Caption, -1, {"PINenable"}},
    {"PIN disable", nullptr, TextKind::Caption, -1, {"PINdisable"}},
    {"Login", "Log to GSM", TextKind::Caption, -1, {"Login"}},
    {"Only home operator", nullptr, TextKind::Item, 0, {"Login"}},
    {"Password", nullptr, TextKind::Caption, -1, {"Heslo"}},
    {"Reload", nullptr, TextKind::Caption, -1, {"ReLoad"}},
    {"Status SMS", nullptr, TextKind::Caption, -1, {"StatusSMS"}},
    {"Send status SMS", nullptr, TextKind::Caption, -1, {"Status"}},
    {"Days", nullptr, TextKind::Caption, -1, {"Label2", "Label68"}},
    {"Restart", "Restart Countdown", TextKind::Caption, -1, {"Restart"}},
    {"For phone number", nullptr, TextKind::Caption, -1, {"StatusNumber"}},
    {"CALL", nullptr, TextKind::Caption, -1, {"TabSheet2"}},
    {"Typ tone", nullptr, TextKind::Caption, -1, {"TypTone"}},
    {"TORVIK", nullptr, TextKind::Caption, -1, {"TORVIK"}},
    {"Load", nullptr, TextKind::Caption, -1, {"LoadFromTorvik", "LoadFromTorvik1"}},
    {"Save", nullptr, TextKind::Caption, -1, {"SetToTorvik", "SetToTorvik1"}},
    {"Call Progress Tones", nullptr, TextKind::Caption, -1, {"CallProgressTons"}},
    {"Reverse polarity", nullptr, TextKind::Caption, -1, {"Polarita"}},
    {"ECHO", nullptr, TextKind::Caption, -1, {"ECHO"}},
    {"Outgoing", nullptr, TextKind::Caption, -1, {"TabSheet5"}},
    {"Billing", nullptr, TextKind::Caption, -1, {"Tarif"}},
    {"Billing Pulses", nullptr, TextKind::Caption, -1, {"Pulse"}},
    {"None", nullptr, TextKind::Item, 0, {"Pulse"}},
    {"start + per", nullptr, TextKind::Caption, -1, {"Label29"}},
    {"s", nullptr, TextKind::Caption, -1, {"Label30"}},
    {"Outgoing volume", nullptr, TextKind::Caption, -1, {"OutgoingVolume"}},
    {"CLIR", nullptr, TextKind::Caption, -1, {"CLIR"}},
    {"Call only 10min", nullptr, TextKind::Caption, -1, {"DobaHovoru"}},
    {"Beep minutely", "Beep each minute", TextKind::Caption, -1, {"MinuteBeep"}},
    {"Permitted dir.", nullptr, TextKind::Caption, -1, {"GroupBox7"}},
    {"Incomming", nullptr, TextKind::Caption, -1, {"TabSheet6"}},
    {"CLIP", nullptr, TextKind::Caption, -1, {"CLIP", "CLIPBGB"}},
    {"NONE", nullptr, TextKind::Item, 0, {"CLIP"}},
    {"Incomming volume", nullptr, TextKind::Caption, -1, {"IncommingVolume"}},
    {"Dial", nullptr, TextKind::Caption, -1, {"TabSheet7"}},
    {"Dial", nullptr, TextKind::Caption, -1, {"Dial"}},
    {"DTMF/PULSE", nullptr, TextKind::Item, 0, {"Dial"}},
    {"PULSE", nullptr, TextKind::Item, 1, {"Dial"}},
    {"DTMF", nullptr, TextKind::Item, 2, {"Dial"}},
    {"DTMF Outband", nullptr, TextKind::Caption, -1, {"DTMFOUT"}},
    {"Confirmation", "Confirmation char.", TextKind::Caption, -1, {"PotvrZnak"}},
    {"Waiting for number", nullptr, TextKind::Caption, -1, {"Label40"}},
    {"s", nullptr, TextKind::Caption, -1, {"Label41"}},
    {"Waiting for dial", nullptr, TextKind::Caption, -1, {"Label42"}},
    {"s", nullptr, TextKind::Caption, -1, {"Label43"}},
    {"Digits for dial", nullptr, TextKind::Caption, -1, {"Label44"}},
    {"Dial Delay", "Dial delay", TextKind::Caption, -1, {"Label45"}},
    {"s", nullptr, TextKind::Caption, -1, {"Label1"}},
    {"System Monitor", nullptr, TextKind::Caption, -1, {"TabSheet4"}},
    {"GSM signal Monitor", nullptr, TextKind::Caption, -1, {"TabSheet8"}},
    {"Mode", nullptr, TextKind::Caption, -1, {"Rezim"}},
    {"Active", nullptr, TextKind::Item, 0, {"Rezim"}},
    {"Pasive", nullptr, TextKind::Item, 1, {"Rezim"}},
    {"Save", nullptr, TextKind::Caption, -1, {"SaveGSMMonitor"}},
    {"GSM Net Scan", nullptr, TextKind::Caption, -1, {"GSMScan"}},
    {"Start", nullptr, TextKind::Item, 0, {"GSMScan"}},
    {"Stop", nullptr, TextKind::Item, 1, {"GSMScan"}},
    {"Signal Strength Scan", nullptr, TextKind::Caption, -1, {"SignalStrengthScan"}},
    {"Start", nullptr, TextKind::Item, 0, {"SignalStrengthScan"}},
    {"Stop", nullptr, TextKind::Item, 1, {"SignalStrengthScan"}},
    {"TitleCaptions", "Name,Phone", TextKind::Titles, -1, {"PhoneBook1"}},
    {"CallBack", "CallBack to GSM", TextKind::Caption, -1, {"CallBack"}},
    {"MissCallSMS", "MissCall SMS", TextKind::Caption, -1, {"MissCallSMS"}},
    {"External", "External Line", TextKind::Caption, -1, {"TabSheet9"}},
    {"SpeedDial", "Speed Dial", TextKind::Caption, -1, {"GroupBox8"}},
    {"SpeedDial Waiting", "Waiting for dial", TextKind::Caption, -1, {"Label15"}},
    {"Redirection", "Redirection to GSM", TextKind::Caption, -1, {"GroupBox9"}},
    {"RedirSMS", "Info SMS", TextKind::Caption, -1, {"rejectSMS"}},
    {"Detection PSTN", "External Line detection", TextKind::Caption, -1, {"DetLine"}},
    {"Voltage", nullptr, TextKind::Caption, -1, {"Label20", "EventVoltage"}},
    {"Voltage on board", nullptr, TextKind::Variable, -1, {}},
    {"wait", nullptr, TextKind::Caption, -1, {"Label21", "Label52", "Label50"}},
    {"phone", nullptr, TextKind::Caption, -1, {"Label17", "Label24", "Label27", "Label54"}},
    {"SMS", nullptr, TextKind::Caption, -1, {"Label18", "Label25", "Label28", "Label51", "Label53"}},
    {"Log In", "LogIn", TextKind::Caption, -1, {"EventLogIn"}},
    {"Ring", nullptr, TextKind::Caption, -1, {"Label47", "EventRing"}},
    {"Port1", nullptr, TextKind::Caption, -1, {"GroupBox14"}},
    {"Port2", nullptr, TextKind::Caption, -1, {"GroupBox15"}},
    {"Port3", nullptr, TextKind::Caption, -1, {"GroupBox17"}},
    {"Event Monitor", nullptr, TextKind::Caption, -1, {"GroupBox10"}},
  };
  // clang-format on
  return rows;
}

// Ties a key to a field of AppState by a pointer to member, so the reading loop stores into the
// field and the saving loop takes from it without naming any field. No control is involved, and a
// row is read and saved whatever the window contains. A new message needs its AppState field
// first. Each field occurs once; if two rows shared one, the text read last would replace the
// other.
const std::vector<MessageRow>& MessageTable() {
  static const std::vector<MessageRow> rows = {
      {"Incorrect International format", nullptr, &AppState::MsgIncorrectIntlFormat},
      {"Incorrect number", nullptr, &AppState::MsgIncorrectNumber},
      {"Number exceed limit", nullptr, &AppState::MsgNumberExceedLimit},
      {"Number under limit", nullptr, &AppState::MsgNumberUnderLimit},
      {"Number too long", nullptr, &AppState::MsgNumberTooLong},
      {"Incorrect name", nullptr, &AppState::MsgIncorrectName},
      {"Too long name", nullptr, &AppState::MsgTooLongName},
      {"Communication", "No communication, change com?", &AppState::MsgNoCommunication},
      {"Incorrect password", nullptr, &AppState::MsgIncorrectPassword},
  };
  // The vector is a function static, so the reference stays valid after the return and callers
  // walk the table without copying it.
  return rows;
}

// Pairs a key with a default hint and the controls that carry it. Each row must name at least one
// control, because WriteSettings calls Controls.front() without a test; any further ones receive
// the same text on reading, as the nine Smer controls do. Keys must not repeat, since saving has
// no check for that here. They may equal caption keys such as "Dial", which belong to another
// section. The null default of CALLTEST tells ReadSettings to compose the text from the Days
// caption.
const std::vector<HintRow>& HintTable() {
  // clang-format off
  static const std::vector<HintRow> rows = {
    {"Phone numbers", "Number of phone numbersin downloaded list", {"Numbers"}},
    {"Find", "Search for name or phone number within selected field", {"Find"}},
    {"FindNext", "Search for next name or phone number in the list", {"FindNext"}},
    {"Sort", "Sort phone book in alphabetical order", {"Sort"}},
    {"FindName", "Enter all or part of name here", {"FindName"}},
    {"FindPhone", "Enter all or part of phone number here", {"FindPhone"}},
    {"LoadSIMPC", "Load phone numbers from PC", {"LoadSIMPC"}},
    {"SaveSIMPC", "Save phone numbers to PC", {"SaveSIMPC"}},
    {"SMeter", "Signal is good, when colour is green or blue.", {"Smeter"}},
    {"Indicator", "Indication of serial transmission (flashing red = error in translation)", {"LED"}},
    {"PINinfo", "PIN information (PIN change by phone only)", {"PINinfo"}},
    {"Password", "Password to enter Torvik programming mode (programming, phone book etc..)", {"Heslo"}},
    {"ReLoad", "Parametres reloading after correction of wrong inserted password", {"ReLoad"}},
    {"Status SMS", "Status SMS periodical sending: Date, Time, Oper, signal strength in dBm, CELL (BTS number),Temp,Volts,LastCall", {"StatusSMS"}},
    {"Send status SMS", "Status SMS sending permitted", {"Status"}},
    {"Days", "Number of days after which is SMS sent", {"Days"}},
    {"Restart", "After sending of setting  to Torvik will be days counter count since begining", {"Restart"}},
    {"For phone number", "Telephone number on which is Status SMS sent", {"StatusNumber"}},
    {"Ringing", "Ringing time duration after Torvik start (registration to PBX)", {"Ringing"}},
    {"AMR", "Disable automatic AMR activation", {"AMR"}},
    {"Login", "Process of GSM net registration- only domestic / all - best signal strength", {"Login"}},
    {"LoginLTE", "Access Point Name for registration to LTE", {"LTESet"}},
    {"Billing", "Setting of tax pulses period", {"Pulse"}},
    {"Billing per", "Tax pulse during call start and after preprogrammed  number of seconds", {"Puls"}},
    {"CLIR", "CLIR function activation!CAUTION Must be allowed by operator!", {"CLIR"}},
    {"OutgoingVolume", "Volume setting in outgoing direction(higher number - higher volume)", {"OutgoingVolume"}},
    {"Call only 10min", "Restriction of call duration (possibility to prolong by dial\"#\")", {"DobaHovoru"}},
    {"Minute Beep", "Beep each minute in call - notification of GSM call", {"MinuteBeep"}},
    {"direct", "Setting of permitted direction for outgoing call", {"Smer1", "Smer2", "Smer3", "Smer4", "Smer5", "Smer6", "Smer7", "Smer8", "Smer9"}},
    {"CLIP", "Setting of CLIP parametres", {"CLIP", "CLIPBGB"}},
    {"IncommingVolume", "Volume setting in incoming direction(higher number - higher volume)", {"IncommingVolume"}},
    {"Dial", "Setting of accepted type of dial", {"Dial"}},
    {"DTMF", "Outgoing DTMF in the voice channel or voice channel out", {"DTMFOUT"}},
    {"Char", "Confirmation character to immediate dial of inserted phone number", {"PotvrZnak"}},
    {"+", "Dial of 00 is evaluated as +", {"CheckBox1"}},
    {"WaitingNum", "Waiting time for dial next digit - then is dial evaluated as completed", {"WaitingNum"}},
    {"WaitingDial", "Waiting time for first digit after pick up", {"WaitingDial"}},
    {"Digits", "After dial of preprogrammed number of digits the number is evaluated as completed", {"Digits"}},
    {"Dial Delay", "Dial unavailable after pick up", {"CutDeadDials"}},
    {"Typ Tones", "Dial tone type", {"TypTone"}},
    {"Load From Torvik", "Read setting from Torvik", {"LoadFromTorvik", "LoadFromTorvik1"}},
    {"Save To Torvik", "Save setting into Torvik", {"SetToTorvik", "SetToTorvik1"}},
    {"CallProgressTons", "Activation of specific tone during call part search", {"CallProgressTons"}},
    {"Polarity", "Line polarity change during start and end of the call", {"Polarita"}},
    {"ECHO", "Set intensity of echo cancellation", {"ECHO"}},
    {"LoadParamPC", "Parametres loading from PC file", {"LoadParamPC"}},
    {"SaveParamPC", "Parametres saving into PC file", {"SaveParamPC"}},
    {"GSM Monitor", "GSM network parametres monitor", {"GSMmonitor"}},
    {"Signal Strength Scan", "Start/Stop signal strength scaning", {"SignalStrengthScan"}},
    {"GSM Scan", "Start/Stop GSM net scaning", {"GSMScan"}},
    {"SaveGSMMonitor", "Saving of GSM network parametres into file", {"SaveGSMMonitor"}},
    {"Mode", "Switching of programming mode - FOR SERVICE PEOPLE ONLY!", {"Rezim"}},
    {"BdSet", "Switching Baud rate - FOR SERVICE PEOPLE ONLY!", {"BdSet"}},
    {"Version", "Display of GSM modul version - FOR SERVICE PEOPLE ONLY!", {"Version"}},
    {"Profil", "Display of used GSM modul profile - FOR SERVICE PEOPLE ONLY!", {"Profil"}},
    {"IMEI", "Display of GSM modul IMEI - FOR SERVICE PEOPLE ONLY!", {"IMEI"}},
    {"Verify", "Verification of correct data format in phone book", {"Test"}},
    {"LineIn", "Insert a row into a phone book.", {"InsLine"}},
    {"LineDel", "Delete a row from a phone book.", {"DelLine"}},
    {"CALLD", "This phone number is called when the input is deactivated.", {"CALLIN1D", "CALLIN2D", "CALLIN3D"}},
    {"CALLA", "This phone number is called when the input is activated.", {"CALLIN1A", "CALLIN2A", "CALLIN3A"}},
    {"CountMax", "The maximum number of pulses after which the counter is reset.", {"CountMax"}},
    {"CountMaxPhone", "This phone number is called when the counter is reset.", {"CountMaxPhone"}},
    {"SMSMAXPhone", "The SMS \"MAX COUNT\" is sent to this number when the counter is reset.", {"SMSMAXPhone"}},
    {"CountMultip", "Calling after reaching a multiple in the counter.", {"CountMultip"}},
    {"CountMultiPhone", "This phone number is called when the counter reaches a multiple.", {"CountMultiPhone"}},
    {"SMSMODPhone", "The SMS \"COUNT IS MULTIPLE OF xx\" is sent to this number when the counter reaches a multiple of xx.", {"SMSMODPhone"}},
    {"CALLACD", "This phone number is called, when accu is death or not connected.", {"CALLACD"}},
    {"CALLPWACL", "This phone number is called, when power accu is low.", {"CALLPWACL"}},
    {"CALLACL", "This phone number is called when the capacity accu is low.", {"CALLACL"}},
    {"CALLTEST", nullptr, {"CALLTEST"}},
    {"Load SIM", "Load phone numbers from SIM.", {"LoadPHONE"}},
    {"Save SIM", "Save phone numbers to SIM", {"SavePhone"}},
    {"PhoneBook", "Table for edition of phone book", {"PhoneBook1"}},
    {"Monitor", "Monitoring serial communication.", {"Monitor"}},
    {"SaveMonitor", "Save monitored serial communication.", {"SaveMonitor"}},
    {"CallBack", "Automatic call back", {"CallBack"}},
    {"MissCallSMS", "SMS with missed calls when busy in the next channel", {"MissCallSMS"}},
    {"SpeedDial", "4 memories for speed dialling", {"GroupBox8"}},
    {"SpeedDial Waiting", "waiting for speed dial or dial in", {"Label15"}},
    {"Redirection", "call forwarding to GSM when call is not accepted", {"GroupBox9"}},
    {"RedirSMS", "SMS info about caller number after call rejection", {"rejectSMS"}},
    {"PhoneRedir", "phone number where is forward the call", {"memGSM"}},
    {"Detection PSTN", "Detection of current passage PSTN", {"DetLine"}},
    {"Voltage", "Limit voltage on board. At the lower, SMS is sent.", {"EVoltageV"}},
    {"wait", "The minimum duration of the event to send SMS.", {"EVTime", "P1Time", "P2Time", "P3Time"}},
    {"Activate", "Activate the event monitor.", {"EvVActivate", "EvLActivate", "EvRActivate", "EvP1Activate", "EvP2Activate", "EvP3Activate"}},
    {"Deactivate", "Deactivate the event monitor.", {"EvVDeactivate", "EvLDeactivate", "EvRDeactivate", "EvP1Deactivate", "EvP2Deactivate", "EvP3Deactivate"}},
    {"Voltage Monitor", "Monitor the voltage on the board (SMS is sent when the voltage is lower than the set)", {"EventVoltage"}},
    {"Phone", "Telephone number for sending SMS.", {"EVPhone", "ELPhone", "ERPhone", "EP1Phone", "EP2Phone", "EP3Phone"}},
    {"SMS", "Text SMS", {"EVSMS", "ELSMS", "ERSMS", "EP1SMS", "EP2SMS", "EP3SMS"}},
    {"LogIn Monitor", "Monitor log into the network (SMS is sent after logging into the network).", {"EventLogIn"}},
    {"Ring Monitor", "Monitor the number of rings without a pickup (SMS is sent when exceeded a set number of rings).", {"EventRing"}},
    {"Rings", "Number of rings.", {"ERings"}},
    {"Port Monitor", "Monitor conditions at the inputs (SMS is sent when the status of the input  Hi / lo longer than the set).", {"EventInp"}},
  };
  // clang-format on
  return rows;
}

// Takes the caption as an argument so that the hint quotes the label as the user sees it, in
// whatever language the file holds. For the caption Days the text ends in (see "Days" below ).
AnsiString ComposedCallTestHint(const AnsiString& daysCaption) {
  return "This phone number is called periodically in setted number of days (see \"" +
         daysCaption + "\" below ).";
}

namespace {

// The cast matters where char is signed: byte 0xE1 would be -31 there and count as blank,
// splitting an accented title, while as unsigned it is 225, well above the blank's 32. Tabs, line
// ends and NUL count as blank too, so code that must tell the end from a blank tests for NUL
// itself.
bool AtOrBelowBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

// Splits at commas and at blanks outside quotes: Name,Phone and Name Phone both give two items,
// while "Full name",Phone keeps its first title whole. Empty or blank text gives no items, and
// a,,b gives three with an empty one in the middle. Nothing is rejected; a missing closing quote
// makes the rest of the text one item. The loop cannot stall, because an empty unquoted item
// arises only at a comma, which is then stepped over.
std::vector<AnsiString> ParseCommaText(const AnsiString& text) {
  std::vector<AnsiString> items;
  const size_t n = text.size();
  size_t p = 0;
  // A NUL ends the text, as it ends the class library's string.
  auto at = [&](size_t i) { return i < n ? text[i] : '\0'; };
  // NUL needs its own test because AtOrBelowBlank accepts it; without the test a NUL inside the
  // text would be skipped like a blank and the text after it read as items.
  auto skipBlanks = [&] {
    while (p < n && at(p) != '\0' && AtOrBelowBlank(at(p))) ++p;
  };
  skipBlanks();
  // At this point p stands on the start of an item, on a comma or at the end. Since at() also
  // answers NUL past the last character, one test covers both kinds of end.
  while (at(p) != '\0') {
    AnsiString item;
    if (at(p) == '"') {
      ++p;
      while (at(p) != '\0') {
        if (at(p) == '"') {
          // With the quote as last character, p + 1 equals n and at() answers NUL, so the quote
          // counts as the closing one and nothing is read out of range.
          if (at(p + 1) != '"') {
            ++p;
            break;
          }
          // Skips the first quote of a doubled pair; the second is then added as text, so "a""b"
          // becomes a"b.
          ++p;
        }
        item += at(p);
        ++p;
      }
    } else {
      // The item runs to the next comma, blank or end; the end needs no test of its own because
      // NUL counts as blank. A quote met on the way is ordinary text, so a"b stays as it is.
      const size_t start = p;
      while (!AtOrBelowBlank(at(p)) && at(p) != ',') ++p;
      item = text.substr(start, p - start);
    }
    // Empty items are added too, whether written as "" or left between two commas, so the titles
    // after them keep their columns.
    items.push_back(item);
    // Blanks before a comma belong to neither item, so a , b gives a and b. When no comma follows,
    // the blanks alone have separated the items.
    skipBlanks();
    if (at(p) == ',') {
      // The outer loop stops at the end of the text, so the empty item after a final comma has to
      // be added here: a, gives a and an empty item. Only the very next character is looked at; a
      // comma followed by blanks up to the end adds nothing.
      if (at(p + 1) == '\0') items.emplace_back();
      // The first pass steps over the comma itself, the others over blanks after it. Only one
      // comma is taken, so a second one starts an empty item in the next round.
      do {
        ++p;
      } while (at(p) != '\0' && AtOrBelowBlank(at(p)));
    }
  }
  return items;
}

// The inverse of ParseCommaText, used when the column titles are saved: the items Full name and
// Phone become "Full name",Phone. Quotes are added only where the parser needs them. An empty list
// gives an empty text. An item that contains a NUL does not survive the way back, because the
// parser ends there even inside quotes.
AnsiString MakeCommaText(const std::vector<AnsiString>& items) {
  // Without this case a single empty item would give an empty text, which reads back as no items
  // at all. Two empty items need no such care: they give a lone comma, which the parser turns into
  // two empty items again.
  if (items.size() == 1 && items[0].empty()) return "\"\"";
  AnsiString out;
  for (size_t i = 0; i < items.size(); ++i) {
    const AnsiString& s = items[i];
    bool quote = false;
    // A blank or comma would end an unquoted item early, and a quote at its start would open a
    // quoted one. The same blank test as in the parser is used, so both agree on what separates; a
    // quote anywhere in the item is enough to quote it.
    for (const char c : s)
      if (AtOrBelowBlank(c) || c == '"' || c == ',') quote = true;
    // The comma goes in before empty items as well, so a, an empty item and b give a,,b and no
    // title changes its column.
    if (i > 0) out += ',';
    if (!quote) {
      out += s;
      continue;
    }
    out += '"';
    for (const char c : s) {
      // Written twice so that the parser does not take it for the closing quote: a"b is stored as
      // "a""b".
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}
