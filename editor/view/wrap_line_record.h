// WLine: where one document line breaks into display rows.
//
//   elements [width, end0, end1, ..., endN-1]
//     width   the whole line measured in one piece
//     row k   covers columns end(k-1) (0 for k = 0) up to end(k); the last
//             end is the line length
//
// A line that is not wrapped is [width, length], an empty one [0, 0]. The
// record is 12 bytes: the row count, the width, and either the one row end
// or an array of the ends. The array's capacity follows from the row count
// (capacity_for), so it needs no field; the WrapTable allocates, grows and
// frees it.
#pragma once

#include <algorithm>
#include <cstdint>

namespace scrivel {
namespace view {

class WrapTable;

class WLine {
 public:
  WLine() = default;
  WLine(const WLine&) = delete;
  WLine& operator=(const WLine&) = delete;

  // Elements as above: size() is rows() + 1.
  unsigned size() const { return rows_ + 1; }
  uint32_t operator[](unsigned i) const { return i == 0 ? width_ : ends()[i - 1]; }

  uint32_t width() const { return width_; }
  void set_width(uint32_t w) { width_ = w; }
  unsigned rows() const { return rows_; }
  uint32_t row_start(unsigned row) const { return row == 0 ? 0 : ends()[row - 1]; }
  uint32_t row_end(unsigned row) const { return ends()[row]; }
  // The first row whose end is >= column: the row a column belongs to (a
  // column that ends a row belongs to that row).
  unsigned row_of_column(uint32_t column) const {
    const uint32_t* e = ends();
    unsigned row = static_cast<unsigned>(std::lower_bound(e, e + rows_, column) - e);
    return row < rows_ ? row : rows_ - 1;
  }

  // The capacities an array of row ends takes: 2, 3, 4, 6, 8, 12, 16 ...,
  // each 1.5 or 4/3 times the one before. Finer than doubling, which for
  // lines of 2 to 5 rows (the common case when wrapping at a few dozen
  // letters) leaves a quarter of the arrays empty.
  static unsigned next_capacity(unsigned c) { return (c & (c - 1)) == 0 ? c / 2 * 3 : c / 3 * 4; }
  // The capacity of the array for n rows (n >= 2).
  static unsigned capacity_for(unsigned n) {
    unsigned c = 2;
    while (c < n)
      c = next_capacity(c);
    return c;
  }

 private:
  friend class WrapTable;  // adds and cuts rows, owns the arrays

  const uint32_t* ends() const { return rows_ >= 2 ? array_ : &end_; }

  uint32_t rows_ = 0;
  uint32_t width_ = 0;
  union {
    uint32_t end_ = 0;  // rows_ <= 1
    uint32_t* array_;   // rows_ >= 2: capacity_for(rows_) ends, owned through the table
  };
};

}  // namespace view
}  // namespace scrivel
