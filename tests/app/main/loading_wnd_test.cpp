// A large file loaded behind the window: the document fills in as the
// window pumps its messages, the status bar shows the progress meanwhile,
// and the end is that of a load at once (text, title, recent files, the
// caret's line from the command line). Typing meanwhile is held and typed
// at the end; Esc stops the load and leaves an untitled empty document; the
// commands that need the whole text are greyed and refused until it is in.
#include "app/main/lumora_wnd.h"
#include "app/res/resource_ids.h"
#include "tests/app/main/main_window_steps.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_steps.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

namespace {

using lumora::LumoraWnd;
using lumora_test::line_of;
using lumora_test::PromptRecorder;
using lumora_test::settings_beside_program;
using lumora_test::TempDir;
using lumora_test::title_of;

// About 3 MB in 200,000 lines: over the size that loads at once.
std::string big_text() {
  std::string s;
  for (int i = 0; i < 200000; ++i)
    s += "line " + std::to_string(i) + " of the big file\r\n";
  return s + "the end";
}

class LoadingWindow : public testing::Test {
 protected:
  void SetUp() override {
    DeleteFileW(settings_beside_program().c_str());
    GetCurrentDirectoryW(MAX_PATH, cwd_);
    ASSERT_GT(big_text().size(), LumoraWnd::kLoadAtOnceBytes);
    ASSERT_TRUE(dir.write_file(L"big.txt", big_text()));
  }
  void TearDown() override {
    window_.reset();
    lumora_test::pump_messages();
    DeleteFileW(settings_beside_program().c_str());
    SetCurrentDirectoryW(cwd_);
  }

  // A window that has begun to load the big file; no message handled yet,
  // so that nothing of the text has been added.
  LumoraWnd& start(int line = -1) {
    window_ = std::make_unique<LumoraWnd>();
    window_->set_prompt(&prompt);
    EXPECT_TRUE(window_->start_up(zevo::Path((dir / L"big.txt").c_str()), 0, line));
    window_->show_up();
    return *window_;
  }

  // Handles messages until the load has ended (at most 60 s).
  bool pump_until_loaded() {
    const DWORD begun = GetTickCount();
    while (window_->loading()) {
      if (GetTickCount() - begun > 60000) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
      lumora_test::pump_messages();
    }
    return true;
  }

  MSG message_to_view(UINT message, WPARAM wp) {
    MSG msg = {};
    msg.hwnd = window_->edit().view()->hwnd();
    msg.message = message;
    msg.wParam = wp;
    return msg;
  }

  PromptRecorder prompt;
  TempDir dir;
  std::unique_ptr<LumoraWnd> window_;
  wchar_t cwd_[MAX_PATH] = {};
};

TEST_F(LoadingWindow, TheTextComesInBehindTheWindowAndEndsAsALoadAtOnce) {
  LumoraWnd& w = start(150000);
  ASSERT_TRUE(w.loading());
  EXPECT_EQ(L"[big.txt] - Lumora", title_of(w.hwnd()));
  EXPECT_EQ(0u, std::wstring(w.status_bar().progress_text().c_str()).find(L"Loading... "));
  EXPECT_EQ(1u, w.edit().document()->line_count());
  ASSERT_TRUE(pump_until_loaded());
  scrivel::doc::Document& doc = *w.edit().document();
  ASSERT_EQ(200001u, doc.line_count());
  EXPECT_EQ(L"line 0 of the big file", line_of(w, 0));
  EXPECT_EQ(L"line 123456 of the big file", line_of(w, 123456));
  EXPECT_EQ(L"the end", line_of(w, 200000));
  EXPECT_FALSE(doc.is_modified());
  EXPECT_FALSE(doc.can_undo());
  EXPECT_FALSE(w.status_bar().shows_progress());
  EXPECT_EQ(L"[big.txt] - Lumora", title_of(w.hwnd()));
  EXPECT_STREQ((dir / L"big.txt").c_str(), w.config().get_mru(0).c_str());
  // The line asked for on the command line, once the text is there.
  EXPECT_EQ(149999u, w.edit().view()->cursor()->cur().line);
  EXPECT_TRUE(prompt.told.empty());
}

// Ctrl held down as the keyboard would hold it, for the messages handled
// while it lasts.
class CtrlDown {
 public:
  CtrlDown() { set(0x80); }
  ~CtrlDown() { set(0); }

 private:
  static void set(BYTE state) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = keys[VK_LCONTROL] = state;
    SetKeyboardState(keys);
  }
};

TEST_F(LoadingWindow, TypingMeanwhileIsHeldAndDoneInOrderAtTheEnd) {
  LumoraWnd& w = start();
  ASSERT_TRUE(w.loading());
  // Moving the caret before any typing goes on to the view at once.
  MSG down = message_to_view(WM_KEYDOWN, VK_DOWN);
  EXPECT_FALSE(w.pre_translate(&down));
  MSG up = message_to_view(WM_KEYDOWN, VK_UP);
  EXPECT_FALSE(w.pre_translate(&up));
  // "ab", Left, "c", Delete: held, then done as typed ("acb", then the "l"
  // after the caret goes); then Ctrl+End and "Z" at the end of the file.
  const struct {
    UINT message;
    WPARAM wp;
    bool control;
  } keys[] = {{WM_CHAR, L'a', false},        {WM_CHAR, L'b', false},
              {WM_KEYDOWN, VK_LEFT, false},  {WM_CHAR, L'c', false},
              {WM_KEYDOWN, VK_RIGHT, false}, {WM_KEYDOWN, VK_DELETE, false},
              {WM_KEYDOWN, VK_END, true},    {WM_CHAR, L'Z', false}};
  for (const auto& k : keys) {
    MSG msg = message_to_view(k.message, k.wp);
    if (k.control) {
      CtrlDown ctrl;
      EXPECT_TRUE(w.pre_translate(&msg));
    } else {
      EXPECT_TRUE(w.pre_translate(&msg)) << k.message << " " << k.wp;
    }
  }
  EXPECT_FALSE(w.edit().document()->is_modified());
  ASSERT_TRUE(pump_until_loaded());
  EXPECT_EQ(L"acbine 0 of the big file", line_of(w, 0));
  EXPECT_EQ(L"the endZ", line_of(w, 200000));
  EXPECT_TRUE(w.edit().document()->is_modified());
  EXPECT_EQ(L"[big.txt *] - Lumora", title_of(w.hwnd()));
}

// Shift held down likewise.
class ShiftDown {
 public:
  ShiftDown() { set(0x80); }
  ~ShiftDown() { set(0); }

 private:
  static void set(BYTE state) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = keys[VK_LSHIFT] = state;
    SetKeyboardState(keys);
  }
};

TEST_F(LoadingWindow, TabAndTheWordDeleteAreHeldWithTheirModifiers) {
  LumoraWnd& w = start();
  ASSERT_TRUE(w.loading());
  // Tab, Tab, "a ", Ctrl+Backspace (the space goes with the "a" before it;
  // a plain Backspace would take the space alone), Shift+Tab (one tab goes):
  // done at the end as pressed, each with its own Shift and Ctrl.
  const struct {
    UINT message;
    WPARAM wp;
    bool control, shift;
  } keys[] = {{WM_KEYDOWN, VK_TAB, false, false}, {WM_KEYDOWN, VK_TAB, false, false},
              {WM_CHAR, L'a', false, false},      {WM_CHAR, L' ', false, false},
              {WM_KEYDOWN, VK_BACK, true, false}, {WM_KEYDOWN, VK_TAB, false, true}};
  for (const auto& k : keys) {
    MSG msg = message_to_view(k.message, k.wp);
    if (k.control) {
      CtrlDown ctrl;
      EXPECT_TRUE(w.pre_translate(&msg));
    } else if (k.shift) {
      ShiftDown shift;
      EXPECT_TRUE(w.pre_translate(&msg));
    } else {
      EXPECT_TRUE(w.pre_translate(&msg)) << k.message << " " << k.wp;
    }
  }
  EXPECT_FALSE(w.edit().document()->is_modified());
  ASSERT_TRUE(pump_until_loaded());
  EXPECT_EQ(L"\tline 0 of the big file", line_of(w, 0));
}

TEST_F(LoadingWindow, EscStopsTheLoadAndLeavesAnUntitledEmptyDocument) {
  LumoraWnd& w = start();
  ASSERT_TRUE(w.loading());
  MSG typed = message_to_view(WM_CHAR, L'z');
  EXPECT_TRUE(w.pre_translate(&typed));
  MSG esc = message_to_view(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_TRUE(w.pre_translate(&esc));
  EXPECT_FALSE(w.loading());
  lumora_test::pump_messages();
  scrivel::doc::Document& doc = *w.edit().document();
  EXPECT_EQ(1u, doc.line_count());
  EXPECT_EQ(0u, doc.line_length(0));  // the held "z" went with the load
  EXPECT_FALSE(doc.is_modified());
  EXPECT_EQ(0, w.file_name().length());
  EXPECT_EQ(L"[Untitled] - Lumora", title_of(w.hwnd()));
  EXPECT_FALSE(w.status_bar().shows_progress());
  EXPECT_EQ(0, w.config().get_mru(0).length());
  EXPECT_TRUE(prompt.told.empty());
  // The file is untouched and free.
  EXPECT_EQ(big_text(), dir.read_file(L"big.txt"));
  EXPECT_TRUE(DeleteFileW((dir / L"big.txt").c_str()));
}

TEST_F(LoadingWindow, CommandsThatNeedTheWholeTextAreGreyedAndRefusedUntilItIsIn) {
  LumoraWnd& w = start();
  ASSERT_TRUE(w.loading());
  SendMessageW(w.hwnd(), WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(w.hwnd())), 0);
  const UINT waiting[] = {IDM_SAVE, IDM_SAVE_AS, IDM_REOPEN, IDM_PASTE,
                          IDM_FIND, IDM_REPLACE, IDM_JUMP};
  for (UINT id : waiting)
    EXPECT_TRUE(GetMenuState(GetMenu(w.hwnd()), id, MF_BYCOMMAND) & MF_GRAYED) << id;
  // An accelerator reaches the command all the same: Save As asks nothing.
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE_AS, 0);
  EXPECT_TRUE(w.loading());
  EXPECT_TRUE(prompt.asked.empty());
  // Ctrl+H opens no dialog over a text still coming in.
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_REPLACE, 0);
  EXPECT_EQ(w.search().hwnd(), nullptr);
  ASSERT_TRUE(pump_until_loaded());
  SendMessageW(w.hwnd(), WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(w.hwnd())), 0);
  for (UINT id : {IDM_SAVE_AS, IDM_REOPEN, IDM_PASTE, IDM_FIND, IDM_REPLACE, IDM_JUMP})
    EXPECT_FALSE(GetMenuState(GetMenu(w.hwnd()), id, MF_BYCOMMAND) & MF_GRAYED) << id;
}

TEST_F(LoadingWindow, AReopenStoppedWithEscLeavesTheTextAndTheSessionAsTheyWere) {
  LumoraWnd& w = start();
  ASSERT_TRUE(pump_until_loaded());
  const int charset = w.charset_index();
  lumora_test::pending_answer = {0, nullptr};  // OK in the reopen dialog
  SetTimer(nullptr, 0, 50, lumora_test::answer_dialog);
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_REOPEN, 0);
  ASSERT_TRUE(w.loading());
  EXPECT_EQ(1u, w.edit().document()->line_count());  // set aside while it loads again
  MSG esc = message_to_view(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_TRUE(w.pre_translate(&esc));
  EXPECT_FALSE(w.loading());
  scrivel::doc::Document& doc = *w.edit().document();
  ASSERT_EQ(200001u, doc.line_count());
  EXPECT_EQ(L"line 0 of the big file", line_of(w, 0));
  EXPECT_EQ(L"the end", line_of(w, 200000));
  EXPECT_FALSE(doc.is_modified());
  EXPECT_STREQ((dir / L"big.txt").c_str(), w.file_name().c_str());
  EXPECT_EQ(charset, w.charset_index());
  EXPECT_EQ(L"[big.txt] - Lumora", title_of(w.hwnd()));
  EXPECT_TRUE(prompt.told.empty());
  // A reopen that is let run gives the file's text again, with no undo step.
  lumora_test::pending_answer = {0, nullptr};  // OK in the reopen dialog
  SetTimer(nullptr, 0, 50, lumora_test::answer_dialog);
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_REOPEN, 0);
  ASSERT_TRUE(pump_until_loaded());
  EXPECT_EQ(200001u, doc.line_count());
  EXPECT_EQ(L"line 123 of the big file", line_of(w, 123));
  EXPECT_FALSE(doc.can_undo());
  EXPECT_FALSE(doc.is_modified());
}

TEST_F(LoadingWindow, AnOpenSearchDialogWaitsForTheWholeText) {
  window_ = std::make_unique<LumoraWnd>();
  LumoraWnd& w = *window_;
  w.set_prompt(&prompt);
  ASSERT_TRUE(w.start_up(zevo::Path(), 0, -1));
  w.show_up();
  w.search().open_dialog();
  ASSERT_NE(nullptr, w.search().hwnd());
  SendMessageW(w.hwnd(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(lumora_test::make_drop({dir / L"big.txt"})), 0);
  ASSERT_TRUE(w.loading());
  EXPECT_FALSE(IsWindowEnabled(w.search().hwnd()));
  ASSERT_TRUE(pump_until_loaded());
  EXPECT_TRUE(IsWindowEnabled(w.search().hwnd()));
}

}  // namespace
