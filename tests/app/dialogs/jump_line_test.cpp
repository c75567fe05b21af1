// The line the jump dialog's field names, and the message when it names
// none, in the language of the run's locale.
#include "app/dialogs/jump_line.h"
#include "tests/app/res/language_resources.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace lumora_test {
namespace {

TEST(JumpLine, ANumberFromOneToTheLastLineNamesThatLineAndAnythingElseNone) {
  const struct {
    const wchar_t* text;
    int line_count;
    int line;  // 0: none
  } cases[] = {
      {L"7", 10, 7},
      {L"1", 10, 1},
      {L"10", 10, 10},
      {L"00012", 20, 12},
      // Spaces around the number, as a paste brings them.
      {L"  3\t", 10, 3},
      {L"\x3000"
       L"4",
       10, 4},
      // Full-width digits, as a Japanese input method types them.
      {L"\xFF11\xFF12", 20, 12},
      {L"2147483647", INT_MAX, INT_MAX},
      {L"11", 10, 0},
      {L"0", 10, 0},
      {L"", 10, 0},
      {L"   ", 10, 0},
      {L"3 4", 10, 0},
      {L"-3", 10, 0},
      {L"+3", 10, 0},
      {L"12x", 10, 0},
      {L"x12", 10, 0},
      {L"4.5", 10, 0},
      // Past every int: still too large, not wrapped round to a small line.
      {L"4294967298", 10, 0},
      {L"99999999999999999999", INT_MAX, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lumora::jump_line(c.text, c.line_count), c.line)
        << testing::PrintToString(std::wstring(c.text)) << " of " << c.line_count;
  }
}

TEST(JumpLine, TheMessageGivesTheRange) {
  const zevo::String text = lumora::jump_range_text(1234);
  EXPECT_EQ(std::wstring(text.c_str(), text.length()),
            japanese_locale() ? L"1 から 1234 までの行番号を入力してください。"
                              : L"Enter a line number from 1 to 1234.");
}

}  // namespace
}  // namespace lumora_test
