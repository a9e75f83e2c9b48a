// The real Qt boxes, answered by a timer while their nested loop runs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "platform/os/Os.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"

namespace {

// Runs act on the modal box once it is up.
void WhenModal(std::function<void(QWidget*)> act) {
  // The caller arms this before it opens the box, and the opening call does not return until the
  // box is closed. The poll therefore runs in the box's own nested loop, looking every millisecond
  // until a modal widget exists.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      // One shot: the timer stops before act runs, so it cannot also answer a box opened later,
      // and each further box needs a new WhenModal. deleteLater is used because the timer's own
      // slot is still running here.
      poll->stop();
      poll->deleteLater();
      act(w);
    }
  });
  poll->start(1);
}

class QtDialogsTest : public testing::Test {
 protected:
  // real is declared before previous, so the Qt dialogs exist when SetDialogs receives their
  // pointer. The destructor puts the old dialogs back in its body, while real is still alive, so
  // the global pointer is not left dangling.
  QtDialogsTest() : real(MakeQtDialogs()), previous(SetDialogs(real.get())) {}
  ~QtDialogsTest() override { SetDialogs(previous); }
  std::unique_ptr<IDialogs> real;
  IDialogs* previous;
};

struct BoxCase {
  const char* name;
  unsigned flags;
  // The button the test clicks; want is the ID that MessageBoxA must then return.
  QMessageBox::StandardButton press;
  QMessageBox::Icon icon;
  int want;
};

class QtMessageBox : public QtDialogsTest, public testing::WithParamInterface<BoxCase> {};

TEST_P(QtMessageBox, MapsFlagsToButtonsAndIcons) {
  const auto& c = GetParam();
  QString caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  WhenModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    // Everything is read before the click, because the click ends the box.
    caption = box->windowTitle();
    icon = box->icon();
    box->button(c.press)->click();
  });
  // Byte 0x8a is S with caron in the Windows code page, and 0xc5 0xa0 is the same letter in UTF-8
  // (U+0160). The caption must therefore be converted on its way to Qt, not passed through byte by
  // byte.
  EXPECT_EQ(MessageBoxA(nullptr, "Change port?", "Port \x8a", c.flags), c.want);
  EXPECT_EQ(caption, QString::fromUtf8("Port \xc5\xa0"));
  EXPECT_EQ(icon, c.icon);
}

// The two YesNo rows have equal flags and differ only in the button pressed, so the result must
// come from the click.
const BoxCase kBoxes[] = {
    {"YesNoYes", MB_YESNO | MB_ICONQUESTION, QMessageBox::Yes, QMessageBox::Question, IDYES},
    {"YesNoNo", MB_YESNO | MB_ICONQUESTION, QMessageBox::No, QMessageBox::Question, IDNO},
    {"OkCancelCancel", MB_OKCANCEL | MB_ICONWARNING, QMessageBox::Cancel, QMessageBox::Warning, IDCANCEL},
    {"OkInformation", MB_OK | MB_ICONINFORMATION, QMessageBox::Ok, QMessageBox::Information, IDOK},
    {"OkError", MB_OK | MB_ICONERROR, QMessageBox::Ok, QMessageBox::Critical, IDOK},
};
INSTANTIATE_TEST_SUITE_P(Dialogs, QtMessageBox, testing::ValuesIn(kBoxes),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(QtDialogsTest, TimersRunWhileABoxIsOpen) {
  // The time scale outlives the test, so the old value is read first and put back at the end.
  const double saved = TimeScale();
  SetTimeScale(0.01);
  TTimer timer("Timer2");
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    // Only the third tick closes the box, so ShowMessage can return only if ticks are delivered
    // while its nested loop runs. The check below accepts more than three, since another tick may
    // still come before the timer goes.
    if (++ticks == 3)
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        box->button(QMessageBox::Ok)->click();
  };
  ShowMessage("Wrong password");
  EXPECT_GE(ticks, 3);
  SetTimeScale(saved);
}

TEST_F(QtDialogsTest, InformationAndErrorBoxes) {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  auto take = [&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    box->button(QMessageBox::Ok)->click();
  };
  WhenModal(take);
  ShowMessage("Saved");
  EXPECT_EQ(title, "GSM Torvik Set");
  EXPECT_EQ(text, "Saved");
  WhenModal(take);
  // StrToInt throws inside Dispatch, which shows the exception's message in an error box instead
  // of letting it reach the test.
  Application->Dispatch([] { StrToInt("x"); });
  EXPECT_EQ(title, "GSM Torvik Set");
  EXPECT_EQ(text, "'x' is not a valid integer value.");
  EXPECT_EQ(icon, QMessageBox::Critical);
}

TEST_F(QtDialogsTest, PortDialogListsThePortsAndReturnsTheChoice) {
  const std::vector<ComPortChoice> ports{{1, "/dev/ttyS0"}, {33, "/dev/ttyUSB0"}};
  QStringList rows;
  QString prompt;
  WhenModal([&](QWidget* w) {
    prompt = w->findChild<QLabel*>("PortPrompt")->text();
    auto* list = w->findChild<QListWidget*>();
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    // Row 1 is the second entry, so the expected 33 can be neither the row index nor the 1 passed
    // in as the current port.
    list->setCurrentRow(1);
    w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_EQ(Dialogs().SelectComPort(ports, 1), 33);
  EXPECT_EQ(rows, (QStringList{"COM1  /dev/ttyS0", "COM33  /dev/ttyUSB0"}));
  EXPECT_TRUE(prompt.contains("serial port the Torvik")) << prompt.toStdString();
  WhenModal([&](QWidget* w) {
    w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  });
  // Cancel yields 0, not the current port 1, so a caller can tell that nothing was chosen.
  EXPECT_EQ(Dialogs().SelectComPort(ports, 1), 0);
}

TEST_F(QtDialogsTest, PortDialogWithoutPortsSaysSoAndWhatToCheck) {
  QString prompt;
  // Starts as true so that the check fails if the box never opens and the lambda never runs.
  bool okEnabled = true;
  WhenModal([&](QWidget* w) {
    prompt = w->findChild<QLabel*>("PortPrompt")->text();
    auto* box = w->findChild<QDialogButtonBox*>();
    okEnabled = box->button(QDialogButtonBox::Ok)->isEnabled();
    box->button(QDialogButtonBox::Cancel)->click();
  });
  EXPECT_EQ(Dialogs().SelectComPort({}, 0), 0);
  EXPECT_FALSE(okEnabled);
  for (const char* word : {"No serial port", "Torvik", "cable", "adapter", "TORVIK_COM<n>", "README"})
    EXPECT_TRUE(prompt.contains(word)) << word << " missing from: " << prompt.toStdString();
}

// A box opened by a timer or the serial line, while some other window is the active one.
struct ParentCase {
  const char* name;
  std::function<void()> open;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const ParentCase& c, std::ostream* os) { *os << c.name; }


class QtBoxParent : public QtDialogsTest, public testing::WithParamInterface<ParentCase> {};

TEST_P(QtBoxParent, OpensOverTheWindow) {
  TForm form("FormP");
  form.SetClientSize(300, 200);
  form.ShowForm();
  // A second window is activated so that a box parented to whichever window is active would get
  // the wrong parent.
  QWidget other;
  other.show();
  other.activateWindow();
  QWidget* parent = nullptr;
  WhenModal([&](QWidget* w) {
    parent = w->parentWidget();
    // All four boxes are QDialogs, so reject closes each of them whatever its buttons are.
    qobject_cast<QDialog*>(w)->reject();
  });
  GetParam().open();
  EXPECT_EQ(parent, form.Widget());
}

const ParentCase kParents[] = {
    {"InformationBox", [] { ShowMessage("Incorrect password"); }},
    {"ErrorBox", [] { Application->Dispatch([] { StrToInt("x"); }); }},
    {"Question", [] { MessageBoxA(nullptr, "No communication, change com?", "Torvik", MB_YESNO); }},
    {"PortDialog", [] { Dialogs().SelectComPort({{1, "/dev/ttyS0"}}, 0); }},
};
INSTANTIATE_TEST_SUITE_P(Dialogs, QtBoxParent, testing::ValuesIn(kParents),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(QtDialogsTest, SaveDialogAddsTheFiltersExtensionToABareName) {
  QTemporaryDir dir;
  QStringList filters;
  WhenModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    filters = dialog->nameFilters();
    // The name is typed without an extension into the line edit of Qt's own dialog. accept is a
    // protected slot there, so it is invoked by name.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText("log");
    QMetaObject::invokeMethod(dialog, "accept");
  });
  TSaveDialog save("SaveDialog1");
  save.Filter = "Monitor files|*.mon";
  // DefaultExt differs from the filter on purpose: "log" must become "log.mon", which shows that
  // the filter's extension wins over "ryl".
  save.DefaultExt = "ryl";
  save.InitialDir = dir.path().toStdString();
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, dir.filePath("log.mon").toStdString());
  EXPECT_EQ(filters, (QStringList{"Monitor files (*.mon)"}));
}

TEST_F(QtDialogsTest, CancelledOpenDialogKeepsTheName) {
  WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  TOpenDialog open("OpenDialog1");
  open.Filter = "Parameter files|*.par|All|*.*";
  // A name set beforehand must survive the cancel, so Execute may write FileName only when a file
  // was chosen.
  open.FileName = "firm.par";
  EXPECT_FALSE(open.Execute());
  EXPECT_EQ(open.FileName, "firm.par");
}

}  // namespace
