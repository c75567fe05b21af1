// IniText against the platform's own reader on the same files, its changes
// of a file's text, and IniFile's batches that read once and write once.
#include "base/ini_text.h"

#include "base/ini_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

using lumora_test::TempDir;

// A hand-written file with the forms a person (or an older program) leaves:
// blanks around names and values, quotes, Ctrl-Z, comments, lines without
// "=", a repeated section and key, a header without "]" and one with two.
const char kOddFile[] =
    "top=before any section\r\n"
    "[S]\r\n"
    "a = b \r\n"
    "c\r\n"
    "  d=e\r\n"
    "f=\"x\"\r\n"
    "g='y'\r\n"
    "h=\"\r\n"
    "i=\"z\r\n"
    "j=\x1a v \x1a\r\n"
    ";k=1\r\n"
    "dup=1\r\n"
    "dup=2\r\n"
    "E=\r\n"
    "q=\"\"\"\r\n"
    "eq=a=b\r\n"
    "\r\n"
    "[ T ]\r\n"
    "t=1\r\n"
    "[S]\r\n"
    "s2=1\r\n"
    "a=second\r\n"
    "[U\r\n"
    "u=1\r\n"
    "[V]x\r\n"
    "v=1\n"
    "[W]]\r"
    "w=1\r\n"
    "=z\r\n";

struct Lookup {
  const wchar_t* section;
  const wchar_t* key;
};
const Lookup kLookups[] = {
    {L"S", L"a"},    {L"S", L"c"},  {L"S", L"d"},  {L"S", L"f"},   {L"S", L"g"},  {L"S", L"h"},
    {L"S", L"i"},    {L"S", L"j"},  {L"S", L";k"}, {L"S", L"dup"}, {L"s", L"E"},  {L"S", L"q"},
    {L"S", L"eq"},   {L"S", L"s2"}, {L"S", L"A"},  {L" T ", L"t"}, {L"T", L"t"},  {L"t", L"T"},
    {L"U", L"u"},    {L"[U", L"u"}, {L"V", L"v"},  {L"W", L"w"},   {L"W]", L"w"}, {L"W]", L""},
    {L"S", L"none"}, {L"X", L"a"},  {L"", L"top"}, {L"S", L"top"}, {L"S", L"u"},  {L"s", L"e"},
};

constexpr wchar_t kAbsent[] = L"<absent>";

std::wstring platform_value(const std::wstring& file, const Lookup& at) {
  wchar_t buffer[256];
  GetPrivateProfileStringW(at.section, at.key, kAbsent, buffer, 256, file.c_str());
  return buffer;
}

std::wstring our_value(const zevo::IniText& text, const Lookup& at) {
  std::wstring_view value;
  return text.find(at.section, at.key, &value) ? std::wstring(value) : kAbsent;
}

TEST(IniText, ReadsEveryOddFormAsThePlatformDoes) {
  TempDir dir;
  ASSERT_TRUE(dir.write_file(L"odd.ini", kOddFile));
  zevo::IniText text;
  ASSERT_TRUE(text.read((dir / L"odd.ini").c_str()));
  for (const Lookup& at : kLookups) {
    EXPECT_EQ(our_value(text, at), platform_value(dir / L"odd.ini", at))
        << testing::PrintToString(std::wstring(at.section)) << " "
        << testing::PrintToString(std::wstring(at.key));
  }
  // A few answers spelled out, so that a platform that changed its mind
  // shows here too.
  EXPECT_EQ(our_value(text, {L"S", L"a"}), L"b");
  EXPECT_EQ(our_value(text, {L"S", L"h"}), L"\"");
  EXPECT_EQ(our_value(text, {L"S", L"q"}), L"\"");
  EXPECT_EQ(our_value(text, {L"S", L"eq"}), L"a=b");
  EXPECT_EQ(our_value(text, {L"W]", L"w"}), L"1");
  EXPECT_EQ(our_value(text, {L"S", L"s2"}), kAbsent);
}

TEST(IniText, SettingChangesOneLineAndKeepsEveryOther) {
  zevo::IniText text;
  text.parse("; comment\r\n[A]\r\n  key = old \r\nother=1\r\n\r\n[B]\r\nb=2\r\n");
  EXPECT_FALSE(text.changed());
  text.set(L"a", L"KEY", L"new");
  text.set(L"A", L"added", L"3");
  text.set(L"C", L"c", L"4");
  text.set(L"B", L"b", L"2");  // the same value: nothing changes
  EXPECT_TRUE(text.changed());
  EXPECT_EQ(text.bytes(),
            "; comment\r\n[A]\r\n  key =new\r\nother=1\r\nadded=3\r\n\r\n[B]\r\nb=2\r\n\r\n"
            "[C]\r\nc=4\r\n");
  EXPECT_EQ(our_value(text, {L"A", L"key"}), L"new");
  EXPECT_EQ(our_value(text, {L"A", L"added"}), L"3");
  EXPECT_EQ(our_value(text, {L"c", L"C"}), L"4");
}

TEST(IniText, KeepsTheEncodingItWasReadIn) {
  struct Case {
    std::string bytes;
    std::string after;
  };
  const Case cases[] = {
      {"[A]\r\nk=v\r\n", "[A]\r\nk=w\r\n"},
      {"\xef\xbb\xbf[A]\r\nk=v\r\n", "\xef\xbb\xbf[A]\r\nk=w\r\n"},
      {std::string("\xff\xfe[\0A\0]\0\r\0\n\0k\0=\0v\0", 18),
       std::string("\xff\xfe[\0A\0]\0\r\0\n\0k\0=\0w\0\r\0\n\0", 22)},
  };
  for (const Case& c : cases) {
    zevo::IniText text;
    text.parse(c.bytes);
    EXPECT_EQ(our_value(text, {L"A", L"k"}), L"v");
    text.set(L"A", L"k", L"w");
    EXPECT_EQ(text.bytes(), c.after) << testing::PrintToString(c.bytes);
  }
}

TEST(IniText, WhatItWritesThePlatformReads) {
  TempDir dir;
  const std::wstring file = dir / L"written.ini";
  zevo::IniText text;
  ASSERT_TRUE(text.read(file.c_str()));  // missing: an empty text
  text.set(L"One", L"k", L"\"\"quoted\"\"");
  text.set(L"One", L"n", L"12");
  text.set(L"Two", L"k", L"plain text");
  ASSERT_TRUE(text.write(file.c_str()));
  EXPECT_EQ(platform_value(file, {L"One", L"k"}), L"\"quoted\"");
  EXPECT_EQ(platform_value(file, {L"One", L"n"}), L"12");
  EXPECT_EQ(platform_value(file, {L"Two", L"k"}), L"plain text");
  // A shorter text over a longer file leaves nothing of the old tail.
  ASSERT_TRUE(dir.write_file(L"written.ini", std::string(5000, ';')));
  ASSERT_TRUE(text.write(file.c_str()));
  EXPECT_EQ(dir.read_file(L"written.ini"), text.bytes());
}

TEST(IniText, ThePlatformsReaderSeesEveryWriteAtOnce) {
  // The platform's reader keeps a file it read while the file's time is
  // unchanged; writes quicker than the file system's clock must still show.
  TempDir dir;
  const std::wstring file = dir / L"quick.ini";
  zevo::IniText text;
  for (int i = 0; i < 50; ++i) {
    text.set(L"A", L"n", std::to_wstring(i).c_str());
    ASSERT_TRUE(text.write(file.c_str()));
    ASSERT_EQ(platform_value(file, {L"A", L"n"}), std::to_wstring(i));
  }
}

TEST(IniText, AReadOnlyFileIsNotWritten) {
  TempDir dir;
  const std::wstring file = dir / L"frozen.ini";
  ASSERT_TRUE(dir.write_file(L"frozen.ini", "[A]\r\nk=v\r\n"));
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  zevo::IniText text;
  ASSERT_TRUE(text.read(file.c_str()));
  text.set(L"A", L"k", L"w");
  EXPECT_FALSE(text.write(file.c_str()));
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(dir.read_file(L"frozen.ini"), "[A]\r\nk=v\r\n");
}

TEST(IniFileBatch, ReadsOnceAndWritesOnlyAtCommit) {
  TempDir dir;
  const std::wstring file = dir / L"batch.ini";
  ASSERT_TRUE(dir.write_file(L"batch.ini", "[S]\r\nold=1\r\n"));
  zevo::IniFile ini;
  ini.set_file_name(file.c_str(), false);
  ini.set_section(L"S");
  {
    zevo::IniFile::Batch batch(ini);
    // Changed behind the batch's back: the batch goes on with what it read.
    ASSERT_TRUE(dir.write_file(L"batch.ini", "[S]\r\nold=2\r\n"));
    EXPECT_EQ(ini.get_int(L"old", 0), 1);
    for (int i = 0; i < 100; ++i)
      EXPECT_TRUE(ini.put_int((L"k" + std::to_wstring(i)).c_str(), i));
    EXPECT_EQ(ini.get_int(L"k99", 0), 99);
    EXPECT_EQ(dir.read_file(L"batch.ini"), "[S]\r\nold=2\r\n");  // nothing written yet
    EXPECT_TRUE(batch.commit());
  }
  EXPECT_EQ(ini.get_int(L"old", 0), 1);
  EXPECT_EQ(ini.get_int(L"k42", 0), 42);
  {
    zevo::IniFile::Batch uncommitted(ini);
    ini.put_int(L"k42", 7);
  }
  EXPECT_EQ(ini.get_int(L"k42", 0), 42);
}

TEST(IniFileBatch, AFileThatCannotBeReadIsNeverWritten) {
  TempDir dir;
  const std::wstring file = dir / L"locked.ini";
  ASSERT_TRUE(dir.write_file(L"locked.ini", "[S]\r\nkept=1\r\n"));
  // Opened with no sharing: nobody else can read it while this is open.
  HANDLE lock = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  zevo::IniFile ini;
  ini.set_file_name(file.c_str(), false);
  ini.set_section(L"S");
  {
    zevo::IniFile::Batch batch(ini);
    EXPECT_FALSE(ini.put_int(L"new", 1));
    EXPECT_FALSE(batch.commit());
  }
  EXPECT_FALSE(ini.put_int(L"new", 1));
  CloseHandle(lock);
  EXPECT_EQ(dir.read_file(L"locked.ini"), "[S]\r\nkept=1\r\n");
}

}  // namespace
