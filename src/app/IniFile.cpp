/*
 * Keeps an INI text in memory as a list of lines, each with its own line end, and answers lookups
 * by scanning for the section header and then the key below it. Loading happens in the
 * constructor, where a file that cannot be read simply gives an empty list. Writes change just the
 * line concerned, so comments, order and spacing of the rest survive, and they mark the object
 * dirty. Nothing reaches the disk until UpdateFile, which writes a temporary file and renames it,
 * or else overwrites the file in place. Failed writes raise EInOutError, while failed reads give
 * the caller's default.
 */
#include "app/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Folds the letters a to z by hand, so the result does not depend on the locale; bytes outside
// that range must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// The name of a "[name]" line, or false when the line is no section header.
bool SectionName(std::string_view line, std::string_view& name) {
  const std::string_view t = TrimBlanks(line);
  if (t.empty() || t.front() != '[') return false;
  // Text after the bracket is ignored, and without a closing bracket the rest of the line is the
  // name: "[Main] x" and "[Main" both give "Main".
  const size_t close = t.find(']');
  name = TrimBlanks(t.substr(1, close == std::string_view::npos ? t.npos : close - 1));
  return true;
}

AnsiString DecodeValue(std::string_view raw) {
  std::string_view v = TrimBlanks(raw);
  // Blanks are trimmed before the quotation marks go, so blanks inside them survive. The size test
  // keeps a lone quotation mark from counting as both ends.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  if (v.size() > static_cast<size_t>(IniFile::kMaxValueLength))
    v = v.substr(0, IniFile::kMaxValueLength);
  return AnsiString(v);
}

// A value that would lose blanks or quotation marks on reading is put in quotation marks,
// so that what is written reads back as itself.
AnsiString EncodeValue(const AnsiString& value) {
  // A value already in quotation marks gets a second pair, because DecodeValue takes off exactly
  // one.
  const bool needsQuotes =
      !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                         (value.size() >= 2 && value.front() == '"' && value.back() == '"'));
  return needsQuotes ? "\"" + value + "\"" : value;
}

bool Exists(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

// Writable as a user expects: root passes every permission check, so a file without any
// write permission bit counts as read-only for everyone.
bool FileWritable(const std::string& path, const struct stat& st) {
  // The access call adds what the mode bits do not show, such as a file system mounted read-only.
  return S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
         ::access(path.c_str(), W_OK) == 0;
}

// "a.ini" gives ".", "/a.ini" gives "/" and "/x/a.ini" gives "/x".
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// One write call may take only part of the data, so the loop goes on from the count done; a call
// interrupted by a signal is repeated.
bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The file the path names, through symbolic links, so that saving replaces the target
// and keeps the link.
std::string ResolvedTarget(const std::string& path) {
  char buf[PATH_MAX];
  // realpath fails for a file that does not exist yet; the path is then used as given.
  if (::realpath(path.c_str(), buf) != nullptr) return buf;
  return path;
}

// Writes data into a new file beside target and renames it over target. False when the
// temporary file cannot be made or written (target then stays as it was).
bool SaveAtomically(const std::string& target, const std::string& data, const struct stat* old) {
  // The temporary file must lie in the target's own directory, since rename cannot cross file
  // systems.
  const std::string dir = DirectoryOf(target);
  const size_t slash = target.find_last_of('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::random_device rd;
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
    tmp = dir + "/." + base + "." + std::to_string(::getpid()) + "." + std::to_string(rd() % 1000000);
    // O_EXCL refuses a name already taken; only that failure leads to another try with a new
    // random number.
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = WriteAll(fd, data);
  // The new file takes over the old one's permission bits; without this a save would reset them to
  // the process defaults.
  if (ok && old != nullptr) ::fchmod(fd, old->st_mode & 07777);
  // The data is flushed before the rename, so that after a crash the target's name does not stand
  // for unwritten contents.
  ok = ok && ::fsync(fd) == 0;
  // close comes first in the expression so that it runs even after an earlier failure.
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(tmp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Flushing the directory makes the rename itself durable. The new file is already in place, so a
  // failure here does not count.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// For a writable file in a directory where no new file can be made.
bool SaveInPlace(const std::string& target, const std::string& data) {
  // There is no O_CREAT: this works only on an existing file, which keeps its owner and mode.
  const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok;
}

}  // namespace

// Reads decimal with an optional minus, or hexadecimal after "$" or "0x". Empty text, a bare
// prefix, a plus sign, blanks or any other stray character give false and leave value untouched.
bool ParseIniInteger(const AnsiString& text, int& value) {
  std::string_view s = text;
  int base = 10;
  bool negative = false;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  } else if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  long long v = 0;
  for (const char c : s) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    v = v * base + d;
    // Checked at each digit, so v cannot overflow however long the text is.
    if (v > 0xFFFFFFFFLL) return false;
  }
  if (base == 16) {
    // Eight hex digits cover the whole 32 bits, as the class library reads them.
    value = static_cast<int>(static_cast<unsigned int>(v));
    // "$FFFFFFFF" therefore gives -1, while the same number in decimal fails the range check
    // below.
    return true;
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

IniFile::IniFile(AnsiString path) : path_(std::move(path)) {
  struct stat st;
  if (!Exists(path_, st) || !S_ISREG(st.st_mode)) return;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return;
  size_t start = 0;
  while (start < data.size()) {
    const size_t lf = data.find('\n', start);
    if (lf == std::string::npos) {
      // A last line without a line feed keeps an empty end, so Content gives back the file as it
      // was.
      lines_.push_back({data.substr(start), ""});
      break;
    }
    size_t end = lf;
    // The carriage return belongs to the line end, not the text: "a=1" with CR LF has lf 4 and end
    // 3, so the text is 3 characters and the end 2.
    if (end > start && data[end - 1] == '\r') --end;
    lines_.push_back({data.substr(start, end - start), data.substr(end, lf + 1 - end)});
    start = lf + 1;
  }
}

// Returns the index of the header line, or -1. Of sections with the same name the first one
// counts.
int IniFile::FindSection(const AnsiString& section) const {
  const std::string_view wanted = TrimBlanks(section);
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string_view name;
    if (SectionName(lines_[i].text, name) && SameName(name, wanted)) return static_cast<int>(i);
  }
  return -1;
}

int IniFile::FindKey(int header, const AnsiString& key) const {
  const std::string_view wanted = TrimBlanks(key);
  for (size_t i = static_cast<size_t>(header) + 1; i < lines_.size(); ++i) {
    std::string_view name;
    // The next header ends the search, so a key of the same name in a later section is not found.
    if (SectionName(lines_[i].text, name)) break;
    const std::string_view text = lines_[i].text;
    const size_t eq = text.find('=');
    // The whole text before the first "=" is compared, so "; Port=1" does not match "Port".
    if (eq != std::string_view::npos && SameName(TrimBlanks(text.substr(0, eq)), wanted))
      return static_cast<int>(i);
  }
  return -1;
}

bool IniFile::Lookup(const AnsiString& section, const AnsiString& key, AnsiString& value) const {
  const int header = FindSection(section);
  if (header < 0) return false;
  const int line = FindKey(header, key);
  if (line < 0) return false;
  const std::string_view text = lines_[static_cast<size_t>(line)].text;
  // Only the first "=" separates, so a value may contain more of them.
  value = DecodeValue(text.substr(text.find('=') + 1));
  return true;
}

AnsiString IniFile::ReadString(const AnsiString& section, const AnsiString& key,
                               const AnsiString& def) const {
  AnsiString value;
  // A key that is present with nothing after "=" gives an empty string, not the default.
  return Lookup(section, key, value) ? value : def;
}

int IniFile::ReadInteger(const AnsiString& section, const AnsiString& key, int def) const {
  AnsiString text;
  int value = 0;
  if (!Lookup(section, key, text) || !ParseIniInteger(text, value)) return def;
  return value;
}

bool IniFile::ReadBool(const AnsiString& section, const AnsiString& key, bool def) const {
  // Any number except 0 is true; a word such as "true" is no number and gives the default.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

AnsiString IniFile::DefaultLineEnd() const {
  // New lines follow the first line end found in the file; an empty or new file gets CR LF.
  for (const Line& l : lines_)
    if (!l.end.empty()) return l.end;
  return "\r\n";
}

void IniFile::RaiseWriteError() const { throw EInOutError("Unable to write to " + path_); }

void IniFile::CheckWritable() {
  // The test runs until it succeeds once; UpdateFile tests an existing file again before saving.
  if (checked_) return;
  struct stat st;
  const std::string target = ResolvedTarget(path_);
  if (Exists(target, st)) {
    if (!FileWritable(target, st)) RaiseWriteError();
  } else {
    const std::string dir = DirectoryOf(target);
    struct stat dst;
    // Creating a file needs write and search permission on its directory.
    if (!Exists(dir, dst) || !S_ISDIR(dst.st_mode) || ::access(dir.c_str(), W_OK | X_OK) != 0)
      RaiseWriteError();
  }
  checked_ = true;
}

void IniFile::WriteString(const AnsiString& section, const AnsiString& key,
                          const AnsiString& value) {
  // Comes before any change, so a raise leaves the lines as they were.
  CheckWritable();
  const AnsiString eol = DefaultLineEnd();
  const AnsiString keyLine = AnsiString(TrimBlanks(key)) + "=" + EncodeValue(value);
  // A last line without its line end gets one before anything follows it.
  auto endLastLine = [&] {
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = eol;
  };

  int header = FindSection(section);
  if (header < 0) {
    endLastLine();
    lines_.push_back({"[" + AnsiString(TrimBlanks(section)) + "]", eol});
    lines_.push_back({keyLine, eol});
    dirty_ = true;
    return;
  }
  const int at = FindKey(header, key);
  if (at >= 0) {
    Line& line = lines_[static_cast<size_t>(at)];
    const size_t eq = line.text.find('=');
    // The decoded values are compared, so a line that differs only in quotation marks or blanks
    // stays as it is and does not make the object dirty.
    if (DecodeValue(std::string_view(line.text).substr(eq + 1)) == value) return;
    // Blanks after "=" are kept: "Port =  5" set to 7 becomes "Port =  7".
    size_t keep = eq + 1;
    while (keep < line.text.size() && IsBlank(line.text[keep])) ++keep;
    line.text = line.text.substr(0, keep) + EncodeValue(value);
    dirty_ = true;
    return;
  }
  // After the section's last key line, or right after its header when it has none.
  size_t insertAt = static_cast<size_t>(header) + 1;
  // Blank lines and comments after the last key stay below the new line. With the header at 0, a
  // key at 1, a blank line at 2 and the next header at 3, the new key goes in at 2.
  for (size_t i = insertAt; i < lines_.size(); ++i) {
    std::string_view name;
    if (SectionName(lines_[i].text, name)) break;
    if (lines_[i].text.find('=') != AnsiString::npos) insertAt = i + 1;
  }
  if (insertAt == lines_.size()) endLastLine();
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), Line{keyLine, eol});
  dirty_ = true;
}

void IniFile::WriteInteger(const AnsiString& section, const AnsiString& key, int value) {
  WriteString(section, key, std::to_string(value));
}

AnsiString IniFile::Content() const {
  AnsiString data;
  for (const Line& l : lines_) data += l.text + l.end;
  return data;
}

void IniFile::UpdateFile() {
  if (!dirty_) return;
  const std::string target = ResolvedTarget(path_);
  const std::string data = Content();
  struct stat st;
  const bool existed = Exists(target, st);
  // Needed because rename asks permission of the directory only and would replace a read-only
  // file.
  if (existed && !FileWritable(target, st)) RaiseWriteError();
  if (!SaveAtomically(target, data, existed ? &st : nullptr) &&
      !(existed && SaveInPlace(target, data)))
    RaiseWriteError();
  // Reached only after a successful save, so after a raise the next call tries again.
  dirty_ = false;
}
