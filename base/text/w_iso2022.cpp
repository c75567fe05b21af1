#include "base/text/w_iso2022.h"

#include "base/text/w_byte_sink.h"

namespace zevo {

namespace {
constexpr uint8_t kShiftOut = 0x0E;
constexpr uint8_t kShiftIn = 0x0F;
}  // namespace

void wIso2022::write(const wchar_t* text, size_t count) {
  size_t n = convert(codepage_, text, count);
  const uint8_t* s = reinterpret_cast<const uint8_t*>(work_buffer());
  const uint8_t* const end = s + n;
  ByteSink sink(file_);
  bool double_byte = false;
  while (s < end) {
    unsigned b = *s++;
    uint8_t* p = sink.room(4);  // a two-byte shift and two bytes
    if (b >= 0x80) {
      // Both code pages write a few characters (936: U+20AC, 949: U+0080) as
      // a single byte of 0x80; as the last byte there is no trail byte to
      // pair it with, and it is dropped.
      if (s == end) break;
      if (!double_byte) {
        if (hz_) {
          *p++ = '~';
          *p++ = '{';
        } else {
          *p++ = kShiftOut;
        }
        double_byte = true;
      }
      *p++ = static_cast<uint8_t>(b & 0x7F);
      *p++ = static_cast<uint8_t>(*s++ & 0x7F);
    } else {
      if (double_byte) {
        if (hz_) {
          *p++ = '~';
          *p++ = '}';
        } else {
          *p++ = kShiftIn;
        }
        double_byte = false;
      }
      *p++ = static_cast<uint8_t>(b);
      if (hz_ && b == '~') *p++ = '~';
    }
    sink.commit(p);
  }
  if (double_byte) {
    uint8_t* p = sink.room(2);
    if (hz_) {
      *p++ = '~';
      *p++ = '}';
    } else {
      *p++ = kShiftIn;
    }
    sink.commit(p);
  }
}

}  // namespace zevo
