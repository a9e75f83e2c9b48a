// The write sequence in a real window over the in-memory line: the commands sent for each
// device family and record count, the answers "ERROR" and silence, Load during a write, the
// refusals before anything is sent, and the end of test-mode programming.
#include <functional>

#include "link/DeviceLoadTest.h"

using namespace loadtest;
using Kind = ScriptedDialogs::Kind;

namespace {

// Stands for a record without a number. Prepare leaves records 11 to 13 empty, and the write is
// expected to send them as these twenty stars.
const std::string kStars(20, '*');

// What the module answers to a command: "OK" unless the test says otherwise; "" is silence.
using Answer = std::function<std::string(const std::string& command, int index)>;
std::string AllOk(const std::string&, int) { return "OK"; }

// Prepare puts the window in the state a complete load leaves, Click starts the write, and
// Converse plays the module until the write has ended. The expected commands are built from the
// same sim, param1 and event fields that Prepare filled, so Prepare must run before RecordCommand
// or EventCommands are compared with anything.
class WriteWindow : public LoadWindow {
 protected:
  // A device of the fixture family with `count` records, as a complete load leaves it.
  void Prepare(const std::string& family, int count) {
    sim = ReadSimFixture(family);
    // The record count and the password are put into the fixture's first record, and the same
    // password goes into the Pass field below.
    param1 = Param1With(RecordOf(sim, 1), count, "7391");
    auto& records = form->Model.ParamRecords;
    // Record 1 is the patched one, 2 to 10 come from the fixture, and 11 to 15 are empty whatever
    // the count is.
    for (int k = 1; k <= 15; ++k) records[k] = k == 1 ? param1 : k <= 10 ? RecordOf(sim, k) : "";
    form->Pass->SetText("7391");
    // in the order a device load decodes them
    Application->Dispatch([&] {
      form->DecodeParamRecord(1);
      for (int k = 13; k >= 2; --k) form->DecodeParamRecord(k);
    });
    form->Link.PhoneBookSize = kSimSize;
    form->Link.ParamRecordCount = count;
    // Family 7 alone gets its numbers in quotes. This must agree with the quote column of
    // kFamilies, which the expected commands use.
    form->Link.NumberQuote = family == "7" ? "\"" : "";
    form->Link.SignalLevel = 17;
    form->Link.LinkIdle = true;
    // Comes after the decoding, so the fields hold exactly the values EventCommands expects,
    // whatever the decoded records put on the form.
    SetEventFields();
    line.ClearSent();
  }

  // An event's state is held by which of its two buttons is visible. With the activate button
  // showing, the event's last command ends in 1, otherwise in 0.
  void SetOn(TSpeedButton* activate, TSpeedButton* deactivate, bool on) {
    activate->SetVisible(on);
    deactivate->SetVisible(!on);
  }

  // Each event gets its own phone number and text, so a value sent for the wrong event shows up in
  // the comparison. Registration and input 2 are switched off and the rest on, so both endings are
  // covered. The voltage is split over two fields: "11" and "50" go out joined as 1150.
  void SetEventFields() {
    TForm1& f = *form;
    f.EVoltageV->SetText("11");
    f.EVoltageDV->SetText("50");
    f.EVTime->SetText("30");
    f.EVPhone->SetText("+420602000001");
    f.EVSMS->SetText("Low voltage");
    SetOn(f.EvVActivate, f.EvVDeactivate, true);
    f.ELPhone->SetText("+420602000002");
    f.ELSMS->SetText("Logged in");
    SetOn(f.EvLActivate, f.EvLDeactivate, false);
    f.ERings->SetText("12");
    f.ERPhone->SetText("+420602000003");
    f.ERSMS->SetText("Rings");
    SetOn(f.EvRActivate, f.EvRDeactivate, true);
    f.Port1Hi->SetChecked(true);
    f.P1Time->SetText("05");
    f.EP1Phone->SetText("+420602000004");
    f.EP1SMS->SetText("Input 1");
    SetOn(f.EvP1Activate, f.EvP1Deactivate, true);
    f.Port2Lo->SetChecked(true);
    f.P2Time->SetText("07");
    f.EP2Phone->SetText("+420602000005");
    f.EP2SMS->SetText("Input 2");
    SetOn(f.EvP2Activate, f.EvP2Deactivate, false);
    f.Port3Hi->SetChecked(true);
    f.P3Time->SetText("09");
    f.EP3Phone->SetText("+420602000006");
    f.EP3SMS->SetText("Input 3");
    SetOn(f.EvP3Activate, f.EvP3Deactivate, true);
    f.CGDCONT->SetText("internet.apn");
  }

  // The event-monitor steps for the fields above; the last but one as the family sends it.
  static std::vector<std::string> EventCommands(const std::string& accessPoint) {
    // Entry i is step 20 + i: the first is step 20, the access point at index 26 is step 46, and
    // the closing query is step 47. In the SMS commands \22 is the escaped form of a quote, since
    // a bare one would end the quoted string around the command.
    return {
        "AT#ENAEVMONI=1",
        "AT#EVMONI=\"ADCL1\",0,1,1",
        "AT#EVMONI=\"ADCL1\",0,2,1150",
        "AT#EVMONI=\"ADCL1\",0,3,30",
        "AT#EVMONI=\"ADCL1\",0,0,\"AT+CMGF=1;#CMGS=+420602000001,\\22Low voltage\\22\"",
        "AT#EVMONI=\"ADCL1\",1",
        "AT#EVMONI=\"REGISTERED\",0,0,\"AT+CMGF=1;#CMGS=+420602000002,\\22Logged in\\22\"",
        "AT#EVMONI=\"REGISTERED\",0",
        "AT#EVMONI=\"RING\",0,1,12",
        "AT#EVMONI=\"RING\",0,0,\"AT+CMGF=1;#CMGS=+420602000003,\\22Rings\\22\"",
        "AT#EVMONI=\"RING\",1",
        "AT#EVMONI=\"GPIO3\",0,1,3",
        "AT#EVMONI=\"GPIO3\",0,2,1",
        "AT#EVMONI=\"GPIO3\",0,3,05",
        "AT#EVMONI=\"GPIO3\",0,0,\"AT+CMGF=1;#CMGS=+420602000004,\\22Input 1\\22\"",
        "AT#EVMONI=\"GPIO3\",1",
        "AT#EVMONI=\"GPIO4\",0,1,4",
        "AT#EVMONI=\"GPIO4\",0,2,0",
        "AT#EVMONI=\"GPIO4\",0,3,07",
        "AT#EVMONI=\"GPIO4\",0,0,\"AT+CMGF=1;#CMGS=+420602000005,\\22Input 2\\22\"",
        "AT#EVMONI=\"GPIO4\",0",
        "AT#EVMONI=\"GPIO5\",0,1,4",
        "AT#EVMONI=\"GPIO5\",0,2,1",
        "AT#EVMONI=\"GPIO5\",0,3,09",
        "AT#EVMONI=\"GPIO5\",0,0,\"AT+CMGF=1;#CMGS=+420602000006,\\22Input 3\\22\"",
        "AT#EVMONI=\"GPIO5\",1",
        accessPoint,
        "AT#EVMONI?",
    };
  }

  std::string RecordCommand(int k, const std::string& number, const std::string& quote) const {
    // Records fill the phone book from its end downwards: record 1 takes position kSimSize, record
    // 2 the one below, record 13 position kSimSize - 12. The number type between the commas is
    // left empty.
    return "AT+CPBW=" + std::to_string(kSimSize - k + 1) + "," + quote + number + quote +
           ",,\"PARAM" + std::to_string(k) + "\"";
  }

  void Click() {
    Application->Dispatch([&] { form->SetToTorvikClick(form->SetToTorvik); });
  }

  // Answers every command the window sends until the write has ended and nothing more
  // comes; returns the commands in order.
  std::vector<std::string> Converse(const Answer& answer = AllOk) {
    // Counts the commands already answered, so it is also the index of the next one to answer. One
    // reply is given per command, in the order they were sent.
    size_t answered = 0;
    // The longest regular write is 42 commands: the starter, 13 records and 28 event steps. The
    // bound ends the test with a failed comparison if a write repeats itself without end.
    for (int guard = 0; guard < 400; ++guard) {
      const bool more = SpinUntil(
          [&] { return line.SentCommands().size() > answered || !form->Link.WritingParams; }, 5000);
      // Five seconds without a new command while the write still runs. What was sent so far is
      // returned, and the caller's expectations report the stall.
      if (!more) break;
      const auto sent = line.SentCommands();
      // The wait ended because WritingParams dropped, not because of a new command. A command may
      // still be on its way out, so the loop looks once more before it stops.
      if (sent.size() <= answered) {
        SpinFor(20);  // the end: anything still leaving?
        if (line.SentCommands().size() <= answered) break;
        continue;
      }
      // The answer function runs before its reply is delivered. Tests use this to change a field
      // or press Load at an exact step, with the window still waiting for the module.
      const std::string reply = answer(sent[answered], static_cast<int>(answered));
      ++answered;
      if (!reply.empty()) Receive(reply);
    }
    return line.SentCommands();
  }

  Sim sim;
  // Record 1 as Prepare patched it. It can differ from RecordOf(sim, 1), so expectations for step
  // 1 must use this one.
  std::string param1;
};

// ---- The commands per family and record count

struct FamilyCase {
  const char* family;
  const char* quote;
  const char* accessPoint;  // step 46
};
// Family 9 alone sends the access point at step 46. The others send a plain "AT" there, which
// keeps the number of steps equal.
const FamilyCase kFamilies[] = {
    {"3", "", "AT"},  {"3x08", "", "AT"},      {"6", "", "AT"},
    {"7", "\"", "AT"}, {"8", "", "AT"},        {"8late", "", "AT"},
    {"9", "", "AT+CGDCONT=1,\"IPV4V6\",\"internet.apn\""},
};
// 13 is the most records a write sends. 14 also sends 13 but leaves out the event steps, giving 14
// commands with the starter, where a count of 8 gives 1 + 8 + 28 = 37.
const int kCounts[] = {8, 10, 13, 14};

class WriteCommands : public WriteWindow,
                      public testing::WithParamInterface<std::tuple<FamilyCase, int>> {};

TEST_P(WriteCommands, OnePerOkInTheStepTableOrder) {
  const auto [fc, count] = GetParam();
  Prepare(fc.family, count);
  Click();
  const auto sent = Converse();

  std::vector<std::string> want = {"AT"};
  const std::string q = fc.quote;
  for (int k = 1; k <= std::min(count, 13); ++k) {
    std::string number = k == 1 ? param1 : k <= 10 ? RecordOf(sim, k) : kStars;
    want.push_back(RecordCommand(k, number, q));
  }
  if (count < 14) {
    const auto events = EventCommands(fc.accessPoint);
    want.insert(want.end(), events.begin(), events.end());
  }
  EXPECT_EQ(sent, want);

  // the progress lines name each step, the one after the last record being 20 (or the end)
  const auto memo = form->Monitor->Lines().Items();
  const std::string after = "write command no:" + std::to_string(count < 14 ? 20 : 14);
  const std::string last = "write command no:" + std::to_string(std::min(count, 13));
  // The second search starts where the first one ended, so the line for step 20 must come after
  // that of the last record. Whole lines are compared, so "no:1" cannot match "no:13".
  const auto at = std::find(memo.begin(), memo.end(), last);
  ASSERT_NE(at, memo.end());
  ASSERT_NE(std::find(at, memo.end(), after), memo.end());
  EXPECT_TRUE(form->OK->Visible());
  EXPECT_TRUE(form->Link.LinkIdle);
  EXPECT_FALSE(form->Link.WritingParams);
  EXPECT_EQ(form->Link.SequenceStep, 0);
  EXPECT_EQ(dialogs.Shown().size(), 0u);
}
INSTANTIATE_TEST_SUITE_P(WriteSequence, WriteCommands,
                         testing::Combine(testing::ValuesIn(kFamilies), testing::ValuesIn(kCounts)),
                         [](const auto& info) {
                           std::string name = std::get<0>(info.param).family;
                           return "Family" + name + "_Records" + std::to_string(std::get<1>(info.param));
                         });

// The starter "AT" has index 0, so in an undisturbed write sent[n] is record n, and sent[8] below
// is PARAM8.
TEST_F(WriteWindow, StatusOffSendsTheFillerOfTheFamily) {
  Prepare("8late", 10);
  form->Status->SetChecked(false);
  Click();
  const auto sent = Converse();
  ASSERT_GT(sent.size(), 8u);
  EXPECT_EQ(sent[8], RecordCommand(8, std::string(20, '@'), ""));
}

TEST_F(WriteWindow, ProgressShowsThePreviousStep) {
  // With 13 records the starter and the records take indexes 0 to 13, so step 20 is index 14. That
  // is where the jump in step numbers could show a wrong bar position.
  Prepare("3", 13);
  std::vector<int> positions;
  const Answer watch = [&](const std::string&, int) {
    positions.push_back(form->Prubeh->Position());
    return "OK";
  };
  Click();
  EXPECT_EQ(form->Prubeh->Max(), 45);
  Converse(watch);
  // while step 1 goes out the bar shows 0; while step 20 goes out, 13
  ASSERT_GT(positions.size(), 15u);
  EXPECT_EQ(positions[1], 0);
  EXPECT_EQ(positions[14], 13);
}

// ---- ERROR and silence

struct RefusalCase {
  const char* name;
  const char* family;
  // Up to the record count the index equals the step. With 10 records the event steps begin at
  // index 11, so 11 + 5 is step 25, the command that switches the voltage event on.
  int refusedIndex;  // which command (0 is the starter's "AT") the module answers "ERROR"
  bool failure;      // the write counts as failed
  const char* steps;  // the steps the window names
};
// The same event step counts as a failure on family 6 but not on family 3. A refused starter is no
// failure either, as it writes nothing.
const RefusalCase kRefusals[] = {
    {"RecordStep", "3", 3, true, "3"},
    {"RecordStepOnAnEventFamily", "6", 9, true, "9"},
    {"EventStepWithTheEventMonitor", "6", 11 + 5, true, "25"},
    {"EventStepWithoutTheEventMonitor", "3", 11 + 5, false, ""},
    {"StarterAt", "6", 0, false, ""},
};
class WriteRefused : public WriteWindow, public testing::WithParamInterface<RefusalCase> {};

TEST_P(WriteRefused, GoesOnAndSaysWhichStepsFailed) {
  const RefusalCase& c = GetParam();
  Prepare(c.family, 10);
  Click();
  std::string refused;
  const auto sent = Converse([&](const std::string& cmd, int index) {
    if (index == c.refusedIndex) {
      refused = cmd;
      return "ERROR";
    }
    return "OK";
  });
  // the ERROR rule's "AT" follows the refused command, then the next step
  const auto at = std::find(sent.begin(), sent.end(), refused);
  ASSERT_NE(at, sent.end());
  // Nothing extra is sent before the refusal, so the refused index is exact. After it every
  // command moves one place back because of the added "AT".
  ASSERT_LT(at + 2, sent.end());
  EXPECT_EQ(*(at + 1), "AT");
  EXPECT_EQ(sent.back(), "AT#EVMONI?");
  EXPECT_FALSE(form->Link.WritingParams);
  EXPECT_TRUE(form->Link.LinkIdle);
  EXPECT_EQ(form->Link.SequenceStep, 0);
  const auto messages = dialogs.Texts(Kind::Message);
  if (c.failure) {
    EXPECT_FALSE(form->OK->Visible());
    ASSERT_EQ(messages.size(), 1u);
    // The full stop closes the list of steps, so a message naming further steps, or 25 where 2 is
    // expected, does not match.
    EXPECT_NE(messages[0].find(std::string("write command no: ") + c.steps + "."), std::string::npos)
        << messages[0];
  } else {
    EXPECT_TRUE(form->OK->Visible());
    EXPECT_TRUE(messages.empty());
  }
}
INSTANTIATE_TEST_SUITE_P(WriteSequence, WriteRefused, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WriteWindow, SilenceThenRetryRepeatsTheStep) {
  Prepare("3", 10);
  Click();
  std::string silent;
  const auto sent = Converse([&](const std::string& cmd, int index) -> std::string {
    if (index != 5) return "OK";
    silent = cmd;
    // what the silence timer does after ten quiet seconds
    --form->Link.SequenceStep;
    form->SendCommand("AT");
    return "";
  });
  const auto at = std::find(sent.begin(), sent.end(), silent);
  ASSERT_LT(at + 2, sent.end());
  EXPECT_EQ(*(at + 1), "AT");
  EXPECT_EQ(*(at + 2), silent);
  EXPECT_TRUE(form->OK->Visible());
}

TEST_F(WriteWindow, LoadDuringTheWriteStopsItAndLeavesNoStepCount) {
  Prepare("3", 10);
  Click();
  const auto sent = Converse([&](const std::string& cmd, int) {
    // Load is pressed before the OK to this command arrives. That late OK must not carry the
    // stopped write on to the next step, so this command has to remain the last one sent.
    if (cmd == "AT#EVMONI=\"RING\",1")
      Application->Dispatch([&] { form->LoadFromTorvikClick(form->LoadFromTorvik); });
    return "OK";
  });
  EXPECT_EQ(sent.back(), "AT#EVMONI=\"RING\",1");
  EXPECT_FALSE(form->Link.WritingParams);
  EXPECT_EQ(form->Link.SequenceStep, 0);
  EXPECT_FALSE(form->OK->Visible());
}

TEST_F(WriteWindow, NothingHappensWhileBusy) {
  Prepare("3", 10);
  form->Link.LinkIdle = false;
  Click();
  SpinFor(20);
  EXPECT_EQ(line.Sent(), "");
  EXPECT_FALSE(form->Link.WritingParams);
  EXPECT_EQ(dialogs.Shown().size(), 0u);
}

TEST_F(WindowTest, SaveWithoutAPortDoesNothing) {
  // Set so that a busy link cannot be the reason why nothing is sent.
  form->Link.LinkIdle = true;
  Application->Dispatch([&] { form->SetToTorvikClick(form->SetToTorvik1); });
  SpinFor(20);
  EXPECT_EQ(line.Sent(), "");
  EXPECT_FALSE(form->Link.WritingParams);
  EXPECT_EQ(dialogs.Shown().size(), 0u);
}

// ---- Refused before anything is sent

struct UnsafeCase {
  const char* name;
  const char* family;
  // Applied after Prepare, so the changed field is the only one that differs from a set of values
  // the write accepts.
  std::function<void(TForm1&)> change;
  const char* named;  // what the error names
};
// A quote would end the quoted string early, \22 would turn into a quote in the module, and a line
// end would start a command of its own. The access point is tried on family 9 because only that
// family sends it. An item index of -1 means no billing mode is selected, and the error then names
// the record instead of a field.
const UnsafeCase kUnsafe[] = {
    {"QuoteInAnSms", "6", [](TForm1& f) { f.EVSMS->SetText("say \"hi\""); }, "EVSMS"},
    {"BackslashInAnSms", "6", [](TForm1& f) { f.ERSMS->SetText("a\\22b"); }, "ERSMS"},
    {"LineEndInAnSms", "3", [](TForm1& f) { f.EP1SMS->SetText("one\r\nAT+CPBW=1"); }, "EP1SMS"},
    {"QuoteInTheAccessPoint", "9", [](TForm1& f) { f.CGDCONT->SetText("apn\",\"x"); }, "CGDCONT"},
    {"BillingWithoutAMode", "3", [](TForm1& f) { f.Pulse->SetItemIndex(-1); }, "PARAM2"},
};
class WriteUnsafe : public WriteWindow, public testing::WithParamInterface<UnsafeCase> {};

TEST_P(WriteUnsafe, IsRefusedWithTheFieldNamedAndNothingSent) {
  const UnsafeCase& c = GetParam();
  Prepare(c.family, 10);
  c.change(*form);
  Click();
  SpinFor(20);
  const auto errors = dialogs.Texts(Kind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("Nothing was written"), std::string::npos) << errors[0];
  EXPECT_EQ(line.Sent(), "");
  EXPECT_FALSE(form->Link.WritingParams);
  EXPECT_TRUE(form->Link.LinkIdle);
}
INSTANTIATE_TEST_SUITE_P(WriteSequence, WriteUnsafe, testing::ValuesIn(kUnsafe),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WriteWindow, AValueChangedDuringTheWriteStopsItBeforeItGoesOut) {
  Prepare("6", 10);
  Click();
  const auto sent = Converse([&](const std::string& cmd, int) {
    // The check before the write has already passed with the old text. The next step, 26, is the
    // one that sends ELSMS, so the value must be checked again when that step is due.
    if (cmd == "AT#EVMONI=\"ADCL1\",1") form->ELSMS->SetText("bad\"text");
    return "OK";
  });
  EXPECT_EQ(sent.back(), "AT#EVMONI=\"ADCL1\",1");
  const auto errors = dialogs.Texts(Kind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("ELSMS"), std::string::npos) << errors[0];
  EXPECT_FALSE(form->Link.WritingParams);
  EXPECT_EQ(form->Link.SequenceStep, 0);
  EXPECT_TRUE(form->Link.LinkIdle);
}

// ---- A write after a load that did not complete

class WriteAfterLoad : public WriteWindow {
 protected:
  // A family-3 device read with record 5 lost on the way.
  void IncompleteLoad() {
    Discover();
    sim = ReadSimFixture("3");
    form->Pass->SetText("7391");
    IntakeOf(RecordOf(sim, 1));
    Receive("OK");
    ReceiveRecords(sim, 10, 5);
    Receive("OK");
    // A failed ASSERT leaves only this helper. The test that called it would still run on.
    ASSERT_TRUE(form->LoadError->Visible());
    line.ClearSent();
  }
};

TEST_F(WriteAfterLoad, AsksFirstAndNoSendsNothing) {
  IncompleteLoad();
  dialogs.AnswerMessageBox(IDNO);
  Click();
  SpinFor(20);
  const auto asked = dialogs.Shown(Kind::MessageBox);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].text.find("not all read from this device"), std::string::npos);
  // The low four bits of the flags hold the button set. The icon is masked out and not checked.
  EXPECT_EQ(asked[0].flags & 0x0Fu, MB_YESNO);
  EXPECT_EQ(line.Sent(), "");
  EXPECT_FALSE(form->Link.WritingParams);
}

TEST_F(WriteAfterLoad, YesWrites) {
  IncompleteLoad();
  dialogs.AnswerMessageBox(IDYES);
  Click();
  ASSERT_TRUE(line.WaitForSent("AT\r\n"));
  EXPECT_TRUE(form->Link.WritingParams);
}

// The file supplies all ten records, so the gap left by the lost record 5 is gone and the question
// no longer applies.
TEST_F(WriteAfterLoad, AParameterFileLoadedSinceIsWrittenWithoutAQuestion) {
  IncompleteLoad();
  std::string par;
  for (int n = 1; n <= 10; ++n) par += RecordOf(sim, n) + "\r\n";
  WriteFile(root + "/repair.par", par);
  dialogs.AnswerFile(root + "/repair.par");
  Application->Dispatch([&] { form->LoadParamPCClick(form->LoadParamPC); });
  Click();
  ASSERT_TRUE(line.WaitForSent("AT\r\n"));
  EXPECT_EQ(dialogs.Count(Kind::MessageBox), 0);
}

// The counterpart of IncompleteLoad: the same device and the same steps, but no record is lost.
TEST_F(WriteAfterLoad, ACompleteLoadAsksNothing) {
  Discover();
  sim = ReadSimFixture("3");
  form->Pass->SetText("7391");
  IntakeOf(RecordOf(sim, 1));
  Receive("OK");
  ReceiveRecords(sim, 10);
  Receive("OK");
  line.ClearSent();
  Click();
  ASSERT_TRUE(line.WaitForSent("AT\r\n"));
  EXPECT_EQ(dialogs.Count(Kind::MessageBox), 0);
}

// ---- Test mode

class TestModeWrite : public WriteWindow {
 protected:
  // Stops just before the records arrive. Each test first writes test.par and then calls EndLoad,
  // because in test mode the end of the load starts the programming without a click.
  void SetUp() override {
    WriteWindow::SetUp();
    form->App.TestMode = true;
    Discover();
    device = ReadSimFixture("6");
    form->Pass->SetText("7391");
    IntakeOf(RecordOf(device, 1));
    Receive("OK");
    // the module's event-monitor answers lead on to the records
    Receive({"#EVMONI: \"CONSUME5\",0,\"\",0,0,0", "OK"});
    line.ClearSent();
  }
  void WriteTestPar(const std::vector<std::string>& records) {
    std::string par;
    // An empty record still takes a line of its own, so line n of the file remains record n.
    for (const auto& r : records) par += r + "\r\n";
    WriteFile(root + "/test.par", par);
  }
  std::vector<std::string> FixtureRecords(const std::string& family) {
    const Sim other = ReadSimFixture(family);
    std::vector<std::string> r;
    for (int n = 1; n <= 10; ++n) r.push_back(RecordOf(other, n));
    return r;
  }
  // The file must be in place by now: the programming begins once these records are in.
  void EndLoad() { ReceiveRecords(device, 10); }
  Sim device;
};

TEST_F(TestModeWrite, ProgramsPlaysAndEndsTheProgram) {
  auto records = FixtureRecords("6");
  // The vector counts from 0, so this is PARAM4, expected at sent[4] below.
  records[3] = "7***#****#****";  // the device gets a prefix of its own
  WriteTestPar(records);
  EndLoad();
  const auto sent = Converse();
  ASSERT_GT(sent.size(), 10u);
  EXPECT_EQ(sent[0], "AT");
  EXPECT_EQ(sent[4], RecordCommand(4, "7***#****#****", ""));
  EXPECT_EQ(sent.back(), "AT#EVMONI?");
  EXPECT_TRUE(form->OK->Visible());
  EXPECT_TRUE(form->ApdComPort1->Freed());
  EXPECT_FALSE(line.IsOpen());
  EXPECT_TRUE(Application->Terminated());
  Application->Run();  // returns at once and clears the request for the tests after this one
  EXPECT_TRUE(dialogs.Shown().empty());
}

// After a failed step the port stays open and no end of the program is requested, so the message
// naming the step remains in front of the user.
TEST_F(TestModeWrite, ARefusedStepIsShownAndTheProgramStays) {
  WriteTestPar(FixtureRecords("6"));
  EndLoad();
  Converse([](const std::string& cmd, int) {
    return cmd.find("PARAM2\"") != std::string::npos ? "ERROR" : "OK";
  });
  const auto messages = dialogs.Texts(Kind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("write command no: 2."), std::string::npos) << messages[0];
  EXPECT_FALSE(form->OK->Visible());
  EXPECT_FALSE(form->ApdComPort1->Freed());
  EXPECT_TRUE(line.IsOpen());
  EXPECT_FALSE(Application->Terminated());
}

struct BadTestParCase {
  const char* name;
  int record;  // 1-based record replaced
  const char* text;
  const char* named;  // in the error
};
const BadTestParCase kBadTestPars[] = {
    {"SecondRecordShort", 2, "0007#1205#1234", "line 2"},
    {"SeventhRecordEmpty", 7, "", "line 7"},
    {"NinthRecordWithALetter", 9, "0601x11222", "PARAM9"},
    {"NinthRecordWithACommand", 9, "0601;AT+CPBW=1", "PARAM9"},
};
class TestModeBadRecord : public TestModeWrite,
                          public testing::WithParamInterface<BadTestParCase> {};

TEST_P(TestModeBadRecord, ProgramsNothingAndNamesTheLine) {
  const BadTestParCase& c = GetParam();
  auto records = FixtureRecords("6");
  records[c.record - 1] = c.text;
  WriteTestPar(records);
  EndLoad();
  SpinFor(20);
  const auto errors = dialogs.Texts(Kind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("nothing was programmed"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
  EXPECT_EQ(line.Sent(), "");
  EXPECT_FALSE(form->Link.WritingParams);
  // The model still holds the device's own records, so one bad line keeps the whole file out, the
  // good lines before it included.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(form->Model.ParamRecords[n], RecordOf(device, n)) << n;
}
INSTANTIATE_TEST_SUITE_P(WriteSequence, TestModeBadRecord, testing::ValuesIn(kBadTestPars),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TestModeWrite, AnEmptyNumberRecordGoesOutAsTheNoNumberRecord) {
  auto records = FixtureRecords("6");
  records[8] = "";  // PARAM9 empty while memGSM kept the device's number
  WriteTestPar(records);
  EndLoad();
  // Without a number left over in the field the test would prove nothing: it checks that the stars
  // go out and not this old value.
  ASSERT_FALSE(form->memGSM->Text().empty());
  const auto sent = Converse();
  ASSERT_GT(sent.size(), 9u);
  EXPECT_EQ(sent[9], RecordCommand(9, kStars, ""));
  // A successful write in test mode asks the application to end. This clears that request so that
  // it does not reach the next test.
  Application->Run();
}

}  // namespace
