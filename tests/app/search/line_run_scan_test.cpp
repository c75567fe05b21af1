// The plain engine's scan of many lines at once (scan_lines), which reads
// the lines that lie one after another in the line arena as one array of
// units, headers, sentinels and spare capacity included: a table of lines
// and patterns laid out in one run, or with one line moved to a later block
// of the same region or of another one, against the index expected and
// against the engine's own search of each line in turn.
#include "app/search/plain_search.h"
#include "app/search/searchable.h"
#include "editor/doc/commands.h"
#include "editor/doc/document.h"
#include "editor/doc/line.h"
#include "editor/doc/line_arena.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lumora {
namespace {

using scrivel::doc::Line;
using scrivel::doc::LinePtr;

enum class Layout {
  one_run,       // every line carved after the one before, in one region
  moved_nearby,  // the line at `moved` carved again after the others, in the same region
  moved_away,    // the same in another region
};

// Whether the lines lie at rising addresses in one region: one run.
bool one_run(const std::vector<const Line*>& lines) {
  for (size_t k = 1; k < lines.size(); ++k)
    if (reinterpret_cast<uintptr_t>(lines[k]) <= reinterpret_cast<uintptr_t>(lines[k - 1]) ||
        !scrivel::doc::in_one_line_region(lines[0], lines[k]))
      return false;
  return true;
}

// Lines made from the given units in the given layout, and their owners.
class LaidOutLines {
 public:
  LaidOutLines(const std::vector<std::wstring>& units, Layout layout, size_t moved) {
    // A region that fills up half way starts the lines again in the next,
    // which has room for them and the moved one.
    for (int attempt = 0; attempt < 2; ++attempt) {
      make(units);
      if (!one_run(lines_)) continue;
      if (layout == Layout::one_run) return;
      LinePtr copy = make_line(units[moved]);
      while (layout == Layout::moved_away &&
             scrivel::doc::in_one_line_region(lines_[0], copy.get())) {
        owners_.push_back(Line::create(L"", 0, 2000));  // fills the region
        copy = make_line(units[moved]);
      }
      const bool nearby = scrivel::doc::in_one_line_region(lines_[0], copy.get());
      // The line's old block stays where it was, its units unchanged, as
      // a freed block does: the scan may read it, never report it.
      lines_[moved] = copy.get();
      owners_.push_back(std::move(copy));
      if (nearby == (layout == Layout::moved_nearby)) {
        // Only the last line moved nearby leaves the lines one run, with
        // its old block inside.
        EXPECT_EQ(nearby && moved + 1 == units.size(), one_run(lines_));
        return;
      }
    }
    ADD_FAILURE() << "the lines could not be laid out";
  }
  const std::vector<const Line*>& lines() const { return lines_; }

 private:
  // A line holding `units` up to a '|', if any: what follows it stays in
  // the line's spare capacity, after its sentinel.
  static LinePtr make_line(const std::wstring& units) {
    LinePtr line = Line::create(units.data(), static_cast<uint32_t>(units.size()), 0);
    const size_t bar = units.find(L'|');
    if (bar != std::wstring::npos) line->truncate(static_cast<uint32_t>(bar));
    return line;
  }
  void make(const std::vector<std::wstring>& units) {
    lines_.clear();
    for (const std::wstring& u : units) {
      owners_.push_back(make_line(u));
      lines_.push_back(owners_.back().get());
    }
  }

  std::vector<LinePtr> owners_;
  std::vector<const Line*> lines_;  // not owned
};

struct Case {
  const char* what;
  std::wstring pattern;
  bool ignore_case;
  std::vector<std::wstring> lines;
  int expected;  // the index of the first line with a match, or -1
};

const std::wstring kFill(40, L'x');  // long enough for the 32-begin blocks
const std::wstring kShort = L"xyz";

const Case kCases[] = {
    {"at the run's start", L"Needle42", false, {L"Needle42" + kFill, kFill, kFill}, 0},
    {"at the run's end", L"Needle42", false, {kFill, kFill, kFill + L"Needle42"}, 2},
    {"at a line's start", L"Needle42", false, {kFill, kFill, L"Needle42" + kFill, kFill}, 2},
    {"at a line's end", L"Needle42", false, {kFill, kFill + L"Needle42", kFill, kFill}, 1},
    {"on short lines", L"Q", false, {kShort, kShort, kShort, L"xQ", kShort, kShort}, 3},
    {"the first of two", L"Needle42", false, {kFill, kFill + L"Needle42", L"Needle42"}, 1},
    {"across a line end", L"Needle42", false, {kFill + L"Need", L"le42" + kFill, kFill}, -1},
    {"into the sentinel", L"42\x7F", false, {kFill + L"42", kFill, kFill}, -1},
    {"a real U+007F", L"42\x7F", false, {kFill + L"42", kFill + L"42\x7F", kFill}, 1},
    // A line of 65 units has 'A' (0x0041) in its header's length and capacity.
    {"header units", L"A", false, {std::wstring(65, L'x'), std::wstring(65, L'x'), kFill}, -1},
    {"header units, ignoring case", L"a", true, {std::wstring(65, L'x'), kFill, kFill}, -1},
    {"spare capacity", L"Needle42", false, {kFill + L"|Needle42", kFill, kFill}, -1},
    {"a surrogate pair", L"\xD83D\xDE00", false, {kFill, kFill + L"\xD83D\xDE00", kFill}, 1},
    {"a pair split by a line end",
     L"\xD83D\xDE00",
     false,
     {kFill + L"\xD83D", L"\xDE00" + kFill, kFill},
     -1},
    {"ignoring ASCII case", L"nEEDLE42", true, {kFill, kFill, kFill + L"Needle42"}, 2},
    {"accented letters do not fold",
     L"\xE9t\xE9",
     true,
     {kFill + L"\xC9T\xC9", kFill + L"\xE9T\xE9", kFill},
     1},
    {"the Kelvin sign is no k", L"k", true, {kFill + L"\x212A", kFill, kFill + L"K"}, 2},
    {"longer than every line but one",
     std::wstring(50, L'x'),
     false,
     {kFill, kFill, kFill + L"xxxxxxxxxx", kFill},
     2},
    {"longer than the run", std::wstring(200, L'x'), false, {kFill, kFill, kFill}, -1},
    {"none at all", L"Needle42", false, {kFill, kShort, kFill, kShort}, -1},
};

std::unique_ptr<Searchable> engine_for(const Case& c) {
  if (c.ignore_case) return std::make_unique<NSearch<IgnoreCase>>(c.pattern.c_str());
  return std::make_unique<NSearch<CaseSensitive>>(c.pattern.c_str());
}

// The index scan_lines gives, or -1; the engine's search of each line in
// turn (the base's scan_lines) must agree.
int first_line(Searchable& engine, const std::vector<const Line*>& lines) {
  uint32_t index = 0, each = 0;
  const SearchResult r =
      engine.scan_lines(lines.data(), static_cast<uint32_t>(lines.size()), &index);
  const SearchResult r_each =
      engine.Searchable::scan_lines(lines.data(), static_cast<uint32_t>(lines.size()), &each);
  EXPECT_EQ(r_each, r);
  if (r != SearchResult::found) return -1;
  EXPECT_EQ(each, index);
  return static_cast<int>(index);
}

TEST(LineRunScan, FindsTheFirstLineWithAMatchInEveryLayout) {
  // With AVX2 where the processor has it, and with SSE2 alone.
  for (bool avx2 : {true, false}) {
    set_avx2_scan_allowed(avx2);
    for (const Case& c : kCases) {
      const std::unique_ptr<Searchable> engine = engine_for(c);
      SCOPED_TRACE(testing::Message() << c.what << (avx2 ? "" : ", SSE2 alone"));
      EXPECT_EQ(c.expected, first_line(*engine, LaidOutLines(c.lines, Layout::one_run, 0).lines()));
      // Each line in turn moved out of the run, which breaks it there.
      for (size_t moved = 0; moved < c.lines.size(); ++moved) {
        for (Layout layout : {Layout::moved_nearby, Layout::moved_away}) {
          SCOPED_TRACE(testing::Message()
                       << "moved line " << moved << " away " << (layout == Layout::moved_away));
          EXPECT_EQ(c.expected, first_line(*engine, LaidOutLines(c.lines, layout, moved).lines()));
        }
      }
    }
  }
  set_avx2_scan_allowed(true);
}

TEST(LineRunScan, NeverReadsBetweenRegions) {
  // Lines of more than 16 KB have a mapping of their own, whose last 64 KB
  // are not all committed: two of them at rising addresses are two runs.
  const std::wstring units = std::wstring(20000, L'x') + L"Needle42";
  LinePtr a = Line::create(units.data(), static_cast<uint32_t>(units.size()), 0);
  LinePtr b = Line::create(units.data(), static_cast<uint32_t>(units.size()), 0);
  ASSERT_FALSE(scrivel::doc::in_one_line_region(a.get(), b.get()));
  const Line* lower = a.get() < b.get() ? a.get() : b.get();
  const Line* higher = a.get() < b.get() ? b.get() : a.get();
  NSearch<CaseSensitive> engine(L"Needle42");
  EXPECT_EQ(0, first_line(engine, {lower, higher}));
  b->truncate(20000);
  a->truncate(20000);
  EXPECT_EQ(-1, first_line(engine, {lower, higher}));
}

TEST(LineRunScan, FindsTheLineOfAnEditedDocument) {
  // 3,000 lines loaded in one piece, then one line in the middle grown by
  // typing, which moves it to a new block: the match on it, after it and
  // before it.
  std::wstring text;
  for (int i = 0; i < 3000; ++i)
    text += L"line " + std::to_wstring(i) + L" of the text\r\n";
  for (uint32_t needle : {1499u, 1500u, 1501u}) {
    scrivel::doc::Document doc;
    doc.execute(
        scrivel::doc::Insert(scrivel::DPos(0, 0), text.data(), static_cast<uint32_t>(text.size())));
    const std::wstring grown(30, L'y');
    doc.execute(scrivel::doc::Insert(scrivel::DPos(3, 1500), grown.data(), 30));
    doc.execute(scrivel::doc::Insert(scrivel::DPos(0, needle), L"Needle42", 8));
    uint32_t n = 0;
    const Line* const* lines = doc.lines_from(0, &n);
    std::vector<const Line*> all(lines, lines + n);
    for (uint32_t i = n; i < doc.line_count(); i += n) {
      lines = doc.lines_from(i, &n);
      all.insert(all.end(), lines, lines + n);
    }
    ASSERT_EQ(doc.line_count(), all.size());
    // Loaded in one piece: runs break only between regions (about 60 bytes
    // a line, 64 KB a region) and at the edited lines.
    int breaks = 0;
    for (size_t k = 1; k < all.size(); ++k)
      breaks += !one_run({all[k - 1], all[k]});
    EXPECT_LT(breaks, 10);
    EXPECT_FALSE(one_run({all[1499], all[1500], all[1501]}));  // the grown line moved
    NSearch<CaseSensitive> engine(L"Needle42");
    SCOPED_TRACE(needle);
    EXPECT_EQ(static_cast<int>(needle), first_line(engine, all));
  }
}

}  // namespace
}  // namespace lumora
