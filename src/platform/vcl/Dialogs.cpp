#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>
#include <QVBoxLayout>
#include <cstdlib>
#include <fstream>

#include "platform/vcl/Application.h"
#include "platform/vcl/Codepage.h"
#include "platform/vcl/Controls.h"

namespace {

// Over the box already open, else over the window, whichever handler opens the box: the
// window need not be the active one (a timer or the serial line may open it).
QWidget* DialogParent() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* main = MainFormWidget()) return main;
  return QApplication::activeWindow();
}

QString Title() { return FromCp1250(Application->Title); }

// For tests that run the program as a process of its own: with TORVIK_BOX_LOG set, every
// box is appended to that file (kind, caption, text; one line each) before it opens.
void NoteBox(const char* kind, const AnsiString& caption, const AnsiString& text) {
  const char* path = std::getenv("TORVIK_BOX_LOG");
  if (path == nullptr || *path == 0) return;
  std::string line = std::string(kind) + "\t" + caption + "\t";
  for (const char c : text) line += c == '\n' ? std::string("\\n") : std::string(1, c);
  std::ofstream(path, std::ios::binary | std::ios::app) << line << '\n';
}

// "desc|pattern|desc|pattern" -> Qt's "desc (pattern)" filters, with ';' between
// patterns becoming blanks; each with its patterns.
std::vector<std::pair<QString, QStringList>> QtFilters(const AnsiString& filter) {
  // "Text|*.txt;*.log" yields one entry: "Text (*.txt *.log)" with the patterns "*.txt" and
  // "*.log". An empty filter splits into a single part, so the loop adds nothing.
  const QStringList parts = FromCp1250(filter).split('|');
  std::vector<std::pair<QString, QStringList>> out;
  // Steps by pairs; a last description without a pattern is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString desc = parts[i].trimmed();
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    patterns = patterns.simplified();
    // A description that already ends in its patterns, such as "Text (*.txt)", is kept so they
    // don't appear twice.
    const QString qt = desc.endsWith("(" + patterns + ")") ? desc : desc + " (" + patterns + ")";
    out.emplace_back(qt, patterns.split(' ', Qt::SkipEmptyParts));
  }
  return out;
}

// Writes path only when the user accepts; on cancel it returns false and leaves path as it was.
bool RunFileDialog(const FileDialogRequest& r, bool save, AnsiString& path) {
  QFileDialog dialog(DialogParent(), save ? QObject::tr("Save As") : QObject::tr("Open"));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite);  // no overwrite question
  const auto filters = QtFilters(r.Filter);
  QStringList names;
  for (const auto& f : filters) names << f.first;
  if (!names.isEmpty()) dialog.setNameFilters(names);
  // A name typed without an extension gets the chosen filter's one extension, as the
  // platform's dialog does; the default extension when the filter has no single one.
  const QString fallback = FromCp1250(r.DefaultExt);
  auto suffixFor = [filters, fallback](const QString& name) {
    for (const auto& f : filters) {
      if (f.first != name) continue;
      // "*.txt" gives "txt"; "*.*" leaves "*", a wildcard, and so falls back to the default
      // extension, as does a filter with several patterns.
      if (f.second.size() == 1 && f.second[0].startsWith("*.") &&
          !f.second[0].mid(2).contains(QRegularExpression("[*?\\[]")))
        return f.second[0].mid(2);
    }
    return fallback;
  };
  // Must follow setNameFilters, since it reads the selected filter. The connection below repeats
  // the choice whenever the user switches filters.
  dialog.setDefaultSuffix(suffixFor(dialog.selectedNameFilter()));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, suffixFor](const QString& f) { dialog.setDefaultSuffix(suffixFor(f)); });
  if (!r.InitialDir.empty()) dialog.setDirectory(PathToQt(r.InitialDir));
  // Comes after setDirectory, so a FileName with a full path decides the folder over InitialDir.
  if (!r.FileName.empty()) dialog.selectFile(PathToQt(r.FileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  path = PathFromQt(dialog.selectedFiles().first());
  return true;
}

class QtDialogs : public IDialogs {
 public:
  void ShowMessage(const AnsiString& text) override {
    NoteBox("message", Application->Title, text);
    QMessageBox box(QMessageBox::NoIcon, Title(), FromCp1250(text), QMessageBox::Ok,
                    DialogParent());
    box.exec();
  }

  int MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) override {
    NoteBox("question", caption, text);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (flags & 0xF0u) {
      case MB_ICONERROR: icon = QMessageBox::Critical; break;
      case MB_ICONQUESTION: icon = QMessageBox::Question; break;
      case MB_ICONWARNING: icon = QMessageBox::Warning; break;
      case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
      default: break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    const unsigned kind = flags & 0x0Fu;
    if (kind == MB_OKCANCEL) buttons = QMessageBox::Ok | QMessageBox::Cancel;
    else if (kind == MB_YESNO) buttons = QMessageBox::Yes | QMessageBox::No;
    QMessageBox box(icon, FromCp1250(caption), FromCp1250(text), buttons, DialogParent());
    const int r = box.exec();
    switch (r) {
      case QMessageBox::Yes: return IDYES;
      case QMessageBox::No: return IDNO;
      case QMessageBox::Cancel: return IDCANCEL;
      case QMessageBox::Ok: return IDOK;
      default: break;
    }
    // Closed by the window's button: the negative answer of the box.
    if (kind == MB_YESNO) return IDNO;
    if (kind == MB_OKCANCEL) return IDCANCEL;
    return IDOK;
  }

  void ShowError(const AnsiString& caption, const AnsiString& text) override {
    NoteBox("error", caption, text);
    QMessageBox box(QMessageBox::Critical, FromCp1250(caption), FromCp1250(text),
                    QMessageBox::Ok, DialogParent());
    box.exec();
  }

  int SelectComPort(const std::vector<ComPortChoice>& ports, int current) override {
    NoteBox("ports", "", "");
    QDialog dialog(DialogParent());
    dialog.setObjectName("ComSelectForm");
    dialog.setWindowTitle(QObject::tr("Serial port of the Torvik"));
    dialog.setMinimumWidth(380);
    auto* layout = new QVBoxLayout(&dialog);
    auto* prompt = new QLabel(&dialog);
    prompt->setObjectName("PortPrompt");
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    auto* list = new QListWidget(&dialog);
    list->setObjectName("PortList");
    prompt->setBuddy(list);
    for (const auto& p : ports) {
      auto* item = new QListWidgetItem(
          QString("COM%1  %2").arg(p.ComNumber).arg(QString::fromLocal8Bit(p.DevicePath.c_str())),
          list);
      item->setData(Qt::UserRole, p.ComNumber);
      if (p.ComNumber == current) list->setCurrentItem(item);
    }
    if (!list->currentItem() && list->count() > 0) list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    if (ports.empty()) {
      prompt->setText(QObject::tr(
          "No serial port was found, so the Torvik cannot be reached.\n\n"
          "Check that the Torvik's serial cable is plugged in and, with a USB serial adapter, "
          "that the adapter is plugged in (it shows up as /dev/ttyUSB0 or /dev/ttyACM0).\n\n"
          "A port under another device name is given to COM n by the environment variable "
          "TORVIK_COM<n>, for example TORVIK_COM5=/dev/serial/by-id/... (see the README)."));
      list->hide();
      buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    } else {
      prompt->setText(QObject::tr("Choose the serial port the Torvik is connected to:"));
    }
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || !list->currentItem()) return 0;
    return list->currentItem()->data(Qt::UserRole).toInt();
  }

  bool OpenFile(const FileDialogRequest& request, AnsiString& path) override {
    return RunFileDialog(request, false, path);
  }
  bool SaveFile(const FileDialogRequest& request, AnsiString& path) override {
    return RunFileDialog(request, true, path);
  }
};

// Not owned: whoever installs an object must keep it alive until it is replaced. Null selects the
// Qt dialogs.
IDialogs* current = nullptr;

IDialogs& RealDialogs() {
  static std::unique_ptr<IDialogs> real = MakeQtDialogs();
  return *real;
}

}  // namespace

IDialogs& Dialogs() { return current ? *current : RealDialogs(); }

// Returns the previous pointer, possibly null, so a caller can put it back afterwards.
IDialogs* SetDialogs(IDialogs* d) {
  IDialogs* previous = current;
  current = d;
  return previous;
}

std::unique_ptr<IDialogs> MakeQtDialogs() { return std::make_unique<QtDialogs>(); }

void ShowMessage(const AnsiString& text) { Dialogs().ShowMessage(text); }
