// The caret part of the status bar: "(line,column)" and, when a selection
// is open, " - (line,column)" of its other end, both counted from 1. Columns
// are display positions (a tab to the next stop, ASCII and half-width
// katakana one, everything else two) or, when counting letters, UTF-16 units.
#pragma once

#include "base/string.h"
#include "editor/doc/dpos.h"

#include <cstdint>

namespace lumora {

// The display column (from 0) of unit `column` of the line's `units`.
// tab_step <= 0 counts as 1.
uint32_t display_column(const wchar_t* units, uint32_t column, int tab_step);

// The text for a caret and a selection anchor, given the units of the
// lines they are on. Only the units before each column are read.
zevo::String position_text(const scrivel::DPos& caret, const wchar_t* caret_line,
                           const scrivel::DPos& anchor, const wchar_t* anchor_line,
                           bool count_units, int tab_step);

}  // namespace lumora
