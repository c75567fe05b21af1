/*
 * Spells each unit in hexadecimal with a shifted first digit; whole texts are staged in a ByteSink
 * and single units go straight to the file, both through put_utf5.
 */
#include "base/text/w_utf5.h"

#include "base/text/w_byte_sink.h"

namespace zevo {

namespace {

constexpr size_t kMaxUtf5Length = 4;

// Stores the characters of unit at p; returns the end.
inline uint8_t* put_utf5(uint8_t* p, unsigned unit) {
  static const char kDigits[] = "0123456789ABCDEF";
  // The branches drop leading zeros: 0x41 gives "K1", 0x3042 gives "J042", and 0 still gives "G".
  // No later digit lies in G to V, so the first character also marks where a unit begins.
  if (unit < 0x10) {
    *p++ = static_cast<uint8_t>('G' + unit);
  } else if (unit < 0x100) {
    *p++ = static_cast<uint8_t>('G' + (unit >> 4));
    *p++ = kDigits[unit & 0xF];
  } else if (unit < 0x1000) {
    *p++ = static_cast<uint8_t>('G' + (unit >> 8));
    *p++ = kDigits[unit >> 4 & 0xF];
    *p++ = kDigits[unit & 0xF];
  } else {
    *p++ = static_cast<uint8_t>('G' + (unit >> 12));
    *p++ = kDigits[unit >> 8 & 0xF];
    *p++ = kDigits[unit >> 4 & 0xF];
    *p++ = kDigits[unit & 0xF];
  }
  return p;
}

}  // namespace

void wUtf5::write(const wchar_t* text, size_t count) {
  ByteSink sink(file_);
  for (size_t i = 0; i < count; ++i)
    sink.commit(put_utf5(sink.room(kMaxUtf5Length), text[i]));
}

void wUtf5::write_char(wchar_t unit) {
  uint8_t bytes[kMaxUtf5Length];
  file_.write(bytes, static_cast<uint32_t>(put_utf5(bytes, unit) - bytes));
}

}  // namespace zevo
