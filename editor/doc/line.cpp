#include "editor/doc/line.h"

#include <cstring>
#include <new>

namespace scrivel {
namespace doc {

namespace {
// One block for units, sentinel room and attribute bytes.
wchar_t* allocate_block(uint32_t capacity) {
  return reinterpret_cast<wchar_t*>(new uint8_t[3 * static_cast<size_t>(capacity) + 2]);
}
void free_block(wchar_t* block) {
  delete[] reinterpret_cast<uint8_t*>(block);
}
uint8_t* attrs_of(wchar_t* block, uint32_t capacity) {
  return reinterpret_cast<uint8_t*>(block + capacity + 1);
}
}  // namespace

Line* Line::create(const wchar_t* units, uint32_t n) {
  const uint32_t capacity = n > 10 ? n : 10;
  // sizeof(Line) is a multiple of its alignment, so the units that follow are aligned.
  void* memory = ::operator new(sizeof(Line) + 3 * static_cast<size_t>(capacity) + 2);
  wchar_t* block = reinterpret_cast<wchar_t*>(static_cast<uint8_t*>(memory) + sizeof(Line));
  return ::new (memory) Line(units, n, capacity, block);
}

Line::Line(const wchar_t* units, uint32_t n, uint32_t capacity, wchar_t* block)
    : capacity_(capacity), length_(n), text_(block), attrs_(attrs_of(block, capacity)) {
  if (n) std::memcpy(text_, units, 2 * static_cast<size_t>(n));
  text_[n] = kSentinel;
}

Line::~Line() {
  if (own_block_) free_block(text_);
}

void Line::grow(uint32_t needed, uint32_t gap_at, uint32_t gap) {
  uint32_t capacity = capacity_ * 2 > needed ? capacity_ * 2 : needed;
  wchar_t* block = allocate_block(capacity);
  std::memcpy(block, text_, 2 * static_cast<size_t>(gap_at));
  // The units after the gap and the sentinel.
  std::memcpy(block + gap_at + gap, text_ + gap_at, 2 * static_cast<size_t>(length_ - gap_at + 1));
  // The first block shares the object's allocation and goes with it.
  if (own_block_) free_block(text_);
  own_block_ = true;
  text_ = block;
  capacity_ = capacity;
  attrs_ = attrs_of(text_, capacity_);
}

void Line::insert(uint32_t at, const wchar_t* units, uint32_t n) {
  if (n == 0) return;
  if (length_ + n > capacity_) {
    grow(length_ + n, at, n);
  } else {
    std::memmove(text_ + at + n, text_ + at, 2 * static_cast<size_t>(length_ - at + 1));
  }
  std::memcpy(text_ + at, units, 2 * static_cast<size_t>(n));
  length_ += n;
}

void Line::erase(uint32_t from, uint32_t to) {
  if (to <= from) return;
  std::memmove(text_ + from, text_ + to, 2 * static_cast<size_t>(length_ - to + 1));
  std::memmove(attrs_ + from, attrs_ + to, length_ - to);
  length_ -= to - from;
}

void Line::truncate(uint32_t at) {
  if (at >= length_) return;
  length_ = at;
  text_[at] = kSentinel;
}

}  // namespace doc
}  // namespace scrivel
