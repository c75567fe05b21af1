// lmconv's progress line without a console: what it writes for inputs below
// and over 50 MB, how seldom it rewrites itself, and that it clears itself
// at the end and on a failure half way.
#include "app/lmconv/progress_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lumora::ProgressLine;
using lumora::ProgressPhase;

struct Record : ProgressLine::Sink {
  std::vector<std::wstring> puts;
  void put(const std::wstring& text) override { puts.push_back(text); }
};

std::wstring line(int percent) {
  return L"\rlmconv: " + std::to_wstring(percent) + L"% of big.txt";
}

std::wstring cleared(int percent) {
  return L"\r" + std::wstring(line(percent).size() - 1, L' ') + L"\r";
}

TEST(ProgressLine, ShowsOnlyForInputsOverFiftyMegabytes) {
  struct Case {
    uint64_t bytes;
    bool shown;
  } const cases[] = {
      {0, false},
      {1000, false},
      {ProgressLine::kShownOver - 1, false},
      {ProgressLine::kShownOver, false},
      {ProgressLine::kShownOver + 1, true},
      {4000000000ull, true},
  };
  for (const Case& c : cases) {
    Record record;
    ProgressLine progress(&record, L"big.txt", c.bytes);
    progress.show(0, 0);
    progress.show(60, 1000);
    progress.end();
    if (c.shown) {
      EXPECT_EQ((std::vector<std::wstring>{line(0), line(60), cleared(60)}), record.puts)
          << c.bytes;
    } else {
      EXPECT_TRUE(record.puts.empty()) << c.bytes;
    }
  }
}

TEST(ProgressLine, NoSinkIsQuietWhateverTheSize) {
  ProgressLine progress(nullptr, L"big.txt", 4000000000ull);
  EXPECT_FALSE(progress.active());
  progress.show(50, 1000);  // must not reach any sink
  progress.end();
}

TEST(ProgressLine, NewPercentagesOnlyAndNoFasterThanTheInterval) {
  const uint64_t t = ProgressLine::kIntervalMs;
  struct Step {
    int percent;
    uint64_t at;
    bool shown;
  } const steps[] = {
      {0, 5, true},           // the first at once
      {1, 5 + t - 1, false},  // too soon
      {1, 5 + t, true},
      {1, 5 + 3 * t, false},  // no new percentage
      {0, 5 + 4 * t, false},  // never back
      {7, 5 + 4 * t, true},
      {120, 5 + 6 * t, true},  // shown as 100
      {100, 5 + 9 * t, false},
  };
  Record record;
  ProgressLine progress(&record, L"big.txt", ProgressLine::kShownOver + 1);
  std::vector<std::wstring> expected;
  for (const Step& s : steps) {
    progress.show(s.percent, s.at);
    if (s.shown) expected.push_back(line(s.percent > 100 ? 100 : s.percent));
    EXPECT_EQ(expected, record.puts) << s.percent << " at " << s.at;
  }
}

// A phase reports through a fake clock that moves 10 ms a call; 1,000 steps
// of a 10 s phase must give no more lines than its 0.25 s intervals allow,
// in rising order, and end on a cleared line.
uint64_t fake_now = 0;
uint64_t fake_clock() {
  return fake_now += 10;
}

TEST(ProgressLine, PhasesRiseThroughTheirStretchNoMoreOftenThanTheInterval) {
  Record record;
  ProgressLine progress(&record, L"big.txt", ProgressLine::kShownOver + 1);
  fake_now = 0;
  ProgressPhase reading(progress, 1000000, 0, 50, fake_clock);
  for (uint64_t done = 0; done <= 1000000; done += 2000)
    reading.advanced(done);
  ProgressPhase writing(progress, 500, 50, 100, fake_clock);
  for (uint64_t done = 0; done <= 500; ++done)
    writing.advanced(done);
  progress.end();
  // 1,002 calls of 10 ms: at most one line per 0.25 s and the first.
  const size_t most = 1 + 1002 * 10 / ProgressLine::kIntervalMs;
  ASSERT_GE(record.puts.size(), 3u);
  EXPECT_LE(record.puts.size(), most + 1);
  int last = -1;
  for (size_t i = 0; i + 1 < record.puts.size(); ++i) {
    const std::wstring& text = record.puts[i];
    ASSERT_EQ(0u, text.find(L"\rlmconv: ")) << i;
    const int percent = std::stoi(text.substr(9));
    EXPECT_GT(percent, last) << i;
    EXPECT_EQ(line(percent), text);
    last = percent;
  }
  EXPECT_EQ(line(0), record.puts.front());
  EXPECT_GE(last, 90);  // the writing phase got near its end
  EXPECT_EQ(cleared(last), record.puts.back());
}

TEST(ProgressLine, AFailureHalfWayClearsTheLineForTheMessage) {
  Record record;
  ProgressLine progress(&record, L"big.txt", ProgressLine::kShownOver + 1);
  fake_now = 0;
  ProgressPhase reading(progress, 100, 0, 50, fake_clock);
  reading.advanced(0);
  fake_now += ProgressLine::kIntervalMs;
  reading.advanced(40);  // 20%
  progress.end();        // the caller stops here and writes its message
  EXPECT_EQ((std::vector<std::wstring>{line(0), line(20), cleared(20)}), record.puts);
  // Ended once: a second end writes nothing.
  progress.end();
  EXPECT_EQ(3u, record.puts.size());
}

}  // namespace
