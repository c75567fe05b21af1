#include "editor/doc/line.h"

#include "editor/doc/attr_table.h"
#include "editor/doc/line_arena.h"

#include <cstring>
#include <new>

namespace scrivel {
namespace doc {

static_assert(sizeof(Line) % alignof(wchar_t) == 0, "the units follow the object");
static_assert(sizeof(Line) == 8, "every loaded line pays for the record: keep it at 8 bytes");
static_assert(Line::kMaxCapacity <= (static_cast<size_t>(-1) - sizeof(Line) - 2) / 2,
              "a block of the longest line is counted in a size_t");

size_t Line::block_bytes(uint32_t capacity) {
  if (capacity > kMaxCapacity) return 0;
  return sizeof(Line) + 2 * static_cast<size_t>(capacity) + 2;
}

uint8_t* Line::attrs_of(const Line* line) noexcept {
  return attr_table().find(line);
}

bool Line::make_attrs() noexcept {
  if (has_attrs_) return true;
  if (!attr_table().add(this, capacity_)) return false;
  has_attrs_ = 1;
  return true;
}

void Line::drop_attrs() noexcept {
  if (has_attrs_) attr_table().remove(this);
  has_attrs_ = 0;
  tokens_made = 0;
}

void Line::copy_attrs(const Line& from, uint32_t keep) noexcept {
  if (!from.tokens_made || !make_attrs()) {
    tokens_made = 0;
    return;
  }
  std::memcpy(attrs(), from.attrs(), keep);
  attrs_fixed = from.attrs_fixed;
  tokens_made = 1;
}

void Line::take_attrs(Line& from, uint32_t keep) noexcept {
  if (!from.tokens_made || from.capacity_ < capacity_) {
    copy_attrs(from, keep);
    return;
  }
  // Bytes beyond keep are stale, as after copying: the colouring that
  // follows writes them.
  drop_attrs();
  from.has_attrs_ = 0;
  from.tokens_made = 0;
  if (!attr_table().move(&from, this)) return;  // made again when read
  has_attrs_ = 1;
  attrs_fixed = from.attrs_fixed;
  tokens_made = 1;
}

LinePtr Line::create(const wchar_t* units, uint32_t n, uint32_t capacity) noexcept {
  if (capacity < n) capacity = n;
  const size_t bytes = block_bytes(capacity);
  void* block = bytes ? allocate_line_block(bytes) : nullptr;
  // The arena's block takes the object at its head; operator delete gives
  // the block back.
  return LinePtr(block ? ::new (block) Line(units, n, capacity) : nullptr);
}

LinePtr Line::create(LineCarver& carver, const wchar_t* units, uint32_t n,
                     uint32_t capacity) noexcept {
  if (capacity < n) capacity = n;
  const size_t bytes = block_bytes(capacity);
  void* block = bytes ? carver.allocate(bytes) : nullptr;
  return LinePtr(block ? ::new (block) Line(units, n, capacity) : nullptr);
}

LinePtr Line::create(const wchar_t* units, uint32_t n) {
  LinePtr line = create(units, n, kMinCapacity);
  if (!line) throw std::bad_alloc();
  return line;
}

void Line::operator delete(void* block) noexcept {
  release_line_block(block);
}

Line::Line(const wchar_t* units, uint32_t n, uint32_t capacity)
    : capacity_(capacity),
      start_state(0),
      attrs_fixed(0),
      tokens_made(0),
      length_(n),
      end_states(0),
      has_attrs_(0) {
  wchar_t* to = text();
  // Most lines are short, and a loop costs less than the C library's call.
  if (n > 64) {
    std::memcpy(to, units, 2 * static_cast<size_t>(n));
  } else {
    for (uint32_t i = 0; i < n; ++i)
      to[i] = units[i];
  }
  to[n] = kSentinel;
}

bool Line::try_insert(Line*& line, uint32_t at, const wchar_t* units, uint32_t n) noexcept {
  if (n == 0) return true;
  Line& old = *line;
  const uint32_t length = old.length_;
  if (n > UINT32_MAX - length) return false;
  const uint32_t needed = length + n;
  if (needed <= old.capacity_) {
    wchar_t* text = old.text();
    std::memmove(text + at + n, text + at, 2 * static_cast<size_t>(length - at + 1));
    std::memcpy(text + at, units, 2 * static_cast<size_t>(n));
    old.length_ = needed;
    return true;
  }
  const uint32_t doubled =
      old.capacity_ <= kMaxCapacity / 2 ? 2 * old.capacity_ : static_cast<uint32_t>(kMaxCapacity);
  LinePtr grown = create(nullptr, 0, doubled > needed ? doubled : needed);
  if (!grown && doubled > needed) grown = create(nullptr, 0, needed);  // no room to spare
  if (!grown) return false;
  // The units before the insertion point, the new ones, then the rest with
  // the sentinel: each unit is copied once.
  wchar_t* to = grown->text();
  const wchar_t* from = old.text();
  std::memcpy(to, from, 2 * static_cast<size_t>(at));
  std::memcpy(to + at, units, 2 * static_cast<size_t>(n));
  std::memcpy(to + at + n, from + at, 2 * static_cast<size_t>(length - at + 1));
  grown->length_ = needed;
  grown->start_state = old.start_state;
  grown->end_states = old.end_states;
  // The attribute bytes before the insertion point stay those of the last
  // colouring, so that colouring can start again near the change.
  grown->copy_attrs(old, at);
  const LinePtr replaced(line);  // goes when the slot holds the grown line
  line = grown.release();
  return true;
}

LinePtr Line::spliced(const Line& head, uint32_t keep, const wchar_t* mid, uint32_t mid_n,
                      const wchar_t* tail, uint32_t tail_n, uint32_t capacity) noexcept {
  LinePtr line = create(head.text(), keep, capacity);
  if (!line) return nullptr;
  line->splice_in_place(keep, mid, mid_n, tail, tail_n);
  line->copy_attrs(head, keep);
  line->start_state = head.start_state;
  line->end_states = head.end_states;
  return line;
}

void Line::splice_in_place(uint32_t keep, const wchar_t* mid, uint32_t mid_n, const wchar_t* tail,
                           uint32_t tail_n) noexcept {
  wchar_t* units = text();
  // The tail first: it may be this line's own units, which mid would cover.
  if (tail_n) std::memmove(units + keep + mid_n, tail, 2 * static_cast<size_t>(tail_n));
  if (mid_n) std::memcpy(units + keep, mid, 2 * static_cast<size_t>(mid_n));
  length_ = keep + mid_n + tail_n;
  units[length_] = kSentinel;
}

void Line::insert(Line*& line, uint32_t at, const wchar_t* units, uint32_t n) {
  if (!try_insert(line, at, units, n)) throw std::bad_alloc();
}

void Line::erase(uint32_t from, uint32_t to) {
  if (to <= from) return;
  wchar_t* units = text();
  std::memmove(units + from, units + to, 2 * static_cast<size_t>(length_ - to + 1));
  if (uint8_t* const bytes = attrs()) std::memmove(bytes + from, bytes + to, length_ - to);
  length_ -= to - from;
}

void Line::truncate(uint32_t at) {
  if (at >= length_) return;
  length_ = at;
  text()[at] = kSentinel;
}

}  // namespace doc
}  // namespace scrivel
