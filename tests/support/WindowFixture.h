#pragma once
// A real window over the in-memory line, its dialogs scripted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "model/DeviceFamily.h"
#include "platform/os/Os.h"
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

// A window whose port is open on the in-memory line, with time scaled down and the silence
// timer stopped (a test that wants its ticks starts it).
class OpenWindowTest : public testing::Test {
 protected:
  explicit OpenWindowTest(double timeScale = 0.05) : timeScale_(timeScale) {}
  void SetUp() override {
    SetTimeScale(timeScale_);
    form = std::make_unique<TForm1>();
    form->Timer1->SetEnabled(false);
    form->ApdComPort1->SetComNumber(1);
    form->ApdComPort1->OpenPort();
  }
  void TearDown() override {
    form.reset();
    SetTimeScale(1.0);
  }

  // The state after discovery: signal and operator known.
  void Discovered() {
    form->Link.SignalLevel = 17;
    form->Link.OperatorName = "\"Operator\"";
  }
  // The family of the last PARAM1 decoded.
  void Family(const char* param1) { AssignFamilyFlags(form->Model, DeviceFamilyOf(param1)); }
  void NoPort() {
    form->ApdComPort1->ClosePort();
    form->ApdComPort1->SetComNumber(0);
  }

  ScriptedDialogs dialogs;
  ScopedDialogs scoped{dialogs};
  MemoryLine line;
  std::unique_ptr<TForm1> form;

 private:
  double timeScale_;
};
