#include "base/text/text_part.h"

namespace zevo {

void ReadPlace::follow(TextFileRPimpl& decoder, const uint8_t* base, uint64_t base_offset,
                       size_t n) {
  const uint8_t* at;
  size_t unit;
  // The pointer is into the current view: it becomes an offset before the
  // view moves on.
  if (decoder.take_bad_sequence(&at, &unit)) {
    has_bad = true;
    first_bad.byte = base_offset + static_cast<uint64_t>(at - base);
    first_bad.line = line;
    first_bad.column = column + static_cast<uint32_t>(unit);
  }
  if (decoder.state() == kEOL) {
    ++line;
    column = 0;
  } else {
    column += static_cast<uint32_t>(n);
  }
}

size_t TextPart::read_line(wchar_t* buffer, size_t size) {
  if (!decoder_) return 0;
  const size_t n = decoder_->read_line(buffer, size);
  place_.follow(*decoder_, base_, base_offset_, n);
  return n;
}

}  // namespace zevo
