// The main window and a file that another program changes or removes while
// it is open, with a recorder in place of the questions: what activation
// asks, what each answer leaves in the window and on disk, the folder's
// change notification, and the question before a save over the file.
#include "app/main/lumora_wnd.h"
#include "app/main/outside_change_watch_win.h"
#include "app/res/resource_ids.h"
#include "tests/app/main/main_window_steps.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_steps.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using lumora::LumoraWnd;
using lumora_test::line_of;
using lumora_test::PromptRecorder;
using lumora_test::pump_messages;
using lumora_test::settings_beside_program;
using lumora_test::TempDir;
using lumora_test::title_of;
using lumora_test::type;

void activate(LumoraWnd& w) {
  SendMessageW(w.hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
  pump_messages();
}

class OutsideChangeWindow : public testing::Test {
 protected:
  void SetUp() override {
    DeleteFileW(settings_beside_program().c_str());
    GetCurrentDirectoryW(MAX_PATH, cwd_);
  }
  void TearDown() override {
    window_.reset();
    pump_messages();
    DeleteFileW(settings_beside_program().c_str());
    SetCurrentDirectoryW(cwd_);
  }

  LumoraWnd& open_window(const std::wstring& file, int charset = 0) {
    window_ = std::make_unique<LumoraWnd>();
    window_->set_prompt(&prompt);
    EXPECT_TRUE(window_->start_up(zevo::Path(file.c_str()), charset, -1));
    window_->show_up();
    pump_messages();
    return *window_;
  }

  PromptRecorder prompt;
  TempDir dir;
  std::unique_ptr<LumoraWnd> window_;
  wchar_t cwd_[MAX_PATH] = {};
};

TEST_F(OutsideChangeWindow, AnUnchangedFileAsksNothing) {
  ASSERT_TRUE(dir.write_file(L"a.txt", "one\n"));
  LumoraWnd& w = open_window(dir / L"a.txt");
  activate(w);
  type(w, L"x");
  activate(w);
  EXPECT_TRUE(prompt.questions.empty());
  EXPECT_TRUE(prompt.told.empty());
}

TEST_F(OutsideChangeWindow, ReloadKeepsTheCharacterSetAndTheCaretsLineAndAsksOncePerChange) {
  // UTF-8 bytes read as Windows-1252 on request: a reload that detected
  // again would show "é" where the file was read as "Ã©".
  ASSERT_TRUE(dir.write_file(L"a.txt", "1\n2\n3\ncaf\xc3\xa9\n"));
  LumoraWnd& w = open_window(dir / L"a.txt", 1252);
  w.edit().view()->cursor()->move_cur(scrivel::DPos(0, 2), false);
  ASSERT_TRUE(dir.write_file(L"a.txt", "1\n2\n3\ncaf\xc3\xa9 au lait\n"));
  prompt.choices = {0};
  activate(w);
  ASSERT_EQ(1u, prompt.questions.size());
  EXPECT_EQ((dir / L"a.txt") + L" was changed by another program. Reload it?", prompt.questions[0]);
  EXPECT_EQ((std::vector<std::wstring>{L"&Reload", L"&Keep this version"}), prompt.offered);
  EXPECT_EQ(L"caf\u00c3\u00a9 au lait", line_of(w, 3));
  EXPECT_EQ(2u, w.edit().view()->cursor()->cur().line);
  EXPECT_FALSE(w.edit().document()->is_modified());
  // Read again, the file is the window's: no further question.
  activate(w);
  EXPECT_EQ(1u, prompt.questions.size());
}

TEST_F(OutsideChangeWindow, KeepHoldsUntilTheFileChangesAgain) {
  ASSERT_TRUE(dir.write_file(L"a.txt", "one\n"));
  LumoraWnd& w = open_window(dir / L"a.txt");
  ASSERT_TRUE(dir.write_file(L"a.txt", "two!\n"));
  prompt.choices = {1};
  activate(w);
  activate(w);
  ASSERT_EQ(1u, prompt.questions.size());
  EXPECT_EQ(L"one", line_of(w, 0));
  ASSERT_TRUE(dir.write_file(L"a.txt", "three\n"));
  prompt.choices = {0};
  activate(w);
  EXPECT_EQ(2u, prompt.questions.size());
  EXPECT_EQ(L"three", line_of(w, 0));
}

TEST_F(OutsideChangeWindow, ChangesOfOurOwnAreKeptOrLostOnlyAsAnswered) {
  ASSERT_TRUE(dir.write_file(L"a.txt", "one\n"));
  LumoraWnd& w = open_window(dir / L"a.txt");
  type(w, L"mine ");
  ASSERT_TRUE(dir.write_file(L"a.txt", "theirs\n"));
  prompt.choices = {1};
  activate(w);
  ASSERT_EQ(1u, prompt.questions.size());
  EXPECT_EQ((dir / L"a.txt") +
                L" was changed by another program, and this window has changes that are not "
                L"saved. Reload the file and lose your changes, or keep your version?",
            prompt.questions[0]);
  EXPECT_EQ((std::vector<std::wstring>{L"&Reload and lose my changes", L"&Keep my version"}),
            prompt.offered);
  EXPECT_EQ(L"mine one", line_of(w, 0));
  EXPECT_TRUE(w.edit().document()->is_modified());

  // A save over their version asks first; Cancel writes nothing.
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  ASSERT_EQ(2u, prompt.questions.size());
  EXPECT_EQ((dir / L"a.txt") +
                L" was changed by another program since it was opened or last saved. Saving "
                L"writes over those changes.",
            prompt.questions[1]);
  EXPECT_EQ((std::vector<std::wstring>{L"&Overwrite", L"Save &As..."}), prompt.offered);
  EXPECT_EQ("theirs\n", dir.read_file(L"a.txt"));
  EXPECT_TRUE(w.edit().document()->is_modified());
  // Overwrite writes, and the file saved is the window's: nothing more asked.
  prompt.choices = {0};
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  EXPECT_EQ("mine one\n", dir.read_file(L"a.txt"));
  EXPECT_FALSE(w.edit().document()->is_modified());
  activate(w);
  type(w, L"+");
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  EXPECT_EQ(3u, prompt.questions.size());
  EXPECT_EQ("mine +one\n", dir.read_file(L"a.txt"));
}

TEST_F(OutsideChangeWindow, ADeletedFileIsToldOnceAndItsDocumentAsksAtClose) {
  ASSERT_TRUE(dir.write_file(L"a.txt", "one\n"));
  LumoraWnd& w = open_window(dir / L"a.txt");
  ASSERT_TRUE(DeleteFileW((dir / L"a.txt").c_str()));
  activate(w);
  activate(w);
  ASSERT_EQ(1u, prompt.told.size());
  EXPECT_EQ((dir / L"a.txt") +
                L" was deleted or renamed by another program. Its text is still here: save it "
                L"to keep it.",
            prompt.told[0]);
  EXPECT_TRUE(prompt.questions.empty());
  EXPECT_EQ(L"[a.txt *] - Lumora", title_of(w.hwnd()));
  // Cancel keeps the window; Yes writes the text back under its name, with
  // no question about writing over: there is nothing there.
  prompt.reply = IDCANCEL;
  SendMessageW(w.hwnd(), WM_CLOSE, 0, 0);
  pump_messages();
  ASSERT_EQ(1u, prompt.asked.size());
  EXPECT_TRUE(IsWindow(w.hwnd()));
  prompt.reply = IDYES;
  SendMessageW(w.hwnd(), WM_CLOSE, 0, 0);
  pump_messages();
  EXPECT_EQ(2u, prompt.asked.size());
  EXPECT_FALSE(IsWindow(w.hwnd()));
  EXPECT_TRUE(prompt.questions.empty());
  EXPECT_EQ("one\n", dir.read_file(L"a.txt"));
}

TEST_F(OutsideChangeWindow, AFileThatComesBackIsAChangeToo) {
  ASSERT_TRUE(dir.write_file(L"a.txt", "one\n"));
  LumoraWnd& w = open_window(dir / L"a.txt");
  ASSERT_TRUE(MoveFileW((dir / L"a.txt").c_str(), (dir / L"b.txt").c_str()));
  activate(w);
  ASSERT_EQ(1u, prompt.told.size());
  ASSERT_TRUE(dir.write_file(L"a.txt", "other\n"));
  prompt.choices = {0};
  activate(w);
  ASSERT_EQ(1u, prompt.questions.size());
  EXPECT_EQ(L"other", line_of(w, 0));
  EXPECT_EQ(L"[a.txt] - Lumora", title_of(w.hwnd()));
}

TEST_F(OutsideChangeWindow, TheSettingReloadsAnUnchangedDocumentWithoutAsking) {
  ASSERT_TRUE(dir.write_file(L"a.txt", "one\n"));
  LumoraWnd& w = open_window(dir / L"a.txt");
  w.config().reload_silently = true;
  ASSERT_TRUE(dir.write_file(L"a.txt", "two!\n"));
  activate(w);
  EXPECT_TRUE(prompt.questions.empty());
  EXPECT_EQ(L"two!", line_of(w, 0));
  // Changes of the user's own are never dropped without a question.
  type(w, L"x");
  ASSERT_TRUE(dir.write_file(L"a.txt", "three\n"));
  activate(w);
  EXPECT_EQ(1u, prompt.questions.size());
  EXPECT_EQ(L"xtwo!", line_of(w, 0));
}

TEST_F(OutsideChangeWindow, TheQuestionsOwnActivationsAskNoSecondQuestion) {
  ASSERT_TRUE(dir.write_file(L"a.txt", "one\n"));
  LumoraWnd& w = open_window(dir / L"a.txt");
  ASSERT_TRUE(dir.write_file(L"a.txt", "two!\n"));
  // The box takes the activation and gives it back while it is up, and the
  // file changes again meanwhile.
  int changes = 0;
  prompt.during_question = [&] {
    if (changes++ == 0) {
      ASSERT_TRUE(dir.write_file(L"a.txt", "three\n"));
    }
    SendMessageW(w.hwnd(), WM_ACTIVATE, WA_INACTIVE, 0);
    SendMessageW(w.hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
    pump_messages();
  };
  prompt.choices = {1};
  activate(w);
  EXPECT_EQ(1u, prompt.questions.size());
  // The change made while the question was up is asked about after it.
  activate(w);
  EXPECT_EQ(2u, prompt.questions.size());
}

TEST_F(OutsideChangeWindow, AChangeOfTheFoldersFileAsksWhileTheWindowIsActive) {
  ASSERT_TRUE(dir.write_file(L"a.txt", "one\n"));
  LumoraWnd& w = open_window(dir / L"a.txt");
  SetForegroundWindow(w.hwnd());
  SetActiveWindow(w.hwnd());
  pump_messages();
  ASSERT_EQ(w.hwnd(), GetActiveWindow());
  prompt.choices = {0};
  ASSERT_TRUE(dir.write_file(L"a.txt", "two!\n"));
  // No activation: the folder's notification alone brings the question
  // (posted once the folder has been quiet for a moment).
  for (int i = 0; i < 100 && prompt.questions.empty(); ++i) {
    Sleep(50);
    pump_messages();
  }
  ASSERT_EQ(1u, prompt.questions.size());
  EXPECT_EQ(L"two!", line_of(w, 0));
}

// Whether message reaches window within `wait` 50 ms steps: 40 (ten times
// the watch's quiet time, for a loaded machine) for a message that must
// come, 20 to see that none does.
bool posted_soon(HWND window, UINT message, int wait = 40) {
  MSG msg;
  for (int i = 0; i < wait; ++i) {
    if (PeekMessageW(&msg, window, message, message, PM_REMOVE)) return true;
    Sleep(50);
  }
  return false;
}

TEST(OutsideChangeWatch, PostsForChangesInTheFollowedFolderOnlyAndNothingOnceStopped) {
  constexpr UINT kChanged = WM_APP + 7;
  TempDir dir;
  ASSERT_TRUE(dir.make_dir(L"one"));
  ASSERT_TRUE(dir.make_dir(L"two"));
  const HWND window =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, window);
  {
    lumora::OutsideChangeWatch watch;
    ASSERT_TRUE(watch.follow(window, kChanged, (dir / L"one\\a.txt").c_str()));
    ASSERT_TRUE(dir.write_file(L"one\\a.txt", "x"));
    EXPECT_TRUE(posted_soon(window, kChanged));
    // Saved elsewhere: the new folder is watched, the old one no more.
    ASSERT_TRUE(watch.follow(window, kChanged, (dir / L"two\\a.txt").c_str()));
    ASSERT_TRUE(dir.write_file(L"one\\b.txt", "x"));
    EXPECT_FALSE(posted_soon(window, kChanged, 20));
    ASSERT_TRUE(DeleteFileW((dir / L"one\\a.txt").c_str()));
    ASSERT_TRUE(dir.write_file(L"two\\a.txt", "y"));
    EXPECT_TRUE(posted_soon(window, kChanged));
    watch.stop();
    EXPECT_FALSE(watch.watching());
    ASSERT_TRUE(dir.write_file(L"two\\a.txt", "yy"));
    EXPECT_FALSE(posted_soon(window, kChanged, 20));
    // A folder that is not there cannot be watched.
    EXPECT_FALSE(watch.follow(window, kChanged, (dir / L"three\\a.txt").c_str()));
    EXPECT_FALSE(watch.watching());
  }
  DestroyWindow(window);
}

}  // namespace
