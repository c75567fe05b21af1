// Block-comment state carried to the lines below an edit: by start states
// alone, without tokenising those lines again, and stopping at the first line
// that already starts right. Their comment bits are repaired when read.
#include "tests/editor/doc/lexer_test_util.h"

#include "editor/doc/lexer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using lumora_test::colour_from_scratch;
using lumora_test::Lines;
using lumora_test::same_colouring;
using scrivel::doc::fix_attrs;
using scrivel::doc::KeywordSet;
using scrivel::doc::Line;
using scrivel::doc::reparse;

const wchar_t kC[] = L"1111\r\n/*\r\n*/\r\n//\r\nint\r\nreturn\r\n";

// Lines whose block delimiters all stand in strings or line comments: begun
// in a block comment, each of them ends in it.
std::vector<std::wstring> long_document() {
  static const wchar_t* const kTexts[] = {L"int x; // note /*", L"", L"y = \"/*\";", L"  return x;",
                                          L"\t'/*' + 1"};
  std::vector<std::wstring> texts;
  for (int i = 0; i < 500; ++i)
    texts.emplace_back(kTexts[i % 5]);
  return texts;
}

std::vector<uint8_t> attrs_of(const Line& line) {
  return std::vector<uint8_t>(line.attrs(), line.attrs() + line.length());
}

void fix_all(Lines& lines) {
  for (unsigned i = 0; i < lines.size(); ++i) {
    if (!lines[i]->attrs_fixed) fix_attrs(*lines[i]);
  }
}

TEST(BlockState, CommentOpenedAtTheTopReachesEveryLineByStartStatesAlone) {
  std::unique_ptr<KeywordSet> set(lumora_test::make_set(kC));
  std::vector<std::wstring> texts = long_document();
  Lines lines;
  colour_from_scratch(lines, *set, texts);
  fix_all(lines);
  std::vector<std::vector<uint8_t>> before;
  for (unsigned i = 0; i < lines.size(); ++i)
    before.push_back(attrs_of(*lines[i]));

  Line::insert(lines[0], 0, L"/*", 2);
  EXPECT_TRUE(reparse(lines, *set, 0, 0));
  for (unsigned i = 1; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i));
    ASSERT_EQ(lines[i]->start_state, 1);
    ASSERT_EQ(lines[i]->attrs_fixed, 0);
    // Not tokenised again: the bytes still carry the comment bits of the old
    // start.
    ASSERT_EQ(attrs_of(*lines[i]), before[i]);
  }
  fix_all(lines);
  texts[0] = L"/*" + texts[0];
  Lines inside;
  colour_from_scratch(inside, *set, texts);
  EXPECT_TRUE(same_colouring(lines, inside));

  // Taking the delimiter out again restores every line.
  lines[0]->erase(0, 2);
  EXPECT_TRUE(reparse(lines, *set, 0, 0));
  for (unsigned i = 1; i < lines.size(); ++i)
    ASSERT_EQ(lines[i]->start_state, 0) << "line " << i;
  fix_all(lines);
  for (unsigned i = 0; i < lines.size(); ++i)
    ASSERT_EQ(attrs_of(*lines[i]), before[i]) << "line " << i;
}

TEST(BlockState, CarryingStopsAtTheFirstLineThatAlreadyStartsRight) {
  std::unique_ptr<KeywordSet> set(lumora_test::make_set(kC));
  const std::vector<std::wstring> texts = {L"a", L"b /* c", L"d", L"e */ f", L"g",
                                           L"h", L"/*i",    L"j", L"k */",   L"l"};
  Lines lines;
  colour_from_scratch(lines, *set, texts);
  fix_all(lines);
  const uint8_t starts[] = {0, 0, 1, 1, 0, 0, 0, 1, 1, 0};
  for (unsigned i = 0; i < lines.size(); ++i)
    ASSERT_EQ(lines[i]->start_state, starts[i]) << "line " << i;

  // Closing the comment on line 1 early: lines 2 and 3 change, line 4 starts
  // normally either way, and nothing below it is visited.
  Line::append(lines[1], L" */", 3);
  EXPECT_TRUE(reparse(lines, *set, 1, 1));
  const uint8_t after[] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 0};
  const uint8_t fixed[] = {1, 0, 0, 0, 1, 1, 1, 1, 1, 1};
  for (unsigned i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]->start_state, after[i]) << "line " << i;
    EXPECT_EQ(lines[i]->attrs_fixed, fixed[i]) << "line " << i;
  }

  // An edit that leaves the line's end as it was changes nothing below.
  Line::append(lines[5], L"hh", 2);
  EXPECT_FALSE(reparse(lines, *set, 5, 5));
  for (unsigned i = 6; i < lines.size(); ++i)
    EXPECT_EQ(lines[i]->attrs_fixed, 1) << "line " << i;

  // Reparsing a range: the lines inside take their start from the line above
  // them; the result reports only lines below the range.
  lines[6]->truncate(0);
  EXPECT_TRUE(reparse(lines, *set, 6, 7));
  EXPECT_EQ(lines[7]->start_state, 0);
  EXPECT_EQ(lines[8]->start_state, 0);
  EXPECT_EQ(lines[9]->start_state, 0);

  fix_all(lines);
  Lines fresh;
  colour_from_scratch(fresh, *set, lumora_test::texts_of(lines));
  EXPECT_TRUE(same_colouring(lines, fresh));
}

TEST(BlockState, FixUpStopsAtTheLineEnd) {
  std::unique_ptr<KeywordSet> set(lumora_test::make_set(kC));
  // A long last token, and bytes past the end that start no token.
  const wchar_t kText[] = L"x = abcdefghij;;;;;;;;;;;;;";
  Lines lines;
  lines.insert_at(0, lumora_test::line_with_attrs(kText));
  lines[0]->truncate(14);
  reparse(lines, *set, 0, 0);
  std::memset(lines[0]->attrs() + 14, 0, lines[0]->capacity() - 14);
  lines[0]->start_state = 1;
  fix_attrs(*lines[0]);
  EXPECT_EQ(lines[0]->attrs_fixed, 1);
  for (uint32_t k = 0; k < 14; ++k)
    EXPECT_EQ(lines[0]->attrs()[k] & scrivel::doc::kCommentBit, 1) << "byte " << k;
  for (uint32_t k = 14; k < lines[0]->capacity(); ++k)
    EXPECT_EQ(lines[0]->attrs()[k], 0) << "byte " << k << " past the line end";
}

}  // namespace
