// Incremental re-wrapping: after every random edit (text with line breaks,
// tabs, ideographs, wide units and surrogate pairs, deletions that may cut a
// pair in two) and random scrolling, the rows equal a view built from
// scratch, and the view's invariants hold; with rows broken at any unit and
// between words (with spaces, kana and the marks that bind to their
// neighbours).
#include "view_harness.h"

#include "editor/doc/commands.h"

#include <gtest/gtest.h>

#include <random>

using scrivel::view::kNoWrap;
using scrivel::view::kWrapAtEdge;
using view_test::DPos;
using view_test::RecordingSurface;
using view_test::ViewFixture;
using view_test::ViewImpl;
using view_test::wline;

namespace {

// max_length counts pieces, not units: with 12, the text can be empty or reach 48 units when every
// piece is "word". The bounds 11 and 9 are the last indices of the two tables and must change with
// them.
std::wstring random_text(std::mt19937& rng, int max_length, bool words = false) {
  static const wchar_t* pieces[] = {L"a",    L"b",        L"xyz",    L"\t",     L" ",
                                    L"\r\n", L"\r\n\r\n", L"\x4E00", L"\xFFFD", L"\xD83D\xDE00"};
  static const wchar_t* word_pieces[] = {L"word",   L"a",      L" ",      L"  ",
                                         L"\t",     L"\r\n",   L"\x3042", L"\x3002",
                                         L"\x300C", L"\x300D", L"\x30FC", L"\xD83D\xDE00"};
  std::uniform_int_distribution<int> piece(0, words ? 11 : 9), length(0, max_length);
  std::wstring text;
  for (int n = length(rng); n > 0; --n)
    text += words ? word_pieces[piece(rng)] : pieces[piece(rng)];
  return text;
}

// Needs a document of at least one line, since the last index is line_count() - 1. The column
// range includes the line's length, so edits also land at the end of a line, just before its
// break.
DPos random_pos(std::mt19937& rng, scrivel::doc::Document& doc) {
  uint32_t line = std::uniform_int_distribution<uint32_t>(0, doc.line_count() - 1)(rng);
  uint32_t column = std::uniform_int_distribution<uint32_t>(0, doc.line_length(line))(rng);
  return DPos(column, line);
}

// The fresh view reads the finished document and lays it out in a single relayout(), so it owes
// nothing to earlier edits. wrap_type and width must be the ones the fixture was made with. A
// failed ASSERT returns from this function only, so callers test HasFatalFailure() afterwards.
void expect_same_as_from_scratch(ViewFixture& f, int wrap_type, int width, int step) {
  ViewImpl& v = *f.view;
  RecordingSurface surface;
  ViewImpl fresh(f.doc.impl(), f.factory, scrivel::VConfig::built_in(96), surface, width, 300);
  fresh.set_break_words(v.break_words());
  fresh.canvas().on_config_change(wrap_type, false);
  fresh.relayout();
  // Checked before the loop, which indexes wraps() by document line.
  ASSERT_EQ(v.wraps().size(), f.doc.line_count()) << "step " << step;
  uint32_t rows = 0;
  for (uint32_t i = 0; i < f.doc.line_count(); ++i) {
    ASSERT_EQ(wline(v, i), wline(fresh, i))
        << "step " << step << " line " << i
        << testing::PrintToString(std::wstring(f.doc.line_text(i), f.doc.line_length(i)));
    rows += v.rows(i);
  }
  ASSERT_EQ(v.row_count(), rows) << "step " << step;
  ASSERT_EQ(v.row_count(), fresh.row_count()) << "step " << step;
  ASSERT_EQ(v.text_width(), fresh.text_width()) << "step " << step;
  // The top of the window.
  ASSERT_LT(v.top_line(), f.doc.line_count()) << "step " << step;
  ASSERT_GE(v.top_row(), 0) << "step " << step;
  ASSERT_LT(static_cast<uint32_t>(v.top_row()), v.rows(v.top_line())) << "step " << step;
  // The scroll position counts wrapped rows: those of all lines above the top line, plus the rows
  // of that line already scrolled past.
  ASSERT_EQ(static_cast<uint32_t>(v.vscroll().nPos), v.row_of_line(v.top_line()) + v.top_row())
      << "step " << step;
  // The greatest position the bar allows: 100 rows in a 300 px window give nMax 117 and nPage 19,
  // so 117 - 19 + 1 = 99, the last row at the top.
  ASSERT_LE(v.vscroll().nPos, v.vscroll().nMax - static_cast<int>(v.vscroll().nPage) + 1)
      << "step " << step;
}

// words: rows break between words, over text of words, spaces and kana.
void random_edits(int wrap_type, int width, unsigned seed, bool words = false) {
  std::mt19937 rng(seed);
  ViewFixture f(L"", wrap_type, width);
  // Set while the text is still empty, so every edit below is wrapped in this mode.
  f.view->set_break_words(words);
  for (int step = 0; step < 400; ++step) {
    int what = std::uniform_int_distribution<int>(0, 9)(rng);
    // Of ten equally likely values, 0 to 4 insert, 5 to 7 delete, 8 replaces and 9 scrolls, so the
    // text tends to gain lines to scroll through.
    if (what < 5) {
      f.insert(random_pos(rng, f.doc), random_text(rng, 12, words));
    } else if (what < 8) {
      // The two positions are drawn independently, so the second may come before the first or
      // equal it.
      f.erase(random_pos(rng, f.doc), random_pos(rng, f.doc));
    } else if (what < 9) {
      std::wstring text = random_text(rng, 6, words);
      f.doc.execute(scrivel::doc::Replace(random_pos(rng, f.doc), random_pos(rng, f.doc),
                                          text.data(), static_cast<uint32_t>(text.size())));
    } else {
      f.view->scroll_rows(std::uniform_int_distribution<int>(-20, 20)(rng), false);
    }
    expect_same_as_from_scratch(f, wrap_type, width, step);
    if (testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace

TEST(Rewrapping, RandomEditsWithoutWrapping) {
  random_edits(kNoWrap, 400, 1);
}
TEST(Rewrapping, RandomEditsWrappingAtSevenLetters) {
  random_edits(7, 400, 2);
}
TEST(Rewrapping, RandomEditsWrappingAtTheEdge) {
  random_edits(kWrapAtEdge, 123, 3);
}
TEST(Rewrapping, RandomEditsWrappingAtOneLetter) {
  random_edits(1, 400, 4);
}

TEST(Rewrapping, RandomEditsBreakingBetweenWordsAtSevenLetters) {
  random_edits(7, 400, 6, true);
}
TEST(Rewrapping, RandomEditsBreakingBetweenWordsAtTheEdge) {
  random_edits(kWrapAtEdge, 123, 7, true);
}
TEST(Rewrapping, RandomEditsBreakingBetweenWordsAtThreeLetters) {
  random_edits(3, 400, 8, true);
}

TEST(Rewrapping, UndoAndRedoGiveTheRowsBack) {
  std::mt19937 rng(5);
  ViewFixture f(L"", 5, 400);
  for (int step = 0; step < 60; ++step)
    f.insert(random_pos(rng, f.doc), random_text(rng, 10));
  // Two undos, then a redo: 60 steps make 40 undos and 20 redos, so rows are compared after
  // changes in both directions while the text gradually goes back.
  for (int step = 0; step < 60; ++step) {
    if (step % 3 == 2)
      f.doc.redo();
    else
      f.doc.undo();
    expect_same_as_from_scratch(f, 5, 400, step);
    if (HasFatalFailure()) return;
  }
}
