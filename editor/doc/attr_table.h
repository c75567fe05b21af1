// The attribute bytes of the lines that have them, found by line: a line's
// record holds no pointer to them (line.h), so that the millions of lines
// nobody reads do not pay 4 bytes each for it. Each line's bytes are one
// block from the heap with the line's address ahead of them:
//
//   block:  [ owner (Line*) | attribute bytes ... ]
//   slots:  [ block | - | block | block | - | ... ]   a power of two of them,
//           open addressing from the owner's hash, at most 3/4 used
//
// A line that has bytes costs its block's 4 bytes of owner and 5 to 11 of
// slots (the 4-byte pointer of the record was 4), against 24 to 28 in a
// node-based map, which also took four times as long to colour every line of
// a large file. Lines are found by linear probing; a removal moves the
// blocks after it back (no tombstones), and the slots shrink when an eighth
// of them are used.
//
// One table serves every document: a line does not know its document, and
// documents on different threads hold different locks, so the table has its
// own, a slim lock that lookups share.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace scrivel {
namespace doc {

class Line;

class AttrTable {
 public:
  AttrTable() = default;
  AttrTable(const AttrTable&) = delete;
  AttrTable& operator=(const AttrTable&) = delete;

  // The bytes of `line`, or null when it has none.
  uint8_t* find(const Line* line) noexcept;
  // New bytes (their values undefined) for a line that has none; null when
  // there is no memory for them or for the slots.
  uint8_t* add(const Line* line, size_t bytes) noexcept;
  // Gives the line's bytes back (a line with none does nothing).
  void remove(const Line* line) noexcept;
  // Gives from's bytes to `to`, which has none; false when from has none.
  // Nothing is allocated, so nothing can fail for want of memory.
  bool move(const Line* from, const Line* to) noexcept;

  // Diagnostics for tests: lines with bytes, and slots.
  size_t size() const { return count_; }
  size_t slot_count() const { return slot_count_; }

 private:
  using Block = std::unique_ptr<uint8_t[]>;  // [owner | bytes], as above

  static const Line* owner_of(const Block& block);
  size_t home_of(const Line* line) const;
  // The slot holding line's block, or slot_count_ when none does.
  size_t slot_of(const Line* line) const;
  // Takes the block out of slot i, moving the blocks after it back.
  Block take(size_t i);
  void put(Block block);
  // New slots of this count (a power of two, room for every block); false
  // when there is no memory for them (the table is as it was).
  bool resize(size_t slot_count);

  SRWLOCK lock_ = SRWLOCK_INIT;  // guards the members below
  std::unique_ptr<Block[]> slots_;
  size_t slot_count_ = 0;  // 0 or a power of two
  unsigned shift_ = 32;    // 32 - log2(slot_count_): the hash's high bits
  size_t count_ = 0;
};

// The table of every line.
AttrTable& attr_table();

}  // namespace doc
}  // namespace scrivel
