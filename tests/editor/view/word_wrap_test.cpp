// Rows broken between words, from tables: a text, a wrapping width and the
// rows it shows, written out as text ("|" between rows). Widths: 8 px for
// ASCII and the fullwidth forms, 16 for kana, ideographs, their marks and
// pairs, 100 for U+FFFD, tabs of 32; "at N" wraps at N letters (N x 8 px).
#include "view_harness.h"

#include "base/text/surrogates.h"
#include "editor/view/line_breaking.h"

#include <gtest/gtest.h>

#include <string>

using scrivel::view::kWrapAtEdge;
using view_test::DPos;
using view_test::ViewFixture;
using view_test::ViewImpl;
using view_test::VPos;

namespace {

// A view of text wrapped at wrap_type, breaking between words.
struct WordView {
  WordView(const std::wstring& text, int wrap_type, int client_width = 400)
      : f(text, wrap_type, client_width, 2000) {
    f.view->set_break_words(true);
    f.view->relayout();
  }
  ViewFixture f;
};

// Line l's rows as text, "|" between them.
std::wstring rows_text(const ViewImpl& v, const view_test::Document& doc, uint32_t l) {
  std::wstring out;
  const scrivel::view::WLine& w = v.wraps()[l];
  for (unsigned r = 0; r < w.rows(); ++r) {
    if (r) out += L'|';
    out.append(doc.line_text(l) + w.row_start(r), w.row_end(r) - w.row_start(r));
  }
  return out;
}

struct RowsCase {
  const char* name;
  std::wstring text;  // one line
  int wrap_type;
  int client_width;
  std::wstring rows;
};

const std::wstring kMathA = L"\xD835\xDC00";    // U+1D400, a letter of a Latin word (a pair)
const std::wstring kShikaru = L"\xD842\xDF9F";  // U+20B9F, an ideograph (a pair)

std::vector<RowsCase> rows_cases() {
  return {
      {"English: each row ends after a space", L"the quick brown fox", 8, 400,
       L"the |quick |brown |fox"},
      {"a row ends exactly at the edge", L"the quick brown", 10, 400, L"the quick |brown"},
      {"spaces at the edge hang past it", L"aaaa    bbbb", 5, 400, L"aaaa    |bbbb"},
      {"trailing spaces hang on the last row", L"ab cd   ", 5, 400, L"ab cd   "},
      {"a word wider than the row breaks at the last letter that fits", L"ab abcdefghijkl", 5, 400,
       L"ab |abcde|fghij|kl"},
      {"a unit wider than the row gets a row of its own", L"ab \xFFFD cd", 10, 400,
       L"ab |\xFFFD| cd"},
      {"Japanese: any two characters", L"あいうえおかきくけこ", 6, 400, L"あいう|えおか|きくけ|こ"},
      {"。 is not the first of a row", L"あいう。えお", 6, 400, L"あい|う。え|お"},
      {"、 and 」 neither", L"「あい」、うえお", 6, 400, L"「あ|い」、|うえお"},
      {"small kana and ー stay with the kana before", L"あいウィンドウのメッセージ", 6, 400,
       L"あい|ウィン|ドウの|メッ|セージ"},
      {"「 is not the last of a row", L"あい「うえお」", 6, 400, L"あい|「うえ|お」"},
      {"（ neither", L"あいう（え）お", 7, 400, L"あいう|（え）お"},
      {"a run of marks that fits nowhere breaks at the edge", L"あ。。。。え", 6, 400,
       L"あ。。|。。え"},
      {"Latin then Japanese, at the script change", L"Lumoraは軽いエディタです", 8, 400,
       L"Lumoraは|軽いエ|ディタで|す"},
      {"Japanese then Latin", L"漢字abcdef", 6, 400, L"漢字|abcdef"},
      {"an ASCII closer after Japanese", L"あいう)えお", 6, 400, L"あい|う)え|お"},
      {"fullwidth letters are words of their own", L"ＡＢＣＤＥＦ", 4, 400, L"ＡＢＣＤ|ＥＦ"},
      {"a tab ends a word", L"ab\tcd ef", 5, 400, L"ab\t|cd ef"},
      {"a tab at the edge hangs", L"abcd\tef", 5, 400, L"abcd\t|ef"},
      {"a word of pairs breaks between pairs, never inside one", L"ab " + kMathA + kMathA + kMathA,
       5, 400, L"ab |" + kMathA + kMathA + L"|" + kMathA},
      {"pair ideographs are words of their own", L"a " + kShikaru + kShikaru + kShikaru, 4, 400,
       L"a " + kShikaru + L"|" + kShikaru + kShikaru},
      {"a combining mark stays with its letter", L"ab e\x0301", 4, 400, L"ab |e\x0301"},
      {"at the window edge too", L"the quick brown fox", kWrapAtEdge, 83, L"the quick |brown fox"},
  };
}

}  // namespace

TEST(WordWrapping, RowsOfEveryCase) {
  for (const RowsCase& c : rows_cases()) {
    SCOPED_TRACE(c.name);
    WordView w(c.text, c.wrap_type, c.client_width);
    ASSERT_EQ(w.f.doc.line_count(), 1u);
    EXPECT_EQ(rows_text(*w.f.view, w.f.doc, 0), c.rows);
    EXPECT_EQ(w.f.view->row_count(), w.f.view->rows(0));
  }
}

// Every caret position of every case maps to a point on the row it is shown
// on and back to itself: the mouse and the caret agree on the new rows.
TEST(WordWrapping, EveryPositionMapsToAPointAndBack) {
  for (const RowsCase& c : rows_cases()) {
    SCOPED_TRACE(c.name);
    WordView w(c.text, c.wrap_type, c.client_width);
    ViewImpl& v = *w.f.view;
    const wchar_t* text = w.f.doc.line_text(0);
    for (uint32_t column = 0; column <= w.f.doc.line_length(0); ++column) {
      if (column > 0 && zevo::is_high_surrogate(text[column - 1])) continue;  // inside a pair
      DPos d(column, 0);
      VPos at;
      v.to_vpos(d, at);
      EXPECT_EQ(at.view_row, v.wraps()[0].row_of_column(column)) << "column " << column;
      VPos back;
      v.point_to_vpos(v.canvas().text_zone().left + at.x,
                      static_cast<int>(at.view_row) * view_test::kLineHeight + 3, back, false);
      EXPECT_EQ(back.column, column);
      EXPECT_EQ(back.view_row, at.view_row) << "column " << column;
    }
  }
}

// A long Japanese text at every width from 8 to 30 letters (4 to 15
// ideographs, room for the longest run that must stay together): no row starts
// with a closing mark or ends with an opening one, and no row is wider than
// the wrap width.
TEST(WordWrapping, AJapaneseTextKeepsTheRulesAtEveryWidth) {
  const std::wstring text =
      L"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗い"
      L"じめじめした所でニャーニャー泣いていた事だけは記憶している。「吾輩はここで始めて"
      L"人間というものを見た」（しかもあとで聞くとそれは書生という人間中で一番獰悪な種族"
      L"であったそうだ）。ちょっと、ティーカップ！？";
  const std::wstring closers = L"。、」）ーっゃょィッャ！？";
  const std::wstring openers = L"「（";
  for (int letters = 8; letters <= 30; ++letters) {
    SCOPED_TRACE(letters);
    WordView w(text, letters);
    const scrivel::view::WLine& row = w.f.view->wraps()[0];
    ASSERT_GT(row.rows(), 1u);
    for (unsigned r = 0; r < row.rows(); ++r) {
      const uint32_t s = row.row_start(r), e = row.row_end(r);
      if (r > 0) {
        EXPECT_EQ(closers.find(text[s]), std::wstring::npos) << "row " << r;
      }
      if (r + 1 < row.rows()) {
        EXPECT_EQ(openers.find(text[e - 1]), std::wstring::npos) << "row " << r;
      }
      EXPECT_LE(w.f.view->measure(text.c_str() + s, e - s), letters * 8) << "row " << r;
    }
  }
}

// Turned off, the rows break at any unit as before; the row count and the
// line starts follow the change.
TEST(WordWrapping, TurningItOffAndOnWrapsAgain) {
  WordView w(view_test::join_lines({L"the quick brown fox", L"end"}), 8);
  EXPECT_EQ(rows_text(*w.f.view, w.f.doc, 0), L"the |quick |brown |fox");
  EXPECT_EQ(w.f.view->row_of_line(1), 4u);
  w.f.view->set_break_words(false);
  w.f.view->relayout();
  EXPECT_EQ(rows_text(*w.f.view, w.f.doc, 0), L"the quic|k brown |fox");
  EXPECT_EQ(w.f.view->row_of_line(1), 3u);
  EXPECT_EQ(w.f.view->row_count(), 4u);
}

// Editing a row changes the break of the row before it.
TEST(WordWrapping, AnEditMovesTheBreakOfTheRowBefore) {
  struct {
    const char* name;
    std::wstring text;
    DPos from, to;  // erased, then
    std::wstring typed;
    std::wstring rows;
  } cases[] = {
      // "quick" shortened to "qu" fits on the first row again.
      {"a shorter word goes up", L"the quick brown", DPos(6, 0), DPos(9, 0), L"", L"the qu |brown"},
      // 。 typed at the start of the second row takes "う" down with it.
      {"a closing mark typed at a row start", L"あいうえお", DPos(3, 0), DPos(3, 0), L"。",
       L"あい|う。え|お"},
      // The space that ended the first row goes: one long word breaks at the edge.
      {"the space before a row goes", L"abcd efgh", DPos(4, 0), DPos(5, 0), L"", L"abcdef|gh"},
      // Spaces over three rows, then 。: no row may end before it, so the
      // spaces break at the edge. Without it they all hang on the first row.
      {"a closing mark after a long run of spaces goes", L"ab" + std::wstring(18, L' ') + L"。cd",
       DPos(20, 0), DPos(21, 0), L"", L"ab" + std::wstring(18, L' ') + L"|cd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WordView w(c.text, 6);
    if (!(c.from == c.to)) w.f.erase(c.from, c.to);
    if (!c.typed.empty()) w.f.insert(c.from, c.typed);
    EXPECT_EQ(rows_text(*w.f.view, w.f.doc, 0), c.rows);
    EXPECT_EQ(w.f.view->row_count(), w.f.view->rows(0));
  }
}
