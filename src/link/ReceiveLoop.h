#pragma once
// The receive loop's steps below the data-available handler.
class TForm1;

// One received line in Link.RxText: logged, dispatched, then cleared (also when its reply
// handler raises).
void ProcessLine(TForm1& form);
// The reply handler of the first dispatch row that takes Link.RxText, if any.
void DispatchLine(TForm1& form);
