// The Events page: the module's answers to "AT#EVMONI?" read into the toggles and fields,
// the toggle pairs, and the answers that carry a load on to the records.
#include <gtest/gtest.h>

#include "link/DeviceLoadTest.h"
#include "link/EventMonitor.h"

namespace {

using loadtest::LoadWindow;
using loadtest::ReadSimFixture;
using loadtest::RecordOf;

// ---- Parsing (pure)

struct ParseCase {
  const char* name;
  const char* line;
  MonitoredEvent kind;
  // All eight fields are compared, so those an event does not use must keep their initial values.
  EventAnswer want;
};
// Builds the part common to the events. The helpers below take such an answer by value, add the
// fields of one kind and return it, so a table row can nest the calls.
EventAnswer Answer(bool on, const char* phone, const char* sms) {
  EventAnswer a;
  a.On = on;
  a.Phone = phone;
  a.Sms = sms;
  return a;
}
EventAnswer Voltage(EventAnswer a, const char* v, const char* dv, const char* time) {
  a.Volts = v;
  a.Hundredths = dv;
  a.Time = time;
  return a;
}
EventAnswer Rings(EventAnswer a, const char* rings) {
  a.Rings = rings;
  return a;
}
EventAnswer Input(EventAnswer a, bool hi, const char* time) {
  a.Hi = hi;
  a.Time = time;
  return a;
}

const ParseCase kParses[] = {
    {"VoltageWithSms",
     "#EVMONI: \"ADCL1\",1,\"AT+CMGF=1;#CMGS=+420602111222,\"Low voltage\"\",1,820,60",
     MonitoredEvent::Voltage, Voltage(Answer(true, "+420602111222", "Low voltage"), "08", "20", "60")},
    {"VoltageFourDigits", "#EVMONI: \"ADCL1\",0,\"\",1,1150,30", MonitoredEvent::Voltage,
     Voltage(Answer(false, "", ""), "11", "50", "30")},
    {"LogInOn", "#EVMONI: \"REGISTERED\",1,\"AT+CMGF=1;#CMGS=602,\"Home\"\"", MonitoredEvent::LogIn,
     Answer(true, "602", "Home")},
    {"LogInEmptyCommand", "#EVMONI: \"REGISTERED\",0,\"\"", MonitoredEvent::LogIn,
     Answer(false, "", "")},
    {"RingsSixGivesTwoDigits", "#EVMONI: \"RING\",1,\"AT+CMGF=1;#CMGS=602333444,\"Missed\"\",6",
     MonitoredEvent::Rings, Rings(Answer(true, "602333444", "Missed"), "06")},
    // a module that reports all three parameters: the ring count is the first of them
    {"RingsOfAFiveFieldAnswer", "#EVMONI: \"RING\",1,\"\",6,0,0", MonitoredEvent::Rings,
     Rings(Answer(true, "", ""), "06")},
    {"RingsOfAFiveFieldAnswerWithSms",
     "#EVMONI: \"RING\",0,\"AT+CMGF=1;#CMGS=602,\"Missed\"\",12,0,0", MonitoredEvent::Rings,
     Rings(Answer(false, "602", "Missed"), "12")},
    {"InputHigh", "#EVMONI: \"GPIO3\",1,\"AT+CMGF=1;#CMGS=+4207,\"Door\"\",3,1,5",
     MonitoredEvent::Input, Input(Answer(true, "+4207", "Door"), true, "5")},
    {"InputLow", "#EVMONI: \"GPIO4\",0,\"\",4,0,2", MonitoredEvent::Input,
     Input(Answer(false, "", ""), false, "2")},
    {"InputOtherValueIsLow", "#EVMONI: \"GPIO5\",1,\"\",4,2,2", MonitoredEvent::Input,
     Input(Answer(true, "", ""), false, "2")},
    {"ModeTwoIsOff", "#EVMONI: \"REGISTERED\",2,\"\"", MonitoredEvent::LogIn, Answer(false, "", "")},
    {"BlankBeforeTheModeIsOff", "#EVMONI: \"REGISTERED\", 1,\"\"", MonitoredEvent::LogIn,
     Answer(false, "", "")},
    // Without "S=" only the first character of the command goes.
    {"CommandWithoutSmsNumber", "#EVMONI: \"REGISTERED\",1,\"ATD123,\"x\"\"", MonitoredEvent::LogIn,
     Answer(true, "TD123", "x")},
};

class EventParse : public testing::TestWithParam<ParseCase> {};
TEST_P(EventParse, ReadsTheFieldsOfItsEvent) {
  const ParseCase& c = GetParam();
  // The caller names the kind of event. The parser needs it because the numbers behind the command
  // mean different things: for a voltage 820 and 60 are level and time, for an input 1 and 5 are
  // state and time.
  const EventAnswer a = ParseEventAnswer(c.line, c.kind);
  EXPECT_EQ(a.On, c.want.On);
  EXPECT_EQ(a.Phone, c.want.Phone);
  EXPECT_EQ(a.Sms, c.want.Sms);
  EXPECT_EQ(a.Rings, c.want.Rings);
  EXPECT_EQ(a.Volts, c.want.Volts);
  EXPECT_EQ(a.Hundredths, c.want.Hundredths);
  EXPECT_EQ(a.Hi, c.want.Hi);
  EXPECT_EQ(a.Time, c.want.Time);
}
INSTANTIATE_TEST_SUITE_P(EventMonitor, EventParse, testing::ValuesIn(kParses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AccessPointParse, SecondQuotedField) {
  // The first quoted field is the protocol type, so the name is taken from the second one. A reply
  // that ends before it gives an empty string.
  EXPECT_EQ(ParseAccessPointReply("+CGDCONT: 1,\"IPV4V6\",\"lte.t-net\",\"0.0.0.0\",0,0"),
            "lte.t-net");
  EXPECT_EQ(ParseAccessPointReply("+CGDCONT: 1,\"IP\""), "");
}

// ---- Answers in the window

class EventsPage : public LoadWindow {};

TEST_F(EventsPage, AnswersFillTheTogglesAndFields) {
  // Six answers in one go, on and off mixed, so that an answer written to the wrong event would
  // show up in a neighbouring toggle or field.
  Receive({"#EVMONI: \"ADCL1\",1,\"AT+CMGF=1;#CMGS=+420602111222,\"Low voltage\"\",1,1150,30",
           "#EVMONI: \"REGISTERED\",0,\"\"",
           "#EVMONI: \"RING\",1,\"AT+CMGF=1;#CMGS=602333444,\"Missed call\"\",6",
           "#EVMONI: \"GPIO3\",1,\"AT+CMGF=1;#CMGS=+420777000111,\"Input 1\"\",3,1,5",
           "#EVMONI: \"GPIO4\",0,\"\",4,0,2", "#EVMONI: \"GPIO5\",0,\"\",4,0,7"});
  // An event is on exactly when its Activate button is visible (the flag, not the screen).
  EXPECT_TRUE(form->EvVActivate->Visible());
  // Both buttons of a pair are visible on a new window, so the answer has to hide one and not
  // merely show the other.
  EXPECT_FALSE(form->EvVDeactivate->Visible());
  EXPECT_FALSE(form->EvLActivate->Visible());
  EXPECT_TRUE(form->EvLDeactivate->Visible());
  EXPECT_TRUE(form->EvRActivate->Visible());
  EXPECT_TRUE(form->EvP1Activate->Visible());
  EXPECT_FALSE(form->EvP2Activate->Visible());
  EXPECT_FALSE(form->EvP3Activate->Visible());
  EXPECT_EQ(form->EVPhone->Text(), "+420602111222");
  EXPECT_EQ(form->EVSMS->Text(), "Low voltage");
  EXPECT_EQ(form->EVoltageV->Text(), "11");
  EXPECT_EQ(form->EVoltageDV->Text(), "50");
  EXPECT_EQ(form->EVTime->Text(), "30");
  EXPECT_EQ(form->ELPhone->Text(), "");
  EXPECT_EQ(form->ERings->Text(), "06");
  EXPECT_EQ(form->ERPhone->Text(), "602333444");
  EXPECT_EQ(form->ERSMS->Text(), "Missed call");
  EXPECT_TRUE(form->Port1Hi->Checked());
  EXPECT_EQ(form->P1Time->Text(), "05");  // the time rule keeps two digits
  EXPECT_EQ(form->EP1Phone->Text(), "+420777000111");
  EXPECT_TRUE(form->Port2Lo->Checked());
  EXPECT_EQ(form->P3Time->Text(), "07");
}

TEST_F(EventsPage, EmptyCommandEmptiesPhoneAndSms) {
  // Filled in first, so that the empty edits below can come only from the answer with its empty
  // command.
  form->ERPhone->SetText("602");
  form->ERSMS->SetText("text");
  Receive("#EVMONI: \"RING\",0,\"\",4");
  EXPECT_EQ(form->ERPhone->Text(), "");
  EXPECT_EQ(form->ERSMS->Text(), "");
  EXPECT_FALSE(form->EvRActivate->Visible());
  EXPECT_TRUE(form->EvRDeactivate->Visible());
}

TEST_F(EventsPage, OtherLabelsAreOnlyLogged) {
  const bool before = form->EvLActivate->Visible();
  // DTR is not one of the events on the page: no toggle moves, and the load is not carried on by
  // it.
  Receive("#EVMONI: \"DTR\",0,\"\"");
  EXPECT_EQ(form->EvLActivate->Visible(), before);
  EXPECT_EQ(form->Link.PendingCommand, "");
}

// ---- Toggle pairs

struct ToggleCase {
  const char* name;
  // Pointers to members let one test body run over all six pairs; each row names the two buttons
  // and their two handlers.
  TSpeedButton* TForm1::*activate;
  TSpeedButton* TForm1::*deactivate;
  void (TForm1::*activateClick)(TObject*);
  void (TForm1::*deactivateClick)(TObject*);
};
const ToggleCase kToggles[] = {
    {"Voltage", &TForm1::EvVActivate, &TForm1::EvVDeactivate, &TForm1::EvVActivateClick,
     &TForm1::EvVDeactivateClick},
    {"LogIn", &TForm1::EvLActivate, &TForm1::EvLDeactivate, &TForm1::EvLActivateClick,
     &TForm1::EvLDeactivateClick},
    {"Rings", &TForm1::EvRActivate, &TForm1::EvRDeactivate, &TForm1::EvRActivateClick,
     &TForm1::EvRDeactivateClick},
    {"Input1", &TForm1::EvP1Activate, &TForm1::EvP1Deactivate, &TForm1::EvP1ActivateClick,
     &TForm1::EvP1DeactivateClick},
    {"Input2", &TForm1::EvP2Activate, &TForm1::EvP2Deactivate, &TForm1::EvP2ActivateClick,
     &TForm1::EvP2DeactivateClick},
    {"Input3", &TForm1::EvP3Activate, &TForm1::EvP3Deactivate, &TForm1::EvP3ActivateClick,
     &TForm1::EvP3DeactivateClick},
};
class TogglePair : public LoadWindow, public testing::WithParamInterface<ToggleCase> {};

TEST_P(TogglePair, ClickShowsTheOtherButton) {
  const ToggleCase& c = GetParam();
  // The smart pointer has no ->* operator of its own, so the raw pointer is taken to apply the
  // member pointer.
  TSpeedButton* on = form.get()->*c.activate;
  TSpeedButton* off = form.get()->*c.deactivate;
  // As created both are visible: the event counts as on.
  EXPECT_TRUE(on->Visible());
  EXPECT_TRUE(off->Visible());
  (form.get()->*c.deactivateClick)(off);  // still on
  EXPECT_TRUE(on->Visible());
  EXPECT_FALSE(off->Visible());
  (form.get()->*c.activateClick)(on);  // off
  EXPECT_FALSE(on->Visible());
  EXPECT_TRUE(off->Visible());
  (form.get()->*c.deactivateClick)(off);  // on again
  EXPECT_TRUE(on->Visible());
  EXPECT_FALSE(off->Visible());
  // ATE0 was on the line before the clicks. Comparing the whole text shows that the three clicks
  // added nothing to it.
  EXPECT_EQ(line.Sent(), "ATE0\r\n");  // nothing goes to the module
}
INSTANTIATE_TEST_SUITE_P(EventMonitor, TogglePair, testing::ValuesIn(kToggles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventsPage, ClickOnTheButtonRunsItsHandler) {
  // Goes through the event property, while TogglePair calls the handlers directly. This is what
  // shows that the button is connected to its handler.
  form->EvRDeactivate->OnClick(form->EvRDeactivate);
  EXPECT_TRUE(form->EvRActivate->Visible());
  EXPECT_FALSE(form->EvRDeactivate->Visible());
}

// ---- Answers that carry the load on

class Continuation : public LoadWindow {
 protected:
  void SetUp() override {
    LoadWindow::SetUp();
    Discover();
    // Family 9 is one of those that ask the event monitor before the records, so the load now
    // waits for the answers each test supplies.
    IntakeOf(RecordOf(ReadSimFixture("9"), 1));
    Receive("OK");
    // If this fails in SetUp the test body is not run, so no test starts from a load that has not
    // reached the query.
    ASSERT_TRUE(line.WaitForSent("AT#EVMONI?\r\n"));
    line.ClearSent();
  }
};

TEST_F(Continuation, Consume5QueuesTheRecords) {
  // The answer queues the read and the OK sends it. PARAM1 is already in, hence 241 to 249.
  Receive({"#EVMONI: \"CONSUME5\",0,\"\"", "OK"});
  ASSERT_TRUE(line.WaitForSent("AT+CPBR=241,249\r\n"));
}

TEST_F(Continuation, SmsInAsksTheAccessPointWhoseReplyQueuesTheRecords) {
  // CONSUME5 has already queued the records when SMSIN arrives. There is one place for a pending
  // command, so the access point query takes it over, and the OK sends that alone.
  Receive({"#EVMONI: \"CONSUME5\",0,\"\"", "#EVMONI: \"SMSIN\",0,\"\"", "OK"});
  ASSERT_TRUE(line.WaitForSent("AT+CGDCONT?\r\n"));
  // Equality, not just presence: the read of the records must not have gone out as well.
  EXPECT_EQ(line.Sent(), "AT+CGDCONT?\r\n");
  // The reply fills the edit and queues the read that was displaced, so the load goes on from
  // where CONSUME5 would have taken it.
  Receive({"+CGDCONT: 1,\"IPV4V6\",\"lte.t-net\",\"0.0.0.0\",0,0", "OK"});
  ASSERT_TRUE(line.WaitForSent("AT+CPBR=241,249\r\n"));
  EXPECT_EQ(form->CGDCONT->Text(), "lte.t-net");
}

TEST_F(Continuation, NeitherAnswerStopsTheLoad) {
  // A voltage answer fills its fields but queues nothing. The OK then has nothing to send, and the
  // link stays busy.
  Receive({"#EVMONI: \"ADCL1\",0,\"\",1,820,60", "OK"});
  SpinFor(30);
  EXPECT_EQ(line.Sent(), "");
  EXPECT_FALSE(form->Link.LinkIdle);
}

TEST_F(Continuation, OtherContextIsOnlyLogged) {
  // The context number decides: a reply for context 2 neither fills the edit nor queues the
  // records.
  Receive({"+CGDCONT: 2,\"IP\",\"other\",\"0.0.0.0\",0,0"});
  EXPECT_EQ(form->Link.PendingCommand, "");
  EXPECT_EQ(form->CGDCONT->Text(), "");
}

TEST_F(EventsPage, ContinuationsWhileIdleChangeNothing) {
  Discover();
  // Discovery leaves the link busy, so it is set idle by hand. Answers that arrive outside a load
  // must not start a read.
  form->Link.LinkIdle = true;
  Receive({"#EVMONI: \"CONSUME5\",0,\"\"", "#EVMONI: \"SMSIN\",0,\"\""});
  EXPECT_EQ(form->Link.PendingCommand, "");
}

TEST_F(EventsPage, AccessPointReplyActsAlsoWhileIdle) {
  Discover();
  // The intake supplies the count of ten from which the start of the range, 241, is worked out.
  IntakeOf(RecordOf(ReadSimFixture("9"), 1));
  form->Link.LinkIdle = true;
  // The intake has queued a command of its own. It is cleared so that the one found below can come
  // only from the reply, which, unlike CONSUME5 and SMSIN, does not look at whether the link is
  // idle.
  form->Link.PendingCommand.clear();
  Receive("+CGDCONT: 1,\"IPV4V6\",\"my.apn\",\"\",0,0");
  EXPECT_EQ(form->CGDCONT->Text(), "my.apn");
  EXPECT_EQ(form->Link.PendingCommand, "AT+CPBR=241,249");
}

}  // namespace
