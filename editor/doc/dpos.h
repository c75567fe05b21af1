// A position in the document: a UTF-16 unit index within a line (0 to the
// line's length), then the line index. Ordered by line, then column.
#pragma once

#include "base/object.h"

#include <cstdint>

namespace scrivel {

class DPos : public zevo::Object {
 public:
  DPos() = default;
  DPos(uint32_t column, uint32_t line) : column(column), line(line) {}
  DPos(const DPos&) = default;
  DPos& operator=(const DPos&) = default;

  bool operator==(const DPos& o) const { return line == o.line && column == o.column; }
  bool operator!=(const DPos& o) const { return !(*this == o); }
  bool operator<(const DPos& o) const {
    return line < o.line || (line == o.line && column < o.column);
  }
  bool operator<=(const DPos& o) const { return !(o < *this); }

  // Puts two positions in order in place: swaps them when b is before a.
  static void order(DPos& a, DPos& b) {
    if (b < a) {
      DPos t = a;
      a = b;
      b = t;
    }
  }

  uint32_t column = 0;
  uint32_t line = 0;
};

// The end of the document (or, with a real line, of that line) once corrected.
constexpr uint32_t kEndOfText = 0xFFFFFFFF;

}  // namespace scrivel
