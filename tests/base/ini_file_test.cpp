// IniFile against real settings files written and read by the platform.
#include "base/ini_file.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <string>

namespace {

using lumora_test::TempDir;

// Copies by pointer and length, not up to the first null character, so a String whose length
// disagrees with its text shows up as a mismatch in a comparison.
std::wstring text(const zevo::String& s) {
  return std::wstring(s.c_str(), s.length());
}

zevo::String str(const std::wstring& s) {
  return zevo::String(s.c_str(), static_cast<int>(s.size()));
}

// Keeps the last separator, so a file name can be appended directly: "C:\t\x.exe" has its last one
// at index 4 and gives "C:\t\". With no separator at all, npos + 1 wraps to 0 and the result is
// empty.
std::wstring program_dir() {
  wchar_t buffer[MAX_PATH + 1];
  DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  std::wstring path(buffer, n);
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// Also true for a directory, since only the failure value is tested.
bool exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The framework builds a new fixture for each test, so each one starts with its own folder and
// IniFile, and no settings file until the test writes one.
class IniFileTest : public testing::Test {
 protected:
  // The members are already built when this body runs, so file() can use dir. Passing false takes
  // the name as given instead of placing it in the program's folder.
  IniFileTest() {
    ini.set_file_name(file().c_str(), false);
    ini.set_section(L"Test");
  }
  std::wstring file() const { return dir / L"settings.ini"; }
  // The file as the platform wrote it (ANSI text).
  std::string raw() const { return dir.read_file(L"settings.ini"); }
  // Replaces the file with hand-written INI text.
  void write_raw(const std::string& content) {
    // A failed ASSERT returns from this helper only; the calling test is marked failed but runs
    // on.
    ASSERT_TRUE(dir.write_file(L"settings.ini", content));
  }

  // Declared before ini, so it is built first and destroyed last: the folder outlives the object
  // that points into it.
  TempDir dir;
  zevo::IniFile ini;
};

TEST_F(IniFileTest, ValuesThePlatformWouldAlterRoundTrip) {
  // The reader drops one pair of matching quotes (" or ') and trims blanks.
  const wchar_t* values[] = {
      L"\"abc\"",        L"\"",         L"\"\"", L"\"\"\"", L"'abc'",     L"'",
      L"\"a\" or \"b\"", L"  padded  ", L"\tx",  L"x ",     L" ",         L"\"open",
      L"close\"",        L"a\"b",       L"'a\"", L"plain",  L"two words", L"",
  };
  int n = 0;
  for (const wchar_t* v : values) {
    std::wstring key = L"K" + std::to_wstring(n++);
    EXPECT_TRUE(ini.put_str(key.c_str(), v)) << testing::PrintToString(std::wstring(v));
  }
  zevo::IniFile reader;  // a fresh object reads what the first one wrote
  reader.set_file_name(file().c_str(), false);
  reader.set_section(L"Test");
  // Restarts the numbering, so the same order of values leads back to the same keys.
  n = 0;
  for (const wchar_t* v : values) {
    std::wstring key = L"K" + std::to_wstring(n++);
    // The default equals none of the values; a key that was lost cannot pass for the stored empty
    // text.
    EXPECT_EQ(text(reader.get_str(key.c_str(), L"<default>")), v)
        << testing::PrintToString(std::wstring(v));
  }
}

// Looks at the bytes in the file, which a round trip would not reveal. A value that the reader
// would strip gets an extra pair: "abc" in quotes is stored with two quotes on either side, and a
// lone quote becomes three. Quotes only in the middle need nothing.
TEST_F(IniFileTest, QuotedValuesAreStoredInsideOneMorePairAndPlainOnesAsTheyAre) {
  ASSERT_TRUE(ini.put_str(L"Quoted", L"\"abc\""));
  ASSERT_TRUE(ini.put_str(L"Lone", L"\""));
  ASSERT_TRUE(ini.put_str(L"Plain", L"a \"b\" c"));
  std::string file_text = raw();
  // The line end belongs to the search, so stray characters after the closing quotes fail the
  // check.
  EXPECT_NE(file_text.find("Quoted=\"\"abc\"\"\r\n"), std::string::npos) << file_text;
  EXPECT_NE(file_text.find("Lone=\"\"\"\r\n"), std::string::npos) << file_text;
  EXPECT_NE(file_text.find("Plain=a \"b\" c\r\n"), std::string::npos) << file_text;
}

// A line break inside a value would end its line, and the rest, "Injected=1", would be read as a
// key of its own. Both put_str and put_path must return false and leave the file alone.
TEST_F(IniFileTest, LineBreaksAreRefusedAndTheOldValueStays) {
  ASSERT_TRUE(ini.put_str(L"Grep", L"old"));
  for (const wchar_t* v : {L"a\r\nInjected=1", L"a\nInjected=1", L"a\rInjected=1", L"\n"}) {
    EXPECT_FALSE(ini.put_str(L"Grep", v)) << testing::PrintToString(std::wstring(v));
    EXPECT_FALSE(ini.put_path(L"Grep", v)) << testing::PrintToString(std::wstring(v));
  }
  EXPECT_EQ(text(ini.get_str(L"Grep", L"")), L"old");
  EXPECT_EQ(text(ini.get_str(L"Injected", L"none")), L"none");
  // The search of the raw bytes also finds the text where a key lookup would not, for example
  // inside another value.
  EXPECT_EQ(raw().find("Injected"), std::string::npos);
}

// The lengths sit on both sides of 256 and 512, where a read into a buffer of fixed size would cut
// the value, and then go far beyond.
TEST_F(IniFileTest, LongValuesReadBackWhole) {
  for (int length : {254, 255, 256, 257, 300, 511, 512, 513, 1000, 5000}) {
    std::wstring value;
    for (int i = 0; i < length; ++i)
      value += static_cast<wchar_t>(L'a' + i % 26);
    value.back() = L'!';  // a lost tail shows
    ASSERT_TRUE(ini.put_str(L"Long", str(value)));
    EXPECT_EQ(text(ini.get_str(L"Long", L"")), value) << length;
  }
  // A default longer than those sizes must come back whole as well.
  std::wstring long_default(700, L'd');
  EXPECT_EQ(text(ini.get_str(L"Missing", str(long_default))), long_default);
}

TEST_F(IniFileTest, IntsAndBoolsRoundTrip) {
  for (int v : {0, 1, -1, 42, -1200, 65536, INT_MAX, INT_MIN}) {
    ASSERT_TRUE(ini.put_int(L"Int", v));
    // The default 7 is not among the values, so a failed read cannot look like a success.
    EXPECT_EQ(ini.get_int(L"Int", 7), v);
  }
  for (bool v : {true, false}) {
    ASSERT_TRUE(ini.put_bool(L"Bool", v));
    // The default is the opposite of what was written, for the same reason.
    EXPECT_EQ(ini.get_bool(L"Bool", !v), v);
  }
  // The last turn of the loop stored false, so the file now holds the digit 0 and not a word.
  EXPECT_NE(raw().find("Bool=0\r\n"), std::string::npos);
}

// A key with text that is no number counts as 0, while an empty or missing one gives the default.
// For get_bool every number but 0 is true, -5 included.
TEST_F(IniFileTest, StoredNumbersAndMissingKeysGiveTheirValuesOrTheDefaults) {
  write_raw("[Test]\r\nTwo=2\r\nZero=0\r\nNegative=-5\r\nWord=abc\r\nEmpty=\r\n");
  struct Case {
    const wchar_t* key;
    int default_int;
    int as_int;
    bool default_bool;
    bool as_bool;
  };
  // Empty and Missing appear with both bool defaults, which shows that the default is passed
  // through and not a fixed answer.
  const Case cases[] = {
      {L"Two", 9, 2, false, true},       {L"Zero", 9, 0, true, false},
      {L"Negative", 9, -5, false, true}, {L"Word", 9, 0, true, false},
      {L"Empty", 9, 9, true, true},      {L"Empty", 9, 9, false, false},
      {L"Missing", -3, -3, true, true},  {L"Missing", 4, 4, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ini.get_int(c.key, c.default_int), c.as_int) << testing::PrintToString(c.key);
    EXPECT_EQ(ini.get_bool(c.key, c.default_bool), c.as_bool) << testing::PrintToString(c.key);
  }
  EXPECT_EQ(text(ini.get_str(L"Missing", L"fallback")), L"fallback");
  // For text an empty value is a value: get_str returns it where get_int falls back to the
  // default.
  EXPECT_EQ(text(ini.get_str(L"Empty", L"fallback")), L"");
}

TEST_F(IniFileTest, MissingFileGivesDefaults) {
  ini.set_file_name((dir / L"no-such.ini").c_str(), false);
  EXPECT_EQ(ini.get_int(L"Int", 11), 11);
  EXPECT_TRUE(ini.get_bool(L"Bool", true));
  EXPECT_EQ(text(ini.get_str(L"Str", L"x")), L"x");
  EXPECT_EQ(text(ini.get_path(L"Path", L"C:\\d")), L"C:\\d");
  EXPECT_FALSE(ini.has_section_enabled(L"Test"));
  EXPECT_FALSE(exists(dir / L"no-such.ini"));  // reading creates nothing
}

// Paths with the form an English system (code page 1252) stores them in.
struct StoredPath {
  const wchar_t* path;
  const char* stored;
};
// A path the code page can hold is stored as it is. Otherwise the whole path, not just the foreign
// character, becomes "#" and four lower-case hex digits for each UTF-16 unit: "C" is 0043, ":" is
// 003a.
const StoredPath kStoredPaths[] = {
    {L"C:\\a b\\x.txt", "C:\\a b\\x.txt"},
    {L"C:\\caf\xe9.txt", "C:\\caf\xe9.txt"},  // in the code page
    {L"C:\\\x3042.txt", "#0043003a005c3042002e007400780074"},
    {L"\x3042", "#3042"},
    {L"\x30a2\x30fc\x4e9c", "#30a230fc4e9c"},
    // Best fit would write "a" and report nothing lost.
    {L"\x0101", "#0101"},
    {L"\xd83d\xde00", "#d83dde00"},       // one unit at a time
    {L"#3042", "#00230033003000340032"},  // a text that looks encoded is encoded
    {L"\xffff\x0001", "#ffff0001"},
    {L"", ""},
};

// Holds under any code page, because only the path read back is compared; the stored form may
// differ, so the code page is printed on failure.
TEST_F(IniFileTest, PathsRoundTripUnchanged) {
  int n = 0;
  for (const StoredPath& c : kStoredPaths) {
    std::wstring key = L"P" + std::to_wstring(n++);
    ASSERT_TRUE(ini.put_path(key.c_str(), c.path));
    EXPECT_EQ(text(ini.get_path(key.c_str(), L"<default>")), c.path) << GetACP() << " " << c.stored;
  }
}

TEST_F(IniFileTest, PathsOutsideTheAnsiCodePageAreStoredInHexadecimal) {
  if (GetACP() != 1252) GTEST_SKIP() << "the stored forms are those of an English system";
  int n = 0;
  for (const StoredPath& c : kStoredPaths) {
    std::wstring key = L"P" + std::to_wstring(n++);
    ASSERT_TRUE(ini.put_path(key.c_str(), c.path));
    // The keys are plain ASCII, so narrowing them character by character loses nothing.
    std::string line = std::string(key.begin(), key.end()) + "=" + c.stored + "\r\n";
    EXPECT_NE(raw().find(line), std::string::npos) << line;
  }
}

TEST_F(IniFileTest, StoredPathsDecode) {
  struct Case {
    const char* stored;
    const wchar_t* path;
  };
  // Each digit is added to sixteen times the value so far. "0-41" runs 0, 0, 4, 65, which is "A";
  // "00g0" runs 0, 0, 16, 256, which is \x0100.
  const Case cases[] = {
      {"#", L""},                      // no complete group
      {"#3042", L"\x3042"},            //
      {"#30A2", L"\x30a2"},            // upper-case digits
      {"#30a2306B", L"\x30a2\x306b"},  //
      {"#304", L""},                   // incomplete last group ignored
      {"#304230", L"\x3042"},          //
      {"#0041004", L"A"},              //
      {"#0-41", L"A"},                 // other characters leave the value as it is
      {"#00g0", L"\x0100"},            // letters run on past f: g is 16
      {"C:\\plain", L"C:\\plain"},     // no "#": the text itself
      {"x#0041", L"x#0041"},           //
  };
  std::string content = "[Test]\r\n";
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    content += "P" + std::to_string(i) + "=" + cases[i].stored + "\r\n";
  write_raw(content);
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    std::wstring key = L"P" + std::to_wstring(i);
    EXPECT_EQ(text(ini.get_path(key.c_str(), L"")), cases[i].path) << cases[i].stored;
  }
}

TEST_F(IniFileTest, SectionEnabledReadsTheNamedSectionOnly) {
  write_raw(
      "[On]\r\nEnable=1\r\n[Two]\r\nEnable=2\r\n[Off]\r\nEnable=0\r\n[NoKey]\r\nOther=1\r\n"
      "[Test]\r\nEnable=1\r\n");
  // This section has Enable=0, so consulting it would turn the answer for "On" to false.
  ini.set_section(L"Off");  // the current section plays no part
  struct Case {
    const wchar_t* section;
    bool enabled;
  };
  for (const Case& c : {Case{L"On", true}, Case{L"Two", true}, Case{L"Off", false},
                        Case{L"NoKey", false}, Case{L"Missing", false}, Case{L"Test", true}}) {
    EXPECT_EQ(ini.has_section_enabled(c.section), c.enabled) << testing::PrintToString(c.section);
  }
}

TEST_F(IniFileTest, SectionsKeepTheirKeysApart) {
  ini.set_section(L"A");
  ASSERT_TRUE(ini.put_int(L"Key", 1));
  ini.set_section(L"B");
  ASSERT_TRUE(ini.put_int(L"Key", 2));
  EXPECT_EQ(ini.get_int(L"Key", 0), 2);
  ini.set_section(L"A");
  EXPECT_EQ(ini.get_int(L"Key", 0), 1);
  EXPECT_EQ(text(ini.section()), L"A");
}

// A null name stands for the program's own name with ".ini"; the flag decides whether the
// program's folder goes in front.
TEST(IniFileName, FormsOfTheName) {
  const std::wstring here = program_dir();
  struct Case {
    const wchar_t* name;
    bool in_program_dir;
    std::wstring expected;
  };
  const Case cases[] = {
      {nullptr, true, here + L"services_tests.ini"},
      {nullptr, false, L"services_tests.ini"},
      {L"other.ini", true, here + L"other.ini"},
      {L"C:\\elsewhere\\b.ini", false, L"C:\\elsewhere\\b.ini"},
  };
  for (const Case& c : cases) {
    zevo::IniFile ini;
    ini.set_file_name(c.name, c.in_program_dir);
    EXPECT_EQ(text(ini.file_name()), c.expected);
  }
}

TEST(IniFileName, TheProgramsOwnFileIsWrittenBesideIt) {
  const std::wstring expected = program_dir() + L"services_tests.ini";
  // A file left by an earlier run would satisfy the exists() check without any write. If there is
  // none, the call just fails.
  DeleteFileW(expected.c_str());
  zevo::IniFile ini;
  ini.set_file_name(nullptr, true);
  ini.set_section(L"SharedConfig");
  ASSERT_TRUE(ini.put_str(L"Probe", L"here"));
  EXPECT_TRUE(exists(expected));
  EXPECT_EQ(text(ini.get_str(L"Probe", L"")), L"here");
  DeleteFileW(expected.c_str());
}

TEST(IniFileSection, UserNameSection) {
  wchar_t user[256];
  DWORD size = 256;
  ASSERT_TRUE(GetUserNameW(user, &size));
  TempDir dir;
  zevo::IniFile ini;
  ini.set_file_name((dir / L"u.ini").c_str(), false);
  // Gives the section a known name first, so the next call has something to replace.
  ini.set_section(L"Before");
  ini.set_section_as_user_name();
  EXPECT_EQ(text(ini.section()), user);
  ASSERT_TRUE(ini.put_int(L"Width", 640));
  std::string header = "[" + std::string(user, user + lstrlenW(user)) + "]";
  // The file is new, so the section header must be its very first text.
  EXPECT_EQ(dir.read_file(L"u.ini").find(header), 0u) << dir.read_file(L"u.ini");
}

}  // namespace
