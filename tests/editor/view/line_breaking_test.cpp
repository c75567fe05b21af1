// The places where a row may end between words: each closing mark, small
// kana and the prolonged sound mark never starts a row, each opening mark
// never ends one, ideographs and kana break anywhere else, Latin words only
// after spaces, and a character is never split.
#include "editor/view/line_breaking.h"

#include <gtest/gtest.h>

#include <string>

using scrivel::view::can_break_before;
using scrivel::view::word_row_end;

namespace {

// Whether a row may end between the two halves of "before|after".
bool breaks(const std::wstring& before, const std::wstring& after) {
  const std::wstring line = before + after;
  return can_break_before(line.c_str(), static_cast<uint32_t>(line.size()),
                          static_cast<uint32_t>(before.size()));
}

const wchar_t kClosers[] =
    L"。、，．」』）】〕〉》・ー"
    L"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ！？)]},.;:!?";
const wchar_t kOpeners[] = L"「『（【〔〈《([{";

}  // namespace

TEST(LineBreaking, NoRowStartsWithAClosingMarkOrSmallKana) {
  for (const wchar_t* c = kClosers; *c; ++c) {
    SCOPED_TRACE(static_cast<int>(*c));
    EXPECT_FALSE(breaks(L"あ", std::wstring(1, *c)));  // after kana
    EXPECT_FALSE(breaks(L"本", std::wstring(1, *c)));  // after an ideograph
    EXPECT_FALSE(breaks(L"ab", std::wstring(1, *c)));  // after a Latin word
    EXPECT_TRUE(breaks(std::wstring(L"あ") + *c, L"本")) << "after the mark";
  }
}

TEST(LineBreaking, NoRowEndsWithAnOpeningMark) {
  for (const wchar_t* c = kOpeners; *c; ++c) {
    SCOPED_TRACE(static_cast<int>(*c));
    EXPECT_FALSE(breaks(std::wstring(1, *c), L"あ"));
    EXPECT_FALSE(breaks(std::wstring(1, *c), L"ab"));
    EXPECT_TRUE(breaks(L"本", std::wstring(1, *c) + L"あ")) << "before the mark";
  }
}

TEST(LineBreaking, WhereWordsEnd) {
  struct {
    const wchar_t* before;
    const wchar_t* after;
    bool breaks;
  } cases[] = {
      {L"the ", L"fox", true},                    // after a space
      {L"the\t", L"fox", true},                   // after a tab
      {L"本\x3000", L"本", true},                 // after an ideographic space
      {L"the", L" fox", false},                   // before a space: the run stays on the row
      {L"the ", L" fox", false},                  // inside a run of spaces
      {L"fo", L"x", false},                       // inside a Latin word
      {L"日", L"本", true},                       // between ideographs
      {L"ひら", L"がな", true},                   // between kana
      {L"ＡＢ", L"Ｃ", true},                     // between fullwidth letters
      {L"abc", L"日本", true},                    // a Latin word, then an ideograph
      {L"日本", L"abc", true},                    // and the other way round
      {L"日本", L"(a)", true},                    // before an opening bracket
      {L"e", L"\x0301", false},                   // before a combining acute accent
      {L"か", L"\x3099", false},                  // before a combining voiced mark
      {L"a", L"\xD835\xDC00", false},             // a Latin letter, then a mathematical A (a pair)
      {L"\xD842\xDFB7", L"本", true},             // a pair ideograph, then an ideograph
      {L"本", L"\xD842\xDFB7", true},             // and before one
      {L"\xD842", L"\xDFB7", false},              // inside the pair
      {L"\xD83D\xDE00", L"\xD83C\xDFFB", false},  // before a skin tone
  };
  for (const auto& c : cases)
    EXPECT_EQ(breaks(c.before, c.after), c.breaks)
        << testing::PrintToString(std::wstring(c.before)) << " | "
        << testing::PrintToString(std::wstring(c.after));
}

TEST(LineBreaking, TheEndOfARowThatIsFull) {
  struct {
    const wchar_t* line;
    uint32_t start, fit, end;
  } cases[] = {
      {L"the quick fox", 0, 6, 4},  // back to the last space
      {L"the quick fox", 0, 3, 4},  // a space at the edge hangs past it
      {L"ab    cd", 0, 3, 6},       // and so does a run of them
      {L"ab  ", 0, 3, 4},           // up to the end of the line
      {L"abcdefgh", 0, 5, 5},       // one word wider than the row: at the edge
      {L"ab cdefgh", 3, 7, 7},      // the same, on a later row of the line
      {L"あいう。え", 0, 3, 2},     // 。 takes the unit before it down
      {L"あい「うえ", 0, 3, 2},     // 「 goes down with the unit after it
      {L"あ。。。え", 0, 3, 3},     // no place to break: at the edge
      {L"a b .cd", 0, 3, 2},        // no end before a closer: back to the space before
      {L"ab .cd", 0, 2, 2},         // and with none before, at the edge
  };
  for (const auto& c : cases) {
    const std::wstring line = c.line;
    EXPECT_EQ(word_row_end(line.c_str(), static_cast<uint32_t>(line.size()), c.start, c.fit), c.end)
        << testing::PrintToString(line) << " from " << c.start << " fitting to " << c.fit;
  }
}
