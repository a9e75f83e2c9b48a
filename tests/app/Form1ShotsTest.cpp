// Pictures of every page of the window, for a person to look at. Runs only when
// TORVIK_SHOTS names a directory (under Xvfb for real fonts: xvfb-run -a).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <memory>

#include "app/Form1.h"
#include "support/MemoryLine.h"
#include "support/ScriptedDialogs.h"

namespace {

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

TEST(Form1Shots, GrabsEveryPage) {
  const QString dir = qEnvironmentVariable("TORVIK_SHOTS");
  if (dir.isEmpty()) GTEST_SKIP() << "set TORVIK_SHOTS=/tmp/torvik-shots to take pictures";
  QDir().mkpath(dir);
  ScriptedDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  MemoryLine line;
  auto form = std::make_unique<TForm1>();
  form->ShowForm();
  Settle();
  const auto shot = [&](const std::string& name) {
    Settle();
    EXPECT_TRUE(form->Widget()->grab().save(dir + "/" + QString::fromStdString(name) + ".png"));
  };
  struct Sub {
    TTabSheet* main;
    TPageControl* pages;
  };
  const Sub subs[] = {{form->TabSheet3, nullptr},      {form->TabSheet2, form->PageControl3},
                      {form->Events, form->Event},     {form->PHONE, form->PageControl4},
                      {form->TabSheet1, form->PageControl2}};
  for (const Sub& s : subs) {
    form->PageControl1->SetActivePage(s.main);
    if (!s.pages) {
      shot(s.main->Name());
      continue;
    }
    for (int i = 0; i < s.pages->PageCount(); ++i) {
      s.pages->SetActivePage(s.pages->Pages(i));
      shot(s.main->Name() + "-" + s.pages->Pages(i)->Name());
    }
    s.pages->SetActivePage(s.pages->Pages(0));
  }
  // The strip with everything shown, then the load-error banner over it.
  form->PageControl1->SetActivePage(form->TabSheet3);
  form->LED->Show();
  form->LED->SetEnabled(true);
  form->Prubeh->Show();
  form->Prubeh->SetMax(100);
  form->Prubeh->SetPosition(40);
  form->Smeter->SetProgress(18);
  form->Smeter->SetForeColor(clLime);
  form->Cekani->SetActive(true);
  form->LoadError->Hide();
  form->Tester->Show();
  form->ZobrazPort->SetCaption("ComPort: 3");
  form->ZobrazPort->Show();
  shot("strip");
  form->LoadError->Show();
  shot("strip-loaderror");
  // The event page of a device with the input events and a family-8 phone page.
  form->PageControl1->SetActivePage(form->TabSheet2);
  form->PageControl3->SetActivePage(form->TabSheet5);
  form->DTMFOUT->Show();
  form->ECHO->Show();
  shot("TabSheet2-shown-options");
  form->PageControl1->SetActivePage(form->TabSheet1);
  form->TelitEchoSet->Hide();
  form->BdSet->Show();
  shot("TabSheet1-baudrate");
  // The SMS page is never shown to the user; a picture still shows its layout.
  form->SMS->SetTabVisible(true);
  form->PageControl1->SetActivePage(form->SMS);
  shot("SMS");
  form.reset();
}

}  // namespace
