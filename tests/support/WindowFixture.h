#pragma once
// A real window over the in-memory line, its dialogs scripted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "platform/vcl/Application.h"
#include "support/MemoryLine.h"
#include "support/ScriptedDialogs.h"

// The buttons that read or write the device, which a wrong password disables.
inline std::vector<TButton*> DeviceButtons(const TForm1& f) {
  return {f.SetToTorvik, f.SetToTorvik1, f.LoadFromTorvik, f.LoadFromTorvik1, f.LoadPHONE,
          f.SavePhone};
}

// A window as the program body makes it, started from the executable at exePath.
inline std::unique_ptr<TForm1> CreateForm(const std::string& exePath) {
  auto form = std::make_unique<TForm1>();
  form->App.ExePath = exePath;
  Application->Dispatch([&] { form->FormCreate(form.get()); });
  return form;
}

// A fresh window for each test, without window creation.
class WindowTest : public testing::Test {
 protected:
  void SetUp() override { form = std::make_unique<TForm1>(); }
  void TearDown() override { form.reset(); }

  TValueListEditor& Grid() { return *form->PhoneBook1; }
  // Sets the phone-book lines without running the row check or the rules.
  void FillQuietly(const std::vector<AnsiString>& lines) {
    TStrings s;
    for (const auto& l : lines) s.Add(l);
    auto handler = Grid().OnStringsChange;
    Grid().OnStringsChange = nullptr;
    Grid().Strings().Assign(s);
    Grid().OnStringsChange = handler;
  }

  ScriptedDialogs dialogs;
  ScopedDialogs scoped{dialogs};
  MemoryLine line;
  std::unique_ptr<TForm1> form;
};
