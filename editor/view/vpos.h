// A position as the view shows it: the document position, its absolute row,
// its row inside the line and its x from the start of that row.
#pragma once

#include "editor/doc/dpos.h"

#include <cstdint>

namespace scrivel {
namespace view {

struct VPos : public DPos {
  VPos() = default;
  uint32_t view_row = 0;    // absolute row, counted from the first row of the document
  int32_t row_in_line = 0;  // row inside the line
  int32_t x = 0;            // pixels from the start of that row
  int32_t goal_x = 0;       // the x vertical moves try to keep; conversions set it to x
};

// The x of "the end of the row" for point_to_vpos in line mode.
constexpr int32_t kEndOfLineX = 0x4FFFFFFF;

}  // namespace view
}  // namespace scrivel
