#include "tests/editor/doc/doc_test_util.h"

#include <gtest/gtest.h>

namespace {

using namespace doc_test;
using scrivel::kEndOfText;
using scrivel::doc::Delete;
using scrivel::doc::Insert;
using Lines = std::vector<std::wstring>;

TEST(TextStore, ANewDocumentHoldsOneEmptyLine) {
  Document d;
  EXPECT_EQ(d.line_count(), 1u);
  EXPECT_EQ(d.line_length(0), 0u);
  EXPECT_EQ(d.line_text(0)[0], 0x007F);  // the sentinel
  EXPECT_EQ(all_text(d), L"");
  EXPECT_FALSE(d.is_modified());
  EXPECT_FALSE(d.can_undo());
}

TEST(TextStore, InsertedLineBreaksSplitLines) {
  struct Case {
    std::wstring before;
    uint32_t column;
    std::wstring text;
    Lines after;
    DPos end;
  };
  const Case cases[] = {
      {L"xyzw", 2, L"ab\r\ncd", {L"xyab", L"cdzw"}, DPos(2, 1)},
      {L"xy", 2, L"\r\n", {L"xy", L""}, DPos(0, 1)},
      {L"xy", 2, L"\r", {L"xy", L""}, DPos(0, 1)},
      {L"xy", 2, L"\n", {L"xy", L""}, DPos(0, 1)},
      {L"xy", 2, L"\n\r", {L"xy", L"", L""}, DPos(0, 2)},
      {L"xy", 2, L"\r\r\n", {L"xy", L"", L""}, DPos(0, 2)},
      {L"xy", 1, L"a\nb\r\nc\rd", {L"xa", L"b", L"c", L"dy"}, DPos(1, 3)},
      // Text ending with a break moves the old tail to a new line at its column 0.
      {L"head tail", 5, L"one\ntwo\n", {L"head one", L"two", L"tail"}, DPos(0, 2)},
      {L"abc", 1, L"", {L"abc"}, DPos(1, 0)},
      // A real U+007F and surrogates are ordinary units.
      {L"ab",
       1,
       L"\x7F\xD83D\xDE00",
       {L"a\x7F\xD83D\xDE00"
        L"b"},
       DPos(4, 0)},
      // Positions are clamped into the text.
      {L"ab", 99, L"c", {L"abc"}, DPos(3, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    Document d;
    Recorder r;
    insert(d, DPos(0, 0), c.before);
    d.add_handler(&r);
    insert(d, DPos(c.column, 0), c.text);
    EXPECT_EQ(lines(d), c.after);
    ASSERT_EQ(r.text.size(), 1u);
    EXPECT_EQ(r.text[0].s, DPos(std::min<uint32_t>(c.column, c.before.size()), 0));
    EXPECT_EQ(r.text[0].e, r.text[0].s);
    EXPECT_EQ(r.text[0].e2, c.end);
    EXPECT_TRUE(r.text[0].normal);
    for (uint32_t i = 0; i < d.line_count(); ++i)
      EXPECT_EQ(d.line_text(i)[d.line_length(i)], 0x7F);
  }
}

TEST(TextStore, DeletingAcrossLinesJoinsHeadAndTail) {
  Document d;
  insert(d, DPos(0, 0), L"first\r\nsecond\r\nthird\r\nfourth");
  Recorder r;
  d.add_handler(&r);
  // Reversed bounds are put in order.
  d.execute(Delete(DPos(3, 2), DPos(2, 0)));
  EXPECT_EQ(lines(d), (Lines{L"fird", L"fourth"}));
  ASSERT_EQ(r.text.size(), 1u);
  EXPECT_EQ(r.text[0].s, DPos(2, 0));
  EXPECT_EQ(r.text[0].e, DPos(3, 2));
  EXPECT_EQ(r.text[0].e2, DPos(2, 0));
  // The undo step holds the deleted text with CR LF between the pieces.
  d.undo();
  EXPECT_EQ(lines(d), (Lines{L"first", L"second", L"third", L"fourth"}));
  EXPECT_EQ(d.range_length(DPos(2, 0), DPos(3, 2)), 3u + 2 + 6 + 2 + 3);

  d.execute(Delete(DPos(0, 0), DPos(kEndOfText, kEndOfText)));
  EXPECT_EQ(lines(d), (Lines{L""}));
  d.execute(Delete(DPos(0, 0), DPos(0, 0)));
  EXPECT_EQ(lines(d), (Lines{L""}));
}

TEST(TextStore, RangeLengthAndGetTextUseCrLf) {
  Document d;
  insert(d, DPos(0, 0), L"ab\ncd\r\n\refg");
  EXPECT_EQ(lines(d), (Lines{L"ab", L"cd", L"", L"efg"}));
  struct Case {
    DPos s, e;
    std::wstring text;
  };
  const Case cases[] = {
      {DPos(0, 0), DPos(0, 0), L""},
      {DPos(1, 0), DPos(2, 0), L"b"},
      {DPos(1, 0), DPos(1, 1), L"b\r\nc"},
      {DPos(2, 0), DPos(0, 2), L"\r\ncd\r\n"},
      {DPos(0, 0), DPos(3, 3), L"ab\r\ncd\r\n\r\nefg"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(d.range_length(c.s, c.e), c.text.size());
    std::wstring got(c.text.size() + 1, L'#');
    d.get_text(&got[0], c.s, c.e);
    EXPECT_EQ(got, c.text + L'\0');
  }
}

TEST(TextStore, CorrectPosClampsIntoTheText) {
  Document d;
  insert(d, DPos(0, 0), L"abc\nde");
  struct Case {
    DPos in, out;
  };
  const Case cases[] = {{DPos(9, 0), DPos(3, 0)},
                        {DPos(1, 9), DPos(1, 1)},
                        {DPos(kEndOfText, kEndOfText), DPos(2, 1)},
                        {DPos(kEndOfText, 0), DPos(3, 0)},
                        {DPos(2, 1), DPos(2, 1)}};
  for (const Case& c : cases) {
    DPos p = c.in;
    d.correct_pos(p);
    EXPECT_EQ(p, c.out);
  }
}

TEST(TextStore, CharacterStepsKeepSurrogatePairsTogether) {
  Document d;
  // a, a pair, a lone high surrogate, b, a lone low surrogate.
  insert(d, DPos(0, 0),
         L"a\xD83D\xDE00\xD800"
         L"b\xDC00\nx");
  struct Case {
    DPos from, left, right;
  };
  const Case cases[] = {
      {DPos(0, 0), DPos(0, 0), DPos(1, 0)},  // the document's start stays
      {DPos(1, 0), DPos(0, 0), DPos(3, 0)},  // over the pair
      {DPos(3, 0), DPos(1, 0), DPos(4, 0)},  // lone high surrogate alone
      {DPos(4, 0), DPos(3, 0), DPos(5, 0)},
      {DPos(5, 0), DPos(4, 0), DPos(6, 0)},  // lone low surrogate alone
      {DPos(6, 0), DPos(5, 0), DPos(0, 1)},  // line end to the next line
      {DPos(0, 1), DPos(6, 0), DPos(1, 1)},  // line start to the previous end
      {DPos(1, 1), DPos(0, 1), DPos(1, 1)},  // the document's end stays
  };
  for (const Case& c : cases) {
    EXPECT_EQ(d.left_of(c.from), c.left) << c.from.column << "," << c.from.line;
    EXPECT_EQ(d.right_of(c.from), c.right) << c.from.column << "," << c.from.line;
  }
}

TEST(TextStore, WordStepsFollowTheTokens) {
  Document d;
  std::wstring kw = c_keywords();
  d.set_keywords(kw.data(), kw.size());
  //          0         1         2
  //          0123456789012345678901234567
  insert(d, DPos(0, 0), L"int  x_1+=\t\t\x65E5\x672C\x8A9E a;");
  // Token starts: int | spaces | x_1 | + | = | tabs | CJK run | space | a | ;
  const uint32_t starts[] = {0, 3, 5, 8, 9, 10, 12, 15, 16, 17};
  for (size_t i = 0; i + 1 < sizeof(starts) / sizeof(starts[0]); ++i) {
    EXPECT_EQ(d.right_of(DPos(starts[i], 0), true), DPos(starts[i + 1], 0)) << starts[i];
    EXPECT_EQ(d.left_of(DPos(starts[i + 1], 0), true), DPos(starts[i], 0)) << starts[i + 1];
    // Inside a token, word start and both steps go to its bounds.
    for (uint32_t c = starts[i]; c < starts[i + 1]; ++c) {
      EXPECT_EQ(d.word_start_of(DPos(c, 0)), DPos(starts[i], 0)) << c;
      if (c > starts[i]) {
        EXPECT_EQ(d.right_of(DPos(c, 0), true), DPos(starts[i + 1], 0)) << c;
        EXPECT_EQ(d.left_of(DPos(c, 0), true), DPos(starts[i], 0)) << c;
      }
    }
  }
  EXPECT_EQ(d.right_of(DPos(17, 0), true), DPos(18, 0));  // the last token ends the line
  EXPECT_EQ(d.right_of(DPos(18, 0), true), DPos(18, 0));

  // A run of seven or more word characters is one word too.
  Document long_words;
  insert(long_words, DPos(0, 0), L"abcdefghijkl mnop");
  EXPECT_EQ(long_words.right_of(DPos(0, 0), true), DPos(12, 0));
  EXPECT_EQ(long_words.right_of(DPos(3, 0), true), DPos(12, 0));
  EXPECT_EQ(long_words.left_of(DPos(12, 0), true), DPos(0, 0));
  EXPECT_EQ(long_words.word_start_of(DPos(10, 0)), DPos(0, 0));

  // Accented letters are part of the word: one step over "naïve", none
  // stopping at the "ï".
  Document accents;
  insert(accents, DPos(0, 0), L"un na\x00EFve caf\x00E9");
  EXPECT_EQ(accents.right_of(DPos(3, 0), true), DPos(8, 0));
  EXPECT_EQ(accents.left_of(DPos(13, 0), true), DPos(9, 0));
  EXPECT_EQ(accents.word_start_of(DPos(6, 0)), DPos(3, 0));
}

}  // namespace
