// One logical line of the document: its UTF-16 units without line-end
// characters, one attribute byte per unit (token run, class, keyword and
// comment bits), and the block-comment state of its start and end.
//
//   block: [ units 0 .. capacity-1 | unit capacity (room for the sentinel) | attrs 0 .. capacity-1
//   ]
//           3 × capacity + 2 bytes, one allocation owned by the line
//
// Invariant: text()[length()] == kSentinel (0x007F). It stops the lexer's
// scanning loops without a bounds test and lets position arithmetic read the
// unit after the last one. A real U+007F inside the text is allowed.
#pragma once

#include "base/object.h"

#include <cstddef>
#include <cstdint>

namespace scrivel {
namespace doc {

constexpr wchar_t kSentinel = 0x007F;

class Line : public zevo::Object {
 public:
  // A new line holding n units copied from units, with capacity max(n, 10).
  // Delete it as any object; it frees its one allocation.
  static Line* create(const wchar_t* units, uint32_t n);
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;
  ~Line() override;

  // Lines come only from create, which allocates the object and its block
  // together; delete releases that allocation.
  static void* operator new(size_t) = delete;
  static void operator delete(void* p) { ::operator delete(p); }

  uint32_t capacity() const { return capacity_; }
  uint32_t length() const { return length_; }
  wchar_t* text() { return text_; }
  const wchar_t* text() const { return text_; }
  uint8_t* attrs() { return attrs_; }
  const uint8_t* attrs() const { return attrs_; }

  // Inserts n units at column at (at most length()); the units after it move
  // right. The attribute bytes of the line are stale until it is coloured.
  void insert(uint32_t at, const wchar_t* units, uint32_t n);
  void append(const wchar_t* units, uint32_t n) { insert(length_, units, n); }
  // Removes the units from `from` to `to` (from <= to <= length()); the units
  // after them and their attribute bytes move left.
  void erase(uint32_t from, uint32_t to);
  // Cuts the line at column at (at most length()).
  void truncate(uint32_t at);

  // Block-comment state (kept by the lexer): 1 when the line begins inside a
  // block comment.
  uint8_t start_state = 0;
  // Bit 0: begun in state 0, the line ends inside a block comment; bit 1: the
  // same when begun inside one.
  uint8_t end_states = 0;
  // 1 when bit 0 of every attribute byte agrees with start_state.
  uint8_t attrs_fixed = 0;

 private:
  // Makes room for `needed` units, keeping the units before `gap_at` in place
  // and moving those from gap_at on (with the sentinel) `gap` units right.
  void grow(uint32_t needed, uint32_t gap_at, uint32_t gap);

  Line(const wchar_t* units, uint32_t n, uint32_t capacity, wchar_t* block);

  uint32_t capacity_;
  uint32_t length_;
  wchar_t* text_;           // the block (see the diagram): right after the object, or of its own
  uint8_t* attrs_;          // inside the block, after unit number capacity_
  bool own_block_ = false;  // text_ was allocated apart from the object
};

}  // namespace doc
}  // namespace scrivel
