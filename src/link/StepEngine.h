#pragma once
// A command sequence as data: rows of step numbers with the command each sends, and named
// jump points. The engine of a sequence only counts, jumps and ends: it asks NextStep for
// the step after the current one, FindStep for its row, sends the row's command through the
// window's outlet, and runs its end step where no row is found.
#include <span>

#include "platform/vcl/AnsiString.h"

// Steps First to Last send what Command builds for the step (a builder may raise to refuse).
template <class Context>
struct StepRow {
  int First;
  int Last;
  AnsiString (*Command)(Context& context, int step);
};

// After step After the sequence goes on at step To instead of After + 1.
struct JumpPoint {
  int After;
  int To;
};

inline int NextStep(int step, std::span<const JumpPoint> jumps) {
  for (const JumpPoint& j : jumps)
    if (j.After == step) return j.To;
  return step + 1;
}

// The row that covers step; nullptr where the sequence has no command (its end step).
template <class Context>
const StepRow<Context>* FindStep(std::span<const StepRow<Context>> rows, int step) {
  for (const StepRow<Context>& row : rows)
    if (step >= row.First && step <= row.Last) return &row;
  return nullptr;
}

// Every step a run from step `from` goes through, in order, up to its end step (excluded);
// for checking a whole sequence before its first command leaves.
template <class Context, class Visit>
void ForEachStep(std::span<const StepRow<Context>> rows, std::span<const JumpPoint> jumps,
                 int from, Visit visit) {
  for (int step = NextStep(from, jumps); const StepRow<Context>* row = FindStep(rows, step);
       step = NextStep(step, jumps))
    visit(*row, step);
}
