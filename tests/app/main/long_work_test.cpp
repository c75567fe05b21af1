// A long command's steps with a fake clock: when the window is pumped, when
// the progress shows and with which text, and how Esc and a close stop it.
#include "app/main/long_work.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using lumora::LongWork;

// The window as the work sees it: a clock the test moves, a record of what
// was shown, and Esc pressed at the pump of a given number.
class FakeSurface final : public LongWork::Surface {
 public:
  uint64_t now = 1000;
  int pumps = 0;
  int pumps_without_paints = 0;
  int escape_at_pump = -1;  // -1: never
  std::vector<std::wstring> shown;
  int ends = 0;
  std::vector<uintptr_t> began_ended;  // the works' addresses
  std::wstring noted;

  uint64_t now_ms() override { return now; }
  bool pump(bool paints) override {
    if (!paints) ++pumps_without_paints;
    return ++pumps == escape_at_pump;
  }
  void show_progress(const zevo::String& text) override { shown.push_back(text.c_str()); }
  void end_progress() override { ++ends; }
  void began(LongWork* work) override { began_ended.push_back(reinterpret_cast<uintptr_t>(work)); }
  void ended(LongWork* work) override { began_ended.push_back(reinterpret_cast<uintptr_t>(work)); }
  void note(const zevo::String& text) override { noted = text.c_str(); }
};

TEST(LongWork, ShowsThePercentageFromHalfASecondOnEachTimeItChanges) {
  FakeSurface surface;
  {
    LongWork work(surface, L"Replacing... %d%%", 200);
    // Steps every 10 ms up to 490 ms: pumped every 30 ms, nothing shown.
    for (int t = 10; t < 500; t += 10) {
      surface.now = 1000 + t;
      work.advanced(t / 10);
    }
    EXPECT_EQ(surface.pumps, 16);
    EXPECT_TRUE(surface.shown.empty());
    surface.now = 1500;
    work.advanced(90);  // 45%
    surface.now = 1540;
    work.advanced(91);  // still 45%: not shown again
    surface.now = 1580;
    work.advanced(93);  // 46%
    surface.now = 1600;
    work.advanced(200);  // 20 ms after the last pump: not yet
    surface.now = 1610;
    work.advanced(200);
    EXPECT_EQ(surface.shown, (std::vector<std::wstring>{L"Replacing... 45%", L"Replacing... 46%",
                                                        L"Replacing... 100%"}));
    EXPECT_EQ(surface.ends, 0);
    EXPECT_FALSE(work.stop_requested());
  }
  // The end takes the progress away once.
  EXPECT_EQ(surface.ends, 1);
}

TEST(LongWork, AWorkShorterThanHalfASecondShowsNothingAndEndsNothing) {
  FakeSurface surface;
  uintptr_t seen = 0;
  {
    LongWork work(surface, L"Saving... %d%%", 10);
    seen = reinterpret_cast<uintptr_t>(&work);
    for (int t = 0; t < 499; ++t) {
      surface.now = 1000 + t;
      work.advanced(t / 50);
    }
  }
  EXPECT_TRUE(surface.shown.empty());
  EXPECT_EQ(surface.ends, 0);
  // The window knew of it from its start to its end.
  EXPECT_EQ(surface.began_ended, (std::vector<uintptr_t>{seen, seen}));
}

TEST(LongWork, EscapeAtAPumpOrACloseStopsTheWork) {
  FakeSurface surface;
  surface.escape_at_pump = 3;
  LongWork work(surface, L"%d", 100);
  for (int pump = 1; pump <= 3; ++pump) {
    EXPECT_FALSE(work.stop_requested()) << pump;
    surface.now += LongWork::kPumpEveryMs;
    work.advanced(pump);
  }
  EXPECT_EQ(surface.pumps, 3);
  EXPECT_TRUE(work.stop_requested());

  FakeSurface other;
  LongWork closed(other, L"%d", 100);
  closed.request_stop();  // the window's close
  EXPECT_TRUE(closed.stop_requested());
  EXPECT_EQ(other.pumps, 0);
}

TEST(LongWork, PercentOfRoundsDownAndStaysWithin0To100) {
  struct Case {
    uint64_t done, total;
    int percent;
  };
  const Case cases[] = {
      {0, 100, 0},     {45, 100, 45},   {999, 1000, 99},
      {100, 100, 100}, {150, 100, 100}, {0, 0, 0},
      {3, 0, 100},     {1, 3, 33},      {uint64_t{1} << 62, uint64_t{1} << 63, 50},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lumora::percent_of(c.done, c.total), c.percent) << c.done << " of " << c.total;
}

TEST(LongWork, ProgressTextPutsThePercentageInTheFormat) {
  struct Case {
    const wchar_t* format;
    int percent;
    const wchar_t* text;
  };
  const Case cases[] = {
      {L"Replacing... %d%%", 45, L"Replacing... 45%"},
      {L"置換しています... %d%%", 7, L"置換しています... 7%"},
      {L"%d", 100, L"100"},
      {L"100%% done", 3, L"100% done"},
      {L"a%b %", 3, L"a%b %"},  // a lone sign stays
      {L"", 5, L""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::wstring(lumora::progress_text(c.format, c.percent).c_str()), c.text) << c.format;
}

TEST(LongWork, TwoPhasesShowAsOneProgressAndTheSecondMayPumpWithoutPaints) {
  FakeSurface surface;
  LongWork work(surface, L"%d%%", 1000);
  work.begin_phase(1000, 0, 50, true);  // the lines walked
  surface.now += LongWork::kShowAfterMs;
  work.advanced(500);
  work.begin_phase(10, 50, 100, false);  // the places changed
  surface.now += LongWork::kPumpEveryMs;
  work.advanced(0);
  surface.now += LongWork::kPumpEveryMs;
  work.advanced(5);
  EXPECT_EQ(surface.shown, (std::vector<std::wstring>{L"25%", L"50%", L"75%"}));
  EXPECT_EQ(surface.pumps, 3);
  EXPECT_EQ(surface.pumps_without_paints, 2);
}

}  // namespace
