// The settings dialog on a manager over a temporary settings file and type
// folder, run in this process from the program's resources and worked by a
// DialogDriver as a user would: what it opens with, what reaches the manager
// at OK and nothing at Cancel, adding and removing types, switching between
// them, values longer than their fields, the "edit" buttons, and do_dialog
// writing the settings file only after OK.
#include "app/config/config_dlg.h"

#include "app/config/config_manager.h"
#include "app/res/resource_ids.h"
#include "base/text/charset_detect.h"
#include "tests/app/config/config_fixture.h"
#include "tests/app/config/settings_dialog_steps.h"
#include "tests/app/dialogs/dialog_driver.h"
#include "tests/app/res/language_resources.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumora_test {
namespace {

using lumora::ConfigDlg;
using lumora::ConfigManager;

// 150 and 300 characters: longer than the filter's field (99) and the
// pattern's (255).
const std::string kLongFilter = [] {
  std::string s;
  // 30 times the 5 characters of "*.ab;" make the 150.
  for (int i = 0; i < 30; ++i)
    s += "*.ab;";
  return s;
}();
// 2 + 297 + 1 = 300 characters.
const std::string kLongPattern = ".*" + std::string(297, 'p') + "$";

// Widens byte by byte without decoding, which is right for ASCII only.
std::wstring wide(const std::string& ascii) {
  return std::wstring(ascii.begin(), ascii.end());
}

// Four types; the last names files the type folder does not hold.
const std::string kSettings =
    "[SharedConfig]\r\nEnable=1\r\nUndoLimit=-1\r\nTxtFilter=" + kLongFilter +
    "\r\nGrepExe=grep.exe -n %N %D\r\nMRU=4\r\n"
    "NewfileCharset=65001\r\nNewfileLB=1\r\nNewfileDoctype=Perl\r\n"
    "[DocType]\r\n1=C/C++\r\n2=Perl\r\n3=Text\r\n4=Notes\r\n"
    "[C/C++]\r\nPattern=.*\\.(c|h)$\r\nKeyword=C.kwd\r\n"
    "Layout=program.lay\r\n"
    "[Perl]\r\nPattern=.*\\.pl$\r\nKeyword=perl.kwd\r\n"
    "Layout=program.lay\r\n"
    "[Text]\r\nPattern=" +
    kLongPattern +
    "\r\nLayout=default.lay\r\n"
    "[Notes]\r\nPattern=.*\\.note$\r\nKeyword=absent.kwd\r\n"
    "Layout=absent.lay\r\n";

// What the launcher was handed.
std::vector<std::wstring> launched;
// Stands in for the start of the editor: run() passes it to the dialog. It has no state of its
// own, so it records into the file-wide list, which has to be cleared between uses.
void record_launch(const zevo::String& arguments) {
  launched.push_back(arguments.c_str());
}

// Every field the dialog may write, one line each, so that a difference
// shows by name.
constexpr size_t kSettingLines = 12;  // the lines before the types

// Gives kSettingLines lines of settings, then one line for each type in the manager's order. Tests
// compare whole states, so a change to a field they did not mean to touch shows too. The two
// editing rules of a type are not in its line; the test for them reads the types directly.
std::vector<std::wstring> state_of(const ConfigManager& cfg) {
  std::vector<std::wstring> state = {
      L"UndoLimit=" + std::to_wstring(cfg.undo_limit),
      L"MRU=" + std::to_wstring(cfg.mru_num),
      L"TxtFilter=" + std::wstring(cfg.txt_filter.c_str()),
      L"GrepExe=" + std::wstring(cfg.grep_exe.c_str()),
      L"OpenSame=" + std::to_wstring(cfg.open_same),
      L"CountUni=" + std::to_wstring(cfg.count_uni),
      L"RememberWindowSize=" + std::to_wstring(cfg.remember_size),
      L"RememberWindowPos=" + std::to_wstring(cfg.remember_pos),
      L"UseUchardet=" + std::to_wstring(cfg.use_uchardet),
      L"NewfileCharset=" + std::to_wstring(cfg.newfile_charset),
      L"NewfileLB=" + std::to_wstring(cfg.newfile_lb),
      L"NewfileDoctype=" + std::wstring(cfg.newfile_doctype.c_str()),
  };
  // doctype_at gives null past the last type, which ends the loop. Index 0 is a type that the
  // dialog's list does not show, so row n of that list is type n + 1 here.
  for (int i = 0; const ConfigManager::DocType* t = cfg.doctype_at(i); ++i) {
    state.push_back(L"type " + std::wstring(t->name.c_str()) + L" | " + t->pattern.c_str() +
                    L" | " + t->kwdfile.c_str() + L" | " + t->layfile.c_str());
  }
  return state;
}

// Has to build the same format as the type lines of state_of, or the comparisons fail for the
// separators alone.
std::wstring type_line(const wchar_t* name, const std::wstring& pattern, const wchar_t* keyword,
                       const wchar_t* layout) {
  return L"type " + std::wstring(name) + L" | " + pattern + L" | " + keyword + L" | " + layout;
}

// The controls, as a user works them (with command and type_into).
void click(HWND dialog, int id) {
  // BM_CLICK makes the button act as if clicked: it changes its own check mark and notifies the
  // dialog, so no separate command is needed.
  SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}
// Selects by exact text, whatever the item's position. A missing item fails the test but returns
// from this function alone; the caller goes on.
void choose(HWND dialog, int list_id, const std::wstring& item) {
  HWND list = GetDlgItem(dialog, list_id);
  const std::vector<std::wstring> items = combo_items(list);
  const auto at = std::find(items.begin(), items.end(), item);
  ASSERT_NE(at, items.end()) << testing::PrintToString(item);
  SendMessageW(list, CB_SETCURSEL, at - items.begin(), 0);
  // CB_SETCURSEL does not notify the parent, so the dialog would miss the choice without this
  // command.
  command(dialog, list_id, CBN_SELCHANGE);
}
// index is the row in the list box, from 0. As with the combo boxes, setting the selection from
// code sends no notification, so it is sent here.
void select_type(HWND dialog, int index) {
  SendDlgItemMessageW(dialog, IDC_DOCTYPE_LIST, LB_SETCURSEL, index, 0);
  command(dialog, IDC_DOCTYPE_LIST, LBN_SELCHANGE);
}

std::wstring text_of(HWND dialog, int id) {
  return window_text(GetDlgItem(dialog, id));
}
bool checked(HWND dialog, int id) {
  return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}
std::wstring selection_of(HWND dialog, int id) {
  return combo_selection(GetDlgItem(dialog, id));
}
std::vector<std::wstring> items_of(HWND dialog, int id) {
  return combo_items(GetDlgItem(dialog, id));
}
std::vector<std::wstring> type_list(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_DOCTYPE_LIST);
  std::vector<std::wstring> items;
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // LB_GETTEXTLEN leaves out the terminating null that LB_GETTEXT writes as well; it lands on
    // the string's own terminator.
    std::wstring text(SendMessageW(list, LB_GETTEXTLEN, i, 0), L'\0');
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
    items.push_back(text);
  }
  return items;
}

// The shown type: pattern, keyword file, layout file.
std::vector<std::wstring> shown_type(HWND dialog) {
  // The lists give their selected item, so a file name that a list does not hold cannot show up
  // here; state_of shows what is stored.
  return {text_of(dialog, IDC_DOCTYPE_PATTERN), selection_of(dialog, IDC_DOCTYPE_KEYWORD),
          selection_of(dialog, IDC_DOCTYPE_LAYOUT)};
}

std::wstring resource_string(UINT id) {
  zevo::String text;
  text.load_resource(id);
  return text.c_str();
}

// Gives each test a fresh folder with two keyword files, three layout files and kSettings, and a
// manager opened on it. A test works the dialog through run() and then compares the manager with
// what it expects.
class SettingsDialog : public testing::Test {
 protected:
  void SetUp() override {
    // The files' names are what the lists offer. absent.kwd and absent.lay, which the type Notes
    // names, are deliberately not made.
    for (const wchar_t* name : {L"C.kwd", L"perl.kwd"})
      ASSERT_TRUE(folder.dir.write_file(std::wstring(L"type\\") + name, ""));
    for (const wchar_t* name : {L"default.lay", L"program.lay", L"html.lay"})
      ASSERT_TRUE(folder.write_layout(name, L"tb=4\r\n"));
    // A folder of that name is no layout file.
    ASSERT_TRUE(folder.dir.make_dir(L"type\\folder.lay"));
    ASSERT_TRUE(folder.write_settings(kSettings));
    // Opened after the settings are written, so that the manager starts from them.
    cfg = folder.open();
    // The list outlives the fixture, so what an earlier test launched would still be in it.
    launched.clear();
  }

  // Runs the dialog over cfg: act works on it as the driver's first step
  // and ends it; the answers reply to the dialogs that act opens meanwhile.
  INT_PTR run(std::function<void(HWND)> act, std::vector<DialogDriver::Step> answers = {}) {
    ConfigDlg dialog(*cfg, &record_launch);
    return run(dialog, std::move(act), std::move(answers));
  }
  // Returns the id the dialog ended with. go_modal does not return before the dialog closes, so
  // act has to close it, in these tests by pressing OK or Cancel.
  INT_PTR run(zevo::DlgImpl& dialog, std::function<void(HWND)> act,
              std::vector<DialogDriver::Step> answers) {
    std::vector<DialogDriver::Step> steps = {{&is_settings_dialog, std::move(act)}};
    // The answers follow in the order in which act will open the inner dialogs. They run while act
    // is still waiting in the command that opened them.
    steps.insert(steps.end(), answers.begin(), answers.end());
    // Must exist before go_modal, which blocks until the dialog has closed.
    DialogDriver driver(std::move(steps));
    const INT_PTR result = dialog.go_modal(nullptr);
    // The expectations inside act count only if it ran; without this check a test whose steps were
    // skipped could pass.
    EXPECT_TRUE(driver.acted()) << driver.steps_done() << " steps ran";
    return result;
  }

  // Declared before cfg, so it is destroyed after it: the manager goes first, while its folder is
  // still there.
  ConfigFolder folder;
  std::unique_ptr<ConfigManager> cfg;
};

TEST_F(SettingsDialog, OpensWithTheSettingsAndTheFirstTypeAndAnUntouchedOkChangesNothing) {
  // Taken before the dialog opens, to be compared with the state after an OK without edits.
  const std::vector<std::wstring> before = state_of(*cfg);
  const zevo::CharSetList& charsets = cfg->charsets();
  EXPECT_EQ(
      run([&](HWND d) {
        EXPECT_EQ(text_of(d, IDC_MRU_NUM), L"4");
        EXPECT_TRUE(checked(d, IDC_UNDO_INFINITE));
        EXPECT_FALSE(checked(d, IDC_UNDO_LIMITED));
        // The stored limit is -1, shown as Infinite. The count field then holds 20, ready for a
        // change to Limited, and is disabled until then.
        EXPECT_EQ(text_of(d, IDC_UNDO_COUNT), L"20");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_UNDO_COUNT)));
        // kSettings has no entry for the column count or for the check boxes below, so these lines
        // show the manager's defaults.
        EXPECT_FALSE(checked(d, IDC_COUNT_LETTERS));
        EXPECT_TRUE(checked(d, IDC_COUNT_POSITIONS));
        EXPECT_EQ(text_of(d, IDC_TXT_FILTER), wide(kLongFilter));
        EXPECT_EQ(text_of(d, IDC_GREP_EXE), L"grep.exe -n %N %D");
        for (int id : {IDC_OPEN_SAME, IDC_REMEMBER_SIZE, IDC_REMEMBER_POS})
          EXPECT_FALSE(checked(d, id)) << id;
        EXPECT_TRUE(checked(d, IDC_USE_UCHARDET));
        // Every character set but "AutoDetect".
        std::vector<std::wstring> names;
        // Index 0 is "AutoDetect", so the loop starts at 1 and row n of the list is character set
        // n + 1.
        for (unsigned i = 1; i < charsets.size(); ++i)
          names.push_back(charsets[i].long_name);
        EXPECT_EQ(items_of(d, IDC_NEWFILE_CHARSET), names);
        EXPECT_EQ(selection_of(d, IDC_NEWFILE_CHARSET),
                  charsets[charsets.find_index(65001)].long_name);
        EXPECT_EQ(items_of(d, IDC_NEWFILE_LB), (std::vector<std::wstring>{L"CR", L"LF", L"CRLF"}));
        // NewfileLB=1 selects the second row: the stored number is the row, from 0 for CR to 2 for
        // CRLF.
        EXPECT_EQ(selection_of(d, IDC_NEWFILE_LB), L"LF");
        EXPECT_EQ(items_of(d, IDC_NEWFILE_DOCTYPE),
                  (std::vector<std::wstring>{L"(default)", L"C/C++", L"Perl", L"Text", L"Notes"}));
        EXPECT_EQ(selection_of(d, IDC_NEWFILE_DOCTYPE), L"Perl");
        EXPECT_EQ(type_list(d), (std::vector<std::wstring>{L"C/C++", L"Perl", L"Text", L"Notes"}));
        // No row is selected although the first type's values are shown below, so the shown type
        // is not simply the list's selection.
        EXPECT_EQ(SendDlgItemMessageW(d, IDC_DOCTYPE_LIST, LB_GETCURSEL, 0, 0), LB_ERR);
        // The empty first item stands for no keyword file. The layout list has no such item.
        EXPECT_EQ(items_of(d, IDC_DOCTYPE_KEYWORD),
                  (std::vector<std::wstring>{L"", L"C.kwd", L"perl.kwd"}));
        EXPECT_EQ(items_of(d, IDC_DOCTYPE_LAYOUT),
                  (std::vector<std::wstring>{L"default.lay", L"html.lay", L"program.lay"}));
        EXPECT_EQ(shown_type(d),
                  (std::vector<std::wstring>{L".*\\.(c|h)$", L"C.kwd", L"program.lay"}));
        press(d, IDOK);
      }),
      IDOK);
  // The 150-character filter too, and the names of files the folder lacks.
  EXPECT_EQ(state_of(*cfg), before);
}

TEST_F(SettingsDialog, EditsReachTheManagerAtOk) {
  const zevo::CharSetList& charsets = cfg->charsets();
  // Longer than the 99 characters the two fields take, so the expected lines hold 99.
  const std::wstring typed_filter(150, L'f'), typed_grep(120, L'g');
  struct Case {
    const char* what;
    std::function<void(HWND)> edit;
    // The one line that must differ; all other lines are expected to stay as before the edit.
    std::wstring line;  // of state_of after OK
  } cases[] = {
      {"an MRU count above 20", [](HWND d) { type_into(d, IDC_MRU_NUM, L"50"); }, L"MRU=20"},
      {"an MRU count", [](HWND d) { type_into(d, IDC_MRU_NUM, L"7"); }, L"MRU=7"},
      {"a count of undo steps",
       [](HWND d) {
         // The count field is enabled by the click itself, before anything is typed.
         click(d, IDC_UNDO_LIMITED);
         EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_UNDO_COUNT)));
         type_into(d, IDC_UNDO_COUNT, L"30");
       },
       L"UndoLimit=30"},
      {"a count given up for Infinite",
       [](HWND d) {
         // The 30 typed under Limited must not survive the return to Infinite, which stores -1.
         click(d, IDC_UNDO_LIMITED);
         type_into(d, IDC_UNDO_COUNT, L"30");
         click(d, IDC_UNDO_INFINITE);
         EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_UNDO_COUNT)));
       },
       L"UndoLimit=-1"},
      {"an edited filter, cut to 99", [&](HWND d) { type_into(d, IDC_TXT_FILTER, typed_filter); },
       L"TxtFilter=" + std::wstring(99, L'f')},
      {"an edited grep command, cut to 99", [&](HWND d) { type_into(d, IDC_GREP_EXE, typed_grep); },
       L"GrepExe=" + std::wstring(99, L'g')},
      {"letters", [](HWND d) { click(d, IDC_COUNT_LETTERS); }, L"CountUni=1"},
      {"open in the same window", [](HWND d) { click(d, IDC_OPEN_SAME); }, L"OpenSame=1"},
      {"remember the size", [](HWND d) { click(d, IDC_REMEMBER_SIZE); }, L"RememberWindowSize=1"},
      {"remember the position", [](HWND d) { click(d, IDC_REMEMBER_POS); }, L"RememberWindowPos=1"},
      {"no second opinion", [](HWND d) { click(d, IDC_USE_UCHARDET); }, L"UseUchardet=0"},
      {"the new file's character set",
       [&](HWND d) {
         choose(d, IDC_NEWFILE_CHARSET, charsets[charsets.find_index(-65001)].long_name);
       },
       L"NewfileCharset=-65001"},
      {"the new file's line end", [](HWND d) { choose(d, IDC_NEWFILE_LB, L"CR"); }, L"NewfileLB=0"},
      {"the new file's type", [](HWND d) { choose(d, IDC_NEWFILE_DOCTYPE, L"Text"); },
       L"NewfileDoctype=Text"},
      {"the built-in type for new files",
       [](HWND d) { choose(d, IDC_NEWFILE_DOCTYPE, L"(default)"); }, L"NewfileDoctype="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // OK in the case before has changed the manager, so each case writes the settings anew and
    // reloads them.
    ASSERT_TRUE(folder.write_settings(kSettings));
    cfg->load_ini();
    std::vector<std::wstring> expected = state_of(*cfg);
    // The part up to and including "=", so "MRU=20" gives "MRU=". The "=" keeps a key from
    // matching a longer one that begins with the same letters.
    const std::wstring key = c.line.substr(0, c.line.find(L'=') + 1);
    // Puts the case's line in place of the old one with that key, which makes expected the old
    // state with a single change.
    for (std::wstring& line : expected) {
      if (line.compare(0, key.size(), key) == 0) line = c.line;
    }
    EXPECT_EQ(run([&](HWND d) {
                c.edit(d);
                press(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(state_of(*cfg), expected);
  }
}

// Goes from C/C++ to Perl, back, and to Perl again, so that each type is seen after it was edited
// and left.
TEST_F(SettingsDialog, SwitchingTypesStoresTheShownOneAndShowsTheChosenOne) {
  run([](HWND d) {
    type_into(d, IDC_DOCTYPE_PATTERN, L".*\\.cc$");
    choose(d, IDC_DOCTYPE_KEYWORD, L"");
    // Leaving C/C++ must store its new pattern and its empty keyword file before Perl's values
    // replace them in the controls.
    select_type(d, 1);
    EXPECT_EQ(shown_type(d), (std::vector<std::wstring>{L".*\\.pl$", L"perl.kwd", L"program.lay"}));
    choose(d, IDC_DOCTYPE_LAYOUT, L"html.lay");
    select_type(d, 0);
    EXPECT_EQ(shown_type(d), (std::vector<std::wstring>{L".*\\.cc$", L"", L"program.lay"}));
    // The layout chosen for Perl is read back from the dialog's own types; the manager gets it at
    // OK.
    select_type(d, 1);
    EXPECT_EQ(shown_type(d), (std::vector<std::wstring>{L".*\\.pl$", L"perl.kwd", L"html.lay"}));
    press(d, IDOK);
  });
  const std::vector<std::wstring> state = state_of(*cfg);
  // The four types are the last four lines, so C/C++ is the fourth from the end and Perl the
  // third.
  EXPECT_EQ(state[state.size() - 4], type_line(L"C/C++", L".*\\.cc$", L"", L"program.lay"));
  EXPECT_EQ(state[state.size() - 3], type_line(L"Perl", L".*\\.pl$", L"perl.kwd", L"html.lay"));
}

// The two editing rules show for the shown type, go with it when another
// is chosen, and reach the manager at OK only.
TEST_F(SettingsDialog, EachTypeShowsAndStoresItsOwnEditingRules) {
  // Set directly on the manager, since kSettings has no entries for the rules. The references are
  // not used after the dialog has run, because OK replaces the manager's types.
  ConfigManager::DocType& c = *cfg->doctype_at(1);
  ConfigManager::DocType& perl = *cfg->doctype_at(2);
  c.keep_indent = false;
  perl.spaces_for_tab = true;
  auto rules = [](HWND d) {
    return std::vector<bool>{checked(d, IDC_DOCTYPE_KEEP_INDENT),
                             checked(d, IDC_DOCTYPE_SPACES_FOR_TAB)};
  };
  // Starting from C/C++ (false, false) and Perl (true, true), it turns on spaces for C/C++ and
  // turns off indent for Perl, so both end as (false, true). The last check sees that C/C++ kept
  // its change while Perl was shown.
  const auto flip_both = [&](HWND d) {
    EXPECT_EQ(rules(d), (std::vector<bool>{false, false}));  // C/C++
    click(d, IDC_DOCTYPE_SPACES_FOR_TAB);
    select_type(d, 1);
    EXPECT_EQ(rules(d), (std::vector<bool>{true, true}));  // Perl
    click(d, IDC_DOCTYPE_KEEP_INDENT);
    select_type(d, 0);
    EXPECT_EQ(rules(d), (std::vector<bool>{false, true}));
  };
  // Cancelled first: the starting values checked in flip_both hold again in the second run only if
  // nothing got through.
  EXPECT_EQ(run([&](HWND d) {
              flip_both(d);
              press(d, IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_FALSE(cfg->doctype_at(1)->keep_indent);
  EXPECT_FALSE(cfg->doctype_at(1)->spaces_for_tab);
  EXPECT_TRUE(cfg->doctype_at(2)->keep_indent);
  EXPECT_EQ(run([&](HWND d) {
              flip_both(d);
              press(d, IDOK);
            }),
            IDOK);
  // The manager's types are copies of the dialog's now.
  EXPECT_FALSE(cfg->doctype_at(1)->keep_indent);
  EXPECT_TRUE(cfg->doctype_at(1)->spaces_for_tab);
  EXPECT_FALSE(cfg->doctype_at(2)->keep_indent);
  EXPECT_TRUE(cfg->doctype_at(2)->spaces_for_tab);
  // Text was never shown, so it keeps the values a type has by default.
  EXPECT_TRUE(cfg->doctype_at(3)->keep_indent);
  EXPECT_FALSE(cfg->doctype_at(3)->spaces_for_tab);
}

// A pattern longer than its field, and files the lists cannot show, stay as
// stored unless the user changes them.
TEST_F(SettingsDialog, ATypeKeepsWhatTheUserDidNotChange) {
  // 300 characters against a field of 255. The stored pattern is just as long, but it may be cut
  // only when the user has typed in the field.
  const std::wstring typed(300, L'q');
  struct Case {
    const char* what;
    // Row in the dialog's list, from 0.
    int type;
    // Null when the type is only looked at.
    std::function<void(HWND)> edit;
    std::wstring line;
  } cases[] = {
      {"a long pattern shown", 2, nullptr,
       type_line(L"Text", wide(kLongPattern), L"", L"default.lay")},
      {"a long pattern typed, cut to 255", 2,
       [&](HWND d) { type_into(d, IDC_DOCTYPE_PATTERN, typed); },
       type_line(L"Text", std::wstring(255, L'q'), L"", L"default.lay")},
      {"files the folder lacks", 3, nullptr,
       type_line(L"Notes", L".*\\.note$", L"absent.kwd", L"absent.lay")},
      {"files chosen instead", 3,
       [](HWND d) {
         choose(d, IDC_DOCTYPE_KEYWORD, L"perl.kwd");
         choose(d, IDC_DOCTYPE_LAYOUT, L"html.lay");
       },
       type_line(L"Notes", L".*\\.note$", L"perl.kwd", L"html.lay")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(folder.write_settings(kSettings));
    cfg->load_ini();
    // Shown, then left for another type and confirmed there.
    run([&](HWND d) {
      select_type(d, c.type);
      if (c.edit) c.edit(d);
      // Moving to another type is what stores the shown one, so this is where an untouched long
      // pattern or an absent file name could get lost.
      select_type(d, 0);
      press(d, IDOK);
    });
    EXPECT_EQ(state_of(*cfg)[kSettingLines + 1 + c.type], c.line);
  }
}

TEST_F(SettingsDialog, AddAppendsANamedTypeWithTheShownFiles) {
  struct Case {
    int button;
    bool added;
  } cases[] = {{IDOK, true}, {IDCANCEL, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(folder.write_settings(kSettings));
    cfg->load_ini();
    std::vector<std::wstring> expected = state_of(*cfg);
    // The pattern is built from the extension, "md" giving ".*\.md$". The files are those of Perl,
    // the type shown when Add is pressed.
    if (c.added)
      expected.push_back(type_line(L"Markdown", L".*\\.md$", L"perl.kwd", L"program.lay"));
    run(
        [&](HWND d) {
          select_type(d, 1);  // Perl: perl.kwd, program.lay
          // The dialog that asks for the name opens inside this command and is answered by the
          // step passed to run() below, so the lists are read after it has closed.
          command(d, IDC_DOCTYPE_ADD);
          std::vector<std::wstring> types = {L"C/C++", L"Perl", L"Text", L"Notes"};
          if (c.added) types.push_back(L"Markdown");
          EXPECT_EQ(type_list(d), types);
          // The list for new files offers the same types after its own first entry, so it must
          // grow together with the type list.
          types.insert(types.begin(), L"(default)");
          EXPECT_EQ(items_of(d, IDC_NEWFILE_DOCTYPE), types);
          // The shown type stays.
          EXPECT_EQ(shown_type(d),
                    (std::vector<std::wstring>{L".*\\.pl$", L"perl.kwd", L"program.lay"}));
          press(d, IDOK);
        },
        {name_new_type(L"Markdown", L"md", c.button)});
    // With the name dialog cancelled, expected is still the state from before, so the OK that
    // follows must change nothing.
    EXPECT_EQ(state_of(*cfg), expected);
  }
}

// Covers removing the type chosen for new files, removing one that stands before it, and answering
// No. After a removal the first remaining type is shown; after No the shown type stays.
TEST_F(SettingsDialog, DelAsksThenRemovesTheShownType) {
  struct Case {
    const char* what;
    int type;    // shown and removed
    int answer;  // IDYES or IDNO
    std::vector<std::wstring> types, newfile_types;
    // Must follow the name and not the row: with C/C++ removed, Perl moves up one row and stays
    // selected. When Perl itself goes, the choice falls back to "(default)".
    std::wstring newfile_type;  // selected afterwards
    std::wstring shown_pattern;
  } cases[] = {
      {"the new files' type",
       1,
       IDYES,
       {L"C/C++", L"Text", L"Notes"},
       {L"(default)", L"C/C++", L"Text", L"Notes"},
       L"(default)",
       L".*\\.(c|h)$"},
      {"a type before the new files' one",
       0,
       IDYES,
       {L"Perl", L"Text", L"Notes"},
       {L"(default)", L"Perl", L"Text", L"Notes"},
       L"Perl",
       L".*\\.pl$"},
      {"a type kept by No",
       1,
       IDNO,
       {L"C/C++", L"Perl", L"Text", L"Notes"},
       {L"(default)", L"C/C++", L"Perl", L"Text", L"Notes"},
       L"Perl",
       L".*\\.pl$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(folder.write_settings(kSettings));
    cfg->load_ini();
    // Read before the dialog runs, while the type still exists; row c.type of the list is the
    // manager's type c.type + 1.
    const std::wstring removed = cfg->doctype_at(c.type + 1)->name.c_str();
    // Filled by the answering step while run() is in progress and compared after it.
    std::wstring question, caption;
    run(
        [&](HWND d) {
          select_type(d, c.type);
          command(d, IDC_DOCTYPE_DEL);
          EXPECT_EQ(type_list(d), c.types);
          EXPECT_EQ(items_of(d, IDC_NEWFILE_DOCTYPE), c.newfile_types);
          EXPECT_EQ(selection_of(d, IDC_NEWFILE_DOCTYPE), c.newfile_type);
          EXPECT_EQ(text_of(d, IDC_DOCTYPE_PATTERN), c.shown_pattern);
          press(d, IDOK);
        },
        {answer_question(c.answer, &question, &caption)});
    EXPECT_EQ(question, L"[" + removed + L"]" + resource_string(IDS_CONFIRM_REMOVE));
    EXPECT_EQ(caption, resource_string(IDS_APP_NAME));
    std::vector<std::wstring> types;
    // Starts at 1 to leave out the type that the dialog's list does not show.
    for (int i = 1; cfg->doctype_at(i); ++i)
      types.push_back(cfg->doctype_at(i)->name.c_str());
    EXPECT_EQ(types, c.types);
    // "(default)" is how the dialog shows it; the manager stores an empty name.
    const std::wstring newfile = c.newfile_type == L"(default)" ? L"" : c.newfile_type;
    EXPECT_EQ(cfg->newfile_doctype.c_str(), newfile);
  }
  // The loop compares the question with the resource; this pins the resource's own wording in the
  // user's language.
  EXPECT_EQ(
      L"[Perl]" + resource_string(IDS_CONFIRM_REMOVE),
      japanese_locale() ? L"[Perl]を削除してよろしいですか？" : L"[Perl] will be removed. OK?");
}

// Once every type is gone no type is shown: one added afterwards keeps its
// own pattern when the selection changes and at OK.
TEST_F(SettingsDialog, ATypeAddedAfterTheLastWasRemovedKeepsItsOwnValues) {
  // Once without touching the list after Add and once with the new type selected, as the two take
  // different ways to OK.
  for (bool select_it : {false, true}) {
    SCOPED_TRACE(select_it);
    ASSERT_TRUE(folder.write_settings(kSettings));
    cfg->load_ini();
    run(
        [&](HWND d) {
          // Each removal asks, which uses up the four IDYES answers passed below. The first
          // remaining type is shown after each, so no selection is needed in between.
          for (int i = 0; i < 4; ++i)
            command(d, IDC_DOCTYPE_DEL);
          EXPECT_TRUE(type_list(d).empty());
          EXPECT_EQ(text_of(d, IDC_DOCTYPE_PATTERN), L"");
          // A question here would find no IDYES left, since the next step waits for the dialog
          // that names a type.
          command(d, IDC_DOCTYPE_DEL);  // nothing left: no question
          command(d, IDC_DOCTYPE_ADD);
          if (select_it) {
            select_type(d, 0);
            EXPECT_EQ(text_of(d, IDC_DOCTYPE_PATTERN), L".*\\.x$");
          }
          choose(d, IDC_NEWFILE_LB, L"CR");  // a selection change with a type at 0
          press(d, IDOK);
        },
        {answer_question(IDYES), answer_question(IDYES), answer_question(IDYES),
         answer_question(IDYES), name_new_type(L"New", L"x")});
    const std::vector<std::wstring> state = state_of(*cfg);
    // 12 lines of settings, the type the list does not show, and the new one: 14 in all.
    ASSERT_EQ(state.size(), kSettingLines + 2u);
    // The files the last removed type left shown.
    EXPECT_EQ(state.back(), type_line(L"New", L".*\\.x$", L"", L"default.lay"));
  }
}

TEST_F(SettingsDialog, CancelLeavesTheManagerAsItWas) {
  const std::vector<std::wstring> before = state_of(*cfg);
  EXPECT_EQ(run(
                [](HWND d) {
                  // Changes settings, a pattern, the shown type and the list of types, so that
                  // whatever reached the manager before OK would show in the comparison below.
                  type_into(d, IDC_MRU_NUM, L"9");
                  type_into(d, IDC_TXT_FILTER, L"*.x");
                  click(d, IDC_OPEN_SAME);
                  type_into(d, IDC_DOCTYPE_PATTERN, L"changed");
                  select_type(d, 1);
                  command(d, IDC_DOCTYPE_DEL);
                  command(d, IDC_DOCTYPE_ADD);
                  press(d, IDCANCEL);
                },
                {answer_question(IDYES), name_new_type(L"New", L"x")}),
            IDCANCEL);
  EXPECT_EQ(state_of(*cfg), before);
}

TEST_F(SettingsDialog, EditButtonsStartTheEditorOnTheShownFile) {
  // The expected paths are absolute and quoted, so that a folder with blanks in its name still
  // arrives as a single argument.
  const std::wstring type_dir = folder.dir.path() + L"\\type\\";
  struct Case {
    int type;
    int button;
    // Empty when the button must start nothing, as for Text, which has no keyword file.
    std::vector<std::wstring> launched;
  } cases[] = {
      {0, IDC_EDIT_KEYWORD, {L"\"" + type_dir + L"C.kwd\""}},
      {0, IDC_EDIT_LAYOUT, {L"\"" + type_dir + L"program.lay\""}},
      {2, IDC_EDIT_KEYWORD, {}},  // no keyword file
      {2, IDC_EDIT_LAYOUT, {L"\"" + type_dir + L"default.lay\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", button " << c.button);
    // SetUp clears the list once per test, but each case here expects just its own launch.
    launched.clear();
    run([&](HWND d) {
      select_type(d, c.type);
      command(d, c.button);
      // Leaving by Cancel shows that the launch does not wait for OK.
      press(d, IDCANCEL);
    });
    EXPECT_EQ(launched, c.launched);
  }
}

// A character set the list lacks, or "AutoDetect", which no new file can be
// saved in, gives way to the ANSI code page's.
TEST_F(SettingsDialog, TheNewFilesCharacterSetIsOneThatCanBeSaved) {
  const zevo::CharSetList& charsets = cfg->charsets();
  const int acp = static_cast<int>(GetACP());
  // The fallback has to be in the list beyond "AutoDetect" at index 0; otherwise the cases below
  // would have nothing valid to expect.
  ASSERT_GT(charsets.find_index(acp), 0);
  for (int configured : {65001, -932, 0, 12345}) {
    SCOPED_TRACE(configured);
    // An index above 0 means a set that can be saved, so it is kept, as 65001 is. Index 0 is
    // "AutoDetect", and that or a number the list lacks gives the ANSI code page instead.
    const int expected = charsets.find_index(configured) > 0 ? configured : acp;
    // Set on the manager itself, without going through the settings file.
    cfg->newfile_charset = configured;
    run([&](HWND d) {
      EXPECT_EQ(selection_of(d, IDC_NEWFILE_CHARSET),
                charsets[charsets.find_index(expected)].long_name);
      press(d, IDOK);
    });
    // The user changed nothing, yet OK stores the replacement the dialog showed.
    EXPECT_EQ(cfg->newfile_charset, expected);
  }
}

TEST_F(SettingsDialog, DoDialogShowsTheFileAsItIsAndWritesItOnlyAfterOk) {
  // Another instance changed the file since the manager read it.
  ASSERT_TRUE(
      WritePrivateProfileStringW(L"SharedConfig", L"MRU", L"7", folder.settings_path().c_str()));
  // Taken after the outside change, so it is what the file must still hold, byte for byte, when
  // the dialog is cancelled.
  const std::string written = folder.settings_bytes();
  struct Case {
    int button;
    bool confirmed;
    // Cancel comes first, so the file still says 7 when the second case opens the dialog, and both
    // cases expect to see 7.
    const wchar_t* mru;  // in the file afterwards
  } cases[] = {{IDCANCEL, false, L"7"}, {IDOK, true, L"9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Makes a type other than the one at 0 current, so that it can be seen whether the dialog
    // resets the choice.
    cfg->set_doctype_by_name(L"Perl");
    std::wstring shown;
    // do_dialog makes its own dialog, so run() cannot be used here. The driver is set up first
    // because do_dialog does not return until the dialog is closed.
    DialogDriver driver(IDC_MRU_NUM, [&](HWND d) {
      shown = text_of(d, IDC_MRU_NUM);
      type_into(d, IDC_MRU_NUM, L"9");
      press(d, c.button);
    });
    EXPECT_EQ(cfg->do_dialog(nullptr), c.confirmed);
    ASSERT_TRUE(driver.acted());
    // The manager was opened while the file said 4; a 7 shows that do_dialog read the file again
    // before opening.
    EXPECT_EQ(shown, L"7");
    EXPECT_EQ(folder.value(L"SharedConfig", L"MRU"), c.mru);
    if (!c.confirmed) {
      EXPECT_EQ(folder.settings_bytes(), written);
      EXPECT_STREQ(cfg->current().name.c_str(), L"Perl");
    } else {
      // Compares two pointers, not the characters: both names must be the one buffer, as they are
      // when the current type is the type at 0 itself. After OK the choice of Perl is gone.
      EXPECT_EQ(cfg->current().name.c_str(), cfg->doctype_at(0)->name.c_str());
    }
  }
}

TEST_F(SettingsDialog, TheSecondOpinionIsInForceForTheReadersAfterOkOnly) {
  struct Case {
    int button;
    bool in_force;       // afterwards
    // The cases build on each other, as the settings are not rewritten between them. The box
    // starts checked: the first click and OK turn it off, the second click is dropped by Cancel,
    // and the third with OK turns it on again.
    const wchar_t* key;  // in the file afterwards
  } cases[] = {{IDOK, false, L"0"}, {IDCANCEL, false, L"0"}, {IDOK, true, L"1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    DialogDriver driver(IDC_USE_UCHARDET, [&](HWND d) {
      click(d, IDC_USE_UCHARDET);
      press(d, c.button);
    });
    cfg->do_dialog(nullptr);
    ASSERT_TRUE(driver.acted());
    // The value the readers are given and the manager's own field have to agree after OK and after
    // Cancel alike.
    EXPECT_EQ(cfg->detection().second_opinion, c.in_force);
    EXPECT_EQ(cfg->use_uchardet, c.in_force);
    EXPECT_EQ(folder.value(L"SharedConfig", L"UseUchardet"), c.key);
  }
}

}  // namespace
}  // namespace lumora_test
