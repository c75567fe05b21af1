#include "fixed_widths.h"

#include "base/text/surrogates.h"

namespace view_test {

namespace {
int fixed_width(wchar_t u) {
  if (u == 0xFFFD) return 100;
  if (u >= 0x3000 && u <= 0x9FFF) return 16;
  return 8;
}
}  // namespace

void FixedMeasurer::measure_units(wchar_t first, wchar_t last, int* out) {
  for (unsigned u = first; u <= static_cast<unsigned>(last); ++u)
    *out++ = fixed_width(u);
}

int FixedMeasurer::measure_pair(const wchar_t* p) {
  ++pair_calls;
  return zevo::is_low_surrogate(p[1]) ? 16 : 8;
}

FixedMetrics::FixedMetrics(int tab_step, int height) : TextMetrics(measurer_) {
  measure_basics(tab_step, height);
}

std::unique_ptr<scrivel::view::TextMetrics> FixedPainterFactory::make_painter(
    const scrivel::VConfig& config) {
  return std::make_unique<FixedMetrics>(config.tab_step);
}

}  // namespace view_test
