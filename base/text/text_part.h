// One part of a file that a thread of its own reads (TextFileR::take_parts):
// bytes of the reader's view that begin at the start of a line and end right
// after an LF, read by a decoder of their own. Such a decoder gives the units,
// line ends and bad sequences that the file's decoder would give there, for
// the character sets in which an LF byte always ends a line and no character
// runs on over it: UTF-8 (where the LF follows no lead byte whose character
// would take it in), Latin-1 and the code pages of one byte per character.
//
//   file:  ... line end | first ....\n | second .......\n | third ..\n | rest
//                       ^ reader's place                   reader goes on ^
//
// While the parts are read the reader waits (its view must not move); then
// TextFileR::finish_parts takes their findings into its own, in order.
#pragma once

#include "base/text/decoder.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zevo {

// Where the first bad sequence of a file is. Lines and columns count from 0
// (messages show them from 1, as the status bar does); a column is a count of
// UTF-16 units, like the document's. The place where it shows is the column
// its first unit (or, for bytes that gave none, the next unit) has.
struct BadSequence {
  uint64_t byte = 0;    // offset of its first byte in the file
  uint32_t line = 0;    // line of the text where it shows
  uint32_t column = 0;  // and the column there
};

// Where the next unit read goes in the text, and the first bad sequence
// found on the way: kept by the reader for the whole file, and by each part
// for its own lines (counted from the part's first).
struct ReadPlace {
  uint32_t line = 0;
  uint32_t column = 0;
  bool has_bad = false;
  BadSequence first_bad;

  // After a read_line call of `decoder` that stored n units: takes a bad
  // sequence the decoder found in it (base is the first byte of the view the
  // decoder reads, base_offset its offset in the file) and moves the line
  // and column on.
  void follow(TextFileRPimpl& decoder, const uint8_t* base, uint64_t base_offset, size_t n);
};

// Parts read on several threads each have cache lines of their own: the
// place, written at every line, would otherwise stall the other threads.
class alignas(64) TextPart {
 public:
  TextPart() = default;
  TextPart(const TextPart&) = delete;
  TextPart& operator=(const TextPart&) = delete;

  // As TextFileR::read_line: a whole part reads to kEOF, after its last line
  // end.
  size_t read_line(wchar_t* buffer, size_t size);
  ReadState state() const { return decoder_ ? decoder_->state() : kEOF; }
  // The bytes of the part.
  size_t size() const { return size_; }

 private:
  friend class TextFileR;

  std::unique_ptr<TextFileRPimpl> decoder_;  // null while the part is not in use
  const uint8_t* base_ = nullptr;            // not owned: the reader's view
  uint64_t base_offset_ = 0;
  size_t size_ = 0;
  ReadPlace place_;  // lines from the part's first
};

}  // namespace zevo
