// The main window in this process, with its real edit control, menus,
// dialogs and settings file (beside the test program), and a recorder in
// place of the message boxes: titles, loading and saving, read-only files,
// saves that fail and say why, the questions before a close, paths made full, dropped files,
// jump, date and time, menu states, the wrapping commands, the status bar
// toggle, window cycling, the zoom, the font of a document type, and edits
// that do not fit in memory.
#include "app/config/layout_file.h"
#include "app/main/lumora_wnd.h"
#include "app/main/zoom.h"
#include "base/win/window_dpi.h"
#include "app/res/resource_ids.h"
#include "editor/view/painter.h"
#include "tests/app/main/main_window_steps.h"
#include "tests/support/address_space_hog.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_steps.h"

#include <gtest/gtest.h>

#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <shlobj.h>

#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using lumora::LumoraWnd;
using lumora_test::answer_dialog;
using lumora_test::line_of;
using lumora_test::make_drop;
using lumora_test::pending_answer;
using lumora_test::PromptRecorder;
using lumora_test::pump_messages;
using lumora_test::settings_beside_program;
using lumora_test::TempDir;
using lumora_test::title_of;
using lumora_test::type;

std::wstring part_text(HWND bar, int part) {
  wchar_t text[64] = {};
  if (LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, part, 0)) >= 64) return L"<long>";
  SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text));
  return text;
}

class MainWindow : public testing::Test {
 protected:
  void SetUp() override {
    DeleteFileW(settings_beside_program().c_str());
    GetCurrentDirectoryW(MAX_PATH, cwd_);
  }
  void TearDown() override {
    windows_.clear();
    pump_messages();
    DeleteFileW(settings_beside_program().c_str());
    SetCurrentDirectoryW(cwd_);
  }

  // A window over file (none when empty), shown, its prompt the recorder.
  LumoraWnd& open_window(const std::wstring& file = L"", int charset = 0, int line = -1) {
    windows_.emplace_back(new LumoraWnd);
    LumoraWnd& w = *windows_.back();
    w.set_prompt(&prompt);
    EXPECT_TRUE(w.start_up(zevo::Path(file.c_str()), charset, line));
    w.show_up();
    pump_messages();
    return w;
  }

  PromptRecorder prompt;
  TempDir dir;
  std::vector<std::unique_ptr<LumoraWnd>> windows_;
  wchar_t cwd_[MAX_PATH] = {};
};

// What ends every message of a failed save.
const std::wstring kSaveAsOffer = L"\n\nYour changes are kept. Save them under another name?";

HWND status_bar_of(LumoraWnd& w) {
  return FindWindowExW(w.hwnd(), nullptr, STATUSCLASSNAMEW, nullptr);
}

TEST_F(MainWindow, TitlesAndTheStatusBarFollowTheFileAndItsChanges) {
  LumoraWnd& blank = open_window();
  EXPECT_EQ(L"[untitled] - Lumora", title_of(blank.hwnd()));
  type(blank, L"x");
  EXPECT_EQ(L"[untitled *] - Lumora", title_of(blank.hwnd()));

  ASSERT_TRUE(dir.write_file(L"notes.txt", "one\ntwo\n"));
  LumoraWnd& w = open_window(dir / L"notes.txt", 0, 2);
  EXPECT_EQ(L"[notes.txt] - Lumora", title_of(w.hwnd()));
  const HWND bar = status_bar_of(w);
  ASSERT_NE(nullptr, bar);
  EXPECT_EQ(L"LF", part_text(bar, 2));
  EXPECT_FALSE(part_text(bar, 1).empty());
  // The line from the command line, shown in the first part.
  EXPECT_EQ(L"(2,1)", part_text(bar, 0));
  // After a successful load the current folder is the root of the drive.
  wchar_t cwd[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, cwd);
  EXPECT_EQ(std::wstring(dir.path(), 0, 3), std::wstring(cwd));
  EXPECT_STREQ((dir / L"notes.txt").c_str(), w.config().get_mru(0).c_str());
}

TEST_F(MainWindow, AFileThatCannotBeOpenedChangesNothing) {
  LumoraWnd& w = open_window(dir / L"missing.txt");
  ASSERT_EQ(1u, prompt.told.size());
  EXPECT_EQ(L"Could not open the file.", prompt.told[0]);
  EXPECT_EQ(0, w.file_name().length());
  EXPECT_EQ(L"[untitled] - Lumora", title_of(w.hwnd()));
}

TEST_F(MainWindow, RelativeAndDriveRelativePathsBecomeFullPaths) {
  ASSERT_TRUE(dir.write_file(L"a.txt", "a"));
  const std::wstring full = dir / L"a.txt";
  // "C:a.txt" (relative to the drive's current folder), "\dir\a.txt" (to
  // the drive's root) and "a.txt" all name the same file.
  const std::wstring no_drive = full.substr(2);
  const std::wstring drive_relative = full.substr(0, 2) + L"a.txt";
  for (const std::wstring& given : {std::wstring(L"a.txt"), drive_relative, no_drive}) {
    SetCurrentDirectoryW(dir.path().c_str());
    LumoraWnd& w = open_window(given);
    EXPECT_STREQ(full.c_str(), w.file_name().c_str()) << given;
    EXPECT_STREQ(full.c_str(), w.config().get_mru(0).c_str()) << given;
  }
}

TEST_F(MainWindow, ASaveThatFailsSaysSoAndKeepsEverything) {
  ASSERT_TRUE(dir.write_file(L"a.txt", "old\r\n"));
  ASSERT_TRUE(dir.write_file(L"other.txt", "o"));
  LumoraWnd& w = open_window(dir / L"other.txt");
  LumoraWnd& target = open_window(dir / L"a.txt");
  type(target, L"new ");
  // Nothing may be written while another program holds the file open.
  HANDLE lock = CreateFileW((dir / L"a.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, lock);
  // Recent files: put another file on top to see that the failure adds none.
  w.config().add_mru((dir / L"other.txt").c_str());
  SendMessageW(target.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  // It says why and offers Save As (Cancel here).
  ASSERT_EQ(1u, prompt.questions.size());
  EXPECT_EQ(L"Could not save \"" + (dir / L"a.txt") +
                L"\": the file is locked by another program." + kSaveAsOffer,
            prompt.questions[0]);
  EXPECT_TRUE(prompt.told.empty());
  EXPECT_TRUE(target.edit().document()->is_modified());
  EXPECT_EQ(L"[a.txt *] - Lumora", title_of(target.hwnd()));
  target.config().refresh_mru();
  EXPECT_STREQ((dir / L"other.txt").c_str(), target.config().get_mru(0).c_str());
  // A close that asks to save, answered Yes, does not close after the failure.
  prompt.reply = IDYES;
  SendMessageW(target.hwnd(), WM_CLOSE, 0, 0);
  pump_messages();
  EXPECT_TRUE(IsWindow(target.hwnd()));
  EXPECT_EQ(2u, prompt.questions.size());
  CloseHandle(lock);
  EXPECT_EQ("old\r\n", dir.read_file(L"a.txt"));
  // Once the file can be written, the same Yes saves and closes.
  SendMessageW(target.hwnd(), WM_CLOSE, 0, 0);
  pump_messages();
  EXPECT_FALSE(IsWindow(target.hwnd()));
  EXPECT_EQ("new old\r\n", dir.read_file(L"a.txt"));
}

TEST_F(MainWindow, EveryCloseAsksBeforeAChangedDocumentGoes) {
  ASSERT_TRUE(dir.write_file(L"a.txt", "text"));
  struct Case {
    int reply;
    UINT how;  // WM_CLOSE from outside, the system menu's close, Exit
    bool closes;
    const char* saved;
  } cases[] = {
      {IDCANCEL, WM_CLOSE, false, "text"}, {IDNO, WM_CLOSE, true, "text"},
      {IDYES, WM_CLOSE, true, "Xtext"},    {IDCANCEL, WM_SYSCOMMAND, false, "text"},
      {IDNO, WM_SYSCOMMAND, true, "text"}, {IDCANCEL, WM_COMMAND, false, "text"},
      {IDYES, WM_COMMAND, true, "Xtext"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(dir.write_file(L"a.txt", "text"));
    LumoraWnd& w = open_window(dir / L"a.txt");
    type(w, L"X");
    prompt.asked.clear();
    prompt.reply = c.reply;
    if (c.how == WM_CLOSE) SendMessageW(w.hwnd(), WM_CLOSE, 0, 0);
    if (c.how == WM_SYSCOMMAND) SendMessageW(w.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    if (c.how == WM_COMMAND) SendMessageW(w.hwnd(), WM_COMMAND, IDM_EXIT, 0);
    pump_messages();
    EXPECT_EQ(1u, prompt.asked.size()) << c.reply << " " << c.how;
    EXPECT_EQ(!c.closes, IsWindow(w.hwnd()) != FALSE) << c.reply << " " << c.how;
    EXPECT_EQ(c.saved, dir.read_file(L"a.txt")) << c.reply << " " << c.how;
    if (IsWindow(w.hwnd())) {
      prompt.reply = IDNO;
      SendMessageW(w.hwnd(), WM_CLOSE, 0, 0);
    }
  }
  // The end of the session asks too, and may be refused.
  LumoraWnd& w = open_window();
  type(w, L"y");
  prompt.reply = IDCANCEL;
  EXPECT_EQ(FALSE, SendMessageW(w.hwnd(), WM_QUERYENDSESSION, 0, 0));
  prompt.reply = IDNO;
  EXPECT_EQ(TRUE, SendMessageW(w.hwnd(), WM_QUERYENDSESSION, 0, 0));
  // An unchanged document goes without a question.
  LumoraWnd& clean = open_window();
  prompt.asked.clear();
  SendMessageW(clean.hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(prompt.asked.empty());
  EXPECT_FALSE(IsWindow(clean.hwnd()));
}

// Each load asks uchardet or not as the settings say at that moment.
TEST_F(MainWindow, EachLoadDetectsWithTheUchardetSettingOfTheMoment) {
  // Russian in KOI8-R, which only uchardet recognises.
  const std::string koi8 =
      "\xF7\xDE\xC5\xD2\xC1 \xD7\xC5\xDE\xC5\xD2\xCF\xCD \xCD\xD9 \xC4\xCF\xCC\xC7\xCF "
      "\xC7\xD5\xCC\xD1\xCC\xC9 \xD0\xCF \xCE\xC1\xC2\xC5\xD2\xC5\xD6\xCE\xCF\xCA.\r\n";
  ASSERT_TRUE(dir.write_file(L"koi8.txt", koi8 + koi8 + koi8));
  LumoraWnd& w = open_window();
  w.config().open_same = true;
  const std::wstring kByUchardet = L"Cyrillic(KOI8-R), guessed by uchardet from the content";
  for (bool on : {false, true, false}) {
    w.config().use_uchardet = on;
    SendMessageW(w.hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(make_drop({dir / L"koi8.txt"})),
                 0);
    const std::wstring tip = w.status_bar().cs_tip().c_str();
    if (on) {
      EXPECT_EQ(kByUchardet, tip);
    } else {
      EXPECT_NE(kByUchardet, tip);
    }
  }
}

TEST_F(MainWindow, DroppedFilesLoadInTurnWhenOpeningInTheSameWindow) {
  ASSERT_TRUE(dir.write_file(L"a.txt", "first"));
  ASSERT_TRUE(dir.write_file(L"b.txt", "second"));
  LumoraWnd& w = open_window();
  w.config().open_same = true;
  SendMessageW(w.hwnd(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(make_drop({dir / L"a.txt", dir / L"b.txt"})), 0);
  EXPECT_STREQ((dir / L"b.txt").c_str(), w.file_name().c_str());
  EXPECT_EQ(L"second", line_of(w, 0));
  // Both were recorded, the last on top.
  EXPECT_STREQ((dir / L"b.txt").c_str(), w.config().get_mru(0).c_str());
  EXPECT_STREQ((dir / L"a.txt").c_str(), w.config().get_mru(1).c_str());
}

// The Save As dialog's file name field.
constexpr UINT kSaveAsName = 1152;

bool is_modified(LumoraWnd& w) {
  return w.edit().document()->is_modified();
}

TEST_F(MainWindow, AReadOnlyFileSaysSoInItsTitleAndItsSaveOffersSaveAs) {
  ASSERT_TRUE(dir.write_file(L"ro.txt", "old\r\n"));
  const std::wstring ro = dir / L"ro.txt", copy = dir / L"copy.txt";
  ASSERT_TRUE(SetFileAttributesW(ro.c_str(), FILE_ATTRIBUTE_READONLY));
  LumoraWnd& w = open_window(ro);
  EXPECT_EQ(L"[ro.txt (read-only)] - Lumora", title_of(w.hwnd()));
  type(w, L"new ");
  EXPECT_EQ(L"[ro.txt (read-only) *] - Lumora", title_of(w.hwnd()));
  // Cancel: nothing is tried, the work stays.
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  ASSERT_EQ(1u, prompt.questions.size());
  EXPECT_EQ(L"The file \"" + ro +
                L"\" is read-only, so it cannot be saved under its name.\n\n"
                L"Save your changes under another name?",
            prompt.questions[0]);
  EXPECT_TRUE(prompt.told.empty());
  EXPECT_TRUE(is_modified(w));
  EXPECT_EQ("old\r\n", dir.read_file(L"ro.txt"));
  // Save As chosen: the dialog, then the save under the new name.
  prompt.choice = 0;
  pending_answer = {kSaveAsName, copy.c_str()};
  SetTimer(nullptr, 0, 50, answer_dialog);
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  EXPECT_EQ(2u, prompt.questions.size());
  EXPECT_EQ("new old\r\n", dir.read_file(L"copy.txt"));
  EXPECT_EQ("old\r\n", dir.read_file(L"ro.txt"));
  EXPECT_FALSE(is_modified(w));
  EXPECT_EQ(L"[copy.txt] - Lumora", title_of(w.hwnd()));
  SetFileAttributesW(ro.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(MainWindow, WhetherAFileIsReadOnlyIsFoundAgainAtEachSave) {
  const struct {
    bool at_load, at_save;
    const wchar_t* title_after;
    const char* bytes_after;
  } cases[] = {
      // Made writable since the load: the save just goes on.
      {true, false, L"[a.txt] - Lumora", "x\r\n"},
      // Made read-only since the load: it asks, and writes nothing.
      {false, true, L"[a.txt (read-only) *] - Lumora", "\r\n"},
  };
  for (const auto& c : cases) {
    prompt.questions.clear();
    ASSERT_TRUE(dir.write_file(L"a.txt", "\r\n"));
    const std::wstring name = dir / L"a.txt";
    SetFileAttributesW(name.c_str(), c.at_load ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
    LumoraWnd& w = open_window(name);
    type(w, L"x");
    SetFileAttributesW(name.c_str(), c.at_save ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
    SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
    EXPECT_EQ(c.at_save ? 1u : 0u, prompt.questions.size()) << c.at_load;
    EXPECT_EQ(c.title_after, title_of(w.hwnd())) << c.at_load;
    EXPECT_EQ(c.at_save, is_modified(w)) << c.at_load;
    SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(c.bytes_after, dir.read_file(L"a.txt")) << c.at_load;
    windows_.clear();
  }
}

TEST_F(MainWindow, ASaveIntoAFolderThatWentSaysSoAndSaveAsSavesElsewhere) {
  ASSERT_TRUE(dir.make_dir(L"gone"));
  ASSERT_TRUE(dir.write_file(L"gone\\a.txt", "old\r\n"));
  const std::wstring name = dir / L"gone\\a.txt", elsewhere = dir / L"b.txt";
  LumoraWnd& w = open_window(name);
  type(w, L"new ");
  ASSERT_TRUE(DeleteFileW(name.c_str()));
  ASSERT_TRUE(RemoveDirectoryW((dir / L"gone").c_str()));
  // The user comes back to the window and is told the file went, as the
  // window becomes active, before the save.
  SendMessageW(w.hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
  pump_messages();
  ASSERT_EQ(1u, prompt.told.size());
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  ASSERT_EQ(1u, prompt.questions.size());
  EXPECT_EQ(L"Could not save \"" + name + L"\": its folder no longer exists." + kSaveAsOffer,
            prompt.questions[0]);
  EXPECT_TRUE(is_modified(w));
  EXPECT_EQ(L"[a.txt *] - Lumora", title_of(w.hwnd()));
  // Nothing was made in its place.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((dir / L"gone").c_str()));
  // Save As chosen: the text goes where the user says.
  prompt.choice = 0;
  pending_answer = {kSaveAsName, elsewhere.c_str()};
  SetTimer(nullptr, 0, 50, answer_dialog);
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  EXPECT_EQ(2u, prompt.questions.size());
  EXPECT_EQ("new old\r\n", dir.read_file(L"b.txt"));
  EXPECT_FALSE(is_modified(w));
  EXPECT_EQ(L"[b.txt] - Lumora", title_of(w.hwnd()));
}

TEST_F(MainWindow, JumpGoesToTheLineAndZeroOrNonsenseToTheLast) {
  ASSERT_TRUE(dir.write_file(L"a.txt", "1\n2\n3\n4\n5"));
  LumoraWnd& w = open_window(dir / L"a.txt");
  const struct {
    const wchar_t* typed;
    uint32_t line;
  } cases[] = {{L"3", 2}, {L"1", 0}, {L"0", 4}, {L"12x", 4}, {L"", 4}, {L"99", 4}};
  for (const auto& c : cases) {
    pending_answer = {IDC_JUMP_LINE, c.typed};
    SetTimer(nullptr, 0, 50, answer_dialog);
    SendMessageW(w.hwnd(), WM_COMMAND, IDM_JUMP, 0);
    const scrivel::view::Cursor& cursor = *w.edit().view()->cursor();
    EXPECT_EQ(c.line, cursor.cur().line) << c.typed;
    EXPECT_EQ(0u, cursor.cur().column) << c.typed;
    EXPECT_TRUE(cursor.cur() == cursor.sel()) << c.typed;
  }
}

TEST_F(MainWindow, DateAndTimeReplaceTheSelectionTimeFirst) {
  LumoraWnd& w = open_window();
  type(w, L"abc");
  w.edit().view()->cursor()->home(false, true);  // select "abc"
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_INSERT_DATE_TIME, 0);
  const std::wstring text = line_of(w, 0);
  EXPECT_TRUE(std::regex_match(text, std::wregex(L"\\d\\d:\\d\\d \\d\\d/\\d\\d/\\d\\d"))) << text;
}

bool item_enabled(HMENU menu, UINT id) {
  return (GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
}

TEST_F(MainWindow, MenuStatesFollowTheDocumentAndTheSettings) {
  ASSERT_TRUE(dir.write_file(L"a.txt", "abc"));
  LumoraWnd& blank = open_window();
  HMENU menu = GetMenu(blank.hwnd());
  SendMessageW(blank.hwnd(), WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  EXPECT_TRUE(item_enabled(menu, IDM_SAVE));  // untitled
  EXPECT_FALSE(item_enabled(menu, IDM_REOPEN));
  EXPECT_FALSE(item_enabled(menu, IDM_GREP));  // no "GrepExe"
  EXPECT_FALSE(item_enabled(menu, IDM_COPY));
  EXPECT_FALSE(item_enabled(menu, IDM_UNDO));

  LumoraWnd& w = open_window(dir / L"a.txt");
  menu = GetMenu(w.hwnd());
  w.config().grep_exe = L"grep.exe %F";
  SendMessageW(w.hwnd(), WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  EXPECT_FALSE(item_enabled(menu, IDM_SAVE));  // titled, unchanged
  EXPECT_TRUE(item_enabled(menu, IDM_REOPEN));
  EXPECT_TRUE(item_enabled(menu, IDM_GREP));
  type(w, L"x");
  w.edit().view()->cursor()->home(false, true);
  SendMessageW(w.hwnd(), WM_INITMENUPOPUP, 0, 0);
  EXPECT_TRUE(item_enabled(menu, IDM_COPY));
  EXPECT_TRUE(item_enabled(menu, IDM_UNDO));
  EXPECT_FALSE(item_enabled(menu, IDM_REDO));

  // The wrapping commands and their radio mark.
  const struct {
    UINT command, checked;
    int wrap;
  } modes[] = {{IDM_WRAP_WINDOW, IDM_WRAP_WINDOW, 0},
               {IDM_WRAP_WIDTH, IDM_WRAP_WIDTH, w.config().current().wrap_width},
               {IDM_NO_WRAP, IDM_NO_WRAP, -1}};
  for (const auto& m : modes) {
    SendMessageW(w.hwnd(), WM_COMMAND, m.command, 0);
    SendMessageW(w.hwnd(), WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    EXPECT_EQ(m.wrap, w.wrap());
    for (UINT id : {IDM_NO_WRAP, IDM_WRAP_WIDTH, IDM_WRAP_WINDOW})
      EXPECT_EQ(id == m.checked, (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0) << id;
  }
}

TEST_F(MainWindow, TheStatusBarToggleWritesTheSettingAtOnce) {
  LumoraWnd& w = open_window();
  const HWND bar = status_bar_of(w);
  ASSERT_TRUE(IsWindowVisible(bar));
  RECT client, edit;
  GetClientRect(w.hwnd(), &client);
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_STATUS_BAR, 0);
  EXPECT_FALSE(IsWindowVisible(bar));
  wchar_t user[256];
  DWORD n = 256;
  GetUserNameW(user, &n);
  EXPECT_EQ(0u, GetPrivateProfileIntW(user, L"StatusBar", 1, settings_beside_program().c_str()));
  // The edit control takes the whole client area.
  GetWindowRect(w.edit().hwnd(), &edit);
  EXPECT_EQ(client.bottom - client.top, edit.bottom - edit.top);
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_STATUS_BAR, 0);
  EXPECT_TRUE(IsWindowVisible(bar));
  EXPECT_EQ(1u, GetPrivateProfileIntW(user, L"StatusBar", 0, settings_beside_program().c_str()));
}

// View > Break between words: on at first, checked in the menu; the command
// turns it off and on in the view and writes the setting at once.
TEST_F(MainWindow, BreakingBetweenWordsIsASettingOfTheViewMenu) {
  ASSERT_TRUE(dir.write_file(L"a.txt", "the quick brown fox jumps over the lazy dog"));
  LumoraWnd& w = open_window(dir / L"a.txt");
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_WRAP_WINDOW, 0);
  scrivel::view::ViewImpl& view = *w.edit().view()->impl();
  HMENU menu = GetMenu(w.hwnd());
  wchar_t user[256];
  DWORD n = 256;
  GetUserNameW(user, &n);
  // Every row but the last ends after a space when breaking between words.
  auto rows_end_after_spaces = [&view, &w] {
    const scrivel::view::WLine& line = view.wraps()[0];
    const wchar_t* text = w.edit().document()->line_text(0);
    for (unsigned r = 0; r + 1 < line.rows(); ++r)
      if (text[line.row_end(r) - 1] != L' ') return false;
    return true;
  };
  for (bool on : {true, false, true}) {
    SCOPED_TRACE(on);
    // A window narrow enough to wrap the line into a few rows.
    SetWindowPos(w.hwnd(), nullptr, 0, 0, 160, 300, SWP_NOMOVE | SWP_NOZORDER);
    pump_messages();
    SendMessageW(w.hwnd(), WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    EXPECT_EQ(on, view.break_words());
    EXPECT_EQ(on, (GetMenuState(menu, IDM_BREAK_WORDS, MF_BYCOMMAND) & MF_CHECKED) != 0);
    EXPECT_EQ(on ? 1u : 0u, GetPrivateProfileIntW(user, L"BreakBetweenWords", 1,
                                                  settings_beside_program().c_str()));
    ASSERT_GE(view.rows(0), 3u);
    EXPECT_EQ(on, rows_end_after_spaces());
    SendMessageW(w.hwnd(), WM_COMMAND, IDM_BREAK_WORDS, 0);
  }
}

TEST_F(MainWindow, DocumentTypesFromTheMenuAndByName) {
  ASSERT_TRUE(dir.write_file(L"a.cpp", "int x;"));
  ASSERT_TRUE(dir.write_file(L"b.txt", "text"));
  LumoraWnd& w = open_window(dir / L"a.cpp");
  EXPECT_STREQ(L"C/C++", w.config().current().name.c_str());
  HMENU types = GetSubMenu(GetSubMenu(GetMenu(w.hwnd()), MENU_POS_VIEW), MENU_POS_DOCUMENT_TYPE);
  ASSERT_NE(nullptr, types);
  // Start-up fills nothing: the types go in as the menu opens.
  EXPECT_LE(GetMenuItemCount(types), 1);
  SendMessageW(w.hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(types),
               MAKELPARAM(MENU_POS_DOCUMENT_TYPE, FALSE));
  EXPECT_EQ(15, GetMenuItemCount(types));
  EXPECT_TRUE(GetMenuState(types, 1, MF_BYPOSITION) & MF_CHECKED);  // C/C++
  // Types from the menu: 40300 + index; index 14 is UnicodeText.
  SendMessageW(w.hwnd(), WM_COMMAND, 40300 + 14, 0);
  EXPECT_STREQ(L"UnicodeText", w.config().current().name.c_str());
  EXPECT_EQ(15, GetMenuItemCount(types));
  EXPECT_TRUE(GetMenuState(types, 14, MF_BYPOSITION) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(types, 1, MF_BYPOSITION) & MF_CHECKED);
  // A file of another type dropped in: the mark follows it.
  w.config().open_same = true;
  SendMessageW(w.hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(make_drop({dir / L"b.txt"})), 0);
  EXPECT_STREQ(L"(default)", w.config().current().name.c_str());
  EXPECT_TRUE(GetMenuState(types, 0, MF_BYPOSITION) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(types, 14, MF_BYPOSITION) & MF_CHECKED);
}

TEST_F(MainWindow, CtrlTabVisitsEveryWindowInTurn) {
  LumoraWnd& w1 = open_window();
  LumoraWnd& w2 = open_window();
  LumoraWnd& w3 = open_window();
  auto order = [] {
    std::vector<HWND> windows;
    for (HWND h = nullptr; (h = FindWindowExW(nullptr, h, LumoraWnd::kClassName, nullptr));)
      windows.push_back(h);
    return windows;
  };
  auto first = [&order] { return order().front(); };
  BringWindowToTop(w1.hwnd());
  pump_messages();
  const std::vector<HWND> before = order();
  ASSERT_EQ(3u, before.size());
  ASSERT_EQ(w1.hwnd(), before[0]);
  std::vector<HWND> visited;
  HWND top = w1.hwnd();
  for (int i = 0; i < 3; ++i) {
    SendMessageW(top, WM_COMMAND, IDM_NEXT_WINDOW, 0);
    pump_messages();
    top = first();
    visited.push_back(top);
  }
  // W1 W2 W3: the first press brings W2 up and puts W1 last, the next
  // reaches W3, the third comes back to W1.
  EXPECT_EQ(before[1], visited[0]);
  EXPECT_EQ(before[2], visited[1]);
  EXPECT_EQ(before[0], visited[2]);
  // Ctrl+Shift+Tab from the first goes to the last; from the last, to the
  // one before it.
  std::vector<HWND> now = order();
  SendMessageW(now[0], WM_COMMAND, IDM_PREV_WINDOW, 0);
  pump_messages();
  EXPECT_EQ(now[2], first());
  now = order();
  SendMessageW(now[2], WM_COMMAND, IDM_PREV_WINDOW, 0);
  pump_messages();
  EXPECT_EQ(now[1], first());
  (void)w2, (void)w3;
}

}  // namespace

namespace save_checks {

// The first characters of a question the main window asked.
bool starts(const std::wstring& text, const wchar_t* start) {
  return text.rfind(start, 0) == 0;
}

TEST_F(MainWindow, ASaveThatWouldLoseCharactersAsksAndCancelGoesToTheFirst) {
  // Latin-1 holds "é" but not the emoji typed after it.
  ASSERT_TRUE(dir.write_file(L"l.txt", "caf\xE9\r\n"));
  LumoraWnd& w = open_window(dir / L"l.txt", 1252);
  scrivel::view::Cursor& cursor = *w.edit().view()->cursor();
  cursor.move_cur(scrivel::DPos(4, 0), false);
  type(w, L"\U0001F600x\u0100");
  cursor.move_cur(scrivel::DPos(0, 1), false);
  prompt.choice = -1;  // Cancel
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  ASSERT_EQ(1u, prompt.questions.size());
  EXPECT_EQ(
      L"2 characters cannot be written as Latin-1; the save would put something else in their "
      L"place:\n"
      L"U+1F600 \"\U0001F600\" at line 1, column 5\nU+0100 \"\u0100\" at line 1, column 8",
      prompt.questions[0]);
  EXPECT_EQ("caf\xE9\r\n", dir.read_file(L"l.txt"));
  EXPECT_TRUE(w.edit().document()->is_modified());
  EXPECT_TRUE(cursor.cur() == scrivel::DPos(4, 0));
  // Save anyway: written with the writer's "?", and asked again next time.
  prompt.choice = 0;
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  EXPECT_EQ(2u, prompt.questions.size());
  EXPECT_FALSE(w.edit().document()->is_modified());
  // Each unit above U+00FF, both of the pair too, becomes one "?".
  EXPECT_EQ("caf\xE9??x?\r\n", dir.read_file(L"l.txt"));
}

TEST_F(MainWindow, AFileThatDidNotDecodeExactlyAsksOnceAndShowsAMarker) {
  // "\xFF" is no UTF-8.
  ASSERT_TRUE(dir.write_file(L"bad.txt",
                             "ok\r\nb\xFF"
                             "d\r\n"));
  LumoraWnd& w = open_window(dir / L"bad.txt", 65001);
  EXPECT_FALSE(w.read_findings().exact);
  EXPECT_EQ(L"UTF8!", std::wstring(w.status_bar().cs_text().c_str()));
  EXPECT_EQ(L"UTF-8N, as asked", std::wstring(w.status_bar().cs_tip().c_str()));
  type(w, L"x");
  prompt.choice = -1;
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  ASSERT_EQ(1u, prompt.questions.size());
  EXPECT_TRUE(starts(prompt.questions[0],
                     L"This file was read as UTF-8N, but not all of its bytes "
                     L"were valid there (the first at line 2)."));
  EXPECT_EQ(
      "ok\r\nb\xFF"
      "d\r\n",
      dir.read_file(L"bad.txt"));
  prompt.choice = 0;
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  EXPECT_EQ(2u, prompt.questions.size());
  EXPECT_FALSE(w.edit().document()->is_modified());
  // Once saved, the file on disk is exact: no marker and no question.
  EXPECT_EQ(L"UTF8", std::wstring(w.status_bar().cs_text().c_str()));
  type(w, L"y");
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  EXPECT_EQ(2u, prompt.questions.size());
}

// A damaged Shift_JIS file with an "é" typed into it, which Shift_JIS cannot
// hold. The question about the file comes once, the one about the character
// at every save, and nothing is written until the user has agreed to both.
TEST_F(MainWindow, ADamagedFileAsksAboutItselfOnceAndAboutALostCharacterEachTime) {
  const std::string damaged = "ok\r\n\x82\xA0\x85\x40x\r\n";  // "\x85\x40" has no character
  ASSERT_TRUE(dir.write_file(L"d.txt", damaged));
  LumoraWnd& w = open_window(dir / L"d.txt", 932);
  ASSERT_FALSE(w.read_findings().exact);
  w.edit().view()->cursor()->move_cur(scrivel::DPos(1, 0), false);
  type(w, L"\u00E9");
  w.edit().view()->cursor()->move_cur(scrivel::DPos(0, 1), false);
  const uint32_t lost_at = 1;

  prompt.choices = {0, -1};  // save anyway, then Cancel
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  ASSERT_EQ(2u, prompt.questions.size());
  EXPECT_TRUE(starts(prompt.questions[0], L"This file was read as"));
  EXPECT_TRUE(starts(prompt.questions[1], L"1 character cannot be written as"));
  EXPECT_EQ(damaged, dir.read_file(L"d.txt"));
  EXPECT_TRUE(w.edit().view()->cursor()->cur() == scrivel::DPos(lost_at, 0));

  prompt.choices = {0};
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  ASSERT_EQ(3u, prompt.questions.size());
  EXPECT_TRUE(starts(prompt.questions[2], L"1 character cannot be written as"));
  EXPECT_FALSE(w.edit().document()->is_modified());
  // Whatever the code page puts for the "é" (a look-alike or "?"), one byte.
  const std::string saved = dir.read_file(L"d.txt");
  EXPECT_EQ("o", saved.substr(0, 1));
  EXPECT_EQ("k\r\n", saved.substr(2, 3));
}

TEST_F(MainWindow, MixedLineEndsShowInTheStatusBarAndTheFirstSaveSaysHowManyChange) {
  ASSERT_TRUE(dir.write_file(L"m.txt", "a\r\nb\nc\r\nd\n"));
  LumoraWnd& w = open_window(dir / L"m.txt");
  EXPECT_EQ(L"CRLF+LF", std::wstring(w.status_bar().lb_text().c_str()));
  type(w, L"x");
  prompt.choice = -1;
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  ASSERT_EQ(1u, prompt.questions.size());
  EXPECT_EQ(L"This file mixes line ends (CRLF 2, LF 2). A save with CRLF changes 2 of them.",
            prompt.questions[0]);
  EXPECT_EQ("a\r\nb\nc\r\nd\n", dir.read_file(L"m.txt"));
  prompt.choice = 0;
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  EXPECT_EQ("xa\r\nb\r\nc\r\nd\r\n", dir.read_file(L"m.txt"));
  EXPECT_EQ(L"CRLF", std::wstring(w.status_bar().lb_text().c_str()));
  type(w, L"y");
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  EXPECT_EQ(2u, prompt.questions.size());
}

// A first line longer than the 16384 bytes detection looks at: the file
// keeps its LF through a save, and the status bar shows no mixture.
TEST_F(MainWindow, AFirstLineLongerThanDetectionLooksAtKeepsItsLineEnds) {
  const std::string line(20000, 'x');
  ASSERT_TRUE(dir.write_file(L"long.txt", line + "\nb\n"));
  LumoraWnd& w = open_window(dir / L"long.txt");
  EXPECT_EQ(L"LF", std::wstring(w.status_bar().lb_text().c_str()));
  type(w, L"y");
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  EXPECT_EQ(0u, prompt.questions.size());
  // Compared in parts: a failure would print 20000 bytes.
  const std::string saved = dir.read_file(L"long.txt");
  EXPECT_EQ(line.size() + 4, saved.size());
  EXPECT_EQ(std::string::npos, saved.find('\r'));
  EXPECT_EQ("\nb\n", saved.substr(saved.size() - 3));
}

TEST_F(MainWindow, TheStatusBarTipSaysWhyTheCharacterSetWasChosen) {
  ASSERT_TRUE(dir.write_file(L"bom.txt", "\xEF\xBB\xBFtext\r\n"));
  ASSERT_TRUE(dir.write_file(L"asked.txt", "text\r\n"));
  EXPECT_EQ(L"UTF-8, by its byte-order mark",
            std::wstring(open_window(dir / L"bom.txt").status_bar().cs_tip().c_str()));
  EXPECT_EQ(L"Japanese(EUC), as asked",
            std::wstring(open_window(dir / L"asked.txt", -932).status_bar().cs_tip().c_str()));
  // Russian in KOI8-R, twice the sentence: nkf's guess is doubted, uchardet's taken.
  const std::string koi8 =
      "\xF7\xDE\xC5\xD2\xC1 \xD7\xC5\xDE\xC5\xD2\xCF\xCD \xCD\xD9 \xC4\xCF\xCC\xC7\xCF "
      "\xC7\xD5\xCC\xD1\xCC\xC9 \xD0\xCF \xCE\xC1\xC2\xC5\xD2\xC5\xD6\xCE\xCF\xCA.\r\n";
  ASSERT_TRUE(dir.write_file(L"koi8.txt", koi8 + koi8 + koi8));
  EXPECT_EQ(L"Cyrillic(KOI8-R), guessed by uchardet from the content",
            std::wstring(open_window(dir / L"koi8.txt").status_bar().cs_tip().c_str()));
  // An untitled window has no reason to tell.
  EXPECT_EQ(L"", std::wstring(open_window().status_bar().cs_tip().c_str()));
}

TEST_F(MainWindow, ASaveThatLosesNothingAsksNothing) {
  ASSERT_TRUE(dir.write_file(L"u.txt", "\xE6\x97\xA5\xE6\x9C\xAC\r\n"));
  LumoraWnd& w = open_window(dir / L"u.txt", 65001);
  type(w, L"\U0001F600");
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  EXPECT_TRUE(prompt.questions.empty());
  EXPECT_EQ("\xF0\x9F\x98\x80\xE6\x97\xA5\xE6\x9C\xAC\r\n", dir.read_file(L"u.txt"));
}

}  // namespace save_checks

namespace zoom {

using scrivel::view::Painter;

const LOGFONTW& view_font(LumoraWnd& w) {
  return static_cast<const Painter&>(w.edit().view()->impl()->canvas().painter()).log_font();
}

int row_height(LumoraWnd& w) {
  return w.edit().view()->impl()->canvas().painter().height();
}

int part_count(LumoraWnd& w) {
  return static_cast<int>(SendMessageW(status_bar_of(w), SB_GETPARTS, 0, 0));
}

// The caret's line is one of the rows the window shows (no wrapping: a
// row a line).
bool caret_line_shown(LumoraWnd& w) {
  scrivel::view::View& view = *w.edit().view();
  const uint32_t line = view.cursor()->cur().line;
  const uint32_t top = view.impl()->top_line();
  return top <= line && line < top + static_cast<uint32_t>(view.cursor()->page_rows());
}

void command(LumoraWnd& w, UINT id) {
  SendMessageW(w.hwnd(), WM_COMMAND, id, 0);
}

TEST_F(MainWindow, ZoomScalesThisWindowsFontAndKeepsTheCaretsLineShown) {
  std::string text;
  for (int i = 1; i <= 300; ++i)
    text += "line " + std::to_string(i) + "\r\n";
  ASSERT_TRUE(dir.write_file(L"long.txt", text));
  LumoraWnd& w = open_window(dir / L"long.txt", 0, 200);
  SetFocus(w.edit().view()->hwnd());
  pump_messages();
  const int layout_height = w.config().current().vc.font.lfHeight;
  const int rows_before = row_height(w);
  ASSERT_EQ(layout_height, view_font(w).lfHeight);
  ASSERT_TRUE(caret_line_shown(w));
  EXPECT_EQ(3, part_count(w));

  for (int i = 0; i < 5; ++i)
    command(w, IDM_ZOOM_IN);
  EXPECT_EQ(150, w.zoom());
  EXPECT_EQ(lumora::zoomed_height(layout_height, 150), view_font(w).lfHeight);
  EXPECT_GT(row_height(w), rows_before);
  EXPECT_TRUE(caret_line_shown(w));
  EXPECT_EQ(4, part_count(w));
  EXPECT_EQ(L"150%", part_text(status_bar_of(w), lumora::LmStBar::kZoom));
  // The layout keeps its own size: the zoom is this window's alone.
  EXPECT_EQ(layout_height, w.config().current().vc.font.lfHeight);

  // Another type's layout (a reload of the type) keeps the zoom.
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_DOCTYPE_FIRST + 14, 0);
  ASSERT_STREQ(L"UnicodeText", w.config().current().name.c_str());
  EXPECT_EQ(150, w.zoom());
  EXPECT_EQ(lumora::zoomed_height(w.config().current().vc.font.lfHeight, 150),
            view_font(w).lfHeight);
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_DOCTYPE_FIRST, 0);

  command(w, IDM_ZOOM_OUT);
  EXPECT_EQ(140, w.zoom());
  EXPECT_EQ(L"140%", part_text(status_bar_of(w), lumora::LmStBar::kZoom));
  command(w, IDM_ZOOM_RESET);
  EXPECT_EQ(100, w.zoom());
  EXPECT_EQ(layout_height, view_font(w).lfHeight);
  EXPECT_EQ(rows_before, row_height(w));
  EXPECT_EQ(3, part_count(w));
  EXPECT_TRUE(caret_line_shown(w));

  // Down to the smallest step and no further.
  for (int i = 0; i < 20; ++i)
    command(w, IDM_ZOOM_OUT);
  EXPECT_EQ(lumora::kZoomMin, w.zoom());
  EXPECT_TRUE(caret_line_shown(w));
}

// A move to a monitor of 144 DPI, as Windows tells it: the text, the line
// numbers, the marks' pen and the status bar grow by half, at the zoom the
// window has, the window takes the rectangle the system suggests, and a
// move back gives every size back.
TEST_F(MainWindow, ADpiChangeScalesTheTextTheLineNumbersTheMarksAndTheStatusBar) {
  ASSERT_TRUE(dir.write_file(L"dpi.c", "int main(void) {\r\n  return 0;\r\n}\r\n"));
  LumoraWnd& w = open_window(dir / L"dpi.c");
  const int dpi = w.dpi();
  ASSERT_EQ(dpi, zevo::system_dpi());
  const int layout_height = w.config().current().vc.font.lfHeight;
  ASSERT_EQ(layout_height, view_font(w).lfHeight);
  w.edit().view()->set_line_numbers(true);  // as a layout with "ln=1" shows them
  scrivel::view::ViewImpl& view = *w.edit().view()->impl();
  const auto painter = [&]() -> const Painter& {
    return static_cast<const Painter&>(view.canvas().painter());
  };
  const int numbers_before = view.canvas().text_zone().left;
  const int marks_before = painter().mark_unit();
  RECT bar_before = {};
  GetWindowRect(status_bar_of(w), &bar_before);
  RECT window_before = {};
  GetWindowRect(w.hwnd(), &window_before);
  ASSERT_GT(numbers_before, 0);

  const int higher = dpi * 3 / 2;
  // Where and how large the system wants the window there (any rectangle
  // that fits the test's screen).
  const RECT suggested = {window_before.left + 10, window_before.top + 10,
                          window_before.left + 10 + (window_before.right - window_before.left) / 2,
                          window_before.top + 10 + (window_before.bottom - window_before.top) / 2};
  SendMessageW(w.hwnd(), WM_DPICHANGED, MAKEWPARAM(higher, higher),
               reinterpret_cast<LPARAM>(&suggested));
  pump_messages();
  EXPECT_EQ(higher, w.dpi());
  EXPECT_EQ(MulDiv(layout_height, higher, dpi), view_font(w).lfHeight);
  EXPECT_GE(view.canvas().text_zone().left, numbers_before * 4 / 3);
  EXPECT_GT(painter().mark_unit(), marks_before);
  RECT bar = {};
  GetWindowRect(status_bar_of(w), &bar);
  EXPECT_GT(bar.bottom - bar.top, bar_before.bottom - bar_before.top);
  RECT window = {};
  GetWindowRect(w.hwnd(), &window);
  EXPECT_TRUE(EqualRect(&window, &suggested));
  // The layout keeps its own size, and the zoom works on the new one.
  EXPECT_EQ(layout_height, w.config().current().vc.font.lfHeight);
  command(w, IDM_ZOOM_IN);
  EXPECT_EQ(lumora::zoomed_height(MulDiv(layout_height, higher, dpi), 110), view_font(w).lfHeight);
  command(w, IDM_ZOOM_RESET);

  SendMessageW(w.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
               reinterpret_cast<LPARAM>(&window_before));
  pump_messages();
  EXPECT_EQ(layout_height, view_font(w).lfHeight);
  EXPECT_EQ(numbers_before, view.canvas().text_zone().left);
  EXPECT_EQ(marks_before, painter().mark_unit());
  GetWindowRect(status_bar_of(w), &bar);
  EXPECT_EQ(bar_before.bottom - bar_before.top, bar.bottom - bar.top);
  GetWindowRect(w.hwnd(), &window);
  EXPECT_TRUE(EqualRect(&window, &window_before));
}

TEST_F(MainWindow, CtrlWheelZoomsAndThePlainWheelIsLeftToTheView) {
  LumoraWnd& w = open_window();
  MSG msg = {};
  msg.hwnd = w.edit().view()->hwnd();
  msg.message = WM_MOUSEWHEEL;
  msg.wParam = MAKEWPARAM(MK_CONTROL, WHEEL_DELTA);
  EXPECT_TRUE(w.pre_translate(&msg));
  EXPECT_TRUE(w.pre_translate(&msg));
  EXPECT_EQ(120, w.zoom());
  msg.wParam = MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-3 * WHEEL_DELTA));
  EXPECT_TRUE(w.pre_translate(&msg));
  EXPECT_EQ(90, w.zoom());
  msg.wParam = MAKEWPARAM(0, WHEEL_DELTA);
  EXPECT_FALSE(w.pre_translate(&msg));
  EXPECT_EQ(90, w.zoom());
}

// The "type" folder beside the test program, made for one test and removed
// with its layout files.
class TypeFolderBesideProgram {
 public:
  TypeFolderBesideProgram() {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    path_ = exe;
    path_ = path_.substr(0, path_.rfind(L'\\')) + L"\\type";
    made_ = CreateDirectoryW(path_.c_str(), nullptr) != 0;
  }
  TypeFolderBesideProgram(const TypeFolderBesideProgram&) = delete;
  TypeFolderBesideProgram& operator=(const TypeFolderBesideProgram&) = delete;
  ~TypeFolderBesideProgram() {
    if (!made_) return;
    const std::wstring lay = file(L"default.lay");
    SetFileAttributesW(lay.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(lay.c_str());
    RemoveDirectoryW(path_.c_str());
  }
  bool made() const { return made_; }
  std::wstring file(const wchar_t* name) const { return path_ + L"\\" + name; }

 private:
  std::wstring path_;
  bool made_ = false;
};

TEST_F(MainWindow, AChosenFontGoesIntoTheLayoutAndEveryWindowKeepsItsZoom) {
  // Without a type folder the file cannot be written: a message, and nothing
  // changes.
  {
    LumoraWnd& w = open_window();
    const LOGFONTW before = view_font(w);
    EXPECT_FALSE(w.set_type_font(L"Courier New", 20));
    ASSERT_EQ(1u, prompt.told.size());
    EXPECT_EQ(L"Could not save the font in the layout file.", prompt.told[0]);
    EXPECT_STREQ(before.lfFaceName, view_font(w).lfFaceName);
    EXPECT_EQ(before.lfHeight, view_font(w).lfHeight);
    windows_.clear();
    prompt.told.clear();
  }
  TypeFolderBesideProgram type;
  ASSERT_TRUE(type.made());
  LumoraWnd& chooser = open_window();
  LumoraWnd& other = open_window();
  command(other, IDM_ZOOM_IN);
  ASSERT_EQ(110, other.zoom());

  ASSERT_TRUE(chooser.set_type_font(L"Courier New", 20));
  const std::string bytes = lumora_test::read_file_bytes(type.file(L"default.lay"));
  const std::wstring units(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
  EXPECT_NE(std::wstring::npos, units.find(L"\r\nft=Courier New\r\nsz=20\r\n"));
  EXPECT_EQ(L'\xFEFF', units[0]);
  const int height = -MulDiv(20, lumora::screen_logpixels_y(), 72);
  EXPECT_STREQ(L"Courier New", view_font(chooser).lfFaceName);
  EXPECT_EQ(height, view_font(chooser).lfHeight);

  // The other window reads the layout at the message, at its own zoom.
  pump_messages();
  EXPECT_STREQ(L"Courier New", view_font(other).lfFaceName);
  EXPECT_EQ(lumora::zoomed_height(height, 110), view_font(other).lfHeight);
  EXPECT_EQ(110, other.zoom());

  // A read-only layout file: a message, and the file and the fonts stay.
  ASSERT_TRUE(SetFileAttributesW(type.file(L"default.lay").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(chooser.set_type_font(L"Arial", 30));
  EXPECT_EQ(1u, prompt.told.size());
  EXPECT_EQ(bytes, lumora_test::read_file_bytes(type.file(L"default.lay")));
  pump_messages();
  EXPECT_STREQ(L"Courier New", view_font(chooser).lfFaceName);
  EXPECT_STREQ(L"Courier New", view_font(other).lfFaceName);
  windows_.clear();
}

}  // namespace zoom

// Out of memory in an editing command: typing into a line that must grow, a
// paste of a text that cannot fit and an undo that must copy what it takes
// away each fail with their message, once, and leave the document as it
// was; with memory back the same commands work.
TEST_F(MainWindow, EditsThatDoNotFitInMemorySaySoAndChangeNothing) {
  LumoraWnd& w = open_window();
  scrivel::doc::Document& doc = *w.edit().document();
  // A line of 8 M units whose block is full: one more unit moves it to a
  // new block of 24 MB or more. Undoing it copies its 16 MB.
  const std::wstring big(8u << 20, L'q');
  ASSERT_TRUE(doc.execute(
      scrivel::doc::Insert(scrivel::DPos(0, 0), big.data(), static_cast<uint32_t>(big.size()))));
  w.edit().view()->cursor()->end(true, false);
  // The clipboard holds as much again.
  ASSERT_TRUE(OpenClipboard(w.hwnd()));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (big.size() + 1) * sizeof(wchar_t));
  ASSERT_NE(block, nullptr);
  std::memcpy(GlobalLock(block), big.c_str(), (big.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(block);
  ASSERT_NE(SetClipboardData(CF_UNICODETEXT, block), nullptr);
  CloseClipboard();
  prompt.told.reserve(8);
  {
    lumora_test::AddressSpaceHog hog(0);
    type(w, L"x");
    SendMessageW(w.hwnd(), WM_COMMAND, IDM_PASTE, 0);
    SendMessageW(w.hwnd(), WM_COMMAND, IDM_UNDO, 0);
  }
  EXPECT_EQ(prompt.told, (std::vector<std::wstring>{
                             L"There is not enough memory for this change. The document has not "
                             L"been changed.",
                             L"There is not enough memory for this change. The document has not "
                             L"been changed.",
                             L"There is not enough memory to undo the last change. The document "
                             L"has not been changed; you can undo again when more memory is free.",
                         }));
  EXPECT_EQ(doc.line_count(), 1u);
  EXPECT_TRUE(line_of(w, 0) == big);
  EXPECT_TRUE(w.edit().view()->cursor()->cur() == scrivel::DPos(8u << 20, 0));
  EXPECT_TRUE(doc.can_undo());
  EXPECT_FALSE(doc.can_redo());
  // With the memory back.
  type(w, L"x");
  EXPECT_EQ(doc.line_length(0), (8u << 20) + 1);
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_UNDO, 0);
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_UNDO, 0);
  EXPECT_EQ(line_of(w, 0), L"");
  EXPECT_EQ(prompt.told.size(), 3u);
}

// Text that the clipboard holds in another form: the system's conversion of
// it needs memory, and when that fails the paste says that the clipboard
// could not be read.
TEST_F(MainWindow, AClipboardTextThatCannotBeReadIntoMemorySaysSo) {
  LumoraWnd& w = open_window();
  type(w, L"abc");
  const std::string ansi(16u << 20, 'a');
  ASSERT_TRUE(OpenClipboard(w.hwnd()));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, ansi.size() + 1);
  ASSERT_NE(block, nullptr);
  std::memcpy(GlobalLock(block), ansi.c_str(), ansi.size() + 1);
  GlobalUnlock(block);
  ASSERT_NE(SetClipboardData(CF_TEXT, block), nullptr);
  CloseClipboard();
  prompt.told.reserve(8);
  {
    lumora_test::AddressSpaceHog hog(0);
    SendMessageW(w.hwnd(), WM_COMMAND, IDM_PASTE, 0);
  }
  EXPECT_EQ(prompt.told, (std::vector<std::wstring>{
                             L"There is not enough memory to read the text on the clipboard. "
                             L"Nothing has been pasted.",
                         }));
  EXPECT_EQ(line_of(w, 0), L"abc");
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_PASTE, 0);
  EXPECT_EQ(w.edit().document()->line_length(0), 3u + (16u << 20));
  EXPECT_EQ(prompt.told.size(), 1u);
}
