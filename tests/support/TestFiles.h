#pragma once
// Whole files and private folders for the tests.
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// The lines of a text, each without its CR LF or LF; a last line without one counts.
std::vector<std::string> FileLines(const std::string& text);
// Replaces a file with the bytes, creating it when missing.
void WriteFile(const std::string& path, const std::string& bytes);

// A private folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  bool IsValid() const { return dir_.isValid(); }
  const std::string& Root() const { return root_; }
  std::string Path(const std::string& name) const { return root_ + "/" + name; }
  // Every entry in the folder, hidden ones too.
  QStringList Entries() const;

 private:
  QTemporaryDir dir_;
  std::string root_;
};

// A private folder the test works in between Enter and Leave, for the files the program
// finds in its working folder.
class WorkingDir : public TempDir {
 public:
  // False when the folder is missing or cannot be entered.
  bool Enter();
  // Back to the folder worked in before Enter.
  bool Leave();

 private:
  std::string oldCwd_;
};
