#include "base/text/w_euc_jp.h"

#include "base/text/charset_id.h"
#include "base/text/sjis_to_jis.h"
#include "base/text/w_byte_sink.h"

namespace zevo {

void wEucJp::write(const wchar_t* text, size_t count) {
  size_t n = convert(kCsShiftJis, text, count);
  const uint8_t* s = reinterpret_cast<const uint8_t*>(work_buffer());
  const uint8_t* const end = s + n;
  ByteSink sink(file_);
  while (s < end) {
    unsigned b = *s++;
    uint8_t* p = sink.room(2);
    if (b < 0x80) {
      *p++ = static_cast<uint8_t>(b);
    } else if (b >= 0xA1 && b <= 0xDF) {  // half-width katakana
      *p++ = 0x8E;
      *p++ = static_cast<uint8_t>(b);
    } else {
      // Code page 932 writes a few characters (U+0080, U+F8F0..U+F8F3) as a
      // single byte in the lead-byte range; as the last byte there is no
      // trail byte to pair it with, and it is dropped.
      if (s == end) break;
      uint16_t jis = sjis_to_jis(b, *s++);
      *p++ = static_cast<uint8_t>(jis >> 8 | 0x80);
      *p++ = static_cast<uint8_t>(jis | 0x80);
    }
    sink.commit(p);
  }
}

}  // namespace zevo
