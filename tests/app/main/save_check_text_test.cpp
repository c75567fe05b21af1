/*
 * Checks the wording built around a save: a question listing characters lost in an encoding, a
 * name for mixed line ends with the number that would change, and a format filled with a text and
 * an optional number.
 */
#include "app/main/save_check_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lumora::LostCharacter;

const lumora::LossFormats kFormats = {L"%d lost as %ls:", L"U+%04X \"%ls\" at %u:%u",
                                      L"and %d more"};

std::wstring text_of(const zevo::String& s) {
  return std::wstring(s.c_str(), s.length());
}

TEST(LossQuestion, ListsTheFirstCharactersFromOneAndCountsTheRest) {
  // Line and column count from zero here and from one in the text: {2, 0} shows as 3:1. Of 7 lost,
  // 2 are listed, which leaves "5 more".
  const LostCharacter lost[] = {{0, 4, 0xE9}, {2, 0, 0x1F600}};
  EXPECT_EQ(L"7 lost as SJIS:\nU+00E9 \"\u00e9\" at 1:5\nU+1F600 \"\U0001F600\" at 3:1\nand 5 more",
            text_of(lumora::loss_question(kFormats, L"SJIS", 7, lost, 2)));
  // All of them listed: no "more" line; a list longer than the count is cut.
  EXPECT_EQ(L"1 lost as SJIS:\nU+00E9 \"\u00e9\" at 1:5",
            text_of(lumora::loss_question(kFormats, L"SJIS", 1, lost, 2)));
}

TEST(LineEnds, TheMixtureNamesTheSavedStyleFirstAndCountsWhatChanges) {
  const struct {
    int save;
    uint32_t cr, lf, crlf;
    const wchar_t* shown;
    // The line ends not already in the saved style: saving as LF (1) with 1 CR, 3 LF and 10 CRLF
    // changes 1 + 10 = 11.
    uint32_t changed;
  } cases[] = {
      {2, 0, 0, 10, L"CRLF", 0}, {2, 0, 3, 10, L"CRLF+LF", 3}, {1, 1, 3, 10, L"LF+CRLF+CR", 11},
      {0, 5, 0, 0, L"CR", 0},    {0, 5, 2, 0, L"CR+LF", 2},    {1, 0, 0, 0, L"LF", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.shown, text_of(lumora::line_end_mixture(c.save, c.cr, c.lf, c.crlf))) << c.shown;
    EXPECT_EQ(c.changed, lumora::line_ends_changed(c.save, c.cr, c.lf, c.crlf)) << c.shown;
  }
}

TEST(Fill, PutsTheTextAndTheNumber) {
  EXPECT_EQ(L"UTF-8, on line 3", text_of(lumora::fill(L"%ls, on line %u", L"UTF-8", 3)));
  EXPECT_EQ(L"UTF-8, as asked", text_of(lumora::fill(L"%ls, as asked", L"UTF-8")));
}

}  // namespace
