// The saved window box brought onto the nearest monitor's work area without
// a window: kept where it lies inside, moved and shrunk where it does not,
// for any numbers a settings file may hold.
#include "app/main/window_fit.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using lumora::fit_window;
using lumora::WindowBox;

// The scenarios' screen, 1280x1024, and a second monitor left of the
// primary one with a task bar of 40 pixels at its top.
constexpr WindowBox kScreen = {0, 0, 1280, 1024};
constexpr WindowBox kLeftMonitor = {-1920, 40, 1920, 1040};

TEST(WindowFit, BringsAnySavedBoxInsideTheWorkArea) {
  struct Case {
    const char* name;
    WindowBox saved, area, want;
  } const cases[] = {
      {"inside: kept", {100, 50, 800, 600}, kScreen, {100, 50, 800, 600}},
      {"filling the area: kept", {0, 0, 1280, 1024}, kScreen, {0, 0, 1280, 1024}},
      {"inside a monitor at negative coordinates: kept",
       {-1800, 100, 640, 480},
       kLeftMonitor,
       {-1800, 100, 640, 480}},
      {"off to the right", {5000, 50, 800, 600}, kScreen, {480, 50, 800, 600}},
      {"partly off to the right", {1000, 50, 800, 600}, kScreen, {480, 50, 800, 600}},
      {"off to the left", {-5000, 50, 800, 600}, kScreen, {0, 50, 800, 600}},
      {"off the top", {100, -700, 800, 600}, kScreen, {100, 0, 800, 600}},
      {"off the bottom", {100, 3000, 800, 600}, kScreen, {100, 424, 800, 600}},
      {"above the task bar", {-1000, 0, 640, 480}, kLeftMonitor, {-1000, 40, 640, 480}},
      {"the issue's numbers", {INT_MAX, -99999, 800, 600}, kScreen, {480, 0, 800, 600}},
      {"INT_MAX everywhere", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, kScreen, {0, 0, 1280, 1024}},
      {"INT_MIN everywhere", {INT_MIN, INT_MIN, INT_MIN, INT_MIN}, kScreen, {0, 0, 960, 768}},
      {"INT_MAX size at INT_MIN",
       {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
       kScreen,
       {0, 0, 1280, 1024}},
      {"larger than the area", {100, 50, 3000, 2000}, kScreen, {0, 0, 1280, 1024}},
      {"wider only", {100, 50, 1500, 600}, kScreen, {0, 50, 1280, 600}},
      {"negative size", {100, 50, -300, -200}, kScreen, {100, 50, 960, 768}},
      {"negative size at the far edge", {1200, 1000, -1, -1}, kScreen, {320, 256, 960, 768}},
      {"zero size", {100, 50, 0, 0}, kScreen, {100, 50, 960, 768}},
      {"a one-pixel box in the corner: kept", {1279, 1023, 1, 1}, kScreen, {1279, 1023, 1, 1}},
  };
  for (const Case& c : cases) {
    const WindowBox got = fit_window(c.saved, c.area);
    EXPECT_EQ(c.want.x, got.x) << c.name;
    EXPECT_EQ(c.want.y, got.y) << c.name;
    EXPECT_EQ(c.want.width, got.width) << c.name;
    EXPECT_EQ(c.want.height, got.height) << c.name;
  }
}

TEST(WindowFit, FarEdgeSaturatesInsteadOfOverflowing) {
  struct Case {
    int start, extent, want;
  } const cases[] = {
      {100, 800, 900},         {-1920, 1920, 0},
      {INT_MAX, 800, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN, -1, INT_MIN},  {INT_MIN, INT_MIN, INT_MIN},
      {INT_MIN, INT_MAX, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.want, lumora::far_edge(c.start, c.extent)) << c.start << " + " << c.extent;
}

}  // namespace
