#include "platform/vcl/Strings.h"

#include <QFile>

#include "platform/vcl/Codepage.h"

// Goes through Assign so that the target's Reset hook runs and its own update count is kept; a
// memberwise copy would do neither.
TStrings& TStrings::operator=(const TStrings& other) {
  Assign(other);
  return *this;
}

const AnsiString& TStrings::operator[](int i) const {
  if (i < 0 || i >= Count()) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
  return items_[static_cast<size_t>(i)];
}

// The discarded read is the range check: it throws EListError before the unchecked write below. An
// equal text is still written and reported.
void TStrings::Put(int i, const AnsiString& s) {
  (void)(*this)[i];
  items_[static_cast<size_t>(i)] = s;
  if (!Updating()) Changed(i);
}

int TStrings::Add(const AnsiString& s) {
  items_.push_back(s);
  const int i = Count() - 1;
  if (!Updating()) Inserted(i);
  return i;
}

void TStrings::Insert(int i, const AnsiString& s) {
  if (i < 0 || i > Count()) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
  items_.insert(items_.begin() + i, s);
  if (!Updating()) Inserted(i);
}

void TStrings::Delete(int i) {
  (void)(*this)[i];
  items_.erase(items_.begin() + i);
  if (!Updating()) Deleted(i);
}

void TStrings::Clear() {
  items_.clear();
  NotifyReset();
}

void TStrings::Assign(const TStrings& other) {
  if (&other == this) return;
  items_ = other.items_;
  NotifyReset();
}

// The update pair reports the whole append as one Reset, or as none while an outer update is still
// open.
void TStrings::AddStrings(const TStrings& other) {
  const std::vector<AnsiString> copy = other.items_;  // other may be this list
  BeginUpdate();
  items_.insert(items_.end(), copy.begin(), copy.end());
  EndUpdate();
}

int TStrings::IndexOf(const AnsiString& s) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(items_[static_cast<size_t>(i)], s)) return i;
  return -1;
}

AnsiString TStrings::Names(int i) const {
  const AnsiString& line = (*this)[i];
  const auto eq = line.find('=');
  return eq == AnsiString::npos ? AnsiString() : line.substr(0, eq);
}

AnsiString TStrings::ValueFromIndex(int i) const {
  const AnsiString& line = (*this)[i];
  const auto eq = line.find('=');
  return eq == AnsiString::npos ? AnsiString() : line.substr(eq + 1);
}

// Lines without "=" are skipped, so an empty name finds a line that starts with "=". Among
// duplicates the first wins.
int TStrings::IndexOfName(const AnsiString& name) const {
  for (int i = 0; i < Count(); ++i) {
    const AnsiString& line = items_[static_cast<size_t>(i)];
    const auto eq = line.find('=');
    if (eq != AnsiString::npos && SameText(std::string_view(line).substr(0, eq), name)) return i;
  }
  return -1;
}

AnsiString TStrings::Values(const AnsiString& name) const {
  const int i = IndexOfName(name);
  return i < 0 ? AnsiString() : ValueFromIndex(i);
}

// A rewritten line takes the caller's spelling: SetValue("ABC", "2") turns "Abc=1" into "ABC=2".
void TStrings::SetValue(const AnsiString& name, const AnsiString& value) {
  const int i = IndexOfName(name);
  if (value.empty()) {  // the class library removes the line for an empty value
    if (i >= 0) Delete(i);
    return;
  }
  if (i >= 0) Put(i, name + "=" + value);
  else Add(name + "=" + value);
}

AnsiString TStrings::Text() const {
  AnsiString r;
  for (const auto& s : items_) {
    r += s;
    r += "\r\n";
  }
  return r;
}

void TStrings::SetText(const AnsiString& all) {
  // The text is a C string to the class library: a NUL ends it.
  const AnsiString text = all.substr(0, all.find('\0'));
  items_.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == AnsiString::npos) {
      items_.push_back(text.substr(start));
      break;
    }
    items_.push_back(text.substr(start, end - start));
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  NotifyReset();
}

AnsiString ReadFileBytes(const AnsiString& path) {
  QFile f(PathToQt(path));
  if (!f.open(QIODevice::ReadOnly))
    throw EInOutError("Cannot open file \"" + path + "\". " + ToCp1250(f.errorString()));
  const QByteArray data = f.readAll();
  if (f.error() != QFileDevice::NoError)
    throw EInOutError("Cannot read file \"" + path + "\". " + ToCp1250(f.errorString()));
  return AnsiString(data.constData(), static_cast<size_t>(data.size()));
}

void WriteFileBytes(const AnsiString& path, const AnsiString& bytes) {
  QFile f(PathToQt(path));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EInOutError("Cannot create file \"" + path + "\". " + ToCp1250(f.errorString()));
  if (f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
      !f.flush())
    throw EInOutError("Cannot write file \"" + path + "\". " + ToCp1250(f.errorString()));
  f.close();
  if (f.error() != QFileDevice::NoError)
    throw EInOutError("Cannot write file \"" + path + "\". " + ToCp1250(f.errorString()));
}

void TStrings::LoadFromFile(const AnsiString& path) { SetText(ReadFileBytes(path)); }

void TStrings::SaveToFile(const AnsiString& path) const { WriteFileBytes(path, Text()); }

void TStrings::BeginUpdate() { ++updateCount_; }

// Only the outermost call reports, even when nothing changed in between. An unmatched call is
// ignored, which keeps the count from going negative.
void TStrings::EndUpdate() {
  if (updateCount_ == 0) return;
  if (--updateCount_ == 0) Reset();
}

void TStrings::NotifyReset() {
  if (!Updating()) Reset();
}
