// Phone-book editing: the row check after every change of the grid's lines, and the tools
// around the grid (Test, Sort, Find, Find Next, Insert Line, Delete Line).
#include <algorithm>
#include <array>
#include <chrono>
#include <string_view>

#include "app/Form1.h"
#include "model/Filters.h"
#include "model/SpecialNumbers.h"
#include "platform/vcl/Dialogs.h"

namespace {

constexpr std::string_view kNameChars =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+#*&- ";
constexpr int kLongestName = 14;

// Holds the special-number mirror for the first write of a sort's exchange.
struct HoldMirror {
  explicit HoldMirror(ModelState& m) : held(m.PhoneBookMirrorHeld) { held = true; }
  ~HoldMirror() { held = false; }
  HoldMirror(const HoldMirror&) = delete;
  HoldMirror& operator=(const HoldMirror&) = delete;
  bool& held;
};

using CharSet = std::array<bool, 256>;

constexpr CharSet MakeSet(std::string_view chars) {
  CharSet set{};
  for (char c : chars) set[static_cast<unsigned char>(c)] = true;
  return set;
}

constexpr CharSet kNumberSet = MakeSet(kNumberChars);
constexpr CharSet kNameSet = MakeSet(kNameChars);

// The check runs at every write of a sort's exchanges: a table, not a search.
bool OnlyOf(const AnsiString& text, const CharSet& allowed) {
  return std::all_of(text.begin(), text.end(),
                     [&](char c) { return allowed[static_cast<unsigned char>(c)]; });
}

// By 8-bit code, unsigned; a name that begins the other is the smaller.
bool NameLess(const AnsiString& a, const AnsiString& b) {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
      });
}

// The row check on the current row; shows at most one message.
void CheckCurrentRow(TForm1& f) {
  TValueListEditor* grid = f.PhoneBook1;
  const int r = grid->Row();
  if (r > grid->RowCount() - 1) {
    grid->SetParentColor(true);
    return;
  }
  const AnsiString number = grid->Cells(1, r);
  const AnsiString name = grid->Keys(r);
  const AnsiString* message = nullptr;
  if (!number.empty() && !OnlyOf(number, kNumberSet)) message = &f.App.MsgIncorrectNumber;
  else if (!OnlyOf(name, kNameSet)) message = &f.App.MsgIncorrectName;
  else if (Length(name) > kLongestName) message = &f.App.MsgTooLongName;
  if (message) {
    grid->SetParentColor(true);
    ShowMessage(*message);
    f.Model.PhoneBookInvalid = true;
    return;
  }
  f.Model.PhoneBookInvalid = false;
  grid->SetParentColor(false);
  if (!f.Model.PhoneBookMirrorHeld) MirrorCheckedRow(f, r);
}

void TakeHit(TForm1& f, int row) {
  f.PhoneBook1->SetRow(row);
  f.PhoneBook1->SetFocus();
  f.Model.FoundRow = row;
}

// The first row from `from` on whose name (col 0) or number (col 1) holds text.
bool Search(TForm1& f, int col, const AnsiString& text, int from) {
  TValueListEditor* grid = f.PhoneBook1;
  for (int r = from; r <= grid->RowCount() - 1; ++r) {
    if (grid->Cells(col, r).find(text) != AnsiString::npos) {
      TakeHit(f, r);
      return true;
    }
  }
  return false;
}

}  // namespace

void TForm1::PhoneBook1StringsChange(TObject*) { CheckCurrentRow(*this); }

void TForm1::TestClick(TObject*) {
  const int n = PhoneBook1->RowCount() - 1;
  for (int r = 1; r <= n; ++r) {
    PhoneBook1->SetRow(r);
    CheckCurrentRow(*this);
    if (Model.PhoneBookInvalid) return;
  }
}

void TForm1::SortClick(TObject*) {
  TStrings& lines = PhoneBook1->Strings();
  // The bar repaints at once on every move; one move a frame is all the eye can follow.
  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::milliseconds(16);
  auto barMoved = Clock::now();
  int latest = -1;
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    Prubeh->Show();
    Prubeh->SetMax(PhoneBook1->RowCount());
    const int rows = PhoneBook1->RowCount();
    for (int a = 1; a <= rows - 2; ++a) {
      // A box of the row check runs other events; stop short of a list that got shorter.
      if (a >= lines.Count()) break;
      if (!NameLess(PhoneBook1->Keys(a + 1), PhoneBook1->Keys(a))) continue;
      // The lines move as they are, so a line without "=" keeps its form.
      const AnsiString upper = lines[a - 1];
      {
        HoldMirror hold(Model);
        lines.Put(a - 1, lines[a]);
      }
      lines.Put(a, upper);
      exchanged = true;
      latest = a;
      const auto now = Clock::now();
      if (now - barMoved >= kFrame) {
        Prubeh->SetPosition(a);
        barMoved = now;
      }
    }
  }
  if (latest >= 0) Prubeh->SetPosition(latest);
  Prubeh->Hide();
}

void TForm1::FindClick(TObject*) {
  if (!FindName->Text().empty()) {
    FindName->SetText(UpperCase(FindName->Text()));
    Search(*this, 0, FindName->Text(), 1);
  } else if (!FindPhone->Text().empty()) {
    Search(*this, 1, FindPhone->Text(), 1);
  }
}

void TForm1::FindNextClick(TObject*) {
  if (Model.FoundRow <= 0) return;
  if (!FindName->Text().empty()) Search(*this, 0, FindName->Text(), Model.FoundRow + 1);
  else if (!FindPhone->Text().empty()) Search(*this, 1, FindPhone->Text(), Model.FoundRow + 1);
}

void TForm1::DelLineClick(TObject*) {
  const int r = PhoneBook1->Row();
  const AnsiString name = PhoneBook1->Keys(r);
  if (TEdit* field = SpecialNumberField(*this, name)) {
    int paired = 0;
    // Emptying the field removes the first row of its name; only when that is this row
    // does it remove the row the user asked for.
    if (!field->Text().empty() && PhoneBook1->FindRow(name, paired) && paired == r) {
      field->SetText("");
      return;
    }
  }
  PhoneBook1->DeleteRow(r);
}

void TForm1::InsLineClick(TObject*) { PhoneBook1->InsertRow("", "", false); }
