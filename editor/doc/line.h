// One logical line of the document: its UTF-16 units without line-end
// characters, one attribute byte per unit (token run, class, keyword and
// comment bits) once somebody has read them, and the block-comment state of
// its start and end.
//
//   one block:   [ Line (8 bytes) | units 0 .. capacity-1 | sentinel ]
//                8 + 2 × capacity + 2 bytes, from the line arena (line_arena.h)
//   and, made when the attribute bytes are first read:
//                [ attrs 0 .. capacity-1 ]   capacity bytes from the heap,
//                found through a table of the lines that have them
//
// A loaded file is mostly lines that nobody looks at: keeping their
// attribute bytes out of the block saves nearly a third of it (a line of 54
// units took 180 bytes and takes 126, 1 byte less per byte of C source).
// The bytes come from the heap, not the arena, because they are made by
// whichever thread reads the line first (under the document's lock) while a
// loading thread may be carving lines, and because the heap takes back and
// reuses what an edit gives back. Nor does the record hold a pointer to
// them: the capacity, the length and the six state bits share two 32-bit
// words, and a line that has attribute bytes is looked up in the table
// (attr_table.h). On C source of 50-unit lines the record was 16 bytes, and
// halving it took 8 bytes a line, 16 MB of a 100 MB file's 2 million lines;
// the lookup is made only for lines that are read, a screen at a time.
//
// The units follow the object itself, so a line that must grow moves to a
// new block: the operations that can grow it take the owner's pointer and
// replace it.
//
// Invariant: text()[length()] == kSentinel (0x007F). It stops the lexer's
// scanning loops without a bounds test and lets position arithmetic read the
// unit after the last one. A real U+007F inside the text is allowed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace scrivel {
namespace doc {

constexpr wchar_t kSentinel = 0x007F;

class Line;
class LineCarver;
// The owner of a line on its way to the line store (a gap buffer that owns
// its lines) or out of it; deleting the line gives its block back to the
// line arena.
using LinePtr = std::unique_ptr<Line>;

// Not a zevo::Object: nothing deletes a line but its own LinePtr or the
// line store, and a virtual destructor's table pointer would cost every line
// 4 bytes (7.7 MB on a file of 100 MB in 1.9 million lines).
class Line {
 public:
  // The capacity of the lines that editing makes: room to type into.
  static constexpr uint32_t kMinCapacity = 10;
  // The longest line, 2^29 - 1 units (1 GB): the capacity and the length
  // have 29 bits each. Loading or growing a line holds two copies of it
  // (the loader's decoded units, whose buffer doubles, beside the line; the
  // old line beside the grown one), so a line this long already needs 2 to
  // 3 GB in one or two pieces of the 4 GB a 32-bit process has beside the
  // program: a longer one is refused as out of memory, as in practice it
  // was before.
  static constexpr uint32_t kMaxCapacity = (1u << 29) - 1;

  // A new line holding n units copied from units, with room for
  // max(n, capacity) units; null when there is no memory for it (or n is
  // over kMaxCapacity).
  static LinePtr create(const wchar_t* units, uint32_t n, uint32_t capacity) noexcept;
  // The same with capacity kMinCapacity; out of memory raises std::bad_alloc.
  static LinePtr create(const wchar_t* units, uint32_t n);
  // The same as the first, its block carved by carver (a load that makes
  // lines on several threads, one carver each).
  static LinePtr create(LineCarver& carver, const wchar_t* units, uint32_t n,
                        uint32_t capacity) noexcept;
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;
  // Gives the attribute bytes back to the heap.
  ~Line() { drop_attrs(); }

  // Lines come only from create, which places the object at the head of its
  // block from the line arena; delete (by a LinePtr or the line store)
  // releases that block.
  static void* operator new(size_t) = delete;
  static void operator delete(void* block) noexcept;

  // The bytes of the block that create gives a line of n units, or 0 when
  // n is over kMaxCapacity.
  static size_t block_bytes_for(uint32_t n) {
    return block_bytes(n > kMinCapacity ? n : kMinCapacity);
  }

  uint32_t capacity() const { return capacity_; }
  uint32_t length() const { return length_; }
  wchar_t* text() { return reinterpret_cast<wchar_t*>(this + 1); }
  const wchar_t* text() const { return reinterpret_cast<const wchar_t*>(this + 1); }
  // The capacity() attribute bytes, or null when the line has none (its
  // tokens are then not made: tokens_made is 0).
  uint8_t* attrs() { return has_attrs_ ? attrs_of(this) : nullptr; }
  const uint8_t* attrs() const { return has_attrs_ ? attrs_of(this) : nullptr; }
  // Gives the line attribute bytes (their values undefined until the lexer
  // writes them) unless it has them; false when there is no memory for them.
  bool make_attrs() noexcept;
  // Gives the attribute bytes back: the tokens are made again when read.
  void drop_attrs() noexcept;
  // For a line that takes the place of `from`: from's first `keep`
  // attribute bytes (keep at most both lengths) with its token flags.
  // take_attrs moves from's bytes over when they are large enough for this
  // line (from then has none); otherwise both copy them into new bytes.
  // When from has no tokens, or there is no memory for the copy, this line
  // has no attribute bytes and its tokens are made when next read.
  void copy_attrs(const Line& from, uint32_t keep) noexcept;
  void take_attrs(Line& from, uint32_t keep) noexcept;

  // Inserts n units at column at (at most the length); the units after it
  // move right. When the line has no room, it moves to a block of capacity
  // max(2 × capacity, needed) and `line`, the owning slot of the line store,
  // then points there (the old line is deleted). The attribute bytes from
  // the insertion point on are stale until the line is coloured; those
  // before it are kept (copy_attrs: the grown line may have none). Out of
  // memory for the line raises std::bad_alloc and leaves it as it was.
  static void insert(Line*& line, uint32_t at, const wchar_t* units, uint32_t n);
  static void append(Line*& line, const wchar_t* units, uint32_t n) {
    insert(line, line->length_, units, n);
  }
  // The same, false instead of the exception (for the loader).
  static bool try_insert(Line*& line, uint32_t at, const wchar_t* units, uint32_t n) noexcept;

  // The editing primitive's two forms of one change, so that everything an
  // edit needs is had before anything changes: a new line of `capacity`
  // units (at least the result's length) holding head's first `keep` units
  // with their states and attribute bytes (copy_attrs), then mid_n units of
  // mid, then tail_n units of tail; null when there is no memory for it.
  static LinePtr spliced(const Line& head, uint32_t keep, const wchar_t* mid, uint32_t mid_n,
                         const wchar_t* tail, uint32_t tail_n, uint32_t capacity) noexcept;
  // The same in place, which cannot fail: keep + mid_n + tail_n must be at
  // most the capacity. tail may lie in this line at or after keep; mid may
  // not. The attribute bytes before keep are kept, the others are stale.
  void splice_in_place(uint32_t keep, const wchar_t* mid, uint32_t mid_n, const wchar_t* tail,
                       uint32_t tail_n) noexcept;

  // Removes the units from `from` to `to` (from <= to <= length()); the units
  // after them and their attribute bytes, if any, move left.
  void erase(uint32_t from, uint32_t to);
  // Cuts the line at column at (at most length()).
  void truncate(uint32_t at);

  // The record's two words, the state bits (kept by the lexer) beside the
  // capacity and the length:
  //   word 0: capacity (29 bits) | start_state | attrs_fixed | tokens_made
  //   word 1: length (29 bits)   | end_states (2 bits) | has attrs
 private:
  uint32_t capacity_ : 29;

 public:
  // Block-comment state: 1 when the line begins inside a block comment.
  uint32_t start_state : 1;
  // 1 when bit 0 of every attribute byte agrees with start_state.
  uint32_t attrs_fixed : 1;
  // 1 when the attribute bytes hold the line's tokens (the line then has
  // them); 0 when only its block-comment states are known (after loading,
  // and for lines nobody has read) and the tokens are made when the bytes
  // are first read.
  uint32_t tokens_made : 1;

 private:
  uint32_t length_ : 29;

 public:
  // Bit 0: begun in state 0, the line ends inside a block comment; bit 1: the
  // same when begun inside one.
  uint32_t end_states : 2;

 private:
  // 1 when the table of attribute bytes holds this line's capacity_ bytes.
  uint32_t has_attrs_ : 1;

  Line(const wchar_t* units, uint32_t n, uint32_t capacity);

  // The bytes of a line of this capacity, or 0 when it is over kMaxCapacity.
  static size_t block_bytes(uint32_t capacity);
  // The attribute bytes of a line that has them, from the table.
  static uint8_t* attrs_of(const Line* line) noexcept;
};

}  // namespace doc
}  // namespace scrivel
