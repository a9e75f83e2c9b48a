#pragma once
// A list of 8-bit lines, as memos, combo boxes, radio groups, the phone-book grid and
// text files hold them. Controls derive from it to keep their widget in step.
#include <vector>

#include "platform/vcl/AnsiString.h"

class TStrings {
 public:
  TStrings() = default;
  TStrings(const TStrings& other) : items_(other.items_) {}
  TStrings& operator=(const TStrings& other);
  virtual ~TStrings() = default;

  int Count() const { return static_cast<int>(items_.size()); }
  // Index out of range raises EListError ("List index out of bounds (i)").
  const AnsiString& operator[](int i) const;
  const AnsiString& Strings(int i) const { return (*this)[i]; }
  void Put(int i, const AnsiString& s);

  int Add(const AnsiString& s);
  void Insert(int i, const AnsiString& s);  // 0 <= i <= Count()
  void Delete(int i);
  void Clear();
  void Assign(const TStrings& other);
  void AddStrings(const TStrings& other);
  // Case-insensitive (ASCII), as the class library's string list compares; -1 when absent.
  int IndexOf(const AnsiString& s) const;

  // "name=value" lines.
  AnsiString Names(int i) const;           // before the first '=', or empty when no '='
  AnsiString ValueFromIndex(int i) const;  // after the first '='
  int IndexOfName(const AnsiString& name) const;  // case-insensitive
  AnsiString Values(const AnsiString& name) const;
  void SetValue(const AnsiString& name, const AnsiString& value);

  // All lines, each followed by CR LF; SetText splits at CR LF, CR or LF and stops at a NUL.
  AnsiString Text() const;
  void SetText(const AnsiString& text);

  // Lines of an 8-bit text file; raises EInOutError naming the file when it cannot be read
  // or written. Saving ends every line with CR LF.
  void LoadFromFile(const AnsiString& path);
  void SaveToFile(const AnsiString& path) const;

  // Between BeginUpdate and the matching EndUpdate the change hooks are held back;
  // EndUpdate reports one Reset.
  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return updateCount_ > 0; }

  const std::vector<AnsiString>& Items() const { return items_; }

 protected:
  // Hooks for controls, run after the change. Not run while updating.
  virtual void Inserted(int /*index*/) {}
  virtual void Deleted(int /*index*/) {}
  virtual void Changed(int /*index*/) {}
  virtual void Reset() {}  // after Clear, Assign, SetText, LoadFromFile, EndUpdate

 private:
  void NotifyReset();
  std::vector<AnsiString> items_;
  int updateCount_ = 0;
};

using TStringList = TStrings;

// A whole file's bytes as they stand, and a file replaced by these bytes; EInOutError names
// the file and why.
AnsiString ReadFileBytes(const AnsiString& path);
void WriteFileBytes(const AnsiString& path, const AnsiString& bytes);

class EListError : public Exception {
 public:
  using Exception::Exception;
};
