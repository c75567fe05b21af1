// WLine: where one document line breaks into display rows.
//
//   [width, end0, end1, ..., endN-1]   width: the whole line measured in one piece
//                                      row k covers columns end(k-1) (0 for k = 0) .. end(k)
//                                      the last end is the line length
//
// A line that is not wrapped is [width, length], an empty one [0, 0]. Those
// two elements live inside the record itself: a record is 12 bytes and most
// lines need nothing more. A wrapped line keeps its elements in an array of
// its own, which the record owns.
#pragma once

#include <algorithm>
#include <cstdint>

namespace scrivel {
namespace view {

class WLine {
 public:
  WLine() : count_(0) {}
  WLine(const WLine&) = delete;
  WLine& operator=(const WLine&) = delete;
  ~WLine() {
    if (on_heap()) delete[] heap_.array;
  }

  unsigned size() const { return count_ & kCountMask; }
  uint32_t operator[](unsigned i) const { return data()[i]; }
  uint32_t& operator[](unsigned i) { return data()[i]; }

  // Appends e (the array grows by doubling; throws std::bad_alloc).
  void add(uint32_t e) {
    unsigned n = size();
    if (n == capacity()) grow();
    data()[n] = e;
    count_ = (count_ & kOnHeap) | (n + 1);
  }
  // Cuts the record back to n elements (n <= size()). The array is kept, so
  // re-wrapping the tail of a line does not allocate again.
  void cut_to(unsigned n) { count_ = (count_ & kOnHeap) | n; }

  uint32_t width() const { return data()[0]; }
  unsigned rows() const { return size() - 1; }
  uint32_t row_start(unsigned row) const { return row == 0 ? 0 : data()[row]; }
  uint32_t row_end(unsigned row) const { return data()[row + 1]; }
  // The first row whose end is >= column: the row a column belongs to (a
  // column that ends a row belongs to that row).
  unsigned row_of_column(uint32_t column) const {
    const uint32_t* ends = data() + 1;
    unsigned n = rows();
    unsigned row = static_cast<unsigned>(std::lower_bound(ends, ends + n, column) - ends);
    return row < n ? row : n - 1;
  }

 private:
  static constexpr uint32_t kOnHeap = 0x80000000u;  // the elements are in heap_.array
  static constexpr uint32_t kCountMask = ~kOnHeap;
  static constexpr unsigned kInlineCapacity = 2;

  bool on_heap() const { return (count_ & kOnHeap) != 0; }
  unsigned capacity() const { return on_heap() ? heap_.capacity : kInlineCapacity; }
  uint32_t* data() { return on_heap() ? heap_.array : inline_; }
  const uint32_t* data() const { return on_heap() ? heap_.array : inline_; }

  void grow() {
    unsigned n = size();
    unsigned bigger = capacity() * 2;
    uint32_t* array = new uint32_t[bigger];
    std::copy(data(), data() + n, array);
    if (on_heap()) delete[] heap_.array;
    heap_.array = array;  // owned
    heap_.capacity = bigger;
    count_ = kOnHeap | n;
  }

  struct Heap {
    uint32_t* array;
    uint32_t capacity;
  };

  uint32_t count_;  // the element count, and kOnHeap
  union {
    uint32_t inline_[kInlineCapacity];
    Heap heap_;
  };
};

}  // namespace view
}  // namespace scrivel
