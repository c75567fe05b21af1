/*
 * Maps a code point to a fixed width and font slot through one lookup, which serves both single
 * units and surrogate pairs. Each measuring call is also counted, per call and not per character.
 */
#include "fixed_widths.h"

#include "base/text/surrogates.h"

namespace view_test {

namespace {
scrivel::view::Glyph fixed_glyph(uint32_t u) {
  if (u >= 0xAC00 && u <= 0xD7A3) return {kHangulWidth, kHangulSlot};
  if (u >= 0x1F300 && u <= 0x1F5FF) return {kPictographWidth, kPictographSlot};
  // Must follow the pictograph test: U+1F300 has already returned 24, while U+1F600 gets 16 here.
  if (u >= zevo::kFirstSupplementary) return {16, 0};
  if (u == 0xFFFD) return {100, 0};
  if (u >= 0x3000 && u <= 0x9FFF) return {16, 0};
  return {8, 0};
}
}  // namespace

void FixedMeasurer::measure_units(wchar_t first, wchar_t last, int* widths, uint8_t* slots) {
  ++unit_calls;
  // last is included; a 16-bit counter would wrap at 0xFFFF and never finish.
  for (unsigned u = first; u <= static_cast<unsigned>(last); ++u) {
    const scrivel::view::Glyph g = fixed_glyph(u);
    *widths++ = g.width;
    *slots++ = g.slot;
  }
}

scrivel::view::Glyph FixedMeasurer::measure_pair(uint32_t code_point) {
  ++pair_calls;
  return fixed_glyph(code_point);
}

// Bases are constructed before members, so measure_basics waits for the body, where measurer_
// exists.
FixedMetrics::FixedMetrics(int tab_step, int height) : TextMetrics(measurer_) {
  measure_basics(tab_step, height);
}

std::unique_ptr<scrivel::view::TextMetrics> FixedPainterFactory::make_painter(
    const scrivel::VConfig& config) {
  return std::make_unique<FixedMetrics>(config.tab_step);
}

}  // namespace view_test
