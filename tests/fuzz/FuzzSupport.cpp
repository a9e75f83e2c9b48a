#include "FuzzSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "support/ScriptedDialogs.h"

// Qt keeps caches for the life of the process; leaks are not what these runs look for.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {
QTemporaryDir* folder = nullptr;
}

void StartFuzzApplication() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt keeps argc by reference and may rewrite argv: give it its own, not libFuzzer's.
  static int argc = 1;
  static char name[] = "torvik-fuzz";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  Application->Title = "GSM Torvik Set";
  // A box the target did not script answers the cautious way and never waits.
  static ScriptedDialogs fallback;
  SetDialogs(&fallback);
  folder = new QTemporaryDir();
  if (!folder->isValid()) {
    std::fprintf(stderr, "no temporary folder\n");
    std::abort();
  }
  std::atexit([] { delete folder; });
}

void FuzzCheck(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

const std::string& FuzzFolder() {
  static const std::string path = folder->path().toStdString();
  return path;
}

void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
