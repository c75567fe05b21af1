// ConfigManager and its settings file: the file a first run writes, the
// defaults, a round trip of every setting, shared and per-user sections,
// out-of-range values and malformed files.
#include "app/config/config_manager.h"
#include "app/config/default_settings.h"
#include "app/search/search_options.h"
#include "base/text/charset_detect.h"
#include "tests/app/config/config_fixture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lumora::ConfigManager;
using lumora_test::ConfigFolder;

// Only the start of the written file is compared with this, and only its end with the text below.
// Both are spelled out here, apart from kDefaultSettingsText, so an unintended change to that
// constant fails the first test even though the file still equals it.
const char kFirstLines[] = "[DocType]\r\n1=C/C++\r\n2=C#\r\n3=D\r\n4=Java\r\n";
const char kLastLines[] =
    "[INI]\r\nPattern=.*\\.ini$\r\nKeyword=ini.kwd\r\n\r\n"
    "[Perl]\r\nPattern=.*\\.(pl|pm|cgi)$\r\nKeyword=perl.kwd\r\n"
    "Layout=program.lay\r\n\r\n[UnicodeText]\r\nLayout=unitext.lay\r\n\r\n";

// The names in index order. The loop has no count to go by: it relies on doctype_at giving null
// for the first index past the end.
std::vector<std::wstring> type_names(const ConfigManager& cfg) {
  std::vector<std::wstring> names;
  for (int i = 0; cfg.doctype_at(i); ++i)
    names.push_back(cfg.doctype_at(i)->name.c_str());
  return names;
}

// The order matters as much as the names, because tests below pick types by index: 1 is C/C++, 4
// is Java, 10 is Python and 13 is INI. Index 0 is the built-in type, which the file does not list,
// so C/C++ is key 1 in the file and index 1 here.
const std::vector<std::wstring> kDefaultTypes = {
    L"(default)", L"C/C++", L"C#",     L"D",       L"Java",  L"HTML", L"CSS",        L"Perl",
    L"Ruby",      L"PHP",   L"Python", L"Haskell", L"OCaml", L"INI",  L"UnicodeText"};

TEST(ConfigSettings, FirstRunWritesTheDefaultFileByteForByte) {
  ConfigFolder folder;
  auto cfg = folder.open();
  const std::string bytes = folder.settings_bytes();
  EXPECT_EQ(1093u, bytes.size());
  EXPECT_EQ(std::string(lumora::kDefaultSettingsText, lumora::kDefaultSettingsSize), bytes);
  EXPECT_EQ(0u, bytes.find(kFirstLines));
  // sizeof counts the terminating NUL, hence the 1 taken off. The last match has to begin exactly
  // that many bytes before the end, so nothing may follow the final blank line.
  EXPECT_EQ(bytes.size() - (sizeof kLastLines - 1), bytes.rfind(kLastLines));
  EXPECT_EQ(kDefaultTypes, type_names(*cfg));
  // The [INI] section above has a Keyword line but no Layout line, so this one type shows both a
  // value read from the file and the layout a type gets when its section names none.
  const ConfigManager::DocType* ini = cfg->doctype_at(13);
  EXPECT_STREQ(L"default.lay", ini->layfile.c_str());
  EXPECT_STREQ(L"ini.kwd", ini->kwdfile.c_str());
}

TEST(ConfigSettings, AnExistingFileIsNotReplaced) {
  ConfigFolder folder;
  ASSERT_TRUE(folder.write_settings("[DocType]\r\n1=Mine\r\n[Mine]\r\nPattern=.*\\.m$\r\n"));
  auto cfg = folder.open();
  EXPECT_EQ((std::vector<std::wstring>{L"(default)", L"Mine"}), type_names(*cfg));
  EXPECT_STREQ(L"default.lay", cfg->doctype_at(1)->layfile.c_str());
  // Read while the manager is still open. Only the beginning is compared, so the test does not
  // object to text further down.
  EXPECT_EQ(0u, folder.settings_bytes().find("[DocType]\r\n1=Mine\r\n"));
}

TEST(ConfigSettings, MissingKeysGiveTheDefaults) {
  ConfigFolder folder;
  auto cfg = folder.open();
  EXPECT_FALSE(cfg->shared_config);
  EXPECT_EQ(-1, cfg->undo_limit);
  EXPECT_STREQ(
      L"*.txt;*.htm;*.html;*.css;*.js;*.d;*.c;*.cpp;*.cc;*.cxx;*.h;*.hpp;*.php;*.php3;*.ini",
      cfg->txt_filter.c_str());
  EXPECT_EQ(0, cfg->grep_exe.length());
  EXPECT_FALSE(cfg->open_same);
  EXPECT_FALSE(cfg->count_uni);
  EXPECT_FALSE(cfg->reload_silently);
  EXPECT_TRUE(cfg->show_statusbar);
  EXPECT_TRUE(cfg->break_words);
  EXPECT_FALSE(cfg->remember_size);
  EXPECT_FALSE(cfg->remember_pos);
  EXPECT_FALSE(cfg->wnd_max);
  EXPECT_EQ(CW_USEDEFAULT, cfg->wnd_x);
  EXPECT_EQ(CW_USEDEFAULT, cfg->wnd_h);
  EXPECT_EQ(4, cfg->mru_num);
  EXPECT_EQ(static_cast<int>(GetACP()), cfg->newfile_charset);
  EXPECT_EQ(0, cfg->newfile_doctype.length());
  EXPECT_EQ(2, cfg->newfile_lb);
  EXPECT_TRUE(cfg->use_uchardet);
  // Not a setting of its own: it has to agree with use_uchardet, here and after a reload with the
  // setting turned off.
  EXPECT_TRUE(cfg->detection().second_opinion);
  EXPECT_STREQ(L"(default)", cfg->current().name.c_str());
  // Every type, the built-in one too, keeps the indent and types tabs.
  for (int i = 0; cfg->doctype_at(i); ++i) {
    EXPECT_TRUE(cfg->doctype_at(i)->keep_indent) << i;
    EXPECT_FALSE(cfg->doctype_at(i)->spaces_for_tab) << i;
  }
}

// No save is called anywhere: the settings are written when the first manager goes out of scope,
// and the second one reads them back. The inner braces are therefore needed; without them the
// second manager would open the file before the changes were in it. The values differ from the
// defaults, so a setting that was never written shows up as its default.
TEST(ConfigSettings, EverySettingSurvivesARoundTrip) {
  ConfigFolder folder;
  {
    auto cfg = folder.open();
    cfg->undo_limit = 250;
    cfg->txt_filter = L"\"*.txt\"";  // quoted at both ends: kept whole
    cfg->grep_exe = L"C:\\tools\\grep.exe -n $1";
    cfg->open_same = cfg->count_uni = cfg->remember_size = cfg->remember_pos = cfg->wnd_max = true;
    cfg->show_statusbar = false;
    cfg->break_words = false;
    // Positions are signed: a window on a monitor to the left of the main one has a negative x,
    // which must come back as it was.
    cfg->wnd_x = -5;
    cfg->wnd_y = 17;
    cfg->wnd_w = 640;
    cfg->wnd_h = 480;
    cfg->mru_num = 9;
    cfg->newfile_charset = 65001;
    cfg->newfile_doctype = L"Java";
    cfg->newfile_lb = 1;
    cfg->use_uchardet = false;
    cfg->reload_silently = true;
    cfg->doctype_at(4)->pattern = L".*\\.jav$";
    // The two flags are changed on different types. After the reload type 4 must have both off and
    // type 10 both on, so flags stored under each other's key, or under the wrong type, are
    // noticed.
    cfg->doctype_at(4)->keep_indent = false;
    cfg->doctype_at(10)->spaces_for_tab = true;
  }
  auto cfg = folder.open();
  // The readers of the windows follow the setting from the load on.
  EXPECT_FALSE(cfg->use_uchardet);
  EXPECT_FALSE(cfg->detection().second_opinion);
  EXPECT_EQ(250, cfg->undo_limit);
  EXPECT_STREQ(L"\"*.txt\"", cfg->txt_filter.c_str());
  EXPECT_STREQ(L"C:\\tools\\grep.exe -n $1", cfg->grep_exe.c_str());
  EXPECT_TRUE(cfg->open_same && cfg->count_uni && cfg->remember_size && cfg->remember_pos &&
              cfg->wnd_max);
  EXPECT_FALSE(cfg->show_statusbar);
  EXPECT_FALSE(cfg->break_words);
  EXPECT_TRUE(cfg->reload_silently);
  EXPECT_EQ(-5, cfg->wnd_x);
  EXPECT_EQ(17, cfg->wnd_y);
  EXPECT_EQ(640, cfg->wnd_w);
  EXPECT_EQ(480, cfg->wnd_h);
  EXPECT_EQ(9, cfg->mru_num);
  EXPECT_EQ(65001, cfg->newfile_charset);
  EXPECT_STREQ(L"Java", cfg->newfile_doctype.c_str());
  EXPECT_EQ(1, cfg->newfile_lb);
  EXPECT_STREQ(L".*\\.jav$", cfg->doctype_at(4)->pattern.c_str());
  EXPECT_FALSE(cfg->doctype_at(4)->keep_indent);
  EXPECT_FALSE(cfg->doctype_at(4)->spaces_for_tab);
  EXPECT_TRUE(cfg->doctype_at(10)->keep_indent);
  EXPECT_TRUE(cfg->doctype_at(10)->spaces_for_tab);
  EXPECT_EQ(kDefaultTypes, type_names(*cfg));
  // The type of a new document is in force from the start.
  EXPECT_STREQ(L"Java", cfg->current().name.c_str());
}

TEST(ConfigSettings, FewerTypesEndTheListForTheNextReader) {
  ConfigFolder folder;
  {
    auto cfg = folder.open();
    // Keep only "(default)" and "C/C++": free what follows C/C++.
    ASSERT_STREQ(L"C/C++", cfg->doctype_at(1)->name.c_str());
    // The built-in type at index 0 is part of this vector, so a size of 2 leaves one type for the
    // file to list.
    cfg->doctypes().resize(2);
  }
  auto cfg = folder.open();
  EXPECT_EQ((std::vector<std::wstring>{L"(default)", L"C/C++"}), type_names(*cfg));
  // The default file has 1=C/C++, 2=C#, 3=D and so on. Saving one type leaves key 1 and makes key
  // 2 read as empty, and a reader stops at the first empty key. That is why the old key 3 can stay
  // behind without bringing D back.
  EXPECT_EQ(L"", folder.value(L"DocType", L"2"));
  EXPECT_EQ(L"D", folder.value(L"DocType", L"3"));  // left, unread
}

// Each row puts UndoLimit=3 in the user's own section, and the first two put 7 in the shared one,
// so the number loaded tells which section was read. Saving 11 then has to change that same
// section and leave the other alone: with Enable=1 the shared value becomes 11 and the user's
// stays 3, with Enable=0 the shared 7 stays and the user's becomes 11.
TEST(ConfigSettings, SharedSectionWhenEnabledElseTheUsersOwn) {
  struct Case {
    const char* shared;
    bool expect_shared;
    int expect_undo;
    const wchar_t* shared_after;  // UndoLimit of "SharedConfig" after saving 11
  } cases[] = {
      {"[SharedConfig]\r\nEnable=1\r\nUndoLimit=7\r\n", true, 7, L"11"},
      {"[SharedConfig]\r\nEnable=0\r\nUndoLimit=7\r\n", false, 3, L"7"},
      {"", false, 3, L""},
  };
  for (const Case& c : cases) {
    ConfigFolder folder;
    // An empty first key gives a list with no types. Since the file exists, the default one is not
    // written over it either.
    ASSERT_TRUE(folder.write_settings(std::string(c.shared) + "[DocType]\r\n1=\r\n"));
    // The user's section is filled through a separate IniFile before the manager opens, because
    // the section's name depends on who runs the test and cannot be part of a literal.
    zevo::IniFile ini;
    ini.set_file_name(folder.settings_path().c_str(), false);
    ini.set_section_as_user_name();
    ASSERT_TRUE(ini.put_int(L"UndoLimit", 3));
    {
      auto cfg = folder.open();
      EXPECT_EQ(c.expect_shared, cfg->shared_config) << c.shared;
      EXPECT_EQ(c.expect_undo, cfg->undo_limit) << c.shared;
      cfg->undo_limit = 11;
      // Recent files go to the user's section even when the settings are shared. Adding one just
      // before the save checks that the settings still go to the section they were loaded from.
      cfg->add_mru(L"C:\\a.txt");
    }
    EXPECT_EQ(c.shared_after, folder.value(L"SharedConfig", L"UndoLimit"));
    EXPECT_EQ(c.expect_shared ? L"3" : L"11", folder.user_value(L"UndoLimit"));
    // The recent files stay the user's own either way.
    EXPECT_EQ(L"C:\\a.txt", folder.user_value(L"MRU1"));
    EXPECT_EQ(L"", folder.value(L"SharedConfig", L"MRU1"));
  }
}

TEST(ConfigSettings, SearchOptionsUseTheSettingsSectionAfterTheRecentFiles) {
  ConfigFolder folder;
  ASSERT_TRUE(folder.write_settings("[SharedConfig]\r\nEnable=1\r\n[DocType]\r\n1=\r\n"));
  auto cfg = folder.open();
  lumora::SearchOptions options = lumora::read_search_options(cfg->settings());
  EXPECT_TRUE(options.ignore_case);
  EXPECT_FALSE(options.use_regexp);
  cfg->add_mru(L"C:\\b.txt");  // leaves the file on the user's section
  // Both values are the opposite of the defaults read above, so reading them back cannot succeed
  // by falling back to defaults. settings() has to select its section again on each call, or this
  // write would land among the recent files.
  lumora::write_search_options(cfg->settings(), lumora::SearchOptions{false, true});
  EXPECT_EQ(L"0", folder.value(L"SharedConfig", L"SearchIgnoreCase"));
  EXPECT_EQ(L"1", folder.value(L"SharedConfig", L"SearchRegExp"));
  EXPECT_EQ(L"", folder.user_value(L"SearchRegExp"));
  cfg->add_mru(L"C:\\c.txt");
  options = lumora::read_search_options(cfg->settings());
  EXPECT_FALSE(options.ignore_case);
  EXPECT_TRUE(options.use_regexp);
}

TEST(ConfigSettings, OutOfRangeValuesAreClampedOrReplaced) {
  const int acp = static_cast<int>(GetACP());
  struct Case {
    const char* line;
    // A pointer to member lets one loop check different int settings; (*cfg).*c.field reads the
    // one the row names.
    int ConfigManager::*field;
    int expected;
  } cases[] = {
      {"MRU=25", &ConfigManager::mru_num, 20},
      {"MRU=20", &ConfigManager::mru_num, 20},
      {"MRU=-3", &ConfigManager::mru_num, 0},
      {"NewfileCharset=-1", &ConfigManager::newfile_charset, 1252},
      {"NewfileCharset=123456", &ConfigManager::newfile_charset, 123456},  // kept as set
      {"NewfileCharset=65001", &ConfigManager::newfile_charset, 65001},
      {"NewfileLB=3", &ConfigManager::newfile_lb, 2},
      {"NewfileLB=-1", &ConfigManager::newfile_lb, 2},
      {"NewfileLB=0", &ConfigManager::newfile_lb, 0},
      {"UndoLimit=-2", &ConfigManager::undo_limit, -1},
      {"UndoLimit=0", &ConfigManager::undo_limit, 0},
  };
  // Two kinds of correction are mixed here. The MRU count is moved to the nearest bound, 25 to 20
  // and -3 to 0, while a bad NewfileLB becomes the default 2 even when 0 is nearer, as with -1.
  // NewfileCharset=123456 is not corrected at all; it is only passed over when a new document
  // needs a character set.
  for (const Case& c : cases) {
    ConfigFolder folder;
    ASSERT_TRUE(folder.write_settings(std::string("[SharedConfig]\r\nEnable=1\r\n") + c.line +
                                      "\r\n[DocType]\r\n1=\r\n"));
    auto cfg = folder.open();
    EXPECT_EQ(c.expected, (*cfg).*c.field) << c.line;
    // New documents take a character set of the list, the ANSI code page's
    // where the stored one is not there.
    const int in_use = cfg->new_file_charset();
    EXPECT_GE(cfg->charsets().find_index(in_use), 0) << c.line;
    if (cfg->charsets().find_index(cfg->newfile_charset) < 0) {
      EXPECT_EQ(acp, in_use) << c.line;
    }
  }
}

TEST(ConfigSettings, ANewFileCharsetTheListLacksIsWrittenBackAsSet) {
  ConfigFolder folder;
  ASSERT_TRUE(folder.write_settings("[SharedConfig]\r\nEnable=1\r\nNewfileCharset=1255\r\n"));
  {
    auto cfg = folder.open();
    EXPECT_EQ(1255, cfg->newfile_charset);
    EXPECT_NE(1255, cfg->new_file_charset());  // the list has no Hebrew entry
  }
  // Looks at the raw bytes after the manager has saved. If the substitute were put in
  // newfile_charset instead of being worked out when needed, the first save would lose the user's
  // choice.
  EXPECT_NE(std::string::npos, folder.settings_bytes().find("NewfileCharset=1255\r\n"));
}

// Which character set a new document takes, for ANSI code pages the list
// has or lacks (Hebrew 1255, Arabic 1256).
TEST(ConfigSettings, ANewDocumentAlwaysTakesACharacterSetItCanBeSavedIn) {
  // The function passed in says which code pages count as installed, so the results do not depend
  // on the machine running the test. The second list lacks only 949.
  const zevo::CharSetList all(false, [](unsigned) { return true; });
  const zevo::CharSetList no_korean(false, [](unsigned code_page) { return code_page != 949; });
  struct Case {
    const char* what;
    const zevo::CharSetList& list;
    // The stored set is used if it is in the list and is not 0, AutoDetect. Otherwise the ANSI
    // code page is used if the list has it, and failing that 65001, UTF-8. For the last row, 949
    // is missing as the stored set and again as the ANSI page, which leaves 65001; with 1252 as
    // the ANSI page the row before it stops at the second step.
    int stored, ansi, expected;
  };
  // clang-format off
  const Case cases[] = {
      {"the stored one",                  all,       65001,  1252, 65001},
      {"stored with its signature",       all,       -65001, 1255, -65001},
      {"AutoDetect, 1252",                all,       0,      1252, 1252},
      {"AutoDetect, 932",                 all,       0,      932,  932},
      {"unknown, 932",                    all,       123456, 932,  932},
      {"AutoDetect, Hebrew",              all,       0,      1255, 65001},
      {"Hebrew, Hebrew",                  all,       1255,   1255, 65001},
      {"Arabic, Arabic",                  all,       1256,   1256, 65001},
      {"Korean without its code page",    no_korean, 949,    1252, 1252},
      {"Korean, Korean, not installed",   no_korean, 949,    949,  65001},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, lumora::new_file_charset(c.stored, c.list, c.ansi)) << c.what;
}

TEST(ConfigSettings, MalformedFilesGiveDefaultsAndNeverCrash) {
  const std::string long_line(70000, 'x');
  // The first case needs its explicit length: it begins with a NUL, and without the length the
  // string would be empty.
  const std::string cases[] = {
      std::string("\0\xff\xfe\x01garbage\0\0", 12),
      "[DocType\r\n1=C/C++\r\n",
      "[DocType]\r\n1=Ghost\r\n2=Ghost\r\n",  // no section of their own, twice
      "[DocType]\r\n" + long_line + "\r\n1=" + long_line.substr(0, 300) + "\r\n",
      "=\r\n==\r\n[]\r\n[\r\n]\r\n",
      "[SharedConfig]\r\nEnable=yes\r\nMRU=many\r\nWndX=\r\n",
      "[DocType]\r\n1=C\r\n[C]\r\nPattern=(((\r\nLayout=..\\..\\nowhere.lay",
  };
  for (const std::string& bytes : cases) {
    ConfigFolder folder;
    ASSERT_TRUE(folder.write_settings(bytes));
    auto cfg = folder.open();
    EXPECT_EQ(-1, cfg->undo_limit);
    EXPECT_EQ(2, cfg->newfile_lb);
    EXPECT_GE(cfg->mru_num, 0);
    EXPECT_LE(cfg->mru_num, 20);
    // Index 0 is the built-in type. A pattern that is no valid expression, such as "(((", must
    // simply match nothing, and a type without a section must not claim the file.
    EXPECT_EQ(0, cfg->set_doctype_by_filename(L"C:\\src\\main.c")) << bytes.substr(0, 40);
    EXPECT_STREQ(L"(default)", cfg->current().name.c_str());
    EXPECT_EQ(4, cfg->current().vc.tab_step);  // the built-in layout
  }
}

TEST(ConfigSettings, AFileThatCannotBeCreatedLeavesTheDefaults) {
  ConfigFolder folder;
  // The folder "missing" is never created, so the file can be neither read nor written.
  const std::wstring nowhere = folder.dir / L"missing\\lumora.ini";
  {
    ConfigManager cfg(nowhere.c_str(), folder.dir.path().c_str());
    EXPECT_EQ(1, cfg.doctype_count());
    EXPECT_EQ(4, cfg.mru_num);
    EXPECT_EQ(0, cfg.set_doctype_by_filename(L"C:\\a.cpp"));
    cfg.add_mru(L"C:\\a.cpp");  // the write fails quietly; the list in memory has it
    EXPECT_STREQ(L"C:\\a.cpp", cfg.get_mru(0).c_str());
  }
  // Checked after the closing brace so that the save at the end of the manager's life is covered
  // as well as the one made by add_mru.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(nowhere.c_str()));
}

TEST(ConfigSettings, AReadOnlyFileIsNotWritten) {
  ConfigFolder folder;
  ASSERT_TRUE(folder.write_settings("[DocType]\r\n1=\r\n"));
  ASSERT_TRUE(SetFileAttributesW(folder.settings_path().c_str(), FILE_ATTRIBUTE_READONLY));
  {
    auto cfg = folder.open();
    // A changed value gives the closing save something to write, so unchanged bytes afterwards
    // mean the attribute was respected.
    cfg->undo_limit = 5;
  }
  EXPECT_EQ("[DocType]\r\n1=\r\n", folder.settings_bytes());
  // Windows refuses to delete a read-only file, so the attribute has to go before the folder can
  // be cleared away.
  SetFileAttributesW(folder.settings_path().c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
