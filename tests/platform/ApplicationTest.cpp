#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <sndfile.h>

#include <string>

#include "platform/os/Os.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"
#include "support/ScriptedDialogs.h"

namespace {

using Kind = ScriptedDialogs::Kind;

struct BoxTextCase {
  const char* name;
  const char* message;
  const char* shown;
};

class ErrorBoxTextTest : public testing::TestWithParam<BoxTextCase> {};

// The rule is a comparison with the code of '.', 0x2E, not a test for punctuation. A dash (0x2D),
// comma, quote or blank lies below it and gets nothing, while a slash (0x2F), digit or question
// mark lies above it and gets a stop. Byte 0xE8 gets one too, so the comparison has to be
// unsigned; as a signed char it would be negative.
TEST_P(ErrorBoxTextTest, AddsAFullStopUnlessTheLastCharacterIsAtOrBelowIt) {
  EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

const BoxTextCase kBoxTexts[] = {
    {"Plain", "'abc' is not a valid integer value", "'abc' is not a valid integer value."},
    {"Empty", "", ""},
    {"EndsWithStop", "Done.", "Done."},
    {"EndsWithDash", "Port -", "Port -"},
    {"EndsWithComma", "a,", "a,"},
    {"EndsWithQuote", "file \"x\"", "file \"x\""},
    {"EndsWithBlank", "x ", "x "},
    {"EndsWithSlash", "dir/", "dir/."},
    {"EndsWithDigit", "COM3", "COM3."},
    {"EndsWithQuestion", "Why?", "Why?."},
    {"EndsWithCodePageLetter", "\xe8", "\xe8."},
};
INSTANTIATE_TEST_SUITE_P(Application, ErrorBoxTextTest, testing::ValuesIn(kBoxTexts),
                         [](const auto& i) { return std::string(i.param.name); });

// Texts with control characters, which a record read from a file may hold.
struct ControlTextCase {
  const char* name;
  std::string message;
  std::string shown;
};
void PrintTo(const ControlTextCase& c, std::ostream* os) { *os << c.name; }


class ErrorBoxControlText : public testing::TestWithParam<ControlTextCase> {};

TEST_P(ErrorBoxControlText, ShowsEveryByteReadably) {
  EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

using namespace std::string_literals;
const ControlTextCase kControlTexts[] = {
    {"NulInside", "'12\0' is not a valid integer value"s, "'12<NUL>' is not a valid integer value."},
    {"NulAlone", "\0"s, "<NUL>"},
    {"CarriageReturnAndEscape", "'\r\x1b'"s, "'<CR><ESC>'"},
    {"TabAndDelete", "a\tb\x7f"s, "a<TAB>b<DEL>."},
    {"UnitSeparatorAtTheEnd", "x\x1f"s, "x<US>"},
    {"LineBreakStays", "first\nsecond"s, "first\nsecond."},
    {"CodePageLettersStay", "\x8a\xe8"s, "\x8a\xe8."},
};
INSTANTIATE_TEST_SUITE_P(Application, ErrorBoxControlText, testing::ValuesIn(kControlTexts),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Application, AConversionErrorOnATextWithANulShowsTheWholeMessage) {
  ScriptedDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  EXPECT_FALSE(Application->Dispatch([] { StrToInt("0\0" "7"s); }));
  EXPECT_EQ(dialogs.Texts(Kind::Error),
            (std::vector<AnsiString>{"'0<NUL>7' is not a valid integer value."}));
}

TEST(Application, DispatchShowsTheErrorBoxAndStopsOnlyThatHandler) {
  ScriptedDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  bool rest = false;
  // StrToInt throws out of the lambda, so the assignment after it is not reached. Dispatch turns
  // the exception into a box and reports it by returning false.
  const bool completed = Application->Dispatch([&] {
    StrToInt("abc");
    rest = true;
  });
  EXPECT_FALSE(completed);
  EXPECT_FALSE(rest);
  ASSERT_EQ(dialogs.Count(Kind::Error), 1);
  EXPECT_EQ(dialogs.Shown()[0].caption, "GSM Torvik Set");
  EXPECT_EQ(dialogs.Shown()[0].text, "'abc' is not a valid integer value.");
  // The program goes on: the next handler runs normally.
  bool next = false;
  EXPECT_TRUE(Application->Dispatch([&] { next = true; }));
  EXPECT_TRUE(next);
  EXPECT_EQ(dialogs.Count(Kind::Error), 1);
}

TEST(Application, DispatchCatchesAnythingThrown) {
  ScriptedDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  // An int is not derived from any exception class, so only a catch-all handler can stop it.
  EXPECT_FALSE(Application->Dispatch([] { throw 42; }));
  EXPECT_EQ(dialogs.Count(Kind::Error), 1);
}

TEST(Application, AButtonClickThatRaisesShowsTheBox) {
  ScriptedDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  TForm form("Form9");
  TButton button("Go", &form);
  int after = 0;
  button.OnClick = [&](TObject*) {
    throw EComPortError("Serial port /dev/ttyS0 is missing");
    ++after;
  };
  // Click has no try block around it: the error must end in the box even when the click comes from
  // code. An edit's SetText differs, as it lets the handler's error through to its caller.
  button.Click();
  EXPECT_EQ(after, 0);
  EXPECT_EQ(dialogs.Texts(Kind::Error),
            (std::vector<AnsiString>{"Serial port /dev/ttyS0 is missing."}));
}

TEST(Application, TerminateEndsTheLoopWithoutTheClosingHandler) {
  ScriptedDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  TForm form("FormT");
  int closes = 0;
  form.OnClose = [&](TObject*, TCloseAction&) { ++closes; };
  form.ShowForm();
  // A zero timer fires only once a loop is running, so Terminate is called from inside Run and not
  // before it.
  QTimer::singleShot(0, [] { Application->Terminate(); });
  // A guard, so a loop that does not end fails the test instead of hanging it.
  QTimer guard;
  bool guardFired = false;
  QObject::connect(&guard, &QTimer::timeout, [&] {
    guardFired = true;
    QCoreApplication::exit(1);
  });
  guard.start(5000);
  Application->Run();
  EXPECT_FALSE(guardFired);
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(form.Widget()->isVisible());
  // Run has used up the request by the time it returns. If the flag stayed set, the next Run in
  // this process would end at once.
  EXPECT_FALSE(Application->Terminated());
}

// A request made before the loop starts must be remembered, as there is no loop yet to stop. Run
// then returns without waiting for events, and the guard shows that it did.
TEST(Application, TerminateBeforeRunMakesRunReturnAtOnce) {
  Application->Terminate();
  EXPECT_TRUE(Application->Terminated());
  QTimer guard;
  bool guardFired = false;
  QObject::connect(&guard, &QTimer::timeout, [&] {
    guardFired = true;
    QCoreApplication::exit(1);
  });
  guard.start(5000);
  Application->Run();
  EXPECT_FALSE(guardFired);
  // Nested loops (modal boxes) still run after a terminate outside the loop.
  Application->Terminate();
  Application->Run();
  // A quit request left over from Run would make this loop return before the timer fires, and ran
  // would stay false.
  QEventLoop nested;
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    nested.quit();
  });
  nested.exec();
  EXPECT_TRUE(ran);
}

TEST(Application, CloseRunsOnCloseAndHonoursCaNone) {
  ScriptedDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  TForm form("FormC");
  // The handler captures this variable by reference, so assigning to it later changes the answer
  // given to the next close.
  TCloseAction answer = TCloseAction::caNone;
  int closes = 0;
  form.OnClose = [&](TObject* sender, TCloseAction& action) {
    EXPECT_EQ(sender, &form);
    ++closes;
    action = answer;
  };
  form.ShowForm();
  form.Close();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(form.Widget()->isVisible());
  // The window's own close button goes the same way.
  form.Widget()->close();
  EXPECT_EQ(closes, 2);
  EXPECT_TRUE(form.Widget()->isVisible());
  answer = TCloseAction::caFree;
  form.Widget()->close();
  EXPECT_EQ(closes, 3);
  EXPECT_FALSE(form.Widget()->isVisible());
  // The form object outlives a close answered with caFree: the window is only hidden, and it can
  // be shown and closed again.
  form.ShowForm();
  form.Close();
  EXPECT_EQ(closes, 4);
  EXPECT_FALSE(form.Widget()->isVisible());
  EXPECT_FALSE(form.Visible());
}

// An exception in OnClose counts as a refusal to close, so unsaved work is not lost with the
// window. The message ends in a quote, which lies below '.', so the box adds no full stop.
TEST(Application, AClosingHandlerThatRaisesKeepsTheWindowOpen) {
  ScriptedDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  TForm form("FormE");
  form.OnClose = [&](TObject*, TCloseAction&) { throw EInOutError("Cannot create file \"x.ini\""); };
  form.ShowForm();
  form.Widget()->close();
  EXPECT_TRUE(form.Widget()->isVisible());
  EXPECT_EQ(dialogs.Texts(Kind::Error), (std::vector<AnsiString>{"Cannot create file \"x.ini\""}));
}

TEST(Application, FormFrame) {
  TForm form("Form1");
  form.SetCaption("GSM Torvik Set \x8a");
  form.SetClientSize(570, 419);
  form.SetLeft(30);
  form.SetTop(40);
  form.ShowForm();
  EXPECT_EQ(form.ClientWidth(), 570);
  EXPECT_EQ(form.ClientHeight(), 419);
  EXPECT_EQ(form.Caption(), "GSM Torvik Set \x8a");
  // The caption is kept as code page bytes and converted for Qt: byte 0x8A becomes U+0160, which
  // is C5 A0 in UTF-8.
  EXPECT_EQ(form.Widget()->windowTitle(), QString::fromUtf8("GSM Torvik Set \xc5\xa0"));
  EXPECT_EQ(form.Widget()->minimumSize(), form.Widget()->maximumSize());  // not resizable
  EXPECT_EQ(form.Widget()->objectName(), "Form1");
}

struct BoxCase {
  const char* name;
  unsigned flags;
  int scripted;  // 0: nothing scripted
  int want;
};

class MessageBoxTest : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxTest, GoesThroughTheDialogsAndAnswers) {
  const auto& c = GetParam();
  ScriptedDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  // Zero can stand for "nothing scripted" because the Windows button codes start at 1. Without a
  // script the box gives the declining answer, IDNO or IDCANCEL, and IDOK when OK is the sole
  // button.
  if (c.scripted) dialogs.AnswerMessageBox(c.scripted);
  EXPECT_EQ(MessageBoxA(nullptr, "Change port?", "Port", c.flags), c.want);
  ASSERT_EQ(dialogs.Count(Kind::MessageBox), 1);
  EXPECT_EQ(dialogs.Shown()[0].caption, "Port");
  EXPECT_EQ(dialogs.Shown()[0].text, "Change port?");
  // The flags are recorded whole, with the icon bits still in them.
  EXPECT_EQ(dialogs.Shown()[0].flags, c.flags);
}

const BoxCase kBoxes[] = {
    {"YesNoDefaultsToNo", MB_YESNO | MB_ICONQUESTION, 0, IDNO},
    {"YesNoScriptedYes", MB_YESNO | MB_ICONQUESTION, IDYES, IDYES},
    {"OkCancelDefaultsToCancel", MB_OKCANCEL, 0, IDCANCEL},
    {"OkDefaultsToOk", MB_OK | MB_ICONWARNING, 0, IDOK},
};
INSTANTIATE_TEST_SUITE_P(Application, MessageBoxTest, testing::ValuesIn(kBoxes),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Application, ScopedDialogsRestoreThePreviousOnes) {
  IDialogs& before = Dialogs();
  {
    ScriptedDialogs outer;
    // Declared after the dialogs it installs, so it is destroyed first and the previous dialogs
    // are back before these are gone.
    ScopedDialogs a(outer);
    {
      ScriptedDialogs inner;
      ScopedDialogs b(inner);
      ShowMessage("inner");
      EXPECT_EQ(inner.Count(Kind::Message), 1);
      EXPECT_EQ(inner.Shown()[0].caption, Application->Title);
    }
    ShowMessage("outer");
    EXPECT_EQ(outer.Texts(Kind::Message), (std::vector<AnsiString>{"outer"}));
  }
  EXPECT_EQ(&Dialogs(), &before);
}

TEST(Application, FileDialogsAnswerFromTheScript) {
  ScriptedDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  TSaveDialog save("SaveDialog1");
  save.Filter = "Monitor files|*.mon";
  save.DefaultExt = "ryl";
  EXPECT_FALSE(save.Execute());  // unscripted: cancelled
  EXPECT_EQ(save.FileName, "");
  dialogs.AnswerFile("/tmp/a.mon");
  EXPECT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, "/tmp/a.mon");
  TOpenDialog open("OpenDialog1");
  open.Filter = "Phone book|*.phb";
  dialogs.CancelFile();
  EXPECT_FALSE(open.Execute());
  ASSERT_EQ(dialogs.Count(Kind::OpenFile), 1);
  // Shown with a kind numbers the entries of that kind alone. Index 1 in the next line is
  // therefore the second save dialog, not the second dialog overall.
  EXPECT_EQ(dialogs.Shown(Kind::OpenFile)[0].request.Filter, "Phone book|*.phb");
  EXPECT_EQ(dialogs.Shown(Kind::SaveFile)[1].request.DefaultExt, "ryl");
}

// At a scale of 0.01 a pause of 1000 becomes 10. A pause of 10 would come to 0.1 and is raised to
// 1, but zero stays zero. The hook is given the scaled time, so Sleep(500) reports 5.
TEST(Os, TimeScaleShortensPausesAndHooksRunFirst) {
  const double saved = TimeScale();
  SetTimeScale(0.01);
  EXPECT_EQ(ScaledMs(1000), 10);
  EXPECT_EQ(ScaledMs(10), 1);  // never below 1 for a real pause
  EXPECT_EQ(ScaledMs(0), 0);
  std::vector<int> budgets;
  const int h = AddPauseHook([&](int budget) { budgets.push_back(budget); });
  Sleep(500);
  // The second Sleep must add nothing to the list, which proves that the hook is gone.
  RemovePauseHook(h);
  Sleep(500);
  EXPECT_EQ(budgets, (std::vector<int>{5}));
  // The scale is global, so leaving 0.01 in place would shorten the pauses of later tests.
  SetTimeScale(saved);
}

TEST(Os, SoundOfAMissingFileFailsAtOnce) {
  EXPECT_FALSE(sndPlaySoundA("/nonexistent/saved.wav", SND_SYNC));
  EXPECT_FALSE(sndPlaySoundA(nullptr, SND_SYNC));
  // An asynchronous call also reports a missing file in its return value instead of failing later
  // in the background.
  EXPECT_FALSE(sndPlaySoundA(TORVIK_FIXTURES "/no-such.wav", SND_ASYNC));
}

TEST(Os, SoundOfARealFileReturnsWhetherOrNotThereIsADevice) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("saved.wav").toStdString();
  SF_INFO info{};
  info.samplerate = 8000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr);
  std::vector<short> silence(80, 0);  // 10 ms
  sf_writef_short(f, silence.data(), static_cast<sf_count_t>(silence.size()));
  // Closing completes the header and writes out the samples, so it has to come before playing.
  sf_close(f);
  sndPlaySoundA(path.c_str(), SND_SYNC);  // true with a sound device, false without one
  std::string junk = dir.filePath("junk.wav").toStdString();
  QFile j(QString::fromStdString(junk));
  ASSERT_TRUE(j.open(QIODevice::WriteOnly));
  // The file starts with the right tag but has no valid header, so the contents must be checked,
  // not just the name or the first bytes.
  j.write("RIFF not really");
  j.close();
  EXPECT_FALSE(sndPlaySoundA(junk.c_str(), SND_SYNC));
}

}  // namespace
