#include "base/argv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> split(const wchar_t* command_line) {
  zevo::Argv args(command_line);
  std::vector<std::wstring> out;
  for (unsigned i = 0; i < args.size(); ++i)
    out.push_back(args[i]);
  return out;
}

struct SplitCase {
  const wchar_t* command_line;
  std::vector<std::wstring> args;
};

TEST(Argv, SplitsAtBlanksWithQuotesOnlyAtTheStartOfAnArgument) {
  const SplitCase cases[] = {
      {L"", {}},
      {L"   ", {}},
      {L"prog", {L"prog"}},
      {L"prog a b", {L"prog", L"a", L"b"}},
      {L"  prog   a    b  ", {L"prog", L"a", L"b"}},
      {L"\"C:\\My Prog\\x.exe\" \"a b\" c", {L"C:\\My Prog\\x.exe", L"a b", L"c"}},
      // Two quotes in a row give an empty argument.
      {L"prog \"\" x", {L"prog", L"", L"x"}},
      // A closing quote followed at once by text starts a new argument there.
      {L"prog \"a b\"c", {L"prog", L"a b", L"c"}},
      // A quote inside an argument is an ordinary character.
      {L"prog a\"b c", {L"prog", L"a\"b", L"c"}},
      // A lone opening quote at the very end adds nothing; an unclosed one runs to the end.
      {L"prog \"", {L"prog"}},
      {L"prog \"abc def", {L"prog", L"abc def"}},
      // Only the space separates: a tab is part of the argument.
      {L"prog a\tb", {L"prog", L"a\tb"}},
      {L"prog -c932 -l10 f.txt", {L"prog", L"-c932", L"-l10", L"f.txt"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(split(c.command_line), c.args)
        << testing::PrintToString(std::wstring(c.command_line));
  }
}

TEST(Argv, ManyArgumentsGrowThePointerList) {
  std::wstring line = L"prog";
  for (int i = 0; i < 500; ++i)
    line += L" a" + std::to_wstring(i);
  std::vector<std::wstring> args = split(line.c_str());
  ASSERT_EQ(args.size(), 501u);
  EXPECT_EQ(args[500], L"a499");
}

}  // namespace
