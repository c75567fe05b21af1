// The main window while a long command runs on its thread: the user's input
// kept from the text and Esc heard at the command's pumps, a close that
// stops the command and comes again after it, and the quiet note after a
// stop. The command is a LongWork driven by hand: no clock is involved.
#include "app/main/long_work.h"
#include "app/main/lumora_wnd.h"
#include "tests/app/main/main_window_steps.h"
#include "tests/support/window_steps.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

namespace {

using lumora::LongWork;
using lumora::LumoraWnd;
using lumora::WorkSurface;
using lumora_test::line_of;
using lumora_test::pump_messages;
using lumora_test::settings_beside_program;
using lumora_test::title_of;

class WorkSurfaceTest : public testing::Test {
 protected:
  void SetUp() override {
    DeleteFileW(settings_beside_program().c_str());
    window_ = std::make_unique<LumoraWnd>();
    window_->set_prompt(&prompt_);
    ASSERT_TRUE(window_->start_up(zevo::Path(L""), 0, -1));
    window_->show_up();
    pump_messages();
  }
  void TearDown() override {
    window_.reset();
    pump_messages();
    DeleteFileW(settings_beside_program().c_str());
  }

  HWND view() { return window_->edit().view()->hwnd(); }

  lumora_test::PromptRecorder prompt_;
  std::unique_ptr<LumoraWnd> window_;
};

TEST_F(WorkSurfaceTest, InputIsKeptFromTheTextAndEscapeStopsWhileACommandRuns) {
  LumoraWnd& w = *window_;
  const std::wstring title = title_of(w.hwnd());
  {
    LongWork work(w.work_surface(), L"Working... %d%%", 100);
    EXPECT_TRUE(w.work_surface().busy());
    PostMessageW(view(), WM_KEYDOWN, 'X', 0);
    PostMessageW(view(), WM_CHAR, L'x', 0);
    PostMessageW(view(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 40));
    PostMessageW(view(), WM_LBUTTONUP, 0, MAKELPARAM(40, 40));
    EXPECT_FALSE(w.work_surface().pump(true));
    EXPECT_EQ(line_of(w, 0), L"");
    EXPECT_EQ(title_of(w.hwnd()), title);
    // Esc, wherever the focus is.
    PostMessageW(view(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(w.work_surface().pump(true));
    // Heard once.
    EXPECT_FALSE(w.work_surface().pump(true));
    // Without paints (a text half changed), the keys alone are taken: Esc
    // is heard, a character dropped, and the rest waits in the queue.
    PostMessageW(view(), WM_CHAR, L'z', 0);
    PostMessageW(view(), WM_MOUSEMOVE, 0, MAKELPARAM(50, 50));
    PostMessageW(view(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(w.work_surface().pump(false));
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, view(), WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
    EXPECT_TRUE(PeekMessageW(&msg, view(), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE));
    EXPECT_EQ(line_of(w, 0), L"");
  }
  EXPECT_FALSE(w.work_surface().busy());
  // After the command the keys reach the text again.
  PostMessageW(view(), WM_CHAR, L'y', 0);
  pump_messages();
  EXPECT_EQ(line_of(w, 0), L"y");
}

TEST_F(WorkSurfaceTest, ACloseDuringACommandStopsItAndComesAgainAfter) {
  LumoraWnd& w = *window_;
  MSG msg;
  {
    LongWork work(w.work_surface(), L"Working... %d%%", 100);
    SendMessageW(w.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(work.stop_requested());
    EXPECT_TRUE(IsWindow(w.hwnd()));
    EXPECT_FALSE(PeekMessageW(&msg, w.hwnd(), WM_CLOSE, WM_CLOSE, PM_NOREMOVE));
  }
  // Posted again once the command has ended; taken here, so that the
  // window stays for the test's end.
  EXPECT_TRUE(PeekMessageW(&msg, w.hwnd(), WM_CLOSE, WM_CLOSE, PM_REMOVE));
  // Without a command a close is no longer held.
  EXPECT_FALSE(w.work_surface().hold_close());
}

TEST_F(WorkSurfaceTest, TheNoteOfAStopShowsAfterTheProgressAndGoesAtItsTime) {
  LumoraWnd& w = *window_;
  ASSERT_FALSE(w.status_bar().shows_progress());
  {
    LongWork work(w.work_surface(), L"Working... %d%%", 100);
    w.work_surface().show_progress(L"Working... 50%");
    // Told while the command ends: it must outlast the progress.
    w.work_surface().note(L"Stopped.");
    EXPECT_STREQ(w.status_bar().progress_text().c_str(), L"Working... 50%");
  }
  EXPECT_STREQ(w.status_bar().progress_text().c_str(), L"Stopped.");
  SendMessageW(w.hwnd(), WM_TIMER, WorkSurface::kNoteTimer, 0);
  EXPECT_FALSE(w.status_bar().shows_progress());
  // The next command's start takes a note away as well.
  w.work_surface().note(L"Stopped again.");
  EXPECT_TRUE(w.status_bar().shows_progress());
  { LongWork next(w.work_surface(), L"Working... %d%%", 100); }
  EXPECT_FALSE(w.status_bar().shows_progress());
  // A progress put over the note by another part of the window (a file's
  // load) outlasts the note's time.
  w.work_surface().note(L"Stopped once more.");
  w.work_surface().show_progress(L"Loading... 10%");  // the bar's set_progress
  SendMessageW(w.hwnd(), WM_TIMER, WorkSurface::kNoteTimer, 0);
  EXPECT_STREQ(w.status_bar().progress_text().c_str(), L"Loading... 10%");
  w.work_surface().end_progress();
}

}  // namespace
