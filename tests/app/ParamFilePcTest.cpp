// The PC groups' parameter-file Save and Load in a real window, with scripted dialogs.
#include <QFileInfo>
#include <map>

#include "model/ParamFile.h"
#include "support/TestFiles.h"
#include "support/WindowFixture.h"

namespace {

using Kind = ScriptedDialogs::Kind;

std::string Fixture(const std::string& name) {
  return std::string(TORVIK_FIXTURES) + "/par/" + name;
}

class ParamFilePc : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form->Link.ParamRecordCount = 10;
    form->Pass->SetText("7391");
  }

  void Load(const std::string& path) {
    dialogs.AnswerFile(path);
    Application->Dispatch([&] { form->LoadParamPCClick(form->LoadParamPC); });
  }
  void Save(const std::string& path) {
    dialogs.AnswerFile(path);
    Application->Dispatch([&] { form->SaveParamPCClick(form->BitBtn2); });
  }

  // Everything a parameter file holds, as the window shows it.
  std::map<std::string, std::string> State() const {
    std::map<std::string, std::string> s;
    for (int k = 1; k <= 15; ++k) s["record" + std::to_string(k)] = form->Model.ParamRecords[k];
    for (const ParamFileLine& line : kParamFileEventLines) {
      for (const char* name : {line.Field, line.Opposite}) {
        if (!name) continue;
        TComponent* c = form->FindComponent(name);
        if (auto* e = dynamic_cast<TEdit*>(c)) s[name] = e->Text();
        else if (auto* r = dynamic_cast<TRadioButton*>(c)) s[name] = r->Checked() ? "checked" : "";
        else if (auto* b = dynamic_cast<TControl*>(c)) s[name] = b->Visible() ? "visible" : "";
      }
    }
    for (TEdit* e : {form->Smer1, form->PIN, form->StatusPhone, form->memGSM, form->mem1})
      s[e->Name()] = e->Text();
    s["Days"] = form->Days->Text();
    s["Status"] = form->Status->Checked() ? "on" : "off";
    return s;
  }

  TempDir dir;
};

TEST_F(ParamFilePc, LoadThenSaveGivesTheFileBackByteForByte) {
  Load(Fixture("family6.par"));
  ASSERT_TRUE(dialogs.Texts(Kind::Error).empty());
  EXPECT_EQ(form->EVSMS->Text(), "Low voltage");
  EXPECT_FALSE(form->EvLActivate->Visible());
  EXPECT_TRUE(form->EvLDeactivate->Visible());
  EXPECT_TRUE(form->Port2Lo->Checked());
  EXPECT_EQ(form->CGDCONT->Text(), "internet.apn");
  EXPECT_EQ(form->Days->Text(), "07");  // the status-SMS interval of PARAM2 stays
  EXPECT_TRUE(form->Status->Checked());
  EXPECT_EQ(form->Model.ParamRecordsDecoded, 0);
  EXPECT_FALSE(form->LoadError->Visible());

  Save(dir.Path("out.par"));
  EXPECT_EQ(ReadFile(dir.Path("out.par")), ReadFile(Fixture("family6.par")));
  const auto shown = dialogs.Shown(Kind::SaveFile);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].request.Filter, "TORVIK parameters (*.par)|*.par");
}

TEST_F(ParamFilePc, EveryFieldComesBack) {
  Load(Fixture("family6.par"));
  TForm1& f = *form;
  f.EVoltageV->SetText("09");
  f.EVoltageDV->SetText("05");
  f.EVTime->SetText("44");
  f.EVPhone->SetText("+1");
  f.EVSMS->SetText("Spannung \xe8" "ast");
  f.EvVActivateClick(nullptr);  // off
  f.ELPhone->SetText("+2");
  f.ELSMS->SetText("");
  f.EvLDeactivateClick(nullptr);  // on
  f.ERings->SetText("33");
  f.ERPhone->SetText("+3");
  f.ERSMS->SetText("rings, many");
  f.EvRActivateClick(nullptr);
  f.Port1Lo->SetChecked(true);
  f.P1Time->SetText("11");
  f.EP1Phone->SetText("+4");
  f.EP1SMS->SetText("in1");
  f.EvP1ActivateClick(nullptr);
  f.Port2Hi->SetChecked(true);
  f.P2Time->SetText("22");
  f.EP2Phone->SetText("+5");
  f.EP2SMS->SetText("in2");
  f.EvP2DeactivateClick(nullptr);
  f.Port3Lo->SetChecked(true);
  f.P3Time->SetText("33");
  f.EP3Phone->SetText("+6");
  f.EP3SMS->SetText("in3");
  f.EvP3ActivateClick(nullptr);
  f.CGDCONT->SetText("apn.example");
  f.Smer1->SetText("42");
  f.PIN->SetText("1111");
  f.mem1->SetText("");
  f.Model.ParamRecords[14] = "fourteen";
  f.Model.ParamRecords[15] = "fifteen";
  Save(dir.Path("all.par"));
  const auto saved = State();

  Load(Fixture("family6.par"));
  ASSERT_NE(State(), saved);
  Load(dir.Path("all.par"));
  EXPECT_EQ(State(), saved);
  EXPECT_TRUE(dialogs.Texts(Kind::Error).empty());
}

TEST_F(ParamFilePc, LineFeedsOnlyLoadAsCarriageReturnsDo) {
  Load(Fixture("family6.par"));
  const auto crlf = State();
  Load(Fixture("fifteen-lines.par"));
  form->EVSMS->SetText("changed");
  Load(Fixture("lf-only.par"));
  EXPECT_EQ(State(), crlf);
}

TEST_F(ParamFilePc, FifteenLinesKeepTheEventsPage) {
  form->EVSMS->SetText("kept");
  form->EvRActivateClick(nullptr);
  Load(Fixture("fifteen-lines.par"));
  EXPECT_TRUE(dialogs.Texts(Kind::Error).empty());
  EXPECT_EQ(form->Model.ParamRecords[2], "0007#1205#1234#1#1#3");
  EXPECT_EQ(form->EVSMS->Text(), "kept");
  EXPECT_FALSE(form->EvRActivate->Visible());
}

struct BadLoadCase {
  const char* name;
  const char* fixture;  // nullptr: a file that does not exist
  const char* why;
};
const BadLoadCase kBadLoads[] = {
    {"Missing", nullptr, "Cannot open file"},
    {"Empty", "empty.par", "the file is empty"},
    {"LetterWhereANumberBelongs", "letter-in-record.par", "line 6"},
    {"NotABoolean", "not-a-boolean.par", "line 21"},
};
class ParamFilePcBadLoad : public ParamFilePc, public testing::WithParamInterface<BadLoadCase> {};

TEST_P(ParamFilePcBadLoad, ChangesNothingAndSaysWhy) {
  Load(Fixture("family6.par"));
  const auto before = State();
  const std::string path = GetParam().fixture ? Fixture(GetParam().fixture) : dir.Path("none.par");
  Load(path);
  const auto errors = dialogs.Texts(Kind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("nothing changed"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().why), std::string::npos) << errors[0];
  EXPECT_EQ(State(), before);
}
INSTANTIATE_TEST_SUITE_P(ParamFilePc, ParamFilePcBadLoad, testing::ValuesIn(kBadLoads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParamFilePc, ARecordOfTheWrongLengthLoadsAsItsDefault) {
  std::string par = ReadFile(Fixture("fifteen-lines.par"));
  par.replace(par.find("12**#0***#****"), 14, "12**#0***");
  WriteFile(dir.Path("short.par"), par);
  Load(dir.Path("short.par"));
  EXPECT_TRUE(dialogs.Texts(Kind::Error).empty());
  EXPECT_EQ(form->Model.ParamRecords[3], "****#****#****");
  EXPECT_TRUE(form->LoadError->Visible());
}

TEST_F(ParamFilePc, AFieldRuleThatRefusesALineLeavesTheOthers) {
  std::string par = ReadFile(Fixture("family6.par"));
  par.replace(par.find("\r\n12\r\n"), 6, "\r\n\r\n");  // the ring count, line 25
  WriteFile(dir.Path("rings.par"), par);
  Load(dir.Path("rings.par"));
  EXPECT_EQ(form->ERPhone->Text(), "+420602000003");
  EXPECT_EQ(form->CGDCONT->Text(), "internet.apn");
}

TEST_F(ParamFilePc, SaveStopsBeforeARecordOfTheWrongLength) {
  Load(Fixture("family6.par"));
  form->Pulse->SetItemIndex(-1);  // PARAM2 loses its billing group
  Save(dir.Path("never.par"));
  const auto errors = dialogs.Texts(Kind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("PARAM2"), std::string::npos) << errors[0];
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.Path("never.par"))));
}

TEST_F(ParamFilePc, SaveAsksBeforeReplacingAFile) {
  Load(Fixture("family6.par"));
  WriteFile(dir.Path("kept.par"), "someone else's\r\n");
  dialogs.AnswerMessageBox(IDNO);
  Save(dir.Path("kept.par"));
  ASSERT_EQ(dialogs.Count(Kind::MessageBox), 1);
  EXPECT_EQ(ReadFile(dir.Path("kept.par")), "someone else's\r\n");

  dialogs.AnswerMessageBox(IDYES);
  Save(dir.Path("kept.par"));
  EXPECT_EQ(ReadFile(dir.Path("kept.par")), ReadFile(Fixture("family6.par")));
  // the next save proposes the name saved last
  dialogs.CancelFile();
  Application->Dispatch([&] { form->SaveParamPCClick(form->SaveParamPC); });
  EXPECT_EQ(dialogs.Shown(Kind::SaveFile).back().request.FileName, dir.Path("kept.par"));
}

TEST_F(ParamFilePc, CancelChangesNothing) {
  Load(Fixture("family6.par"));
  const auto before = State();
  dialogs.CancelFile();
  Application->Dispatch([&] { form->LoadParamPCClick(form->BitBtn1); });
  dialogs.CancelFile();
  Application->Dispatch([&] { form->SaveParamPCClick(form->SaveParamPC); });
  EXPECT_EQ(State(), before);
  EXPECT_TRUE(dir.Entries().isEmpty());
}

}  // namespace
