// A width function for layout tests: every unit has a known width, so rows
// and points can be written down in tables.
//
//   ASCII and most units   8 px ('x' included: a tab stop of tab_step 4 is 32)
//   U+3000 .. U+9FFF      16 px (ideographs and the ideographic space)
//   U+FFFD               100 px (wider than any wrap width of the tables)
//   surrogate pair        16 px on the high surrogate, 0 on the low one;
//                         a lone high surrogate 8 px
//
// and, as a painter whose font lacks them, in fallback font slots:
//
//   U+AC00 .. U+D7A3      20 px in slot 1 (Hangul syllables)
//   U+1F300 .. U+1F5FF    24 px in slot 2 (pairs: pictographs)
//   everything else       slot 0
#pragma once

#include "editor/view/canvas.h"
#include "editor/view/text_metrics.h"

#include <memory>

namespace view_test {

constexpr int kLineHeight = 16;
constexpr int kHangulWidth = 20;
constexpr uint8_t kHangulSlot = 1;
constexpr int kPictographWidth = 24;
constexpr uint8_t kPictographSlot = 2;

class FixedMeasurer : public scrivel::view::UnitMeasurer {
 public:
  void measure_units(wchar_t first, wchar_t last, int* widths, uint8_t* slots) override;
  scrivel::view::Glyph measure_pair(uint32_t code_point) override;
  int unit_calls = 0;
  int pair_calls = 0;
};

// A painter of fixed widths.
class FixedMetrics : public scrivel::view::TextMetrics {
 public:
  explicit FixedMetrics(int tab_step, int height = kLineHeight);

  const FixedMeasurer& measurer() const { return measurer_; }

 private:
  FixedMeasurer measurer_;
};

class FixedPainterFactory : public scrivel::view::PainterFactory {
 public:
  std::unique_ptr<scrivel::view::TextMetrics> make_painter(const scrivel::VConfig& config) override;
};

}  // namespace view_test
