/*
 * Stands in for the modal boxes: each call records what would have been shown, lets the test's
 * OnShow hook run, and returns at once with the next scripted answer or a default. Recording comes
 * before the answer is taken, so the hook can still script the reply to the very box it is told
 * about.
 */
#include "support/ScriptedDialogs.h"

#include "platform/vcl/Application.h"

std::vector<ScriptedDialogs::Box> ScriptedDialogs::Shown(Kind kind) const {
  std::vector<Box> r;
  for (const auto& b : shown_)
    if (b.kind == kind) r.push_back(b);
  return r;
}

std::vector<AnsiString> ScriptedDialogs::Texts(Kind kind) const {
  std::vector<AnsiString> r;
  for (const auto& b : shown_)
    if (b.kind == kind) r.push_back(b.text);
  return r;
}

// The hook gets this function's own copy, not the stored element, which could move if the hook
// causes another box to be recorded.
void ScriptedDialogs::Record(Box box) {
  shown_.push_back(box);
  if (OnShow) OnShow(box);
}

void ScriptedDialogs::ShowMessage(const AnsiString& text) {
  Record(Box{Kind::Message, Application->Title, text, 0, {}, {}});
}

int ScriptedDialogs::MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) {
  Record(Box{Kind::MessageBox, caption, text, flags, {}, {}});
  if (!messageAnswers_.empty()) {
    const int id = messageAnswers_.front();
    messageAnswers_.pop_front();
    return id;
  }
  // The low four bits select the buttons; the mask drops icon bits, so MB_YESNO with a question
  // icon (0x24) still gives 4 and answers IDNO.
  switch (flags & 0x0Fu) {
    case MB_YESNO: return IDNO;
    case MB_OKCANCEL: return IDCANCEL;
    default: return IDOK;
  }
}

void ScriptedDialogs::ShowError(const AnsiString& caption, const AnsiString& text) {
  Record(Box{Kind::Error, caption, text, 0, {}, {}});
}

int ScriptedDialogs::SelectComPort(const std::vector<ComPortChoice>& ports, int /*current*/) {
  Record(Box{Kind::ComPort, "", "", 0, {}, ports});
  if (portAnswers_.empty()) return 0;
  const int n = portAnswers_.front();
  portAnswers_.pop_front();
  return n;
}

// Open and save share one queue, so answers must be scripted in the order the dialogs appear. A
// cancel uses up its entry and leaves `path` untouched.
bool ScriptedDialogs::File(Kind kind, const FileDialogRequest& request, AnsiString& path) {
  Record(Box{kind, "", request.FileName, 0, request, {}});
  if (fileAnswers_.empty()) return false;
  const auto answer = fileAnswers_.front();
  fileAnswers_.pop_front();
  if (!answer) return false;
  path = *answer;
  return true;
}

bool ScriptedDialogs::OpenFile(const FileDialogRequest& request, AnsiString& path) {
  return File(Kind::OpenFile, request, path);
}

bool ScriptedDialogs::SaveFile(const FileDialogRequest& request, AnsiString& path) {
  return File(Kind::SaveFile, request, path);
}
