// The platform's Open and Save As dialogs with the program's extensions, run
// in this process and answered by a DialogDriver as a user would: the lists
// they offer and start with, the path and choices they return, and the
// current directory they leave as they found it.
#include "app/dialogs/filter_block.h"
#include "app/dialogs/open_file_dlg.h"
#include "app/dialogs/save_file_dlg.h"
#include "app/res/resource_ids.h"
#include "tests/app/dialogs/dialog_driver.h"
#include "tests/app/res/language_resources.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <dlgs.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lumora_test {
namespace {

// What the driver does with a list: leave it, clear its selection, or pick
// the item at a position.
constexpr int kKeep = -1;
constexpr int kClear = -2;

void apply(HWND combo, int pick) {
  if (pick == kClear) SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  if (pick >= 0) SendMessageW(combo, CB_SETCURSEL, pick, 0);
}

std::vector<std::wstring> offered(const zevo::CharSetList& list, unsigned bit) {
  std::vector<std::wstring> names;
  for (unsigned i = 0; i < list.size(); ++i) {
    if (list[i].type & bit) names.push_back(list[i].long_name);
  }
  return names;
}

bool contains(const std::vector<std::wstring>& items, const wchar_t* text) {
  for (const std::wstring& item : items) {
    if (item == text) return true;
  }
  return false;
}

// The names the platform dialog lists in its folder view.
std::vector<std::wstring> listed_files(HWND dialog) {
  HWND view = FindWindowExW(find_control(dialog, lst2), nullptr, WC_LISTVIEWW, nullptr);
  std::vector<std::wstring> names;
  int count = static_cast<int>(SendMessageW(view, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[MAX_PATH] = {};
    LVITEMW item = {};
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    SendMessageW(view, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
    names.push_back(text);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::wstring current_directory() {
  wchar_t dir[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, dir);
  return dir;
}

// The current directory is `here`; the files the user picks lie in
// `elsewhere`, where the platform dialog would leave the current directory.
class FileDialogs : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(here.write_file(L"a.txt", "a"));
    ASSERT_TRUE(elsewhere.write_file(L"b.txt", "b"));
    ASSERT_TRUE(here.make_dir(L"sub"));
    ASSERT_TRUE(here.write_file(L"sub\\c.txt", "c"));
    saved_dir_ = current_directory();
    ASSERT_TRUE(SetCurrentDirectoryW(here.path().c_str()));
  }
  void TearDown() override { SetCurrentDirectoryW(saved_dir_.c_str()); }

  TempDir here, elsewhere;
  zevo::CharSetList list;
  zevo::String filter = [] {
    const wchar_t* texts[] = {L"Text Files", L"*.txt", L"All Files(*.*)", L"*.*"};
    return lumora::make_filter_block(texts, 4);
  }();

 private:
  std::wstring saved_dir_;
};

TEST_F(FileDialogs, OpenOffersEveryReadableSetStartsAtAutoDetectAndReturnsTheChoice) {
  const std::wstring overlong = here.path() + L"\\" + std::wstring(300, L'x') + L".txt";
  struct Case {
    std::wstring initial;       // empty: none (null)
    const wchar_t* shown_name;  // in the name box at the start
    bool in_named_folder;       // starts in the folder "sub" of the name
    std::wstring typed;         // typed over it, or empty
    int pick_id;                // character set chosen, or kKeep
    std::wstring chosen;
    int chosen_id;
  } cases[] = {
      // A name too long for the buffer starts empty, as no name does; where
      // such a dialog starts is the platform's choice.
      {overlong, L"", false, elsewhere / L"b.txt", kKeep, elsewhere / L"b.txt", 0},
      {L"", L"", false, elsewhere / L"b.txt", -932, elsewhere / L"b.txt", -932},
      // The current file's folder (neither the current directory nor the
      // last one chosen) and name; the user only picks a set.
      {here / L"sub\\c.txt", L"c.txt", true, L"", -6, here / L"sub\\c.txt", -6},
  };
  const std::vector<std::wstring> readable = offered(list, zevo::CharSetList::kOpen);
  ASSERT_EQ(list[0].id, 0);
  EXPECT_FALSE(contains(readable, L"UTF-8N"));
  // One record for every run: the previous choice never carries over.
  lumora::OpenFileDlg dlg(list);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    std::vector<std::wstring> items;
    std::wstring selected, name, label, folder;
    DWORD name_selection = 0;
    bool name_focused = false;
    DialogDriver driver(IDC_CHARSET, [&](HWND dialog) {
      folder = window_text(GetDlgItem(dialog, cmb2));
      HWND combo = find_control(dialog, IDC_CHARSET);
      items = combo_items(combo);
      selected = combo_selection(combo);
      label = window_text(GetWindow(combo, GW_HWNDPREV));
      HWND name_box = GetDlgItem(dialog, edt1);
      name = window_text(name_box);
      name_selection = static_cast<DWORD>(SendMessageW(name_box, EM_GETSEL, 0, 0));
      name_focused = GetFocus() == name_box;
      if (c.pick_id != kKeep)
        apply(combo, list.filtered_position(zevo::CharSetList::kOpen, list.find_index(c.pick_id)));
      if (!c.typed.empty()) SetWindowTextW(GetDlgItem(dialog, edt1), c.typed.c_str());
      press(dialog, IDOK);
    });
    ASSERT_TRUE(
        dlg.do_modal(nullptr, filter.c_str(), c.initial.empty() ? nullptr : c.initial.c_str()));
    ASSERT_TRUE(driver.acted());
    EXPECT_EQ(items, readable);
    EXPECT_EQ(selected, list[0].long_name);
    EXPECT_EQ(label, japanese_locale() ? L"文字コード(&C):" : L"&Character Encoding:");
    EXPECT_EQ(name, c.shown_name);
    // The whole name selected in the focused box: what the user types
    // replaces it.
    EXPECT_TRUE(name_focused);
    EXPECT_EQ(LOWORD(name_selection), 0);
    EXPECT_EQ(HIWORD(name_selection), wcslen(c.shown_name));
    if (c.in_named_folder) {
      EXPECT_EQ(folder, L"sub");
    }
    EXPECT_EQ(std::wstring(dlg.file_name()), c.chosen);
    ASSERT_GE(dlg.charset_index(), 0);
    EXPECT_EQ(list[dlg.charset_index()].id, c.chosen_id);
    EXPECT_EQ(current_directory(), here.path());
  }
}

TEST_F(FileDialogs, SaveAsStartsAtTheCurrentSetAndLineEndAndReturnsTheChoice) {
  const int first_writable = list.index_of_filtered(zevo::CharSetList::kSave, 0);
  const int sjis = list.find_index(932), utf8n = list.find_index(65001);
  const int utf16le = list.find_index(-6);
  ASSERT_GE(sjis, 0);
  struct Case {
    int index, line_end;  // the current file's
    int shown_index;      // selected at the start
    const wchar_t* shown_line_end;
    int pick_index, pick_line_end;  // a list index, kKeep or kClear; a position, kKeep or kClear
    int chosen_index, chosen_line_end;
  } cases[] = {
      {utf8n, 1, utf8n, L"LF", utf16le, 0, utf16le, 0},
      {sjis, 2, sjis, L"CRLF", kKeep, kKeep, sjis, 2},
      // No selection read back keeps what the dialog was given.
      {sjis, 0, sjis, L"CR", kClear, kClear, sjis, 0},
      // Values the lists do not offer start at their first set and at CRLF.
      {0, 7, first_writable, L"CRLF", kKeep, kKeep, first_writable, 2},
      {-1, -1, first_writable, L"CRLF", kKeep, 1, first_writable, 1},
      {static_cast<int>(list.size()), 1, first_writable, L"LF", kKeep, kKeep, first_writable, 1},
  };
  const std::vector<std::wstring> writable = offered(list, zevo::CharSetList::kSave);
  EXPECT_TRUE(contains(writable, L"UTF-8N"));
  EXPECT_FALSE(contains(writable, list[0].long_name));
  const std::wstring target = elsewhere / L"new.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << ", line end " << c.line_end);
    lumora::SaveFileDlg dlg(list, c.index, c.line_end);
    std::vector<std::wstring> items, line_ends;
    std::wstring selected, selected_line_end, name;
    DWORD name_selection = 0;
    DialogDriver driver(IDC_LINE_END, [&](HWND dialog) {
      name = window_text(GetDlgItem(dialog, edt1));
      name_selection = static_cast<DWORD>(SendMessageW(GetDlgItem(dialog, edt1), EM_GETSEL, 0, 0));
      HWND combo = find_control(dialog, IDC_CHARSET), line_end = find_control(dialog, IDC_LINE_END);
      items = combo_items(combo);
      selected = combo_selection(combo);
      line_ends = combo_items(line_end);
      selected_line_end = combo_selection(line_end);
      apply(combo, c.pick_index < 0
                       ? c.pick_index
                       : list.filtered_position(zevo::CharSetList::kSave, c.pick_index));
      apply(line_end, c.pick_line_end);
      SetWindowTextW(GetDlgItem(dialog, edt1), target.c_str());
      press(dialog, IDOK);
    });
    ASSERT_TRUE(dlg.do_modal(nullptr, filter.c_str(), (here / L"a.txt").c_str()));
    ASSERT_TRUE(driver.acted());
    EXPECT_EQ(items, writable);
    EXPECT_EQ(selected, list[c.shown_index].long_name);
    EXPECT_EQ(line_ends, (std::vector<std::wstring>{L"CR", L"LF", L"CRLF"}));
    EXPECT_EQ(selected_line_end, c.shown_line_end);
    // The current name, selected: a name typed replaces it.
    EXPECT_EQ(name, L"a.txt");
    EXPECT_EQ(LOWORD(name_selection), 0);
    EXPECT_EQ(HIWORD(name_selection), name.length());
    EXPECT_EQ(std::wstring(dlg.file_name()), target);
    EXPECT_EQ(dlg.charset_index(), c.chosen_index);
    EXPECT_EQ(dlg.line_end(), c.chosen_line_end);
    EXPECT_EQ(current_directory(), here.path());
  }
}

// The first filter is in force at the start, with every pattern of its list.
TEST_F(FileDialogs, TheFirstFilterShowsEveryPatternOfItsList) {
  ASSERT_TRUE(elsewhere.write_file(L"c.md", "c"));
  ASSERT_TRUE(elsewhere.write_file(L"d.log", "d"));
  struct Case {
    std::vector<const wchar_t*> filter;
    std::vector<std::wstring> listed;
  } cases[] = {
      {{L"Text Files", L"*.txt;*.md", L"All Files(*.*)", L"*.*"}, {L"b.txt", L"c.md"}},
      {{L"All Files(*.*)", L"*.*"}, {L"b.txt", L"c.md", L"d.log"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter[1]);
    zevo::String block =
        lumora::make_filter_block(c.filter.data(), static_cast<int>(c.filter.size()));
    std::vector<std::wstring> listed;
    std::wstring shown_filter;
    DialogDriver driver(IDC_CHARSET, [&](HWND dialog) {
      listed = listed_files(dialog);
      shown_filter = window_text(GetDlgItem(dialog, cmb1));
      press(dialog, IDCANCEL);
    });
    lumora::OpenFileDlg dlg(list);
    EXPECT_FALSE(dlg.do_modal(nullptr, block.c_str(), (elsewhere / L"b.txt").c_str()));
    ASSERT_TRUE(driver.acted());
    EXPECT_EQ(shown_filter, c.filter[0]);
    EXPECT_EQ(listed, c.listed);
  }
}

// The platform checks the name before the dialog closes, as the flags ask:
// the Open dialog wants an existing file, Save As asks before it replaces
// one. The user answers the message and cancels.
TEST_F(FileDialogs, TheNameIsCheckedBeforeTheDialogCloses) {
  struct Case {
    bool save;
    std::wstring name;
    int answer;  // the message's button: OK, or No to keep the file
  } cases[] = {
      {false, elsewhere / L"missing.txt", IDOK},
      {true, elsewhere / L"b.txt", IDNO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool answer_offered = false;
    auto file_dialog = [](HWND d) { return find_control(d, IDC_CHARSET) && IsWindowEnabled(d); };
    DialogDriver driver({
        {file_dialog,
         [&](HWND dialog) {
           SetWindowTextW(GetDlgItem(dialog, edt1), c.name.c_str());
           press(dialog, IDOK);
         }},
        {[](HWND d) { return !find_control(d, IDC_CHARSET); },
         [&](HWND box) {
           answer_offered = GetDlgItem(box, c.answer) != nullptr;
           press(box, c.answer);
         }},
        {file_dialog, [](HWND dialog) { press(dialog, IDCANCEL); }},
    });
    lumora::OpenFileDlg open(list);
    lumora::SaveFileDlg save_as(list, list.find_index(-65001), 2);
    bool chosen = c.save ? save_as.do_modal(nullptr, filter.c_str(), nullptr)
                         : open.do_modal(nullptr, filter.c_str(), nullptr);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(driver.steps_done(), 3u);
    EXPECT_TRUE(answer_offered);
  }
}

TEST_F(FileDialogs, CancelReturnsFalseAndKeepsTheCurrentDirectory) {
  for (bool save : {false, true}) {
    SCOPED_TRACE(save);
    DialogDriver driver(IDC_CHARSET, [&](HWND dialog) {
      // Browse elsewhere first, as a user would before changing their mind.
      SetWindowTextW(GetDlgItem(dialog, edt1), elsewhere.path().c_str());
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
      press(dialog, IDCANCEL);
    });
    lumora::OpenFileDlg open(list);
    lumora::SaveFileDlg save_as(list, list.find_index(-65001), 2);
    bool chosen = save ? save_as.do_modal(nullptr, filter.c_str(), nullptr)
                       : open.do_modal(nullptr, filter.c_str(), nullptr);
    EXPECT_FALSE(chosen);
    EXPECT_TRUE(driver.acted());
    EXPECT_EQ(current_directory(), here.path());
  }
}

}  // namespace
}  // namespace lumora_test
