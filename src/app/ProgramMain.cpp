#include "app/ProgramMain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>

#include "app/Form1.h"
#include "platform/vcl/Application.h"

namespace {

// The executable as it was started: a link or a copy keeps its own name (a name with
// "LTE" selects the fast line), so argv[0] counts, not the file the link points to.
AnsiString StartedAs(const char* argv0) {
  QString name = QString::fromLocal8Bit(argv0 ? argv0 : "");
  if (!name.contains('/')) {
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty()) name = found;
  }
  if (name.isEmpty()) name = QCoreApplication::applicationFilePath();
  return QFileInfo(name).absoluteFilePath().toLocal8Bit().toStdString();
}

}  // namespace

int ProgramMain(int argc, char** argv) {
  QApplication qapp(argc, argv);
  Application->Title = "GSM Torvik Set";

  auto form = std::make_unique<TForm1>();
  form->App.ExePath = StartedAs(argc > 0 ? argv[0] : nullptr);
  // An exception that escapes window creation is shown; creation ends there. Serial data
  // and timer ticks that come while a box of creation is open wait for its end, so that
  // the start-up records can never overwrite a device load that ran meanwhile.
  Application->HoldEvents();
  Application->Dispatch([&] { form->FormCreate(form.get()); });
  Application->ReleaseEvents();

  if (form->App.SelectedComNumber != 0) {
    form->ShowForm();
    Application->Run();
  }
  form.reset();
  return 0;
}
