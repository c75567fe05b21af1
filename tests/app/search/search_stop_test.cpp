// Find Next and Replace All stopped by the user (Esc at a pump of the long
// work): the caret, the text and the undo chain as they were, no message
// box, and the quiet note; and a Replace All that is not stopped shows its
// progress and ends as before. The window's side is a fake with a clock
// that moves 40 ms at every look, so every step pumps.
#include "app/main/long_work.h"
#include "app/res/resource_ids.h"
#include "editor/doc/document.h"
#include "tests/app/search/search_fixture.h"

#include <string>
#include <vector>

namespace search_test {
namespace {

class StopSurface final : public lumora::LongWork::Surface {
 public:
  enum When { kNever, kAtFirstPump, kAtFirstPumpWithoutPaints } when = kNever;
  uint64_t now = 0;
  int pumps = 0;
  std::vector<std::wstring> shown;
  std::wstring noted;

  uint64_t now_ms() override { return now += 40; }
  bool pump(bool paints) override {
    ++pumps;
    return (when == kAtFirstPump && pumps == 1) || (when == kAtFirstPumpWithoutPaints && !paints);
  }
  void show_progress(const zevo::String& text) override { shown.push_back(text.c_str()); }
  void end_progress() override {}
  void began(lumora::LongWork*) override {}
  void ended(lumora::LongWork*) override {}
  void note(const zevo::String& text) override { noted = text.c_str(); }
};

std::wstring resource(unsigned id) {
  zevo::String text;
  text.load_resource(id);
  return text.c_str();
}

class SearchStop : public SearchFixture {
 protected:
  SearchStop() { manager_.set_work_surface(&surface_); }
  ~SearchStop() override { manager_.set_work_surface(nullptr); }

  // lines lines "line N a", the last one also "Needle".
  void set_lines(int lines) {
    std::wstring t;
    for (int i = 0; i < lines; ++i)
      t += L"line " + std::to_wstring(i) + L" a" + (i + 1 < lines ? L"\n" : L" Needle");
    set_text(t);
  }

  StopSurface surface_;
};

TEST_F(SearchStop, AStoppedFindNextLeavesTheCaretWhereItWas) {
  set_lines(100000);
  set_selection(DPos(2, 5), DPos(4, 5));
  surface_.when = StopSurface::kAtFirstPump;
  press(IDC_FIND_NEXT, L"Needle");
  EXPECT_EQ(anchor(), DPos(2, 5));
  EXPECT_EQ(caret(), DPos(4, 5));
  EXPECT_TRUE(recorder_.messages.empty());
  EXPECT_EQ(surface_.noted, resource(IDS_SEARCH_STOPPED));
}

// Past the end with nothing left there: the search goes on from the start,
// and Esc stops that part as it stops the first.
TEST_F(SearchStop, AWrappedFindNextIsStoppedAsAnyOther) {
  set_lines(100000);
  const DPos end(doc().line_length(99999), 99999);
  set_selection(end, end);
  surface_.when = StopSurface::kAtFirstPump;
  press(IDC_FIND_NEXT, L"Needle", kWrap);  // only before the caret
  EXPECT_EQ(anchor(), end);
  EXPECT_EQ(caret(), end);
  EXPECT_TRUE(recorder_.messages.empty());
  EXPECT_EQ(surface_.noted, resource(IDS_SEARCH_STOPPED));
}

TEST_F(SearchStop, AStoppedReplaceAllChangesNothingAndLeavesNoUndoStep) {
  for (const StopSurface::When when :
       {StopSurface::kAtFirstPump, StopSurface::kAtFirstPumpWithoutPaints}) {
    SCOPED_TRACE(when);
    set_lines(200);
    const std::wstring before = text();
    surface_ = StopSurface();
    surface_.when = when;
    press(IDC_REPLACE_ALL, L"a", kPlain, L"bb");
    EXPECT_EQ(text(), before);
    EXPECT_FALSE(doc().can_undo());
    EXPECT_FALSE(doc().is_modified());
    EXPECT_TRUE(recorder_.messages.empty());
    EXPECT_EQ(surface_.noted, resource(IDS_REPLACE_STOPPED));
    // The dialog stays for another try.
    EXPECT_NE(dialog(), nullptr);
  }
}

TEST_F(SearchStop, AReplaceAllNotStoppedShowsItsProgressAndEndsAsBefore) {
  set_lines(200);
  press(IDC_REPLACE_ALL, L"a", kPlain, L"bb");
  EXPECT_EQ(doc().line_length(7), std::wstring(L"line 7 bb").size());
  ASSERT_EQ(recorder_.messages.size(), 1u);
  EXPECT_EQ(recorder_.messages[0].kind, Message::kReplaced);
  EXPECT_EQ(recorder_.messages[0].count, 200);
  EXPECT_TRUE(surface_.noted.empty());
  // From 0.5 s on (the thirteenth look at the clock), rising through both
  // halves to the last run of lines.
  const std::wstring format = resource(IDS_WORK_REPLACING);
  const std::wstring head = format.substr(0, format.find(L"%d"));
  ASSERT_GE(surface_.shown.size(), 2u);
  int last = -1;
  for (const std::wstring& shown : surface_.shown) {
    ASSERT_EQ(shown.compare(0, head.size(), head), 0) << shown;
    const int percent = std::stoi(shown.substr(head.size()));
    EXPECT_GT(percent, last) << shown;
    last = percent;
  }
  EXPECT_GE(last, 90);
  EXPECT_TRUE(doc().can_undo());
}

}  // namespace
}  // namespace search_test
