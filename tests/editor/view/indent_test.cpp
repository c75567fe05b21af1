// The arithmetic of indentation on one line: the leading blanks, the
// letters before a column, the spaces to the next tab stop and what one
// unindent removes.
#include "editor/view/indent.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

using scrivel::view::leading_blanks;
using scrivel::view::letters_before;
using scrivel::view::spaces_to_tab_stop;
using scrivel::view::unindent_length;

uint32_t length(const wchar_t* s) {
  return static_cast<uint32_t>(wcslen(s));
}

TEST(Indent, LeadingBlanksAreSpacesAndTabs) {
  const struct {
    const wchar_t* line;
    uint32_t want;
  } cases[] = {{L"", 0},     {L"x", 0},       {L"  x", 2}, {L"\t \tx", 3},
               {L"    ", 4}, {L"\x3000x", 0}, {L" \r", 1}};
  for (const auto& c : cases)
    EXPECT_EQ(c.want, leading_blanks(c.line, length(c.line))) << c.line;
}

TEST(Indent, LettersCountTabStopsAndWideCharacters) {
  const struct {
    const wchar_t* line;
    uint32_t column;
    int tab_step;
    uint32_t want;
  } cases[] = {
      {L"abc", 3, 4, 3},          {L"a\tb", 2, 4, 4},  // the tab reaches letter 4
      {L"abcd\t", 5, 4, 8},                            // a tab at a stop goes a whole step
      {L"\x65E5\x672C", 2, 4, 4},                      // two wide characters
      {L"\xFF71x", 2, 4, 2},                           // half-width katakana counts 1
      {L"\xD83D\xDE00", 2, 4, 2},                      // a surrogate pair is one wide character
      {L"a\tb", 2, 0, 2},                              // a step of 0 is taken as 1
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.want, letters_before(c.line, c.column, c.tab_step)) << c.line << " " << c.column;
}

TEST(Indent, SpacesReachTheNextTabStop) {
  EXPECT_EQ(4u, spaces_to_tab_stop(L"", 0, 4));
  EXPECT_EQ(2u, spaces_to_tab_stop(L"ab", 2, 4));
  EXPECT_EQ(4u, spaces_to_tab_stop(L"abcd", 4, 4));
  EXPECT_EQ(1u, spaces_to_tab_stop(L"\x65E5x", 2, 4));  // after 3 letters
  EXPECT_EQ(8u, spaces_to_tab_stop(L"\t", 1, 8));
  EXPECT_EQ(1u, spaces_to_tab_stop(L"ab", 2, -3));
}

TEST(Indent, AnUnindentTakesOneTabOrUpToAStepOfSpaces) {
  const struct {
    const wchar_t* line;
    uint32_t want;
  } cases[] = {
      {L"\t\tx", 1},    // one tab
      {L"      x", 4},  // a step of spaces, the rest stays
      {L"  x", 2},      // fewer spaces than a step: all of them
      {L"  \tx", 2},    // the spaces before a tab
      {L"x  ", 0},      // blanks after text are not an indent
      {L"", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.want, unindent_length(c.line, length(c.line), 4)) << c.line;
}

}  // namespace
