// A width function for layout tests: every unit has a known width, so rows
// and points can be written down in tables.
//
//   ASCII and most units   8 px ('x' included: a tab stop of tab_step 4 is 32)
//   U+3000 .. U+9FFF      16 px (ideographs and the ideographic space)
//   U+FFFD               100 px (wider than any wrap width of the tables)
//   surrogate pair        16 px on the high surrogate, 0 on the low one;
//                         a lone high surrogate 8 px
#pragma once

#include "editor/view/canvas.h"
#include "editor/view/text_metrics.h"

#include <memory>

namespace view_test {

constexpr int kLineHeight = 16;

class FixedMeasurer : public scrivel::view::UnitMeasurer {
 public:
  void measure_units(wchar_t first, wchar_t last, int* out) override;
  int measure_pair(const wchar_t* p) override;
  int pair_calls = 0;
};

// A painter of fixed widths.
class FixedMetrics : public scrivel::view::TextMetrics {
 public:
  explicit FixedMetrics(int tab_step, int height = kLineHeight);

 private:
  FixedMeasurer measurer_;
};

class FixedPainterFactory : public scrivel::view::PainterFactory {
 public:
  std::unique_ptr<scrivel::view::TextMetrics> make_painter(const scrivel::VConfig& config) override;
};

}  // namespace view_test
