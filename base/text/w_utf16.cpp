/*
 * Writes UTF-16 units as byte pairs: big-endian text is split by shifts and staged in chunks,
 * while little-endian text goes to the file straight from memory in one call.
 */
#include "base/text/w_utf16.h"

#include "base/text/w_byte_sink.h"

namespace zevo {

static_assert(sizeof(wchar_t) == 2, "the document's text is UTF-16");

void wUtf16BE::write(const wchar_t* text, size_t count) {
  ByteSink sink(file_);
  // 4096 units, so 2 * part never exceeds the kSize bytes that room can grant.
  constexpr size_t kUnitsPerChunk = ByteSink::kSize / 2;
  while (count) {
    size_t part = count < kUnitsPerChunk ? count : kUnitsPerChunk;
    uint8_t* p = sink.room(2 * part);
    for (size_t i = 0; i < part; ++i) {
      p[2 * i] = static_cast<uint8_t>(text[i] >> 8);
      p[2 * i + 1] = static_cast<uint8_t>(text[i]);
    }
    sink.commit(p + 2 * part);
    text += part;
    count -= part;
  }
}

void wUtf16BE::write_char(wchar_t unit) {
  const uint8_t bytes[2] = {static_cast<uint8_t>(unit >> 8), static_cast<uint8_t>(unit)};
  file_.write(bytes, 2);
}

void wUtf16LE::write(const wchar_t* text, size_t count) {
  file_.write(text, static_cast<uint32_t>(count * sizeof(wchar_t)));
}

}  // namespace zevo
