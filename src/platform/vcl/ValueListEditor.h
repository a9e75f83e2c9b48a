#pragma once
// The key/value grid that holds the phone book: a list of "name=number" lines under a
// title row, edited in place.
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

  // The current row: 1-based over the data rows (row 0 is the title row).
  int Row() const;
  void SetRow(int r);
  int RowCount() const;  // data rows plus the title row

  AnsiString Keys(int row) const;  // 1-based data row
  void SetKeys(int row, const AnsiString& key);
  AnsiString Cells(int col, int row) const;  // col 0 key, 1 value
  void SetCells(int col, int row, const AnsiString& text);

  void InsertRow(const AnsiString& key, const AnsiString& value, bool append);
  void DeleteRow(int row);

  // Runs after every change of the lines, also when a write leaves a line unchanged.
  TNotifyEvent OnStringsChange;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
