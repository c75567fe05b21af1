// The measurements of one font that every layout calculation uses: the line
// height, the width of each UTF-16 unit and the tab stops, and which font
// draws each unit. Window-free: the widths and font slots of units not seen
// yet come from a UnitMeasurer, which the painter implements with the device
// context and tests with a fixed table.
//
//   widths[u] >= 0   measured (printable ASCII at the start, the rest on first use)
//   widths[u] == -1  not measured yet
//   widths[TAB]      one tab stop;  widths[low surrogate] == 0
//   slots[u]         the font slot that draws u once measured: 0 the layout's
//                    font, 1.. a fallback font of the painter's
//
// A high surrogate's entry stays -1: a surrogate pair is measured as its code
// point and kept in a small map by code point (a lone high surrogate under
// its own unit), so a pair costs one lookup, not a font switch, after the
// first time.
#pragma once

#include "base/object.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace scrivel {
namespace view {

// The font slot of the layout's own font.
constexpr uint8_t kPrimarySlot = 0;

// What draws one unit or pair: its width and the font slot it is drawn with.
struct Glyph {
  int width;
  uint8_t slot;
};

class UnitMeasurer {
 public:
  // Writes the widths and the font slots of the units first..last
  // (inclusive) into widths and slots.
  virtual void measure_units(wchar_t first, wchar_t last, int* widths, uint8_t* slots) = 0;
  // The width and slot of a code point above U+FFFF (written as a pair).
  virtual Glyph measure_pair(uint32_t code_point) = 0;

 protected:
  ~UnitMeasurer() = default;
};

class TextMetrics : public zevo::Object {
 public:
  // A tab stop is kept below this many pixels, and so is a wrap width:
  // positions stay far from the 32-bit limit whatever a layout file asks for.
  static constexpr int kMaxStopWidth = 1 << 24;

  explicit TextMetrics(UnitMeasurer& measurer);
  TextMetrics(const TextMetrics&) = delete;
  TextMetrics& operator=(const TextMetrics&) = delete;
  ~TextMetrics() override = default;

  // Measures printable ASCII and fills the entries that follow rules: TAB
  // (the width of 'x' times tab_step, at least 1 pixel), the low surrogates
  // (0) and the digit width. Called once the font is ready to measure.
  void measure_basics(int tab_step, int height);

  // The width of the unit at p (p points into a line, so p[1] exists: the
  // line's sentinel at the end). Const: filling the cache on first use
  // changes no width anyone has seen.
  int char_width(const wchar_t* p) const {
    int w = widths_[static_cast<uint16_t>(*p)];
    return w >= 0 ? w : measure_unknown(p).width;
  }
  // The font slot that draws the unit at p (a pair on its high unit; a low
  // surrogate has its pair's slot only through the high one).
  uint8_t slot(const wchar_t* p) const {
    const uint16_t u = static_cast<uint16_t>(*p);
    return widths_[u] >= 0 ? slots_[u] : measure_unknown(p).slot;
  }
  // The x after a tab that starts at x: the next multiple of the tab width
  // after x, or the one after that when the next is 4 pixels away or less.
  int next_tab_stop(int x) const {
    int64_t t = widths_[L'\t'];
    int64_t stop = t * ((x + int64_t{4}) / t + 1);
    return stop < INT32_MAX ? static_cast<int>(stop) : INT32_MAX;
  }

  int height() const { return height_; }
  int digit_width() const { return digit_width_; }
  int x_width() const { return widths_[L'x']; }
  int tab_width() const { return widths_[L'\t']; }
  // The table itself, for callers that measure runs of units in a loop.
  const int* widths() const { return widths_.get(); }

 private:
  Glyph measure_unknown(const wchar_t* p) const;

  UnitMeasurer& measurer_;            // not owned
  std::unique_ptr<int[]> widths_;     // 65536 entries
  std::unique_ptr<uint8_t[]> slots_;  // 65536 entries, valid where widths_ is measured
  // Pairs by code point, lone high surrogates by unit. Filled on first use
  // like the table; a screen of emoji holds a few hundred.
  mutable std::unordered_map<uint32_t, Glyph> pairs_;
  int height_ = 0;
  int digit_width_ = 0;
};

}  // namespace view
}  // namespace scrivel
