// The window's zoom without a window: the steps the keys and the wheel take,
// their range, the font heights they give and the status bar's text.
#include "app/main/zoom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lumora::zoom_by;

TEST(Zoom, StepsOfTenPercentBetweenTenAndFiveHundred) {
  struct Case {
    int from, steps, to;
  } const cases[] = {
      {100, 1, 110},
      {110, 1, 120},
      {100, -1, 90},
      {20, -1, 10},
      {10, -1, 10},
      {490, 1, 500},
      {500, 1, 500},
      {100, 3, 130},
      {100, -4, 60},
      {100, 0, 100},
      // Off the steps: the first step reaches the next one either way.
      {105, 1, 110},
      {105, -1, 100},
      {101, -2, 90},
      // Outside the range (no window gets there, a caller may ask): clamped.
      {0, 0, 10},
      {900, 0, 500},
      {900, -1, 490},
      {-50, 1, 20},
      // Any number of steps stays in the range, without overflow.
      {100, 1000000, 500},
      {100, -2147483647, 10},
      {100, 2147483647, 500},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.to, zoom_by(c.from, c.steps)) << c.from << " by " << c.steps;
}

TEST(Zoom, EveryStepInAndOutAgainComesBackToWhereItStarted) {
  for (int p = lumora::kZoomMin; p < lumora::kZoomMax; p += lumora::kZoomStep)
    EXPECT_EQ(p, zoom_by(zoom_by(p, 1), -1)) << p;
}

TEST(Zoom, FontHeightsScaleWithTheirSignAndStayAPixelHigh) {
  struct Case {
    int height, percent, zoomed;
  } const cases[] = {
      {-13, 100, -13},
      {-13, 150, -20},  // 19.5 rounds to 20
      {-13, 110, -14},
      {-13, 90, -12},
      {-13, 10, -1},
      {-4, 10, -1},
      {20, 50, 10},
      {16, 500, 80},
      {0, 200, 0},                      // 0: the font system's own height
      {-2147483647, 500, -2147483647},  // far beyond any font: held in range
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.zoomed, lumora::zoomed_height(c.height, c.percent))
        << c.height << " at " << c.percent;
}

TEST(Zoom, TheStatusBarTextIsEmptyAtOneHundredPercent) {
  EXPECT_EQ(std::wstring(), lumora::zoom_text(100).c_str());
  EXPECT_EQ(std::wstring(L"150%"), lumora::zoom_text(150).c_str());
  EXPECT_EQ(std::wstring(L"10%"), lumora::zoom_text(10).c_str());
  EXPECT_EQ(std::wstring(L"500%"), lumora::zoom_text(500).c_str());
}

TEST(Zoom, WheelDeltasCountInWholeNotches) {
  struct Case {
    const char* what;
    std::vector<int> deltas;
    std::vector<int> notches;
  } const cases[] = {
      {"a notch each", {120, 120, -120}, {1, 1, -1}},
      {"two at once", {240}, {2}},
      {"a fine wheel", {40, 40, 40, 40}, {0, 0, 1, 0}},
      {"a turn back drops the rest", {60, -60, -60}, {0, 0, -1}},
      {"the rest carried", {200, 40}, {1, 1}},
  };
  for (const Case& c : cases) {
    lumora::WheelNotches wheel;
    std::vector<int> got;
    for (int d : c.deltas)
      got.push_back(wheel.add(d));
    EXPECT_EQ(c.notches, got) << c.what;
  }
}

}  // namespace
