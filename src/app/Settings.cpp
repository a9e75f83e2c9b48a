/*
 * Moves texts and options between the settings file and the window, in both directions.
 * ReadSettings walks the caption, message and hint tables and hands each text to its controls or
 * AppState field; WriteSettings walks the same tables and collects the current texts again. The
 * helpers look controls up by name and test their class with dynamic_cast, so a control the window
 * lacks is passed over. Captions must be read before hints, because one default hint quotes a
 * caption.
 */
#include "app/Settings.h"

#include <set>
#include <string>

#include "app/Form1.h"
#include "app/IniFile.h"
#include "app/TextsTable.h"

namespace {

constexpr int kDefaultTop = 200;
constexpr int kDefaultLeft = 200;
constexpr int kDefaultMaxLengthNumber = 13;
constexpr int kDefaultPort = 0;
constexpr const char* kDefaultPset = "0,0,-1,2,50,-20,12,6,6,18,0,32";
constexpr const char* kDefaultLanguage = "Eng";
// Counted from zero, so the status bar needs at least four panels before ReadSettings writes to
// it.
constexpr int kLanguagePanel = 3;

// A null or differently typed component gives false and leaves out untouched, which lets CaptionOf
// try one class after another.
template <class T>
bool GetAs(const TComponent* c, AnsiString& out) {
  if (const auto* t = dynamic_cast<const T*>(c)) {
    out = t->Caption();
    return true;
  }
  return false;
}

template <class T>
bool SetAs(TComponent* c, const AnsiString& text) {
  if (auto* t = dynamic_cast<T*>(c)) {
    t->SetCaption(text);
    return true;
  }
  return false;
}

TRadioGroup* RadioGroup(TForm1& form, const char* name) {
  return dynamic_cast<TRadioGroup*>(form.FindComponent(name));
}

TValueListEditor* Grid(TForm1& form, const char* name) {
  return dynamic_cast<TValueListEditor*>(form.FindComponent(name));
}

// Only the Caption kind uses every control of the row; Item and Titles take the first. A Variable
// row has an empty control list, so front() must not be called for it.
void ApplyCaption(TForm1& form, const CaptionRow& row, const AnsiString& text) {
  switch (row.Kind) {
    case TextKind::Caption:
      for (const char* name : row.Controls) SetCaptionOf(form.FindComponent(name), text);
      break;
    case TextKind::Item:
      // The count test drops a text whose item the group does not have: a group of two items takes
      // rows 0 and 1.
      if (TRadioGroup* group = RadioGroup(form, row.Controls.front());
          group != nullptr && row.Item < group->Items().Count())
        group->Items().Put(row.Item, text);
      break;
    case TextKind::Titles:
      if (TValueListEditor* grid = Grid(form, row.Controls.front())) {
        TStringList titles;
        for (const AnsiString& t : ParseCommaText(text)) titles.Add(t);
        grid->TitleCaptions().Assign(titles);
      }
      break;
    case TextKind::Variable:
      form.App.VoltageOnBoardText = text;
      break;
  }
}

// The current text a row stands for; false when the window lacks its control.
bool CurrentCaption(TForm1& form, const CaptionRow& row, AnsiString& text) {
  switch (row.Kind) {
    case TextKind::Caption:
      return CaptionOf(form.FindComponent(row.Controls.front()), text);
    case TextKind::Item: {
      TRadioGroup* group = RadioGroup(form, row.Controls.front());
      if (group == nullptr || row.Item >= group->Items().Count()) return false;
      text = group->Items()[row.Item];
      return true;
    }
    case TextKind::Titles: {
      TValueListEditor* grid = Grid(form, row.Controls.front());
      if (grid == nullptr) return false;
      // Titles are quoted again where needed, so ParseCommaText splits them the same way at the
      // next start.
      text = MakeCommaText(grid->TitleCaptions().Items());
      return true;
    }
    case TextKind::Variable:
      text = form.App.VoltageOnBoardText;
      return true;
  }
  return false;
}

TControl* Control(TForm1& form, const char* name) {
  return dynamic_cast<TControl*>(form.FindComponent(name));
}

}  // namespace

bool CaptionOf(const TComponent* c, AnsiString& caption) {
  return c != nullptr &&
         (GetAs<TLabel>(c, caption) || GetAs<TButton>(c, caption) ||
          GetAs<TCheckBox>(c, caption) || GetAs<TRadioButton>(c, caption) ||
          GetAs<TRadioGroup>(c, caption) || GetAs<TGroupBox>(c, caption) ||
          GetAs<TPanel>(c, caption) || GetAs<TTabSheet>(c, caption) || GetAs<TForm>(c, caption));
}

// Keep its classes in step with CaptionOf: a class listed only there would be saved but not
// restored.
bool SetCaptionOf(TComponent* c, const AnsiString& caption) {
  return c != nullptr &&
         (SetAs<TLabel>(c, caption) || SetAs<TButton>(c, caption) ||
          SetAs<TCheckBox>(c, caption) || SetAs<TRadioButton>(c, caption) ||
          SetAs<TRadioGroup>(c, caption) || SetAs<TGroupBox>(c, caption) ||
          SetAs<TPanel>(c, caption) || SetAs<TTabSheet>(c, caption) || SetAs<TForm>(c, caption));
}

void ReadSettings(TForm1& form, const AnsiString& path) {
  const IniFile ini(path);

  form.SetTop(ini.ReadInteger(kFormSection, "Top", kDefaultTop));
  form.SetLeft(ini.ReadInteger(kFormSection, "Left", kDefaultLeft));
  form.App.MaxLengthNumber = ini.ReadInteger(kFormSection, "MaxLengthNumber", kDefaultMaxLengthNumber);
  form.App.TestMode = ini.ReadBool(kFormSection, "Test", false);
  form.App.IniPortNumber = ini.ReadInteger(kFormSection, "Port", kDefaultPort);
  form.App.PsetString = ini.ReadString(kFormSection, "PSET", kDefaultPset);
  form.App.LoaderMode = ini.ReadBool(kFormSection, "Loader", false);

  form.App.LanguageName = ini.ReadString(kLanguageSection, "Language", kDefaultLanguage);
  if (form.StatusBar1 != nullptr && form.StatusBar1->PanelCount() > kLanguagePanel)
    form.StatusBar1->SetPanelText(kLanguagePanel, kVersionText + form.App.LanguageName);
  AnsiString daysText = "Days";
  for (const CaptionRow& row : CaptionTable()) {
    const AnsiString text = ini.ReadString(kLanguageSection, row.Key, row.DefaultText());
    ApplyCaption(form, row, text);
    if (std::string(row.Key) == "Days") daysText = text;
  }

  for (const MessageRow& row : MessageTable())
    form.App.*row.Variable = ini.ReadString(kMessagesSection, row.Key, row.DefaultText());

  for (const HintRow& row : HintTable()) {
    AnsiString def;
    // A null default means the hint is composed around the caption of Label68, which the caption
    // loop above has already set; daysText stands in when that label is missing. A text in the
    // file still wins.
    if (row.Default != nullptr) {
      def = row.Default;
    } else if (!CaptionOf(form.FindComponent("Label68"), def)) {
      def = ComposedCallTestHint(daysText);
    } else {
      def = ComposedCallTestHint(def);
    }
    const AnsiString text = ini.ReadString(kHelpSection, row.Key, def);
    for (const char* name : row.Controls)
      if (TControl* c = Control(form, name)) c->SetHint(text);
  }
}

void WriteSettings(TForm1& form, const AnsiString& path) {
  IniFile ini(path);

  ini.WriteInteger(kFormSection, "Top", form.FormTop());
  ini.WriteInteger(kFormSection, "Left", form.FormLeft());
  ini.WriteInteger(kFormSection, "MaxLengthNumber", form.App.MaxLengthNumber);

  ini.WriteString(kLanguageSection, "Language", form.App.LanguageName);
  // Keys read into several controls are written once, from their first row.
  std::set<std::string> written;
  for (const CaptionRow& row : CaptionTable()) {
    // The key is marked before its control is looked up. "Save" comes first for SavePhone, so the
    // texts of SaveSIMPC and the later "Save" rows are not consulted.
    if (!written.insert(row.Key).second) continue;
    AnsiString text;
    // A missing control writes nothing, so a text the file already holds under that key survives.
    if (CurrentCaption(form, row, text)) ini.WriteString(kLanguageSection, row.Key, text);
  }

  for (const MessageRow& row : MessageTable())
    ini.WriteString(kMessagesSection, row.Key, form.App.*row.Variable);

  // Hint keys do not repeat in their table, so no set of written keys is needed here.
  for (const HintRow& row : HintTable())
    if (TControl* c = Control(form, row.Controls.front()))
      ini.WriteString(kHelpSection, row.Key, c->Hint());

  ini.UpdateFile();
}
