// Sorting a phone book of 250 rows with Sort, on a shown window: every exchange writes two
// rows, each running the row check, and moves the progress bar. It should take far less
// than a frame (16 ms) for a book in random order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "app/Form1.h"
#include "platform/vcl/Application.h"
#include "support/MemoryLine.h"
#include "support/ScriptedDialogs.h"

namespace {

constexpr int kRows = 250;

TStrings Book(bool reversed) {
  std::vector<std::string> names;
  for (int i = 0; i < kRows; ++i) names.push_back("Name " + std::to_string(1000 + i));
  if (reversed) std::reverse(names.begin(), names.end());
  else std::shuffle(names.begin(), names.end(), std::mt19937(7));
  TStrings lines;
  for (int i = 0; i < kRows; ++i) lines.Add(names[i] + "=+420602" + std::to_string(100000 + i));
  return lines;
}

void BM_SortPhoneBook(benchmark::State& state) {
  ScriptedDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  MemoryLine line;
  TForm1 form;
  form.PageControl1->SetActivePage(form.PHONE);
  form.ShowForm();
  const TStrings book = Book(state.range(0) != 0);
  for (auto _ : state) {
    form.PhoneBook1->Strings().Assign(book);
    form.PhoneBook1->SetRow(1);
    Application->ProcessMessages();
    const auto start = std::chrono::steady_clock::now();
    form.Sort->Click();
    Application->ProcessMessages();  // the repaint after the click
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  if (!dialogs.Shown().empty()) state.SkipWithError("a box was shown");
  state.SetLabel(state.range(0) ? "250 rows, reversed" : "250 rows, random order");
}
BENCHMARK(BM_SortPhoneBook)->Arg(0)->Arg(1)->UseManualTime()->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
