// ConfigManager's document types: the type chosen for a path (each pattern
// compiled once), the layouts loaded over the first type's, and current kept
// valid when the settings are read again.
#include "app/config/config_manager.h"
#include "tests/app/config/config_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lumora::ConfigManager;
using lumora_test::ConfigFolder;

TEST(ConfigDocType, TheTypeOfAPathIsTheFirstWholeMatch) {
  ConfigFolder folder;
  auto cfg = folder.open();
  struct Case {
    const wchar_t* path;
    const wchar_t* type;
    int index;
  } cases[] = {
      {L"D:\\work\\main.CPP", L"C/C++", 1},
      {L"D:\\work\\main.c", L"C/C++", 1},
      {L"D:\\work\\x.hpp", L"C/C++", 1},
      {L"D:\\include\\vector", L"C/C++", 1},
      {L"D:\\INCLUDE\\sys\\types", L"C/C++", 1},
      {L"D:\\include\\vector.txt", L"(default)", 0},
      {L"C:\\src\\App.java", L"Java", 4},
      {L"C:\\src\\App.javax", L"(default)", 0},
      {L"C:\\site\\index.html", L"HTML", 5},
      {L"C:\\site\\index.HTM", L"HTML", 5},
      {L"C:\\Temporary Internet Files\\x\\y.gif", L"HTML", 5},
      {L"C:\\p\\a.cs", L"C#", 2},
      {L"C:\\p\\a.d", L"D", 3},
      {L"C:\\p\\a.lhs", L"Haskell", 11},
      {L"C:\\p\\a.mli", L"OCaml", 12},
      {L"C:\\lumora.ini", L"INI", 13},
      {L"C:\\notes\\readme.txt", L"(default)", 0},
      {L"", L"(default)", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.index, cfg->set_doctype_by_filename(c.path)) << c.path;
    EXPECT_STREQ(c.type, cfg->current().name.c_str()) << c.path;
    EXPECT_EQ(cfg->doctype_at(c.index), &cfg->current()) << c.path;
  }
}

TEST(ConfigDocType, EmptyAndBrokenPatternsAreNeverChosenByName) {
  ConfigFolder folder;
  ASSERT_TRUE(folder.write_settings(
      "[DocType]\r\n1=Broken\r\n2=Empty\r\n3=Any\r\n[Broken]\r\nPattern=(.*\r\n"
      "[Empty]\r\nPattern=\r\n[Any]\r\nPattern=.*\\.x$\r\n"));
  auto cfg = folder.open();
  EXPECT_EQ(3, cfg->set_doctype_by_filename(L"C:\\a.x"));
  EXPECT_EQ(0, cfg->set_doctype_by_filename(L"C:\\a.y"));
  cfg->set_doctype_by_name(L"Broken");
  EXPECT_STREQ(L"Broken", cfg->current().name.c_str());
  cfg->set_doctype_by_name(L"any");  // names compare exactly
  EXPECT_STREQ(L"(default)", cfg->current().name.c_str());
}

// The patterns are compiled at their first use and kept for the next files,
// until a type's pattern changes or the types are read again.
TEST(ConfigDocType, EachPatternIsCompiledOnceForManyFiles) {
  ConfigFolder folder;
  ASSERT_TRUE(
      folder.write_settings("[DocType]\r\n1=C\r\n2=Empty\r\n3=Text\r\n[C]\r\nPattern=.*\\.c$\r\n"
                            "[Empty]\r\nPattern=\r\n[Text]\r\nPattern=.*\\.txt$\r\n"));
  auto cfg = folder.open();
  const int before = cfg->pattern_compilations();
  EXPECT_EQ(0, cfg->set_doctype_by_filename(L"C:\\a.md"));  // every pattern tried
  EXPECT_EQ(before + 2, cfg->pattern_compilations());       // the empty one never
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(3, cfg->set_doctype_by_filename(L"C:\\b.TXT"));
    EXPECT_EQ(1, cfg->set_doctype_by_filename(L"C:\\c.c"));
  }
  EXPECT_EQ(before + 2, cfg->pattern_compilations());

  // A type's pattern edited in place takes effect at once.
  cfg->doctype_at(1)->pattern = L".*\\.md$";
  EXPECT_EQ(1, cfg->set_doctype_by_filename(L"C:\\a.md"));
  EXPECT_EQ(0, cfg->set_doctype_by_filename(L"C:\\c.c"));
  EXPECT_EQ(before + 3, cfg->pattern_compilations());

  // Read again from the file: the file's patterns, compiled anew.
  cfg->load_ini();
  EXPECT_EQ(1, cfg->set_doctype_by_filename(L"C:\\c.c"));
  EXPECT_EQ(0, cfg->set_doctype_by_filename(L"C:\\a.md"));
  EXPECT_EQ(before + 5, cfg->pattern_compilations());
}

TEST(ConfigDocType, LayoutsStartFromTheFirstTypesAndTakeTheirFile) {
  ConfigFolder folder;
  ASSERT_TRUE(folder.write_layout(L"default.lay", L"tb=6\r\nln=1\r\n"));
  ASSERT_TRUE(folder.write_layout(L"program.lay", L"tb=2\r\nwp=0\r\n"));
  auto cfg = folder.open();
  const ConfigManager::DocType& first = *cfg->doctype_at(0);
  EXPECT_EQ(6, first.vc.tab_step);
  EXPECT_TRUE(first.show_ln);
  cfg->set_doctype_by_filename(L"C:\\a.cpp");
  EXPECT_EQ(2, cfg->current().vc.tab_step);
  EXPECT_EQ(0, cfg->current().wrap_type);
  EXPECT_TRUE(cfg->current().show_ln);  // copied from the first type
  // html.lay is missing: the first type's layout as it is.
  cfg->set_doctype_by_filename(L"C:\\a.html");
  EXPECT_EQ(6, cfg->current().vc.tab_step);
  EXPECT_EQ(-1, cfg->current().wrap_type);
}

TEST(ConfigDocType, ReloadingKeepsCurrentOnTheTypeOfTheSameName) {
  ConfigFolder folder;
  ASSERT_TRUE(folder.write_layout(L"program.lay", L"tb=3\r\n"));
  auto cfg = folder.open();
  cfg->set_doctype_by_filename(L"C:\\A.java");
  ASSERT_STREQ(L"Java", cfg->current().name.c_str());
  // Another instance changes the layout file; reading the settings again
  // points at the new "Java" and loads its layout again.
  ASSERT_TRUE(folder.write_layout(L"program.lay", L"tb=5\r\n"));
  cfg->load_ini();
  EXPECT_STREQ(L"Java", cfg->current().name.c_str());
  EXPECT_EQ(cfg->doctype_at(4), &cfg->current());
  EXPECT_EQ(5, cfg->current().vc.tab_step);

  // Java gone from the file: the first type.
  ASSERT_TRUE(folder.write_settings("[DocType]\r\n1=C/C++\r\n[C/C++]\r\nLayout=program.lay\r\n"));
  cfg->load_ini();
  EXPECT_EQ(cfg->doctype_at(0), &cfg->current());
  EXPECT_EQ(2, cfg->doctype_count());
}

}  // namespace
