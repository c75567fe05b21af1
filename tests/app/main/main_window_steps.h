// What the main window's tests share: a prompt that records what the window
// said and asked and answers from a script, and the steps a user takes in
// the window (typing, a drop of files, a dialog's answer) and reads off it
// (title, lines).
#pragma once

#include "app/main/lumora_wnd.h"

#include <windows.h>
// After windows.h, which it needs (DROPFILES).
#include <shlobj.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace lumora_test {

// Answers the questions of choose in turn from choices, then with choice
// (-1, Cancel, unless a test sets another); ask_yes_no_cancel with reply.
// Keeps every text and the answers offered last; during_question runs while
// a question is up, as the box's own messages would.
class PromptRecorder final : public lumora::UserPrompt {
 public:
  void tell(HWND, const wchar_t* text) override { told.push_back(text); }
  int ask_yes_no_cancel(HWND, const wchar_t* text, const wchar_t*) override {
    asked.push_back(text);
    return reply;
  }
  int choose(HWND, const wchar_t* text, const wchar_t*, const wchar_t* const* answers,
             int count) override {
    questions.push_back(text);
    offered.assign(answers, answers + count);
    if (during_question) during_question();
    if (choices.empty()) return choice;
    const int next = choices.front();
    choices.erase(choices.begin());
    return next;
  }

  std::vector<std::wstring> told, asked, questions, offered;
  int reply = IDCANCEL;
  std::vector<int> choices;
  int choice = -1;
  std::function<void()> during_question;
};

inline std::wstring title_of(HWND w) {
  wchar_t text[256] = {};
  GetWindowTextW(w, text, 256);
  return text;
}

inline std::wstring line_of(lumora::LumoraWnd& w, uint32_t i) {
  scrivel::doc::Document& doc = *w.edit().document();
  return std::wstring(doc.line_text(i), doc.line_length(i));
}

// Each character as the keyboard's WM_CHAR to the edit control.
inline void type(lumora::LumoraWnd& w, const wchar_t* text) {
  for (const wchar_t* p = text; *p; ++p)
    SendMessageW(w.edit().view()->hwnd(), WM_CHAR, *p, 0);
}

// A drop of names as the shell makes it: DROPFILES, then the names, each
// ended by a zero, and one more zero.
inline HGLOBAL make_drop(const std::vector<std::wstring>& names) {
  std::wstring list;
  for (const std::wstring& n : names)
    list += n + L'\0';
  list += L'\0';
  HGLOBAL block =
      GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
  DROPFILES* drop = static_cast<DROPFILES*>(GlobalLock(block));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  memcpy(drop + 1, list.data(), list.size() * sizeof(wchar_t));
  GlobalUnlock(block);
  return block;
}

// Runs a modal dialog's answer from inside its own loop: the timer
// (SetTimer(nullptr, 0, 50, answer_dialog)) fires once the dialog is up,
// fills field `id` (none when 0) and presses OK. One answer waits at a time.
struct DialogAnswer {
  UINT id;
  const wchar_t* text;
};
inline DialogAnswer pending_answer;

inline void CALLBACK answer_dialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dlg = GetActiveWindow();
  wchar_t cls[32] = {};
  GetClassNameW(dlg, cls, 32);
  if (std::wstring(cls) != L"#32770") return;  // not up yet
  KillTimer(nullptr, timer);
  if (pending_answer.id != 0) SetDlgItemTextW(dlg, pending_answer.id, pending_answer.text);
  PostMessageW(dlg, WM_COMMAND, IDOK, 0);
}

}  // namespace lumora_test
