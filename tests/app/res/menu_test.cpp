// The main menu in both languages: the same commands in the same places, the
// separators where each language puts them, and its texts as written.
#include "app/res/resource_ids.h"
#include "tests/app/res/language_resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumora_test {
namespace {

// Loads the main menu afresh on each call. It returns a value, which rules out ASSERT_TRUE here,
// so a failed load is reported and gives an empty list. Callers that index into the result check
// its size first.
std::vector<MenuEntry> main_menu(WORD language) {
  std::vector<MenuEntry> items;
  EXPECT_TRUE(load_menu_in(language, IDR_MAIN_MENU, &items)) << "language " << language;
  return items;
}

// The menu without its separators and texts: what the commands are and
// where they sit. A submenu's entry is -1 followed by its items, then -2.
void command_tree(const std::vector<MenuEntry>& items, std::vector<int>* tree) {
  for (const MenuEntry& item : items) {
    if (item.separator) continue;
    // An item without children goes in by its id. That includes the placeholder of a submenu
    // filled at run time, whose id is 0.
    if (item.children.empty()) {
      tree->push_back(static_cast<int>(item.id));
      continue;
    }
    // The markers are negative so that they can't be mistaken for command ids. Because they
    // enclose the submenu's items, moving a command into or out of a submenu changes the tree even
    // when the order of the commands stays the same.
    tree->push_back(-1);
    command_tree(item.children, tree);
    tree->push_back(-2);
  }
}

// The text after the tab: the shortcut shown beside the label.
std::wstring shortcut_text(const std::wstring& text) {
  // "Cut\tCtrl+&X" gives "Ctrl+&X", with the ampersand kept. A text without a tab gives an empty
  // string.
  size_t tab = text.find(L'\t');
  return tab == std::wstring::npos ? std::wstring() : text.substr(tab + 1);
}

TEST(MainMenu, BothLanguagesHoldTheSameCommandsInTheSameSubmenus) {
  std::vector<int> english, japanese;
  command_tree(main_menu(kEnglish), &english);
  command_tree(main_menu(kJapanese), &japanese);
  // Two empty trees would compare equal, so an empty one must not get as far as the comparison.
  ASSERT_FALSE(english.empty());
  EXPECT_EQ(english, japanese);
}

TEST(MainMenu, EveryCommandOfTheTableIsInTheMenuOnce) {
  // The five outer pairs of -1 and -2 are the top-level menus. The two "-1, 0, -2" groups are the
  // Recent Files and Document Type submenus, each with a single placeholder of id 0. The inner
  // group with the three zoom commands is the Zoom submenu. A command added to, moved in or
  // removed from the menu resource needs the same change here.
  const std::vector<int> expected = {-1,
                                     IDM_NEW_FILE,
                                     IDM_OPEN,
                                     IDM_REOPEN,
                                     IDM_SAVE,
                                     IDM_SAVE_AS,
                                     -1,
                                     0,
                                     -2,
                                     IDM_EXIT,
                                     -2,
                                     -1,
                                     IDM_UNDO,
                                     IDM_REDO,
                                     IDM_CUT,
                                     IDM_COPY,
                                     IDM_PASTE,
                                     IDM_DELETE,
                                     IDM_SELECT_ALL,
                                     IDM_INSERT_DATE_TIME,
                                     -2,
                                     -1,
                                     IDM_FIND,
                                     IDM_FIND_NEXT,
                                     IDM_FIND_PREV,
                                     IDM_REPLACE,
                                     IDM_JUMP,
                                     IDM_GREP,
                                     -2,
                                     -1,
                                     IDM_NO_WRAP,
                                     IDM_WRAP_WIDTH,
                                     IDM_WRAP_WINDOW,
                                     IDM_BREAK_WORDS,
                                     -1,
                                     0,
                                     -2,
                                     IDM_SETTINGS,
                                     IDM_STATUS_BAR,
                                     IDM_FONT,
                                     -1,
                                     IDM_ZOOM_IN,
                                     IDM_ZOOM_OUT,
                                     IDM_ZOOM_RESET,
                                     -2,
                                     -2,
                                     -1,
                                     IDM_HELP_KEYS,
                                     IDM_ABOUT,
                                     -2};
  // Checking English is enough, since the test above holds the Japanese tree equal to it.
  std::vector<int> english;
  command_tree(main_menu(kEnglish), &english);
  EXPECT_EQ(english, expected);
}

// The recent files and the document types take every id from IDM_MRU_FIRST
// up, made at run time: a command there would run as the 101st type (say)
// or be taken for one.
TEST(MainMenu, EveryCommandOfTheMenuAndTheKeysIsBelowTheRunTimeEntries) {
  std::vector<int> commands;
  command_tree(main_menu(kEnglish), &commands);
  for (int id : commands) {
    // Passes over the submenu markers -1 and -2 and the placeholders with id 0, which are no
    // commands.
    if (id > 0) {
      EXPECT_LT(id, IDM_MRU_FIRST) << "menu command " << id;
    }
  }
  HACCEL table =
      LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAIN_ACCELERATORS));
  ASSERT_NE(table, nullptr);
  // The copy stops at 128 entries, so a longer accelerator table needs a larger array and count
  // here.
  ACCEL keys[128];
  const int n = CopyAcceleratorTableW(table, keys, 128);
  // With no entries the loop below would check nothing and the test would pass.
  ASSERT_GT(n, 0);
  for (int i = 0; i < n; ++i)
    EXPECT_LT(keys[i].cmd, IDM_MRU_FIRST) << "key command " << keys[i].cmd;
  DestroyAcceleratorTable(table);
}

// command_tree leaves separators out, so their places are checked here on their own.
TEST(MainMenu, SeparatorsStandWhereEachLanguagePutsThem) {
  // Positions of the separators in each top-level menu; the Japanese File
  // menu has one more, before Exit.
  struct Case {
    WORD language;
    // Zero-based index in the menu bar. The Help menu is written as plain 4.
    int menu;
    // Positions count separators as well as items. In the English File menu, 1, 4 and 7 leave New
    // at 0, Open and Reopen at 2 and 3, Save and Save As at 5 and 6, Recent Files at 8 and Exit at
    // 9. The extra Japanese separator at 9 moves Exit to 10.
    std::vector<int> separators;
  };
  const Case cases[] = {
      {kEnglish, MENU_POS_FILE, {1, 4, 7}},
      {kJapanese, MENU_POS_FILE, {1, 4, 7, 9}},
      {kEnglish, MENU_POS_EDIT, {2, 7, 9}},
      {kJapanese, MENU_POS_EDIT, {2, 7, 9}},
      {kEnglish, MENU_POS_SEARCH, {4, 6}},
      {kJapanese, MENU_POS_SEARCH, {4, 6}},
      {kEnglish, MENU_POS_VIEW, {4, 7, 9}},
      {kJapanese, MENU_POS_VIEW, {4, 7, 9}},
      {kEnglish, 4, {1}},
      {kJapanese, 4, {1}},
  };
  for (const Case& c : cases) {
    std::vector<MenuEntry> items = main_menu(c.language);
    // Guards the index into items below, as main_menu gives an empty list when loading fails.
    ASSERT_EQ(items.size(), 5u);
    std::vector<int> found;
    const std::vector<MenuEntry>& submenu = items[c.menu].children;
    for (size_t position = 0; position < submenu.size(); ++position) {
      if (submenu[position].separator) found.push_back(static_cast<int>(position));
    }
    EXPECT_EQ(found, c.separators) << "language " << c.language << ", menu " << c.menu;
  }
}

TEST(MainMenu, TextsAreAsWritten) {
  // (language, top-level menu or -1 for the bar, position, text)
  struct Case {
    WORD language;
    int menu;
    int position;
    const wchar_t* text;
  };
  // The texts are the raw ones of the resource, with tabs and ampersands. In "Insert Date&&&Time"
  // the first two ampersands show as one and the third makes T the access key. Positions count
  // separators, so a separator added above an item shifts its row here.
  const Case cases[] = {
      {kEnglish, -1, MENU_POS_FILE, L"&File"},
      {kJapanese, -1, MENU_POS_FILE, L"ファイル(&F)"},
      {kJapanese, -1, MENU_POS_VIEW, L"表示(&V)"},
      {kEnglish, MENU_POS_FILE, 6, L"Save &As...\tCtrl+Shift+S"},
      {kEnglish, MENU_POS_FILE, MENU_POS_RECENT_FILES, L"R&ecent Files"},
      {kJapanese, MENU_POS_FILE, MENU_POS_RECENT_FILES, L"最近のファイル(&M)"},
      {kEnglish, MENU_POS_EDIT, 3, L"Cut\tCtrl+&X"},
      {kJapanese, MENU_POS_EDIT, 3, L"切り取り(&X)\tCtrl+&X"},
      {kEnglish, MENU_POS_EDIT, 10, L"Insert Date&&&Time\tF5"},
      {kJapanese, MENU_POS_SEARCH, 0, L"検索・置換(&F)\tCtrl+F"},
      {kEnglish, MENU_POS_SEARCH, 3, L"&Replace...\tCtrl+H"},
      {kJapanese, MENU_POS_SEARCH, 3, L"置換(&R)...\tCtrl+H"},
      {kEnglish, MENU_POS_VIEW, MENU_POS_DOCUMENT_TYPE, L"&Document Type"},
      {kJapanese, MENU_POS_VIEW, MENU_POS_DOCUMENT_TYPE, L"文書タイプ(&T)"},
      {kEnglish, MENU_POS_VIEW, 3, L"Break between w&ords"},
      {kJapanese, MENU_POS_VIEW, 3, L"単語単位・禁則処理で折り返し(&O)"},
      {kEnglish, MENU_POS_VIEW, 8, L"Status&Bar"},
      {kJapanese, MENU_POS_VIEW, 8, L"ステータス バー(&B)"},
      {kEnglish, MENU_POS_VIEW, 10, L"&Font..."},
      {kJapanese, MENU_POS_VIEW, 10, L"フォント(&F)..."},
      {kEnglish, MENU_POS_VIEW, 11, L"&Zoom"},
      {kJapanese, MENU_POS_VIEW, 11, L"ズーム(&Z)"},
      {kEnglish, -1, 4, L"&Help"},
      {kJapanese, -1, 4, L"ヘルプ(&H)"},
      {kEnglish, 4, 0, L"&Keyboard Shortcuts\tF1"},
      {kJapanese, 4, 0, L"キーボード ショートカット(&K)\tF1"},
      {kEnglish, 4, 2, L"&About Lumora"},
      {kJapanese, 4, 2, L"バージョン情報(&A)"},
  };
  for (const Case& c : cases) {
    std::vector<MenuEntry> items = main_menu(c.language);
    ASSERT_EQ(items.size(), 5u);
    const std::vector<MenuEntry>& level = c.menu < 0 ? items : items[c.menu].children;
    // The cast turns a negative position into a huge number, so this one check covers both ends of
    // the range before the index is used.
    ASSERT_LT(static_cast<size_t>(c.position), level.size());
    EXPECT_EQ(level[c.position].text, c.text) << "language " << c.language;
  }
}

TEST(MainMenu, BothLanguagesShowTheSameShortcutBesideEachCommand) {
  std::vector<MenuEntry> english = main_menu(kEnglish), japanese = main_menu(kJapanese);
  // The loop uses one index for both menu bars, so they must be equally long.
  ASSERT_EQ(english.size(), japanese.size());
  int compared = 0;
  for (size_t menu = 0; menu < english.size(); ++menu) {
    for (const MenuEntry& item : english[menu].children) {
      // Submenus keep id 0 in read_menu, so this skips them, and the commands inside them are not
      // compared here.
      if (item.id == 0) continue;
      for (const MenuEntry& other : japanese[menu].children) {
        // Commands are paired by id, not by position, because the additional Japanese separator
        // puts Exit at different positions in the two File menus.
        if (other.id != item.id) continue;
        EXPECT_EQ(shortcut_text(item.text), shortcut_text(other.text)) << "command " << item.id;
        ++compared;
      }
    }
  }
  // Counts the commands standing directly in the five menus: 6 in File, 8 in Edit, 6 in Search, 7
  // in View and 2 in Help. A command found in one language alone adds no comparison, so this total
  // is what reveals it. It has to be adjusted whenever such a command is added or removed.
  EXPECT_EQ(compared, 29);
}

TEST(MainMenu, TheZoomSubmenuWordsItsItemsAsNotepadDoes) {
  struct Case {
    WORD language;
    std::vector<std::wstring> texts;
  } const cases[] = {
      {kEnglish, {L"Zoom &In\tCtrl++", L"Zoom &Out\tCtrl+-", L"&Restore Default Zoom\tCtrl+0"}},
      {kJapanese, {L"拡大(&I)\tCtrl++", L"縮小(&O)\tCtrl+-", L"既定の倍率に戻す(&R)\tCtrl+0"}},
  };
  for (const Case& c : cases) {
    std::vector<MenuEntry> items = main_menu(c.language);
    ASSERT_EQ(items.size(), 5u);
    const std::vector<MenuEntry>& view = items[MENU_POS_VIEW].children;
    // Zoom is the last of the 12 entries, at position 11. A change in the length of the View menu
    // stops the test here, before the fixed index below picks a wrong item.
    ASSERT_EQ(view.size(), 12u);
    std::vector<std::wstring> texts;
    for (const MenuEntry& item : view[11].children)
      texts.push_back(item.text);
    // Comparing whole lists also catches an additional item, a lost one or a changed order.
    EXPECT_EQ(c.texts, texts) << "language " << c.language;
  }
}

// The menu the window class names is the one of the user's language.
TEST(MainMenu, TheUsersLanguageDecidesWhichMenuLoads) {
  // LoadMenuW takes no language and leaves the choice to the platform, unlike load_menu_in, which
  // the other tests use.
  HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAIN_MENU));
  ASSERT_NE(menu, nullptr);
  std::vector<MenuEntry> items = read_menu(menu);
  // read_menu has copied the texts and ids, so the entries outlive the menu.
  DestroyMenu(menu);
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[MENU_POS_EDIT].text, japanese_locale() ? L"編集(&E)" : L"&Edit");
  // Seven items and three separators in English make 10, and the Japanese separator before Exit
  // makes 11.
  EXPECT_EQ(items[MENU_POS_FILE].children.size(), japanese_locale() ? 11u : 10u);
}

TEST(MainMenu, AMenuOfAnotherLanguageIsNotThere) {
  std::vector<MenuEntry> items;
  EXPECT_FALSE(load_menu_in(MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), IDR_MAIN_MENU, &items));
  // load_menu_in assigns the list after a successful load, so a failed one leaves it empty.
  EXPECT_TRUE(items.empty());
}

}  // namespace
}  // namespace lumora_test
