/*
 * Checks Path's text operations against tables of inputs and expected results, then the operations
 * that depend on the system: folder selectors and short and long names. The table tests need no
 * files, while the name conversions use a real file in a temporary folder, because the system
 * takes both names from the disk. Methods such as strip_to_root change the object in place, so a
 * test that wants two results from one path starts with two objects.
 */
#include "base/path.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>

namespace {

std::wstring text(const zevo::String& s) {
  return std::wstring(s.c_str(), s.length());
}

bool is_directory(const std::wstring& path) {
  DWORD a = GetFileAttributesW(path.c_str());
  // The failure value has all bits set, so testing the directory bit alone would report a missing
  // path as a directory.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Either slash counts as a separator, but the one added is a backslash. An empty text stays empty
// even when a separator is asked for, since a lone backslash would mean the root of the current
// drive.
TEST(Path, EnsureTrailingSeparator) {
  struct Case {
    const wchar_t* before;
    bool add;
    const wchar_t* after;
  };
  const Case cases[] = {
      {L"D:\\dir", true, L"D:\\dir\\"},
      {L"D:\\dir\\", true, L"D:\\dir\\"},
      {L"D:\\dir\\", false, L"D:\\dir"},
      {L"D:\\dir", false, L"D:\\dir"},
      {L"a/b/", true, L"a/b/"},
      {L"a/b/", false, L"a/b"},
      {L"D:\\dir\\\\", false, L"D:\\dir\\"},  // only one separator goes
      {L"", true, L""},
      {L"", false, L""},
  };
  for (const Case& c : cases) {
    zevo::Path p(c.before);
    p.ensure_trailing_separator(c.add);
    EXPECT_EQ(text(p), c.after) << testing::PrintToString(std::wstring(c.before)) << " " << c.add;
  }
}

// The directory is everything up to and including the last separator, and empty when there is
// none. The root ends at the first separator after the drive or server name; without one the text
// stays whole, so "D:x" gives an empty directory but the root "D:x".
TEST(Path, StripToDirectoryAndRoot) {
  struct Case {
    const wchar_t* path;
    const wchar_t* directory;
    const wchar_t* root;
  };
  const Case cases[] = {
      {L"D:\\a\\b", L"D:\\a\\", L"D:\\"},
      {L"D:\\a\\b\\", L"D:\\a\\b\\", L"D:\\"},
      {L"D:/a/b.txt", L"D:/a/", L"D:/"},
      {L"\\\\server\\share\\x.txt", L"\\\\server\\share\\", L"\\\\server\\"},
      {L"file.txt", L"", L"file.txt"},
      {L"D:", L"", L"D:"},
      {L"ab", L"", L"ab"},
      {L"D:x", L"", L"D:x"},
      {L"", L"", L""},
  };
  for (const Case& c : cases) {
    zevo::Path dir(c.path), root(c.path);
    dir.strip_to_directory();
    root.strip_to_root();
    EXPECT_EQ(text(dir), c.directory) << testing::PrintToString(std::wstring(c.path));
    EXPECT_EQ(text(root), c.root) << testing::PrintToString(std::wstring(c.path));
  }
}

// The short parts split at the last dot of the name and the full ones at the first: "a.tar.gz"
// gives "gz" and "a.tar", or "tar.gz" and "a". Dots in folder names do not count, and a leading
// dot leaves an empty stem.
TEST(Path, NameParts) {
  struct Case {
    const wchar_t* path;
    const wchar_t* name;
    const wchar_t* ext;
    const wchar_t* full_ext;
    const wchar_t* stem;
    const wchar_t* full_stem;
  };
  const Case cases[] = {
      {L"D:\\x\\a.tar.gz", L"a.tar.gz", L"gz", L"tar.gz", L"a.tar", L"a"},
      {L"README", L"README", L"", L"", L"README", L"README"},
      {L"D:/dir.d/README", L"README", L"", L"", L"README", L"README"},
      {L"C:\\f.txt", L"f.txt", L"txt", L"txt", L"f", L"f"},
      {L"dir\\name.", L"name.", L"", L"", L"name", L"name"},
      {L"dir\\.profile", L".profile", L"profile", L"profile", L"", L""},
      {L"dir\\", L"", L"", L"", L"", L""},
  };
  for (const Case& c : cases) {
    // Adds the path to the message of whichever of the five checks fails.
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
    zevo::Path p(c.path);
    // Wrapped in a wstring so that characters are compared; two plain pointers would be compared
    // by address.
    EXPECT_EQ(std::wstring(p.file_name()), c.name);
    EXPECT_EQ(std::wstring(p.extension()), c.ext);
    EXPECT_EQ(std::wstring(p.full_extension()), c.full_ext);
    EXPECT_EQ(text(p.stem()), c.stem);
    EXPECT_EQ(text(p.full_stem()), c.full_stem);
  }
}

TEST(Path, FolderSelectors) {
  wchar_t module[MAX_PATH];
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  zevo::Path program(zevo::Path::kProgramFile, true);  // no separator handling
  EXPECT_EQ(text(program), module);

  zevo::Path dir(zevo::Path::kProgramDir, true);
  zevo::Path dir_bare(zevo::Path::kProgramDir, false);
  EXPECT_EQ(text(dir), text(dir_bare) + L"\\");
  // The folder with its separator and the file name must join to the program's full path again.
  EXPECT_EQ(text(dir) + program.file_name(), text(program));

  wchar_t current[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, current);
  zevo::Path cur(zevo::Path::kCurrentDir, false);
  zevo::Path expected_cur(current);
  // At the root of a drive the system's answer ends in a backslash, so the expected text has to
  // lose it in the same way.
  expected_cur.ensure_trailing_separator(false);
  EXPECT_EQ(text(cur), text(expected_cur));

  for (int selector : {zevo::Path::kWindowsDir, zevo::Path::kSystemDir, zevo::Path::kTempDir}) {
    zevo::Path with(selector, true), without(selector, false);
    EXPECT_TRUE(is_directory(text(with))) << selector << ": " << testing::PrintToString(text(with));
    // The two forms must differ by exactly one backslash.
    EXPECT_EQ(text(with), text(without) + L"\\") << selector;
  }
  // Any other selector gives the empty text: the shell's special folders
  // are the window layer's (win_tests), CSIDL_APPDATA among them.
  EXPECT_EQ(zevo::Path(0x7777, true).length(), 0);
  EXPECT_EQ(zevo::Path(CSIDL_APPDATA, true).length(), 0);
}

TEST(Path, ShortAndLongForms) {
  lumora_test::TempDir dir;
  // The spaces and the four-letter extension do not fit the 8.3 form, so the short name has to
  // differ from this one.
  ASSERT_TRUE(dir.write_file(L"A Long File Name.text"));
  zevo::Path path((dir / L"A Long File Name.text").c_str());
  zevo::Path short_form(path);
  short_form.to_short_form();
  EXPECT_EQ(std::wstring(short_form.c_str()).find(L' '), std::wstring::npos)
      << testing::PrintToString(text(short_form));
  // The short form must still lead to an existing file, not merely look short.
  EXPECT_NE(GetFileAttributesW(short_form.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(text(path), dir / L"A Long File Name.text");  // the original is not shared-written

  zevo::Path long_form(short_form);
  long_form.to_long_form();
  EXPECT_STREQ(long_form.file_name(), L"A Long File Name.text");

  // The name as stored, with its letter case.
  zevo::Path other_case((dir / L"a long file name.TEXT").c_str());
  // The lookup ignores case, so the name found on the disk replaces the letters that were typed.
  other_case.to_long_form();
  EXPECT_STREQ(other_case.file_name(), L"A Long File Name.text");

  // With no file to ask about, both conversions must leave the text as it was rather than empty
  // it.
  zevo::Path missing((dir / L"missing.txt").c_str());
  missing.to_long_form();
  EXPECT_EQ(text(missing), dir / L"missing.txt");
  missing.to_short_form();
  EXPECT_EQ(text(missing), dir / L"missing.txt");
}

// The argument is a limit in characters. The first path has 59 and must be shortened with "..." in
// it; "C:\a.txt" has 8 and comes back unchanged.
TEST(Path, CompactedFitsTheWidth) {
  zevo::Path long_path(L"C:\\some folder\\deeper folder\\and deeper still\\file name.txt");
  zevo::String c = long_path.compacted(30);
  EXPECT_LE(c.length(), 30);
  // An empty result would also meet the upper limit.
  EXPECT_GT(c.length(), 0);
  EXPECT_NE(text(c).find(L"..."), std::wstring::npos) << testing::PrintToString(text(c));
  EXPECT_EQ(text(zevo::Path(L"C:\\a.txt").compacted(30)), L"C:\\a.txt");
}

}  // namespace
