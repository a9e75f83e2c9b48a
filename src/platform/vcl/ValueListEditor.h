#pragma once
// The key/value grid that holds the phone book: a list of "name=number" lines under a
// title row, edited in place.
//  - Row 0 is the title row; row r (1, 2, ...) shows line r. An empty list still shows one
//    empty row 1, which is no line: RowCount() is the number of lines plus one, at least 2.
//  - A line's name is the text before its first "=", its value everything after it; a line
//    without "=" has an empty name and the whole line as its value.
//  - The current row is a row number: inserting or removing lines keeps the number, so it
//    then shows another line; it is moved back onto the grid when the list gets shorter.
//  - OnStringsChange runs after every change of the lines, also a write of an unchanged value.
//  - Typing in a cell writes the line at every keystroke that changes the cell's text.
//  - Keys: Down on the last row adds an empty row (append form) when that row's name is not
//    empty; Insert adds one (insert form) when the current row's name is not empty;
//    Ctrl+Delete removes the current row. A name with "=" in it is refused with a message.
#include <memory>

#include "platform/vcl/Controls.h"

class TValueListEditor : public TControl {
 public:
  TValueListEditor(std::string name, TWinControl* parent);
  ~TValueListEditor() override;

  // The lines, each "key=value"; changing them updates the grid and runs OnStringsChange.
  TStrings& Strings();
  const TStrings& Strings() const;
  // Two column titles: key, value.
  TStrings& TitleCaptions();
  const TStrings& TitleCaptions() const;

  // The current row: 1 or more (row 0, the title row, is never current).
  int Row() const;
  void SetRow(int r);  // rows outside 1 .. RowCount() - 1 are ignored
  int RowCount() const;  // data rows plus the title row

  // Cells: col 0 the key, 1 the value. Row 0 reads and writes the titles; a row that is
  // no line reads as empty.
  AnsiString Keys(int row) const;
  void SetKeys(int row, const AnsiString& key);
  AnsiString Cells(int col, int row) const;
  // Rewrites line row - 1 keeping the other cell; a row past the last line adds a line.
  void SetCells(int col, int row, const AnsiString& text);
  // Writes row whole: key "=" value in one change (a row past the last line adds it).
  void SetRowLine(int row, const AnsiString& key, const AnsiString& value);

  // The first row whose key equals key, ignoring ASCII case; false when none.
  bool FindRow(const AnsiString& key, int& row) const;

  // When the current row is a line whose key and value are both empty, it takes the new
  // row whole. Otherwise the append form adds after the last line, and the insert form
  // puts the line before the current row, whose number then shows it.
  void InsertRow(const AnsiString& key, const AnsiString& value, bool append);
  // Removes line row - 1; from the last row of two or more lines the current row first
  // moves up one. A remove asked for from inside the change event of another does nothing.
  void DeleteRow(int row);

  void SetFocus();
  bool Focused() const;

  // true: the grid shows its parent's colour; false: the window colour.
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool p);

  // Runs after every change of the lines, also when a write leaves a line unchanged.
  TNotifyEvent OnStringsChange;

 private:
  struct Impl;
  TValueListEditor(std::string name, TWinControl* parent, std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  bool parentColor_ = false;
};
