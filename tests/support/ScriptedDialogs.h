#pragma once
// A test responder for every modal box: records each box and answers it from scripted
// queues, one queue per kind of box.
//
// Answers when a queue is empty (the cautious choice, so an unscripted box never starts
// anything): MB_OK -> IDOK, MB_OKCANCEL -> IDCANCEL, MB_YESNO -> IDNO; the port dialog is
// cancelled (0); open and save dialogs are cancelled.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/vcl/Dialogs.h"

class ScriptedDialogs : public IDialogs {
 public:
  enum class Kind { Message, MessageBox, Error, ComPort, OpenFile, SaveFile };
  struct Box {
    Kind kind;
    AnsiString caption;
    AnsiString text;
    unsigned flags = 0;             // MessageBox only
    FileDialogRequest request;      // file dialogs only
    std::vector<ComPortChoice> ports;  // port dialog only
  };

  // Scripted answers, taken in order.
  void AnswerMessageBox(int id) { messageAnswers_.push_back(id); }
  void AnswerComPort(int comNumber) { portAnswers_.push_back(comNumber); }
  void AnswerFile(const AnsiString& path) { fileAnswers_.push_back(path); }
  void CancelFile() { fileAnswers_.push_back(std::nullopt); }

  // Runs while a box is "open", after it was recorded (a test may run events here).
  std::function<void(const Box&)> OnShow;

  const std::vector<Box>& Shown() const { return shown_; }
  std::vector<Box> Shown(Kind kind) const;
  int Count(Kind kind) const { return static_cast<int>(Shown(kind).size()); }
  // The texts of the boxes of one kind, in order.
  std::vector<AnsiString> Texts(Kind kind) const;
  void Clear() { shown_.clear(); }
  bool AnswersLeft() const {
    return !messageAnswers_.empty() || !portAnswers_.empty() || !fileAnswers_.empty();
  }

  void ShowMessage(const AnsiString& text) override;
  int MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) override;
  void ShowError(const AnsiString& caption, const AnsiString& text) override;
  int SelectComPort(const std::vector<ComPortChoice>& ports, int current) override;
  bool OpenFile(const FileDialogRequest& request, AnsiString& path) override;
  bool SaveFile(const FileDialogRequest& request, AnsiString& path) override;

 private:
  void Record(Box box);
  bool File(Kind kind, const FileDialogRequest& request, AnsiString& path);
  std::vector<Box> shown_;
  std::deque<int> messageAnswers_;
  std::deque<int> portAnswers_;
  std::deque<std::optional<AnsiString>> fileAnswers_;
};

// Puts the dialogs in place for a scope and restores the previous ones.
class ScopedDialogs {
 public:
  explicit ScopedDialogs(IDialogs& d) : previous_(SetDialogs(&d)) {}
  ~ScopedDialogs() { SetDialogs(previous_); }
  ScopedDialogs(const ScopedDialogs&) = delete;
  ScopedDialogs& operator=(const ScopedDialogs&) = delete;

 private:
  IDialogs* previous_;
};
