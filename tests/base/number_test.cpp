/*
 * Runs one table of texts through both parse_int and String::to_int, which must agree: an optional
 * minus followed by decimal digits gives the number, and everything else gives 0.
 */
#include "base/number.h"
#include "base/string.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase {
  const wchar_t* text;
  int value;
};

TEST(NumberRule, ParsesSignedDecimalAndRejectsEverythingElse) {
  const NumberCase cases[] = {
      {L"", 0},
      {L"-", 0},
      {L"0", 0},
      {L"7", 7},
      {L"42", 42},
      {L"-42", -42},
      {L"932", 932},
      {L"-65001", -65001},
      {L"12a", 0},
      {L"a12", 0},
      {L"--1", 0},
      {L"+5", 0},
      {L" 5", 0},
      {L"5 ", 0},
      {L"1-2", 0},
      {L"007", 7},
      {L"2147483647", 2147483647},
      {L"-2147483648", -2147483647 - 1},
  };
  // A result of 0 is ambiguous: "0" and the rejected "12a" both give it.
  for (const NumberCase& c : cases) {
    EXPECT_EQ(zevo::parse_int(c.text), c.value) << testing::PrintToString(std::wstring(c.text));
    EXPECT_EQ(zevo::String(c.text).to_int(), c.value);
  }
}

}  // namespace
