// The main window's recovery copy in this process: typing makes a copy
// after the quiet spell; saving, undoing back to the saved text, closing
// without saving and the window's normal end delete it; a copy restored is the document again,
// modified, under its file's name, and Save writes that file in its
// character set and line end; a damaged copy is told and changes nothing.
#include "app/main/lumora_wnd.h"
#include "app/recovery/recovery_copy.h"
#include "app/res/resource_ids.h"
#include "base/file_stamp.h"
#include "base/text/charset_id.h"
#include "tests/app/dialogs/dialog_driver.h"
#include "tests/app/main/main_window_steps.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_steps.h"

#include <gtest/gtest.h>

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using lumora::CopyRead;
using lumora::LumoraWnd;
using lumora_test::PromptRecorder;
using lumora_test::pump_messages;
using lumora_test::settings_beside_program;
using lumora_test::TempDir;
using lumora_test::type;

bool exists(const std::wstring& name) {
  return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring text_of(LumoraWnd& w) {
  scrivel::doc::Document& doc = *w.edit().document();
  std::wstring text;
  for (uint32_t i = 0; i < doc.line_count(); ++i) {
    if (i > 0) text.push_back(L'\n');
    text.append(doc.line_text(i), doc.line_length(i));
  }
  return text;
}

// Runs the window's messages until done() holds or 20 s have passed (the
// copy waits 3 s of quiet); whether it held.
template <class Done>
bool pump_until(Done done) {
  for (int i = 0; i < 2000; ++i) {
    if (done()) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    pump_messages();
  }
  return done();
}

class RecoveryWindow : public testing::Test {
 protected:
  void SetUp() override { DeleteFileW(settings_beside_program().c_str()); }
  void TearDown() override {
    window_.reset();
    pump_messages();
    DeleteFileW(settings_beside_program().c_str());
  }

  LumoraWnd& open_window(const std::wstring& file = L"") {
    window_ = std::make_unique<LumoraWnd>();
    window_->set_prompt(&prompt);
    EXPECT_TRUE(window_->start_up(zevo::Path(file.c_str()), 0, -1));
    window_->show_up();
    window_->keep_recovery_copies(copies.path());
    pump_messages();
    return *window_;
  }
  // A copy written where the keeper keeps this window's, as if the quiet
  // spell had passed.
  void put_copy(LumoraWnd& w) {
    ASSERT_TRUE(lumora::write_copy(w.recovery()->name(), lumora::CopyHeader(), {L"x"}));
  }

  PromptRecorder prompt;
  TempDir dir, copies;
  std::unique_ptr<LumoraWnd> window_;
};

TEST_F(RecoveryWindow, TypingMakesACopyWithTheFilesFacts) {
  ASSERT_TRUE(dir.write_file(L"a.txt", "abc\n"));
  LumoraWnd& w = open_window(dir / L"a.txt");
  type(w, L"Z");
  ASSERT_TRUE(pump_until([&] { return w.recovery()->has_copy(); })) << "no copy after typing";
  lumora::CopyHeader h;
  std::wstring text;
  ASSERT_EQ(CopyRead::kRead, lumora::read_copy(w.recovery()->name(), &h, &text));
  EXPECT_EQ(L"Zabc\n", text);
  EXPECT_EQ(dir / L"a.txt", h.file_name);
  EXPECT_EQ(1, h.line_end);  // LF, as the file has
  EXPECT_TRUE(h.stamp.exists);
  EXPECT_EQ(4u, h.stamp.size);
}

TEST_F(RecoveryWindow, SavingUndoingAndClosingWithoutSavingDeleteTheCopy) {
  ASSERT_TRUE(dir.write_file(L"a.txt", "abc"));
  const struct {
    const char* what;
    void (*end)(LumoraWnd&, PromptRecorder&);
  } cases[] = {
      {"saved",
       [](LumoraWnd& w, PromptRecorder&) { SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0); }},
      {"undone to the saved text",
       [](LumoraWnd& w, PromptRecorder&) { SendMessageW(w.hwnd(), WM_COMMAND, IDM_UNDO, 0); }},
      {"closed, not saved",
       [](LumoraWnd& w, PromptRecorder& p) {
         p.reply = IDNO;
         SendMessageW(w.hwnd(), WM_COMMAND, IDM_EXIT, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LumoraWnd& w = open_window(dir / L"a.txt");
    type(w, L"Q");
    put_copy(w);
    const std::wstring name = w.recovery()->name();
    c.end(w, prompt);
    pump_messages();
    EXPECT_FALSE(exists(name));
    window_.reset();
  }
  // Cancelled, the close leaves the copy.
  LumoraWnd& w = open_window(dir / L"a.txt");
  type(w, L"Q");
  put_copy(w);
  prompt.reply = IDCANCEL;
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_EXIT, 0);
  const std::wstring name = w.recovery()->name();
  EXPECT_TRUE(exists(name));
  // The window's end (the program's normal exit) takes it.
  window_.reset();
  EXPECT_FALSE(exists(name));
}

TEST_F(RecoveryWindow, ARestoredCopySavesWhereItCameFrom) {
  // A Shift_JIS file with LF whose copy holds "\u3042\u3044" and a typed line.
  ASSERT_TRUE(dir.write_file(L"j.txt", "\x82\xA0\n"));
  lumora::CopyHeader h;
  h.file_name = dir / L"j.txt";
  h.charset = zevo::kCsShiftJis;
  h.line_end = 1;
  // The file as it was when the copy was made: unchanged since, so the
  // save asks nothing.
  h.stamp = zevo::file_stamp((dir / L"j.txt").c_str());
  const std::wstring copy = copies / L"0000FFF0-0000000000000001.lmrc";
  ASSERT_TRUE(lumora::write_copy(copy, h, {L"\u3042\u3044\n", L"typed"}));

  LumoraWnd& w = open_window();
  ASSERT_TRUE(w.restore_copy(copy));
  EXPECT_EQ(L"\u3042\u3044\ntyped", text_of(w));
  EXPECT_TRUE(w.edit().document()->is_modified());
  EXPECT_STREQ((dir / L"j.txt").c_str(), w.file_name().c_str());
  EXPECT_EQ(1, w.line_end());
  wchar_t title[256] = {};
  GetWindowTextW(w.hwnd(), title, 256);
  EXPECT_EQ(0, std::wstring(title).find(L"[j.txt *]"));
  EXPECT_TRUE(exists(copy)) << "the restored copy went before a copy of this process";
  // Undo takes the text back, but no state is the file on disk: the
  // document stays modified and the copy stays.
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_UNDO, 0);
  EXPECT_EQ(L"", text_of(w));
  EXPECT_TRUE(w.edit().document()->is_modified());
  EXPECT_TRUE(exists(copy));
  SendMessageW(w.hwnd(), WM_COMMAND, IDM_REDO, 0);
  EXPECT_EQ(L"\u3042\u3044\ntyped", text_of(w));

  SendMessageW(w.hwnd(), WM_COMMAND, IDM_SAVE, 0);
  EXPECT_TRUE(prompt.told.empty());
  EXPECT_TRUE(prompt.questions.empty());
  EXPECT_EQ(std::string("\x82\xA0\x82\xA2\ntyped"), dir.read_file(L"j.txt"));
  EXPECT_FALSE(w.edit().document()->is_modified());
  EXPECT_FALSE(exists(copy));
}

TEST_F(RecoveryWindow, ADamagedCopyIsToldAndChangesNothing) {
  ASSERT_TRUE(copies.write_file(L"bad.lmrc", "LMRCOPY\x1A\x01"));
  LumoraWnd& w = open_window();
  type(w, L"kept");
  EXPECT_FALSE(w.restore_copy(copies / L"bad.lmrc"));
  ASSERT_EQ(1u, prompt.told.size());
  EXPECT_NE(std::wstring::npos, prompt.told[0].find(L"bad.lmrc"));
  EXPECT_EQ(L"kept", text_of(w));
  EXPECT_TRUE(w.file_name().length() == 0);
  EXPECT_TRUE(exists(copies / L"bad.lmrc"));
}

TEST_F(RecoveryWindow, AtStartUpTheCopiesOfEndedProcessesAreOffered) {
  // Two copies of ended processes (ids no process has), the older first in
  // the list, and one cut short.
  lumora::CopyHeader older, newer;
  older.file_name = dir / L"old.txt";
  older.copy_time = 1;
  newer.file_name = dir / L"new.txt";
  newer.copy_time = 2;
  const std::wstring old_copy = lumora::copy_name(copies.path(), {0xFFFFFFF0u, 1});
  const std::wstring new_copy = lumora::copy_name(copies.path(), {0xFFFFFFF1u, 1});
  const std::wstring short_copy = lumora::copy_name(copies.path(), {0xFFFFFFF2u, 1});
  ASSERT_TRUE(lumora::write_copy(old_copy, older, {L"old text"}));
  ASSERT_TRUE(lumora::write_copy(new_copy, newer, {L"new text"}));
  ASSERT_TRUE(copies.write_file(short_copy.substr(copies.path().size() + 1), "LMRCOPY"));
  LumoraWnd& w = open_window();

  // Discard with the newer one unchecked: the older goes, the newer stays.
  std::vector<std::wstring> rows;
  {
    lumora_test::DialogDriver driver(IDC_RECOVERY_LIST, [&](HWND dialog) {
      HWND list = lumora_test::find_control(dialog, IDC_RECOVERY_LIST);
      for (int i = 0; i < ListView_GetItemCount(list); ++i) {
        wchar_t text[MAX_PATH] = {};
        ListView_GetItemText(list, i, 0, text, MAX_PATH);
        rows.push_back(text);
      }
      ListView_SetCheckState(list, 1, FALSE);
      lumora_test::press(dialog, IDC_RECOVERY_DISCARD);
    });
    w.offer_copies(copies.path());
    EXPECT_TRUE(driver.acted());
  }
  EXPECT_EQ((std::vector<std::wstring>{dir / L"old.txt", dir / L"new.txt"}), rows);
  EXPECT_FALSE(exists(old_copy));
  EXPECT_TRUE(exists(new_copy));
  // The short one was moved aside and told once, never deleted.
  ASSERT_EQ(1u, prompt.told.size());
  EXPECT_NE(std::wstring::npos, prompt.told[0].find(copies / L"damaged"));
  EXPECT_FALSE(exists(short_copy));
  EXPECT_EQ("LMRCOPY",
            copies.read_file(L"damaged\\" + short_copy.substr(copies.path().size() + 1)));
  EXPECT_FALSE(w.edit().document()->is_modified());

  // Later changes nothing; Restore brings the newer one into this window.
  {
    lumora_test::DialogDriver driver(IDC_RECOVERY_LIST,
                                     [](HWND dialog) { lumora_test::press(dialog, IDCANCEL); });
    w.offer_copies(copies.path());
    EXPECT_TRUE(driver.acted());
  }
  EXPECT_TRUE(exists(new_copy));
  EXPECT_EQ(0u, w.file_name().length());
  {
    lumora_test::DialogDriver driver(IDC_RECOVERY_LIST,
                                     [](HWND dialog) { lumora_test::press(dialog, IDOK); });
    w.offer_copies(copies.path());
    EXPECT_TRUE(driver.acted());
  }
  EXPECT_EQ(L"new text", text_of(w));
  EXPECT_STREQ((dir / L"new.txt").c_str(), w.file_name().c_str());
  EXPECT_TRUE(w.edit().document()->is_modified());
  EXPECT_EQ(1u, prompt.told.size());
}

}  // namespace
