// The grep command line: the placeholders, "%%", and every inserted value
// arriving as exactly one argument of its kind when the line is split the
// way the C runtime splits it.
#include "app/main/grep_command.h"

#include <gtest/gtest.h>

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>
#include <vector>

namespace {

using lumora::GrepValues;

std::vector<std::wstring> split(const zevo::String& line) {
  std::vector<std::wstring> args;
  int n = 0;
  wchar_t** argv = CommandLineToArgvW(line.c_str(), &n);
  for (int i = 0; i < n; ++i)
    args.push_back(argv[i]);
  LocalFree(argv);
  return args;
}

TEST(GrepCommand, PlaceholdersAndPercentSigns) {
  const GrepValues src = {L"D:\\src", L"D:\\src\\a.c", L"a.c"};
  const GrepValues untitled = {L"C:\\work\\", L"", L""};
  struct Case {
    const wchar_t* templ;
    const GrepValues* values;
    const wchar_t* expected;
  } cases[] = {
      {L"grep.exe -n %N %D", &src, L"grep.exe -n a.c D:\\src"},
      {L"grep.exe %1 %F", &src, L"grep.exe D:\\src D:\\src\\a.c"},
      {L"grep.exe -n %N %D", &untitled, L"grep.exe -n \"\" C:\\work\\"},
      // "%%" is one percent sign and nothing else; "%x" drops the "%".
      {L"g %%D", &src, L"g %D"},
      {L"g 100%% %x%", &src, L"g 100% x"},
      {L"g %", &src, L"g "},
      {nullptr, &src, L""},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(c.expected, lumora::grep_command_line(c.templ, *c.values).c_str())
        << (c.templ ? c.templ : L"(null)");
  }
}

TEST(GrepCommand, EveryValueIsOneArgumentOfItsKind) {
  struct Case {
    const wchar_t* templ;
    GrepValues values;
    std::vector<std::wstring> argv;
  } cases[] = {
      // Blanks: quoted, so one argument each.
      {L"grep -n %N %D",
       {L"C:\\My Files", L"C:\\My Files\\a b.txt", L"a b.txt"},
       {L"grep", L"-n", L"a b.txt", L"C:\\My Files"}},
      // A quoted folder ending in "\" keeps its backslash and its quote.
      {L"grep -r x %D", {L"C:\\My Files\\", L"", L""}, {L"grep", L"-r", L"x", L"C:\\My Files\\"}},
      // The template's own quotes: the trailing backslash does not escape them.
      {L"grep -r x \"%D\" y", {L"C:\\dir\\", L"", L""}, {L"grep", L"-r", L"x", L"C:\\dir\\", L"y"}},
      {L"grep \"%F\"", {L"C:\\", L"C:\\a b.c", L"a b.c"}, {L"grep", L"C:\\a b.c"}},
      // A name that begins with "-" is a file, not an option.
      {L"grep x %N", {L"C:\\", L"C:\\-v.txt", L"-v.txt"}, {L"grep", L"x", L".\\-v.txt"}},
      // An empty value is still an argument.
      {L"grep x %F y", {L"C:\\", L"", L""}, {L"grep", L"x", L"", L"y"}},
  };
  for (const Case& c : cases) {
    const zevo::String line = lumora::grep_command_line(c.templ, c.values);
    EXPECT_EQ(c.argv, split(line)) << line.c_str();
  }
}

}  // namespace
