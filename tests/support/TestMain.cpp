// The test programs' main: a QApplication (offscreen unless told otherwise) and gtest.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "support/ScriptedDialogs.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Application->Title = "GSM Torvik Set";
  // A box no test scripted must never wait for a person: the default responder answers it.
  ScriptedDialogs fallback;
  SetDialogs(&fallback);
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  SetDialogs(nullptr);
  return rc;
}
