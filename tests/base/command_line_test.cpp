#include "base/command_line.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Expected {
  std::wstring file;
  int charset;
  int line;
  std::wstring remaining;
};

Expected interpret(const std::wstring& command_line) {
  zevo::Argv args(command_line.c_str());
  zevo::StartRequest r = zevo::interpret_arguments(args);
  return {r.file.c_str(), r.charset, r.line, r.remaining.c_str()};
}

void expect_request(const std::wstring& command_line, const Expected& want) {
  SCOPED_TRACE(testing::PrintToString(command_line));
  Expected got = interpret(command_line);
  EXPECT_EQ(got.file, want.file);
  EXPECT_EQ(got.charset, want.charset);
  EXPECT_EQ(got.line, want.line);
  EXPECT_EQ(got.remaining, want.remaining);
}

TEST(CommandLine, OptionsBeforeTheFileName) {
  struct Case {
    const wchar_t* command_line;
    Expected want;
  };
  const Case cases[] = {
      {L"prog", {L"", 0, -1, L""}},
      {L"prog -l10", {L"", 0, 10, L""}},
      {L"prog -l", {L"", 0, 0, L""}},
      {L"prog -c932 -l120", {L"", 932, 120, L""}},
      {L"prog -c-65001 x.txt", {L"x.txt", -65001, -1, L""}},
      {L"prog -c12a x.txt", {L"x.txt", 0, -1, L""}},
      // Other options, upper-case letters included, are ignored.
      {L"prog -x -C5 -L3 x.txt", {L"x.txt", 0, -1, L""}},
      {L"prog \"-c65001\" \"x.txt\" ", {L"x.txt", 65001, -1, L""}},
      // The last of repeated options wins.
      {L"prog -c932 -c1252 x.txt", {L"x.txt", 1252, -1, L""}},
  };
  for (const Case& c : cases)
    expect_request(c.command_line, c.want);
}

TEST(CommandLine, TheRecoveryCopyToRestore) {
  const struct {
    const wchar_t* command_line;
    const wchar_t* restore;
    const wchar_t* file;
  } cases[] = {
      {L"prog", L"", L""},
      {L"prog -rC:\\r\\1.lmrc", L"C:\\r\\1.lmrc", L""},
      // Quoted whole, a path with blanks is one option.
      {L"prog \"-rC:\\A B\\1.lmrc\"", L"C:\\A B\\1.lmrc", L""},
      {L"prog -r -c932 x.txt", L"", L"x.txt"},
      {L"prog -rC:\\1.lmrc x.txt", L"C:\\1.lmrc", L"x.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.command_line)));
    zevo::Argv args(c.command_line);
    const zevo::StartRequest r = zevo::interpret_arguments(args);
    EXPECT_STREQ(c.restore, r.restore.c_str());
    EXPECT_STREQ(c.file, r.file.c_str());
  }
}

TEST(CommandLine, RemainingArgumentsAreQuotedForOneNewProcess) {
  lumora_test::TempDir dir;
  ASSERT_TRUE(dir.write_file(L"a.txt"));
  std::wstring a = dir / L"a.txt";
  expect_request(L"prog " + a + L" b.txt", {a, 0, -1, L"\"b.txt\" "});
  expect_request(L"prog " + a + L" -c65001 b.txt c.txt",
                 {a, 0, -1, L"\"-c65001\" \"b.txt\" \"c.txt\" "});
  // An option after the file name belongs to the next process.
  expect_request(L"prog -c932 " + a + L" -l5", {a, 932, -1, L"\"-l5\" "});
}

TEST(CommandLine, NamesSplitAtBlanksAreRejoinedAgainstTheFileSystem) {
  lumora_test::TempDir dir;
  ASSERT_TRUE(dir.make_dir(L"My Files"));
  ASSERT_TRUE(dir.write_file(L"My Files\\a.txt"));
  ASSERT_TRUE(dir.write_file(L"two  words.txt"));
  ASSERT_TRUE(dir.write_file(L"one word.txt"));
  ASSERT_TRUE(dir.make_dir(L"folder"));
  const std::wstring t = dir.path();

  // D:\My does not exist, so the pieces are joined until a file appears.
  expect_request(L"prog " + t + L"\\My Files\\a.txt", {t + L"\\My Files\\a.txt", 0, -1, L""});
  expect_request(L"prog " + t + L"\\one word.txt more",
                 {t + L"\\one word.txt", 0, -1, L"\"more\" "});
  // Joining puts back one blank per split, so a double blank cannot be rebuilt.
  expect_request(L"prog " + t + L"\\two  words.txt", {t + L"\\two", 0, -1, L"\"words.txt\" "});
  // No joined name clears the directory bit: the first piece stays alone.
  expect_request(L"prog " + t + L"\\My Files\\missing.txt",
                 {t + L"\\My", 0, -1, L"\"Files\\missing.txt\" "});
  // A real folder is passed on as it is.
  expect_request(L"prog " + t + L"\\folder", {t + L"\\folder", 0, -1, L""});
  expect_request(L"prog " + t + L"\\folder b.txt", {t + L"\\folder", 0, -1, L"\"b.txt\" "});
  // A quoted name is one argument and needs no joining.
  expect_request(L"prog -l3 \"" + t + L"\\My Files\\a.txt\"",
                 {t + L"\\My Files\\a.txt", 0, 3, L""});
  // Joining may swallow an option written after a split name.
  ASSERT_TRUE(dir.write_file(L"x -l7"));
  expect_request(L"prog " + t + L"\\x -l7", {t + L"\\x -l7", 0, -1, L""});
}

}  // namespace
