#include "app/Form1.h"

#include <QApplication>
#include <QFont>
#include <QWidget>

namespace {

// A handler method of the window as an event of a control.
template <class M>
TNotifyEvent Bind(TForm1* form, M method) {
  // Keeps the raw form pointer, so the closure may run only while the form lives. The sender is
  // passed on, which lets one method serve several controls, as SetToTorvikClick does for two
  // buttons.
  return [form, method](TObject* sender) { (form->*method)(sender); };
}

}  // namespace

TForm1::TForm1() : TForm("Form1") {
  SetCaption("GSM Torvik Set");
  SetClientSize(570, 419);
  // The layout is measured for this font. It is the application's, since widgets under a
  // style sheet (the page controls) take the application font rather than their parent's.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSize(8);
  QApplication::setFont(font);
  Widget()->setFont(font);

  CreateFrame();
  CreateStartPage();
  CreateCallPage();
  CreateEventsPage();
  CreatePhonePage();
  CreateMonitorPage();
  CreateSmsPage();
  CreateNonVisual();
  // Every design value is in place, so binding now lets creation run no rule.
  BindHandlers();
}

TForm1::~TForm1() {
  // Handlers must not run while the components go away.
  OnCreate = nullptr;
  OnClose = nullptr;
  if (ApdComPort1) {
    ApdComPort1->OnTriggerAvail = nullptr;
    ApdComPort1->OnLineLost = nullptr;
  }
  // Children before parents: destroy in reverse order of creation.
  while (!components_.empty()) components_.pop_back();
}

// Searches in list order, so of two components with the same name the first is returned, and null
// if there is none. SameText ignores case, as in the VCL. The list keeps ownership, so the caller
// must not delete the result.
TComponent* TForm1::FindComponent(const std::string& name) const {
  for (const auto& c : components_)
    if (SameText(c->Name(), name)) return c.get();
  return nullptr;
}

void TForm1::BindHandlers() {
  OnCreate = Bind(this, &TForm1::FormCreate);
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };

  ApdComPort1->OnTriggerAvail = [this](TApdComPort* cp, unsigned short count) {
    ApdComPort1TriggerAvail(cp, count);
  };
  ApdComPort1->OnLineLost = Bind(this, &TForm1::ApdComPort1LineLost);
  Timer1->OnTimer = Bind(this, &TForm1::Timer1Timer);
  Timer2->OnTimer = Bind(this, &TForm1::Timer2Timer);

  // Start options
  Pass->OnChange = Bind(this, &TForm1::PassChange);
  ReLoad->OnClick = Bind(this, &TForm1::ReLoadClick);
  StartRinging->OnChange = Bind(this, &TForm1::StartRingingChange);
  Status->OnClick = Bind(this, &TForm1::StatusClick);
  Days->OnChange = Bind(this, &TForm1::DaysChange);
  StatusPhone->OnChange = Bind(this, &TForm1::StatusPhoneChange);

  // Call options
  SetToTorvik->OnClick = Bind(this, &TForm1::SetToTorvikClick);
  LoadFromTorvik->OnClick = Bind(this, &TForm1::LoadFromTorvikClick);
  LoadParamPC->OnClick = Bind(this, &TForm1::LoadParamPCClick);
  SaveParamPC->OnClick = Bind(this, &TForm1::SaveParamPCClick);
  echoN->OnChange = Bind(this, &TForm1::echoNChange);
  Smer1->OnChange = Bind(this, &TForm1::Smer1Change);
  Smer2->OnChange = Bind(this, &TForm1::Smer2Change);
  Smer3->OnChange = Bind(this, &TForm1::Smer3Change);
  Smer4->OnChange = Bind(this, &TForm1::Smer4Change);
  Smer5->OnChange = Bind(this, &TForm1::Smer5Change);
  Smer6->OnChange = Bind(this, &TForm1::Smer6Change);
  Smer7->OnChange = Bind(this, &TForm1::Smer7Change);
  Smer8->OnChange = Bind(this, &TForm1::Smer8Change);
  Smer9->OnChange = Bind(this, &TForm1::Smer9Change);
  Pulse->OnClick = Bind(this, &TForm1::PulseClick);
  Puls->OnChange = Bind(this, &TForm1::PulsChange);
  mem1->OnChange = Bind(this, &TForm1::mem1Change);
  mem2->OnChange = Bind(this, &TForm1::mem2Change);
  mem3->OnChange = Bind(this, &TForm1::mem3Change);
  mem4->OnChange = Bind(this, &TForm1::mem4Change);
  memGSM->OnChange = Bind(this, &TForm1::memGSMChange);
  rejectSMS->OnClick = Bind(this, &TForm1::rejectSMSClick);

  // Events
  EvVActivate->OnClick = Bind(this, &TForm1::EvVActivateClick);
  EvVDeactivate->OnClick = Bind(this, &TForm1::EvVDeactivateClick);
  EVoltageV->OnChange = Bind(this, &TForm1::EVoltageVChange);
  EVoltageDV->OnChange = Bind(this, &TForm1::EVoltageDVChange);
  EVTime->OnChange = Bind(this, &TForm1::EVTimeChange);
  EVPhone->OnChange = Bind(this, &TForm1::EVPhoneChange);
  EvLActivate->OnClick = Bind(this, &TForm1::EvLActivateClick);
  EvLDeactivate->OnClick = Bind(this, &TForm1::EvLDeactivateClick);
  ELPhone->OnChange = Bind(this, &TForm1::ELPhoneChange);
  ERings->OnChange = Bind(this, &TForm1::ERingsChange);
  EvRActivate->OnClick = Bind(this, &TForm1::EvRActivateClick);
  EvRDeactivate->OnClick = Bind(this, &TForm1::EvRDeactivateClick);
  ERPhone->OnChange = Bind(this, &TForm1::ERPhoneChange);
  EvP1Activate->OnClick = Bind(this, &TForm1::EvP1ActivateClick);
  EvP1Deactivate->OnClick = Bind(this, &TForm1::EvP1DeactivateClick);
  EvP2Activate->OnClick = Bind(this, &TForm1::EvP2ActivateClick);
  EvP2Deactivate->OnClick = Bind(this, &TForm1::EvP2DeactivateClick);
  EvP3Activate->OnClick = Bind(this, &TForm1::EvP3ActivateClick);
  EvP3Deactivate->OnClick = Bind(this, &TForm1::EvP3DeactivateClick);
  P1Time->OnChange = Bind(this, &TForm1::P1TimeChange);
  P2Time->OnChange = Bind(this, &TForm1::P2TimeChange);
  P3Time->OnChange = Bind(this, &TForm1::P3TimeChange);
  EP1Phone->OnChange = Bind(this, &TForm1::EP1PhoneChange);
  EP2Phone->OnChange = Bind(this, &TForm1::EP2PhoneChange);
  EP3Phone->OnChange = Bind(this, &TForm1::EP3PhoneChange);
  SetToTorvik1->OnClick = Bind(this, &TForm1::SetToTorvikClick);
  LoadFromTorvik1->OnClick = Bind(this, &TForm1::LoadFromTorvikClick);
  BitBtn1->OnClick = Bind(this, &TForm1::LoadParamPCClick);
  BitBtn2->OnClick = Bind(this, &TForm1::SaveParamPCClick);

  // Phone book and special numbers
  LoadPHONE->OnClick = Bind(this, &TForm1::LoadPHONEClick);
  SavePhone->OnClick = Bind(this, &TForm1::SavePhoneClick);
  LoadSIMPC->OnClick = Bind(this, &TForm1::LoadSIMPCClick);
  SaveSIMPC->OnClick = Bind(this, &TForm1::SaveSIMPCClick);
  PhoneBook1->OnStringsChange = Bind(this, &TForm1::PhoneBook1StringsChange);
  Test->OnClick = Bind(this, &TForm1::TestClick);
  InsLine->OnClick = Bind(this, &TForm1::InsLineClick);
  DelLine->OnClick = Bind(this, &TForm1::DelLineClick);
  Find->OnClick = Bind(this, &TForm1::FindClick);
  FindNext->OnClick = Bind(this, &TForm1::FindNextClick);
  Sort->OnClick = Bind(this, &TForm1::SortClick);
  CALLIN1D->OnChange = Bind(this, &TForm1::CALLIN1DChange);
  CALLIN2D->OnChange = Bind(this, &TForm1::CALLIN2DChange);
  CALLIN3D->OnChange = Bind(this, &TForm1::CALLIN3DChange);
  CALLIN1A->OnChange = Bind(this, &TForm1::CALLIN1AChange);
  CALLIN2A->OnChange = Bind(this, &TForm1::CALLIN2AChange);
  CALLIN3A->OnChange = Bind(this, &TForm1::CALLIN3AChange);
  CountMax->OnChange = Bind(this, &TForm1::CountMaxChange);
  CountMaxPhone->OnChange = Bind(this, &TForm1::CountMaxPhoneChange);
  SMSMAXPhone->OnChange = Bind(this, &TForm1::SMSMAXPhoneChange);
  CountMultip->OnChange = Bind(this, &TForm1::CountMultipChange);
  CountMultiPhone->OnChange = Bind(this, &TForm1::CountMultiPhoneChange);
  SMSMODPhone->OnChange = Bind(this, &TForm1::SMSMODPhoneChange);
  CALLACD->OnChange = Bind(this, &TForm1::CALLACDChange);
  CALLPWACL->OnChange = Bind(this, &TForm1::CALLPWACLChange);
  CALLACL->OnChange = Bind(this, &TForm1::CALLACLChange);
  CALLTEST->OnChange = Bind(this, &TForm1::CALLTESTChange);
  DaysTC->OnChange = Bind(this, &TForm1::DaysTCChange);

  // Monitor page
  Version->OnClick = Bind(this, &TForm1::VersionClick);
  Profil->OnClick = Bind(this, &TForm1::ProfilClick);
  IMEI->OnClick = Bind(this, &TForm1::IMEIClick);
  SaveMonitor->OnClick = Bind(this, &TForm1::SaveMonitorClick);
  Rezim->OnClick = Bind(this, &TForm1::RezimClick);
  PSEL->OnClick = Bind(this, &TForm1::PSELClick);
  EchoSet->OnClick = Bind(this, &TForm1::EchoSetClick);
  Bd19200->OnClick = Bind(this, &TForm1::Bd19200Click);
  Bd115200->OnClick = Bind(this, &TForm1::Bd115200Click);
  GSMScan->OnClick = Bind(this, &TForm1::GSMScanClick);
  SignalStrengthScan->OnClick = Bind(this, &TForm1::SignalStrengthScanClick);
  SaveGSMMonitor->OnClick = Bind(this, &TForm1::SaveGSMMonitorClick);
}
