#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <fstream>
#include <sstream>

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> FileLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// dir_ must stay declared before root_, which copies its path during construction.
TempDir::TempDir() : root_(dir_.path().toStdString()) { EXPECT_TRUE(dir_.isValid()); }

QStringList TempDir::Entries() const {
  return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

bool WorkingDir::Enter() {
  char buf[4096];
  if (!IsValid() || getcwd(buf, sizeof buf) == nullptr) return false;
  oldCwd_ = buf;
  return chdir(Root().c_str()) == 0;
}

// An empty oldCwd_ means Enter never recorded a folder, so nothing moves.
bool WorkingDir::Leave() { return !oldCwd_.empty() && chdir(oldCwd_.c_str()) == 0; }
