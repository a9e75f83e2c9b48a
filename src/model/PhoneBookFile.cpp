// Phone-book files and the PC group's Load and Save buttons.
#include "model/PhoneBookFile.h"

#include <QFile>
#include <QSaveFile>

#include "app/Form1.h"
#include "model/SpecialNumbers.h"
#include "platform/vcl/Codepage.h"
#include "platform/vcl/Exception.h"

PhoneBookLines ParsePhoneBookText(const AnsiString& bytes) {
  const AnsiString text = bytes.substr(0, bytes.find('\0'));
  PhoneBookLines lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == AnsiString::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

AnsiString PhoneBookFileText(const PhoneBookLines& lines) {
  AnsiString text;
  for (const AnsiString& l : lines) text += l + "\r\n";
  return text;
}

TStrings PhoneBookStrings(const PhoneBookLines& lines) {
  TStrings list;
  for (const AnsiString& l : lines) list.Add(l);
  return list;
}

PhoneBookLines ReadPhoneBookFile(const AnsiString& path) {
  QFile file(PathToQt(path));
  if (!file.open(QIODevice::ReadOnly))
    throw EInOutError("Cannot open the phone-book file \"" + path + "\": " +
                      ToCp1250(file.errorString()) +
                      ". Check that the file exists and that you may read it");
  const QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw EInOutError("Cannot read the phone-book file \"" + path + "\": " +
                      ToCp1250(file.errorString()));
  return ParsePhoneBookText(AnsiString(data.constData(), static_cast<size_t>(data.size())));
}

void WritePhoneBookFile(const AnsiString& path, const PhoneBookLines& lines) {
  const AnsiString text = PhoneBookFileText(lines);
  QSaveFile file(PathToQt(path));
  auto fail = [&] {
    throw EInOutError("Cannot write the phone-book file \"" + path + "\": " +
                      ToCp1250(file.errorString()) +
                      ". Check the folder exists, that you may write there and that the disk "
                      "is not full");
  };
  if (!file.open(QIODevice::WriteOnly)) fail();
  if (file.write(text.data(), static_cast<qint64>(text.size())) !=
      static_cast<qint64>(text.size()))
    fail();
  if (!file.commit()) fail();
}

namespace {

// After a load, a field's rule removes a special row whose number filters to nothing, so a
// later row of the same name becomes that name's row: map again until nothing is removed.
void MapSpecialNumbersAfterLoad(TForm1& form, int rows) {
  for (int pass = 0; pass < rows; ++pass) {
    const int before = form.PhoneBook1->RowCount();
    MapSpecialNumbersFromGrid(form);
    if (form.PhoneBook1->RowCount() == before) break;
  }
}

}  // namespace

void TForm1::SaveSIMPCClick(TObject*) {
  SaveDialog1->Filter = kPhoneBookFilter;
  if (!SaveDialog1->Execute()) return;
  WritePhoneBookFile(SaveDialog1->FileName, PhoneBook1->Strings().Items());
}

void TForm1::LoadSIMPCClick(TObject*) {
  OpenDialog1->Filter = kPhoneBookFilter;
  PhoneBook1->SetRow(1);
  if (OpenDialog1->Execute()) {
    // the whole file first: one that cannot be read leaves the grid as it was
    PhoneBook1->Strings().Assign(PhoneBookStrings(ReadPhoneBookFile(OpenDialog1->FileName)));
  }
  const int rows = PhoneBook1->RowCount() - 1;
  Numbers->SetCaption(IntToStr(rows));
  MapSpecialNumbersAfterLoad(*this, rows);
}
