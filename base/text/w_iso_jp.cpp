#include "base/text/w_iso_jp.h"

#include "base/text/charset_id.h"
#include "base/text/sjis_to_jis.h"
#include "base/text/w_byte_sink.h"

namespace zevo {

namespace {

enum Mode { kAscii, kKatakana, kKanji };

// Escape sequences by mode: ESC ( B, ESC ( I, ESC $ B.
const uint8_t kEscapes[3][3] = {{0x1B, 0x28, 0x42}, {0x1B, 0x28, 0x49}, {0x1B, 0x24, 0x42}};

inline uint8_t* enter(uint8_t* p, Mode& mode, Mode wanted) {
  if (mode == wanted) return p;
  mode = wanted;
  p[0] = kEscapes[wanted][0];
  p[1] = kEscapes[wanted][1];
  p[2] = kEscapes[wanted][2];
  return p + 3;
}

}  // namespace

void wIsoJp::write(const wchar_t* text, size_t count) {
  size_t n = convert(kCsShiftJis, text, count);
  const uint8_t* s = reinterpret_cast<const uint8_t*>(work_buffer());
  const uint8_t* const end = s + n;
  ByteSink sink(file_);
  Mode mode = kAscii;
  while (s < end) {
    unsigned b = *s++;
    uint8_t* p = sink.room(5);  // an escape sequence and two bytes
    if (b < 0x80) {
      p = enter(p, mode, kAscii);
      *p++ = static_cast<uint8_t>(b);
    } else if (b >= 0xA1 && b <= 0xDF) {
      p = enter(p, mode, kKatakana);
      *p++ = static_cast<uint8_t>(b & 0x7F);
    } else {
      // A lead-range byte as the last byte has no trail byte: dropped (see
      // wEucJp).
      if (s == end) break;
      uint16_t jis = sjis_to_jis(b, *s++);
      p = enter(p, mode, kKanji);
      *p++ = static_cast<uint8_t>(jis >> 8 & 0x7F);
      *p++ = static_cast<uint8_t>(jis & 0x7F);
    }
    sink.commit(p);
  }
  if (mode != kAscii) {
    uint8_t* p = sink.room(3);
    sink.commit(enter(p, mode, kAscii));
  }
}

}  // namespace zevo
