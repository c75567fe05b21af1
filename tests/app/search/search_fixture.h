// A search manager on a real edit control: a hidden top-level window as the
// main window, an SvEdit in it with its document and view, and a recorder in
// place of the message boxes. The commands are given as the user gives
// them, through the real modeless dialog: its texts and check boxes are set
// and its buttons pressed with WM_COMMAND.
#pragma once

#include "app/search/search_manager.h"
#include "base/win/window.h"
#include "editor/doc/dpos.h"
#include "editor/view/sv_edit.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

namespace scrivel {
// Positions in failure messages as (column, line).
inline void PrintTo(const DPos& p, std::ostream* os) {
  *os << "(" << p.column << ", " << p.line << ")";
}
}  // namespace scrivel

namespace search_test {

using scrivel::DPos;

// What the manager told the user, in order.
struct Message {
  enum Kind { kNotFound, kReplaced, kOutOfMemory } kind;
  int count;
  HWND owner;
};

class Recorder final : public lumora::SearchMessages {
 public:
  void not_found() override { messages.push_back({Message::kNotFound, 0, nullptr}); }
  void replaced(int count, HWND owner) override {
    messages.push_back({Message::kReplaced, count, owner});
  }
  void out_of_memory(HWND owner) override { messages.push_back({Message::kOutOfMemory, 0, owner}); }
  std::vector<Message> messages;
};

// The main window: a plain hidden top-level window.
class MainWindow final : public zevo::Window {
 public:
  MainWindow();
  ~MainWindow() override;
  bool pre_translate(MSG*) override { return false; }
};

// How the find text is searched for, and whether a search goes on from the
// other end of the text (off unless asked for, so that a case shows where
// the text ends).
enum Mode : int { kPlain = 0, kRegexp = 1, kIgnoreCase = 2, kWholeWord = 4, kWrap = 8 };

// A find from a selection and what it selects, for the tables of cases.
struct FindCase {
  const char* name;
  const wchar_t* text;
  const wchar_t* find;
  int mode;
  UINT button;
  DPos anchor, caret;  // the selection before
  bool found;
  DPos begin, end;  // the selection after, when found
};

class SearchFixture : public testing::Test {
 protected:
  SearchFixture();
  ~SearchFixture() override;

  scrivel::doc::Document& doc() { return *edit_.document(); }
  // Replaces the whole text (LF between lines) and empties the undo chain;
  // the caret at the start.
  void set_text(const std::wstring& text);
  // The whole text, LF between lines.
  std::wstring text();
  void set_selection(const DPos& anchor, const DPos& caret);
  DPos caret();
  DPos anchor();

  // Opens the dialog when it is closed, fills it and presses a button
  // (IDC_FIND_NEXT, IDC_FIND_PREV, IDC_REPLACE or IDC_REPLACE_ALL).
  void press(UINT button, const std::wstring& find, int mode = kPlain,
             const std::wstring& replace = L"");
  HWND dialog() { return manager_.hwnd(); }
  // Runs case c: its text, its selection, its button pressed. Found, the
  // match is selected and nothing was said; else "not found" was said once
  // and the selection is as it was.
  void run_find_case(const FindCase& c);

  MainWindow main_;
  scrivel::SvEdit edit_;
  lumora::SearchManager manager_;
  Recorder recorder_;
};

}  // namespace search_test
