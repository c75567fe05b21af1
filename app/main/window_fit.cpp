#include "app/main/window_fit.h"

namespace lumora {

namespace {

constexpr long long kIntMin = -2147483647LL - 1;
constexpr long long kIntMax = 2147483647LL;

// One axis of the box: its start and extent inside [area_start, area_start
// + area_extent). All in long long, where the sums of two ints cannot
// overflow.
void fit_axis(int& start, int& extent, long long area_start, long long area_extent) {
  // A work area is never empty; one that is still gets a box of 1 pixel.
  if (area_extent < 1) area_extent = 1;
  long long e = extent;
  if (e <= 0) e = area_extent * 3 / 4;
  if (e < 1) e = 1;
  if (e > area_extent) e = area_extent;
  long long s = start;
  if (s + e > area_start + area_extent) s = area_start + area_extent - e;
  if (s < area_start) s = area_start;
  start = static_cast<int>(s);
  extent = static_cast<int>(e);
}

}  // namespace

int far_edge(int start, int extent) {
  const long long edge = static_cast<long long>(start) + extent;
  return static_cast<int>(edge < kIntMin ? kIntMin : edge > kIntMax ? kIntMax : edge);
}

WindowBox fit_window(WindowBox saved, WindowBox work_area) {
  // An axis that already lies inside keeps its numbers exactly.
  WindowBox box = saved;
  fit_axis(box.x, box.width, work_area.x, work_area.width);
  fit_axis(box.y, box.height, work_area.y, work_area.height);
  return box;
}

}  // namespace lumora
