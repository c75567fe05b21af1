#include "editor/view/text_metrics.h"

#include "base/text/surrogates.h"

#include <algorithm>

namespace scrivel {
namespace view {

namespace {
constexpr int kTableSize = 65536;
constexpr int kUnmeasured = -1;
}  // namespace

TextMetrics::TextMetrics(UnitMeasurer& measurer)
    : measurer_(measurer),
      widths_(std::make_unique<int[]>(kTableSize)),
      slots_(std::make_unique<uint8_t[]>(kTableSize)) {
  std::fill(widths_.get(), widths_.get() + kTableSize, kUnmeasured);
}

void TextMetrics::measure_basics(int tab_step, int height) {
  int* const widths = widths_.get();
  uint8_t* const slots = slots_.get();
  std::fill(widths, widths + kTableSize, kUnmeasured);
  std::fill(slots, slots + kTableSize, kPrimarySlot);
  pairs_.clear();
  measurer_.measure_units(0x20, 0x7E, widths + 0x20, slots + 0x20);
  // Tab steps and font widths come from layout files: the product is taken
  // in 64 bits and kept between 1 pixel (tab stops divide by it) and the cap.
  int64_t tab = int64_t{std::max(widths_[L'x'], 0)} * std::max(tab_step, 1);
  widths_[L'\t'] = static_cast<int>(std::min<int64_t>(std::max<int64_t>(tab, 1), kMaxStopWidth));
  std::fill(widths + 0xDC00, widths + 0xE000, 0);
  digit_width_ = *std::max_element(widths + L'0', widths + L'9' + 1);
  height_ = std::max(height, 1);  // rows per window divide by it
}

Glyph TextMetrics::measure_unknown(const wchar_t* p) const {
  const uint16_t u = static_cast<uint16_t>(*p);
  if (!zevo::is_high_surrogate(u)) {
    measurer_.measure_units(*p, *p, widths_.get() + u, slots_.get() + u);
    return {widths_[u], slots_[u]};
  }
  const bool pair = zevo::is_low_surrogate(static_cast<uint16_t>(p[1]));
  const uint32_t key = pair ? zevo::combine_surrogates(u, static_cast<uint16_t>(p[1])) : u;
  auto found = pairs_.find(key);
  if (found != pairs_.end()) return found->second;
  Glyph g = {0, kPrimarySlot};
  if (pair) {
    g = measurer_.measure_pair(key);
  } else {
    measurer_.measure_units(*p, *p, &g.width, &g.slot);
  }
  pairs_.emplace(key, g);
  return g;
}

}  // namespace view
}  // namespace scrivel
