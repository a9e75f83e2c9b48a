#pragma once
// Small helpers for placing the window's components at their pixel positions.
#include "platform/vcl/Controls.h"

// The area a page of the main page control offers its children.
constexpr int kPageWidth = 562;
constexpr int kPageHeight = 320;
// The same for a page of a page control placed inside a main page.
constexpr int kSubPageTabs = 26;

template <class T>
T* Place(T* control, int left, int top, int width, int height) {
  control->SetBounds(left, top, width, height);
  return control;
}

// A label that captions a field, so that assistive tools name the field by it.
inline void LabelFor(TLabel* label, const AnsiString& text, TControl* field = nullptr) {
  label->SetCaption(text);
  if (field) label->SetFocusControl(field);
}
