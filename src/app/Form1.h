#pragma once
// The one window of the tool. Components are named members; event handlers are methods
// named after control and event, defined in the file of the subsystem that owns them.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "link/LinkState.h"
#include "model/ModelState.h"
#include "platform/serial/ApdComPort.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ValueListEditor.h"

class TForm1 : public TForm {
 public:
  // Creates every component with its design values and binds the handlers; does not run
  // FormCreate (the program body and the tests run it through OnCreate).
  TForm1();
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Module-level state, one instance per window (a test gets fresh ones).
  LinkState Link;
  ModelState Model;
  AppState App;

  // ---- Frame: bottom strip and status bar
  TPageControl* PageControl1 = nullptr;
  TGauge* Smeter = nullptr;
  TLabel* Label19 = nullptr;
  TShape* LED = nullptr;
  TLabel* LoadError = nullptr;
  TLabel* OK = nullptr;
  TAnimate* Cekani = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  TProgressBar* Prubeh = nullptr;

  // ---- Pages of PageControl1, in order
  TTabSheet* TabSheet3 = nullptr;  // start options
  TTabSheet* TabSheet2 = nullptr;  // call options
  TTabSheet* Events = nullptr;     // event monitor
  TTabSheet* PHONE = nullptr;      // phone book
  TTabSheet* TabSheet1 = nullptr;  // monitor
  TTabSheet* SMS = nullptr;        // never shown

  // ---- TabSheet3 (start options)
  TLabel* Tester = nullptr;
  TLabel* ZobrazPort = nullptr;
  TGroupBox* PINinfo = nullptr;
  TLabel* Label49 = nullptr;
  TEdit* PIN = nullptr;
  TRadioButton* PINenable = nullptr;
  TRadioButton* PINdisable = nullptr;
  TRadioGroup* Login = nullptr;
  TGroupBox* Heslo = nullptr;
  TEdit* Pass = nullptr;
  TButton* ReLoad = nullptr;
  TGroupBox* Ringing = nullptr;
  TComboBox* StartRinging = nullptr;
  TLabel* Label48 = nullptr;
  TGroupBox* StatusSMS = nullptr;
  TCheckBox* Status = nullptr;
  TComboBox* Days = nullptr;
  TLabel* Label2 = nullptr;
  TGroupBox* StatusNumber = nullptr;
  TEdit* StatusPhone = nullptr;
  TCheckBox* Restart = nullptr;
  TGroupBox* AMR = nullptr;
  TCheckBox* DisableAMR = nullptr;
  TGroupBox* LTESet = nullptr;
  TEdit* CGDCONT = nullptr;

  // ---- TabSheet2 (call options)
  TPageControl* PageControl3 = nullptr;
  TTabSheet* TabSheet5 = nullptr;  // outgoing
  TTabSheet* TabSheet6 = nullptr;  // incoming
  TTabSheet* TabSheet7 = nullptr;  // dialling
  TTabSheet* TabSheet9 = nullptr;  // external line
  TCheckBox* Polarita = nullptr;
  TRadioGroup* TypTone = nullptr;
  TCheckBox* CallProgressTons = nullptr;
  TGroupBox* TORVIK = nullptr;
  TButton* SetToTorvik = nullptr;
  TButton* LoadFromTorvik = nullptr;
  TGroupBox* PC = nullptr;
  TBitBtn* LoadParamPC = nullptr;
  TBitBtn* SaveParamPC = nullptr;
  TGroupBox* ECHO = nullptr;
  TComboBox* echoN = nullptr;

  // TabSheet5 (outgoing calls)
  TCheckBox* CLIR = nullptr;
  TGroupBox* GroupBox7 = nullptr;
  TLabel *Label31 = nullptr, *Label32 = nullptr, *Label33 = nullptr, *Label34 = nullptr,
         *Label35 = nullptr, *Label36 = nullptr, *Label37 = nullptr, *Label38 = nullptr,
         *Label39 = nullptr;
  TEdit *Smer1 = nullptr, *Smer2 = nullptr, *Smer3 = nullptr, *Smer4 = nullptr,
        *Smer5 = nullptr, *Smer6 = nullptr, *Smer7 = nullptr, *Smer8 = nullptr,
        *Smer9 = nullptr;
  TCheckBox* DobaHovoru = nullptr;
  TCheckBox* MinuteBeep = nullptr;
  TRadioGroup* OutgoingVolume = nullptr;
  TGroupBox* Tarif = nullptr;
  TRadioGroup* Pulse = nullptr;
  TComboBox* Puls = nullptr;
  TLabel* Label29 = nullptr;
  TLabel* Label30 = nullptr;
  TCheckBox* DTMFOUT = nullptr;

  // TabSheet6 (incoming calls)
  TRadioGroup* CLIP = nullptr;
  TRadioGroup* IncommingVolume = nullptr;
  TCheckBox* CallBack = nullptr;
  TCheckBox* MissCallSMS = nullptr;
  TRadioGroup* CLIPBGB = nullptr;

  // TabSheet7 (dialling)
  TPanel *Panel1 = nullptr, *Panel2 = nullptr, *Panel3 = nullptr, *Panel4 = nullptr;
  TCheckBox* CheckBox1 = nullptr;
  TComboBox* WaitingNum = nullptr;
  TComboBox* WaitingDial = nullptr;
  TComboBox* Digits = nullptr;
  TComboBox* CutDeadDials = nullptr;
  TLabel *Label40 = nullptr, *Label41 = nullptr, *Label42 = nullptr, *Label43 = nullptr,
         *Label44 = nullptr, *Label45 = nullptr, *Label1 = nullptr, *Label46 = nullptr;
  TRadioGroup* PotvrZnak = nullptr;
  TRadioGroup* Dial = nullptr;

  // TabSheet9 (external line)
  TGroupBox* GroupBox8 = nullptr;
  TLabel *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label14 = nullptr;
  TEdit *mem1 = nullptr, *mem2 = nullptr, *mem3 = nullptr, *mem4 = nullptr;
  TComboBox* waitmem = nullptr;
  TLabel* Label15 = nullptr;
  TLabel* Label16 = nullptr;
  TGroupBox* GroupBox9 = nullptr;
  TEdit* memGSM = nullptr;
  TCheckBox* rejectSMS = nullptr;
  TCheckBox* DetLine = nullptr;

  // ---- Events (event monitor)
  TGroupBox* GroupBox10 = nullptr;
  TPageControl* Event = nullptr;
  TTabSheet* EventVoltage = nullptr;
  TTabSheet* EventLogIn = nullptr;
  TTabSheet* EventRing = nullptr;
  TTabSheet* EventInp = nullptr;
  // voltage
  TLabel* VoltageBoard = nullptr;
  TSpeedButton* EvVActivate = nullptr;
  TSpeedButton* EvVDeactivate = nullptr;
  TEdit* EVoltageV = nullptr;
  TLabel* Label26 = nullptr;
  TEdit* EVoltageDV = nullptr;
  TLabel* Label22 = nullptr;
  TEdit* EVTime = nullptr;
  TLabel *Label20 = nullptr, *Label21 = nullptr, *Label23 = nullptr;
  TGroupBox* GroupBox11 = nullptr;
  TEdit* EVPhone = nullptr;
  TEdit* EVSMS = nullptr;
  TLabel *Label17 = nullptr, *Label18 = nullptr;
  // log-in
  TSpeedButton* EvLActivate = nullptr;
  TSpeedButton* EvLDeactivate = nullptr;
  TGroupBox* GroupBox12 = nullptr;
  TEdit* ELPhone = nullptr;
  TEdit* ELSMS = nullptr;
  TLabel *Label24 = nullptr, *Label25 = nullptr;
  // rings
  TEdit* ERings = nullptr;
  TLabel* Label47 = nullptr;
  TSpeedButton* EvRActivate = nullptr;
  TSpeedButton* EvRDeactivate = nullptr;
  TGroupBox* GroupBox13 = nullptr;
  TEdit* ERPhone = nullptr;
  TEdit* ERSMS = nullptr;
  TLabel *Label27 = nullptr, *Label28 = nullptr;
  // inputs
  TGroupBox *GroupBox14 = nullptr, *GroupBox15 = nullptr, *GroupBox17 = nullptr;
  TSpeedButton *EvP1Activate = nullptr, *EvP1Deactivate = nullptr;
  TSpeedButton *EvP2Activate = nullptr, *EvP2Deactivate = nullptr;
  TSpeedButton *EvP3Activate = nullptr, *EvP3Deactivate = nullptr;
  TRadioButton *Port1Hi = nullptr, *Port1Lo = nullptr;
  TRadioButton *Port2Hi = nullptr, *Port2Lo = nullptr;
  TRadioButton *Port3Hi = nullptr, *Port3Lo = nullptr;
  TEdit *P1Time = nullptr, *P2Time = nullptr, *P3Time = nullptr;
  TEdit *EP1Phone = nullptr, *EP1SMS = nullptr;
  TEdit *EP2Phone = nullptr, *EP2SMS = nullptr;
  TEdit *EP3Phone = nullptr, *EP3SMS = nullptr;
  TLabel *Label52 = nullptr, *Label53 = nullptr, *Label61 = nullptr, *Label55 = nullptr;  // input 1
  TLabel *Label50 = nullptr, *Label51 = nullptr, *Label54 = nullptr, *Label56 = nullptr;  // input 2
  TLabel *Label57 = nullptr, *Label58 = nullptr, *Label60 = nullptr, *Label59 = nullptr;  // input 3
  // device and files beside the event group
  TGroupBox* GroupBox20 = nullptr;
  TButton* SetToTorvik1 = nullptr;
  TButton* LoadFromTorvik1 = nullptr;
  TGroupBox* GroupBox16 = nullptr;
  TBitBtn* BitBtn1 = nullptr;
  TBitBtn* BitBtn2 = nullptr;

  // ---- PHONE (phone book)
  TPageControl* PageControl4 = nullptr;
  TTabSheet* TabSheet13 = nullptr;  // phone book
  TTabSheet* TabSheet12 = nullptr;  // inputs
  TTabSheet* TabSheet14 = nullptr;  // counter
  TTabSheet* TabSheet10 = nullptr;  // accumulator test
  TTabSheet* TabSheet11 = nullptr;  // connection test
  TLabel* Numbers = nullptr;
  TGroupBox* GroupBox4 = nullptr;
  TButton* LoadPHONE = nullptr;
  TButton* SavePhone = nullptr;
  TGroupBox* GroupBox5 = nullptr;
  TBitBtn* LoadSIMPC = nullptr;
  TBitBtn* SaveSIMPC = nullptr;
  TValueListEditor* PhoneBook1 = nullptr;
  TButton* Test = nullptr;
  TButton* InsLine = nullptr;
  TButton* DelLine = nullptr;
  TGroupBox* GroupBox6 = nullptr;
  TEdit* FindName = nullptr;
  TEdit* FindPhone = nullptr;
  TButton* Find = nullptr;
  TButton* FindNext = nullptr;
  TButton* Sort = nullptr;
  TGroupBox *GroupBox22 = nullptr, *GroupBox23 = nullptr, *GroupBox24 = nullptr;
  TEdit *CALLIN1D = nullptr, *CALLIN2D = nullptr, *CALLIN3D = nullptr;
  TEdit *CALLIN1A = nullptr, *CALLIN2A = nullptr, *CALLIN3A = nullptr;
  TLabel *Label72 = nullptr, *Label73 = nullptr, *Label74 = nullptr, *Label75 = nullptr,
         *Label76 = nullptr, *Label77 = nullptr;
  TGroupBox* GroupBox25 = nullptr;
  TPanel* Panel7 = nullptr;
  TEdit* CountMax = nullptr;
  TEdit* CountMaxPhone = nullptr;
  TEdit* SMSMAXPhone = nullptr;
  TPanel* Panel6 = nullptr;
  TEdit* CountMultip = nullptr;
  TEdit* CountMultiPhone = nullptr;
  TEdit* SMSMODPhone = nullptr;
  TLabel *Label62 = nullptr, *Label63 = nullptr, *Label78 = nullptr, *Label79 = nullptr,
         *Label80 = nullptr, *Label81 = nullptr;
  TGroupBox* GroupBox18 = nullptr;
  TEdit* CALLACD = nullptr;
  TEdit* CALLPWACL = nullptr;
  TEdit* CALLACL = nullptr;
  TLabel *Label64 = nullptr, *Label65 = nullptr, *Label66 = nullptr;
  TGroupBox* GroupBox19 = nullptr;
  TEdit* CALLTEST = nullptr;
  TComboBox* DaysTC = nullptr;
  TLabel *Label67 = nullptr, *Label68 = nullptr;

  // ---- TabSheet1 (monitor)
  TPageControl* PageControl2 = nullptr;
  TTabSheet* TabSheet4 = nullptr;  // system monitor
  TTabSheet* TabSheet8 = nullptr;  // GSM signal monitor
  TMemo* Monitor = nullptr;
  TButton* Version = nullptr;
  TButton* Profil = nullptr;
  TButton* IMEI = nullptr;
  TBitBtn* SaveMonitor = nullptr;
  TRadioGroup* Rezim = nullptr;
  TGroupBox* TelitEchoSet = nullptr;
  TButton* PSEL = nullptr;
  TButton* EchoSet = nullptr;
  TGroupBox* BdSet = nullptr;
  TRadioButton* Bd19200 = nullptr;
  TRadioButton* Bd115200 = nullptr;
  TMemo* GSMmonitor = nullptr;
  TRadioGroup* GSMScan = nullptr;
  TRadioGroup* SignalStrengthScan = nullptr;
  TBitBtn* SaveGSMMonitor = nullptr;

  // ---- SMS page (never shown)
  TLabel *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr,
         *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TMemo* SMSs = nullptr;
  TEdit *SMSPhone1 = nullptr, *SMSPhone2 = nullptr, *SMSPhone3 = nullptr, *SMSPhone4 = nullptr,
        *SMSPhone5 = nullptr, *SMSPhone6 = nullptr;
  TEdit *SMSText1 = nullptr, *SMSText2 = nullptr, *SMStext3 = nullptr, *SMStext4 = nullptr,
        *SMStext5 = nullptr, *SMSText6 = nullptr;
  TGroupBox* GroupBox2 = nullptr;
  TButton* ButtonLoadSMS = nullptr;
  TButton* ButtonSaveSMS = nullptr;
  TButton* ButtonDeleteSMS = nullptr;
  TGroupBox* GroupBox3 = nullptr;
  TBitBtn* LoadSMSPC = nullptr;
  TBitBtn* SaveSMSPC = nullptr;

  // ---- Pictures
  TImage *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr,
         *Image5 = nullptr, *Image6 = nullptr, *Image7 = nullptr, *Image8 = nullptr,
         *Image9 = nullptr;

  // ---- Non-visual components
  TApdComPort* ApdComPort1 = nullptr;
  TTimer* Timer1 = nullptr;
  TTimer* Timer2 = nullptr;
  TOpenDialog* OpenDialog1 = nullptr;
  TSaveDialog* SaveDialog1 = nullptr;
  TImageList* ImageList1 = nullptr;

  // Finds a component by its name (tests, the texts table); nullptr when none.
  TComponent* FindComponent(const std::string& name) const;
  const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }

  // ---- Window events
  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);

  // ---- Receive loop
  void ApdComPort1TriggerAvail(TApdComPort* CP, unsigned short Count);

  // ---- Timers and monitor page
  void Timer1Timer(TObject* Sender);
  void Timer2Timer(TObject* Sender);
  void RezimClick(TObject* Sender);
  void Bd19200Click(TObject* Sender);
  void Bd115200Click(TObject* Sender);
  void VersionClick(TObject* Sender);
  void ProfilClick(TObject* Sender);
  void IMEIClick(TObject* Sender);
  void PSELClick(TObject* Sender);
  void EchoSetClick(TObject* Sender);
  void GSMScanClick(TObject* Sender);
  void SignalStrengthScanClick(TObject* Sender);
  void SaveMonitorClick(TObject* Sender);
  void SaveGSMMonitorClick(TObject* Sender);

  // ---- Device and files
  void ReLoadClick(TObject* Sender);
  void SetToTorvikClick(TObject* Sender);
  void LoadFromTorvikClick(TObject* Sender);
  void LoadParamPCClick(TObject* Sender);
  void SaveParamPCClick(TObject* Sender);
  void LoadPHONEClick(TObject* Sender);
  void SavePhoneClick(TObject* Sender);
  void LoadSIMPCClick(TObject* Sender);
  void SaveSIMPCClick(TObject* Sender);

  // ---- Field change rules
  void PassChange(TObject* Sender);
  void StartRingingChange(TObject* Sender);
  void StatusClick(TObject* Sender);
  void DaysChange(TObject* Sender);
  void DaysTCChange(TObject* Sender);
  void StatusPhoneChange(TObject* Sender);
  void echoNChange(TObject* Sender);
  void Smer1Change(TObject* Sender);
  void Smer2Change(TObject* Sender);
  void Smer3Change(TObject* Sender);
  void Smer4Change(TObject* Sender);
  void Smer5Change(TObject* Sender);
  void Smer6Change(TObject* Sender);
  void Smer7Change(TObject* Sender);
  void Smer8Change(TObject* Sender);
  void Smer9Change(TObject* Sender);
  void PulseClick(TObject* Sender);
  void PulsChange(TObject* Sender);
  void mem1Change(TObject* Sender);
  void mem2Change(TObject* Sender);
  void mem3Change(TObject* Sender);
  void mem4Change(TObject* Sender);
  void memGSMChange(TObject* Sender);
  void rejectSMSClick(TObject* Sender);
  void EVoltageVChange(TObject* Sender);
  void EVoltageDVChange(TObject* Sender);
  void EVTimeChange(TObject* Sender);
  void EVPhoneChange(TObject* Sender);
  void ELPhoneChange(TObject* Sender);
  void ERingsChange(TObject* Sender);
  void ERPhoneChange(TObject* Sender);
  void P1TimeChange(TObject* Sender);
  void P2TimeChange(TObject* Sender);
  void P3TimeChange(TObject* Sender);
  void EP1PhoneChange(TObject* Sender);
  void EP2PhoneChange(TObject* Sender);
  void EP3PhoneChange(TObject* Sender);

  // ---- Event toggles
  void EvVActivateClick(TObject* Sender);
  void EvVDeactivateClick(TObject* Sender);
  void EvLActivateClick(TObject* Sender);
  void EvLDeactivateClick(TObject* Sender);
  void EvRActivateClick(TObject* Sender);
  void EvRDeactivateClick(TObject* Sender);
  void EvP1ActivateClick(TObject* Sender);
  void EvP1DeactivateClick(TObject* Sender);
  void EvP2ActivateClick(TObject* Sender);
  void EvP2DeactivateClick(TObject* Sender);
  void EvP3ActivateClick(TObject* Sender);
  void EvP3DeactivateClick(TObject* Sender);

  // ---- Phone book and special numbers
  void PhoneBook1StringsChange(TObject* Sender);
  void TestClick(TObject* Sender);
  void InsLineClick(TObject* Sender);
  void DelLineClick(TObject* Sender);
  void FindClick(TObject* Sender);
  void FindNextClick(TObject* Sender);
  void SortClick(TObject* Sender);
  void CALLIN1DChange(TObject* Sender);
  void CALLIN2DChange(TObject* Sender);
  void CALLIN3DChange(TObject* Sender);
  void CALLIN1AChange(TObject* Sender);
  void CALLIN2AChange(TObject* Sender);
  void CALLIN3AChange(TObject* Sender);
  void CountMaxChange(TObject* Sender);
  void CountMaxPhoneChange(TObject* Sender);
  void SMSMAXPhoneChange(TObject* Sender);
  void CountMultipChange(TObject* Sender);
  void CountMultiPhoneChange(TObject* Sender);
  void SMSMODPhoneChange(TObject* Sender);
  void CALLACDChange(TObject* Sender);
  void CALLPWACLChange(TObject* Sender);
  void CALLACLChange(TObject* Sender);
  void CALLTESTChange(TObject* Sender);

  // ---- Closing
  void FreeComPort();  // closes the port for good; nothing is sent or read after it

  // ---- Parameter records (src/model/ParamRecords.cpp)
  // Applies element n (1 to 13) of Model.ParamRecords to the fields; other n do nothing.
  // Raises EConvertError where a number position holds something else.
  void DecodeParamRecord(int n);
  // Rebuilds element n (1 to 13) of Model.ParamRecords from the fields; other n do nothing.
  void EncodeParamRecord(int n);
  // Takes records 1 to 15 of a file and decodes them in the order a device load does:
  // PARAM1 first for the family, PARAM8 before PARAM2, so that PARAM2's status-SMS interval
  // is the one that stays (src/model/ParamFile.cpp).
  void TakeParamRecords(const std::array<AnsiString, 16>& records);
  // ---- end of the parameter records' block

  // ---- The one outlet for commands (src/link/ReceiveLoop.cpp)
  bool PortSet() const;  // ComNumber of ApdComPort1 not 0
  // Both add CR LF. SendCommand sends only when a port is set and says whether it sent;
  // SendCommandOpening opens the port first (asking for one when none is set, so it may
  // raise when that is cancelled).
  bool SendCommand(const AnsiString& command);
  void SendCommandOpening(const AnsiString& command);

  // ---- Reply handlers: one per row of the dispatch table (src/link/ReceiveLoop.cpp)
  void OkRule();
  void ErrorRule();
  // Status replies and discovery (src/link/Discovery.cpp).
  void SmscReply();
  void SignalReply();
  void VoltageReply();
  void OperatorReply();
  void SimSizeReply();
  void IncomingCall();
  // Filled in by the device load (src/link/DeviceLoad.cpp): a "+CPBR" entry line in RxText.
  void EntryLineReceived();
  // Filled in by the event monitor (src/link/EventMonitor.cpp): answers in RxText.
  void EventAnswerVoltage();
  void EventAnswerLogIn();
  void EventAnswerRings();
  void EventAnswerInput1();
  void EventAnswerInput2();
  void EventAnswerInput3();
  void EventAnswerConsume();
  void EventAnswerSmsIn();
  void AccessPointReply();
  // One step per "OK": the write sequence (src/link/WriteSequence.cpp) and the phone-book
  // write (src/link/PhoneBookTransfer.cpp).
  void WriteSequenceStep();
  void PhoneBookWriteStep();
  // An "ERROR" during the phone-book write: true when the position is to be tried again;
  // false when the answer was not a position's, or when the position has been tried enough
  // and is noted as not written.
  bool PhoneBookPositionRefused();
  // ---- end of the receive loop's block

  // ---- Device load (src/link/DeviceLoad.cpp)
  // A parameter record read from its own SIM position: k 1 to 15, number the record text.
  void StoreParamRecord(int k, const AnsiString& number);
  // The serial line was lost: a load that did not end shows the load error.
  void ApdComPort1LineLost(TObject* Sender);
  // A read of the records ended without PARAM2 ("ERROR", silence, the line lost).
  void ReadBroken();
  // ---- end of the device load's block

  // ---- Write sequence (src/link/WriteSequence.cpp)
  // Raises EWriteRefused, naming the field or record, when a step of the sequence the device
  // would get cannot be sent (a record of the wrong length, a text that would change a command).
  void CheckWriteSequence();
  // An "ERROR" while the write runs: notes the step the module refused, where it counts.
  void WriteStepRefused();
  void EndWriteSequence();
  // The sequence stops with no step count left behind.
  void StopWriteSequence();
  AnsiString WriteRefusedText(const std::vector<int>& steps,
                              const std::vector<int>& unanswered = {}) const;
  // Ten silent seconds in a running write: true when its step has had its tries and is
  // given up (noted as unanswered), false when it is to be sent again.
  bool SilentStepGivenUp();
  // ---- end of the write sequence's block

  // ---- Button locking
  void LockButtons();
  void UnlockButtons();

 private:
  template <class T, class... Args>
  T* Make(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    components_.push_back(std::move(owned));
    return raw;
  }

  // Component creation, one per page, in the order of the window's description.
  void CreateFrame();
  void CreateStartPage();
  void CreateCallPage();
  void CreateEventsPage();
  // An event's toggle pair on one spot: the Deactivate button, made second, lies above.
  void CreateTogglePair(TWinControl* parent, const std::string& event, int left, int top,
                        TSpeedButton*& activate, TSpeedButton*& deactivate);
  // An event's SMS group: the number and the text, each with its caption.
  struct SmsGroupNames {
    const char *box, *phone, *sms, *phoneLabel, *smsLabel;
  };
  void CreateSmsGroup(TTabSheet* page, const SmsGroupNames& names, int top, int width,
                      TGroupBox*& box, TEdit*& phone, TEdit*& sms, TLabel*& phoneLabel,
                      TLabel*& smsLabel);
  void CreatePhonePage();
  void CreateMonitorPage();
  void CreateSmsPage();
  void CreateNonVisual();
  void BindHandlers();

  std::vector<std::unique_ptr<TComponent>> components_;
};
