#include "platform/vcl/Codepage.h"

#include <iconv.h>

#include <array>
#include <unordered_map>

namespace {

// One table for the 256 bytes, built through iconv once. The five bytes code page 1250
// leaves undefined (iconv refuses them) map to the C1 code points of the same value, so
// that every byte survives the round trip.
struct Cp1250Table {
  std::array<char16_t, 256> toUnicode{};
  std::unordered_map<char16_t, char> fromUnicode;

  Cp1250Table() {
    iconv_t cd = iconv_open("UTF-16LE", "CP1250");
    for (int b = 0; b < 256; ++b) {
      char16_t u = static_cast<char16_t>(b);
      if (cd != reinterpret_cast<iconv_t>(-1)) {
        char in = static_cast<char>(b);
        unsigned char out[4] = {};
        char* inp = &in;
        char* outp = reinterpret_cast<char*>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1) &&
            outLeft == 2)
          u = static_cast<char16_t>(out[0] | (out[1] << 8));
      }
      toUnicode[static_cast<size_t>(b)] = u;
      fromUnicode.emplace(u, static_cast<char>(b));
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
};

const Cp1250Table& Table() {
  static const Cp1250Table table;
  return table;
}

}  // namespace

QString FromCp1250(const AnsiString& s) {
  const auto& t = Table();
  QString r;
  r.resize(static_cast<qsizetype>(s.size()));
  QChar* out = r.data();
  for (size_t i = 0; i < s.size(); ++i)
    out[i] = QChar(t.toUnicode[static_cast<unsigned char>(s[i])]);
  return r;
}

AnsiString ToCp1250(const QString& s) {
  const auto& t = Table();
  AnsiString r;
  r.reserve(static_cast<size_t>(s.size()));
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char16_t u = s[i].unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
      ++i;  // one character outside the code page
      r += '?';
      continue;
    }
    const auto it = t.fromUnicode.find(u);
    r += it == t.fromUnicode.end() ? '?' : it->second;
  }
  return r;
}

QString PathToQt(const AnsiString& path) {
  return QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
}

AnsiString PathFromQt(const QString& path) { return path.toLocal8Bit().toStdString(); }
