/*
 * Looks a component up by name on the form and compares what it finds with an expected row.
 * CheckComponent drives this: it resolves the name, then hands the object to IsKind, ParentName
 * and TextOf, which use dynamic casts to hide the differences between control classes. A null
 * text, or kAny in a numeric field, leaves that value out of the comparison. Numbered, Join and
 * ItemsOf stand apart from this path and build or read plain string lists, so that item lists can
 * be compared with ==.
 */
#pragma once
// Shared checks of the window tests: what kind of component a name stands for, its parent
// and its design values.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "platform/vcl/ValueListEditor.h"

namespace form1_checks {

enum class Kind {
  Edit, Memo, Button, BitBtn, SpeedButton, CheckBox, RadioButton, RadioGroup, ComboBox,
  GroupBox, Label, PageControl, TabSheet, ValueList, Gauge, Shape, Animate, StatusBar,
  ProgressBar, Panel, Image
};

// Chosen far from real values, so a row can still expect an index of 0 or -1.
constexpr int kAny = INT_MIN;

// Rows are filled by position, so the field order is part of every table: {"Rezim", ..., "Mode",
// kAny, 0} must spell out kAny to reach itemIndex.
struct Component {
  const char* name;
  Kind kind;
  const char* parent;
  bool visible = true;
  bool enabled = true;
  // Null skips the comparison, while "" requires an empty text.
  const char* text = nullptr;  // caption, or an edit's or combo box's text
  int checked = kAny;          // 0 or 1
  int itemIndex = kAny;
};

// GoogleTest prints parameters through this; without it a failing row would show as raw bytes.
inline std::ostream& operator<<(std::ostream& os, const Component& c) { return os << c.name; }

inline bool IsKind(TComponent* c, Kind k) {
  switch (k) {
    case Kind::Edit: return dynamic_cast<TEdit*>(c);
    case Kind::Memo: return dynamic_cast<TMemo*>(c);
    case Kind::Button:
      // A cast also succeeds for derived classes, so the special buttons are excluded here;
      // otherwise a row saying Button would accept a TBitBtn.
      return dynamic_cast<TButton*>(c) && !dynamic_cast<TBitBtn*>(c) &&
             !dynamic_cast<TSpeedButton*>(c);
    case Kind::BitBtn: return dynamic_cast<TBitBtn*>(c);
    case Kind::SpeedButton: return dynamic_cast<TSpeedButton*>(c);
    case Kind::CheckBox: return dynamic_cast<TCheckBox*>(c);
    case Kind::RadioButton: return dynamic_cast<TRadioButton*>(c);
    case Kind::RadioGroup: return dynamic_cast<TRadioGroup*>(c);
    case Kind::ComboBox: return dynamic_cast<TComboBox*>(c);
    case Kind::GroupBox: return dynamic_cast<TGroupBox*>(c);
    case Kind::Label: return dynamic_cast<TLabel*>(c);
    case Kind::PageControl: return dynamic_cast<TPageControl*>(c);
    case Kind::TabSheet: return dynamic_cast<TTabSheet*>(c);
    case Kind::ValueList: return dynamic_cast<TValueListEditor*>(c);
    case Kind::Gauge: return dynamic_cast<TGauge*>(c);
    case Kind::Shape: return dynamic_cast<TShape*>(c);
    case Kind::Animate: return dynamic_cast<TAnimate*>(c);
    case Kind::StatusBar: return dynamic_cast<TStatusBar*>(c);
    case Kind::ProgressBar: return dynamic_cast<TProgressBar*>(c);
    case Kind::Panel: return dynamic_cast<TPanel*>(c);
    case Kind::Image: return dynamic_cast<TImage*>(c);
  }
  // Reached just for a value outside the enumeration. With no default case, compilers can warn
  // when a new Kind lacks its line.
  return false;
}

inline std::string ParentName(TControl* c) {
  // Must come before the general case: a tab sheet's parent is taken from its page control, which
  // has to be set already.
  if (auto* page = dynamic_cast<TTabSheet*>(c)) return page->PageControl()->Name();
  return c->Parent() ? c->Parent()->Name() : std::string("(none)");
}

// The caption, or the text of an edit or combo box.
inline bool TextOf(TComponent* c, std::string& out) {
  // The comma operator assigns first and then yields true; out stays untouched when the function
  // returns false.
  if (auto* x = dynamic_cast<TEdit*>(c)) return out = x->Text(), true;
  if (auto* x = dynamic_cast<TComboBox*>(c)) return out = x->Text(), true;
  if (auto* x = dynamic_cast<TLabel*>(c)) return out = x->Caption(), true;
  if (auto* x = dynamic_cast<TButton*>(c)) return out = x->Caption(), true;
  if (auto* x = dynamic_cast<TCheckBox*>(c)) return out = x->Caption(), true;
  if (auto* x = dynamic_cast<TRadioButton*>(c)) return out = x->Caption(), true;
  if (auto* x = dynamic_cast<TRadioGroup*>(c)) return out = x->Caption(), true;
  if (auto* x = dynamic_cast<TGroupBox*>(c)) return out = x->Caption(), true;
  if (auto* x = dynamic_cast<TTabSheet*>(c)) return out = x->Caption(), true;
  if (auto* x = dynamic_cast<TPanel*>(c)) return out = x->Caption(), true;
  return false;
}

// A failed ASSERT leaves this function but not the calling test, so a caller that goes on must not
// rely on the component existing.
inline void CheckComponent(const TForm1& form, const Component& want) {
  TComponent* found = form.FindComponent(want.name);
  ASSERT_NE(found, nullptr) << "no component " << want.name;
  EXPECT_EQ(found->Name(), want.name);
  EXPECT_TRUE(IsKind(found, want.kind)) << want.name << " is of another kind";
  auto* control = dynamic_cast<TControl*>(found);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(ParentName(control), want.parent);
  EXPECT_EQ(control->Visible(), want.visible) << "visible";
  EXPECT_EQ(control->Enabled(), want.enabled) << "enabled";
  EXPECT_EQ(control->Widget()->objectName().toStdString(), want.name) << "objectName";
  if (want.text) {
    std::string text;
    ASSERT_TRUE(TextOf(found, text)) << "no text on " << want.name;
    EXPECT_EQ(text, want.text);
  }
  // A row that expects a checked state on another class fails instead of being passed over.
  if (want.checked != kAny) {
    if (auto* b = dynamic_cast<TCheckBox*>(found))
      EXPECT_EQ(b->Checked(), want.checked == 1);
    else if (auto* r = dynamic_cast<TRadioButton*>(found))
      EXPECT_EQ(r->Checked(), want.checked == 1);
    else
      ADD_FAILURE() << want.name << " has no checked state";
  }
  if (want.itemIndex != kAny) {
    if (auto* g = dynamic_cast<TRadioGroup*>(found))
      EXPECT_EQ(g->ItemIndex(), want.itemIndex);
    else if (auto* b = dynamic_cast<TComboBox*>(found))
      EXPECT_EQ(b->ItemIndex(), want.itemIndex);
    else
      ADD_FAILURE() << want.name << " has no item index";
  }
}

// "00" .. "hi" as two digits (or one, with width 1).
inline std::vector<std::string> Numbered(int lo, int hi, int width = 2) {
  std::vector<std::string> out;
  // Both ends are included and width is a minimum: 9 to 11 gives "09", "10", "11", and 100 stays
  // "100". With lo above hi the list is empty.
  for (int i = lo; i <= hi; ++i) {
    std::string s = std::to_string(i);
    while (static_cast<int>(s.size()) < width) s = "0" + s;
    out.push_back(s);
  }
  return out;
}

// Takes a by value, so the caller's list is unchanged; order and duplicates are kept.
inline std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline std::vector<std::string> ItemsOf(TComponent* c) {
  const TStrings* items = nullptr;
  if (auto* g = dynamic_cast<TRadioGroup*>(c)) items = &g->Items();
  if (auto* b = dynamic_cast<TComboBox*>(c)) items = &b->Items();
  std::vector<std::string> out;
  // Other classes give an empty list, just as an empty group does.
  if (items)
    for (int i = 0; i < items->Count(); ++i) out.push_back((*items)[i]);
  return out;
}

}  // namespace form1_checks
