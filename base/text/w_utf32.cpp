/*
 * Both byte orders share one template, which turns units into 32-bit values and stages four bytes
 * for each value.
 */
#include "base/text/w_utf32.h"

#include "base/text/surrogates.h"
#include "base/text/w_byte_sink.h"

namespace zevo {

namespace {

template <bool kBigEndian>
void write_utf32(FileW& file, const wchar_t* text, size_t count) {
  ByteSink sink(file);
  for (size_t i = 0; i < count; ++i) {
    uint32_t value = text[i];
    // The extra ++i skips the low half. A pair split between two calls comes out as two separate
    // values.
    if (is_high_surrogate(value) && i + 1 < count) value = combine_surrogates(value, text[++i]);
    uint8_t* p = sink.room(4);
    for (int k = 0; k < 4; ++k) {
      int shift = kBigEndian ? 24 - 8 * k : 8 * k;
      p[k] = static_cast<uint8_t>(value >> shift);
    }
    sink.commit(p + 4);
  }
}

}  // namespace

void wUtf32BE::write(const wchar_t* text, size_t count) {
  write_utf32<true>(file_, text, count);
}

void wUtf32LE::write(const wchar_t* text, size_t count) {
  write_utf32<false>(file_, text, count);
}

}  // namespace zevo
