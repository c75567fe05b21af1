// Widening a run of single bytes into UTF-16 units, four bytes at a time:
// the ASCII and Latin-1 lines that most files are made of decode without a
// test and a branch for every byte.
//
//   some_byte_zero(w)           non-zero when one of the four bytes of w is 0
//   w ^ 0x0A0A0A0A, 0x0D0D0D0D  a byte becomes 0 where w holds LF or CR
//   w & 0x80808080              non-zero when a byte is 0x80 or above
//
// The words are only a first look: when one says "maybe here", the bytes
// are looked at one by one, so the result is exactly that of the simple loop.
#pragma once

#include "base/text/line_break.h"

#include <cstdint>
#include <cstring>

namespace zevo {

namespace byte_runs {
constexpr uint32_t kOnes = 0x01010101u;
constexpr uint32_t kHighs = 0x80808080u;
constexpr uint32_t some_byte_zero(uint32_t x) {
  return (x - kOnes) & ~x & kHighs;
}
}  // namespace byte_runs

// Stores each byte from p on as the unit of its value, up to `last` or the
// first line-break byte (with kStopAtHigh also the first byte of 0x80 or
// above), and returns where it stopped; out receives one unit per byte
// passed.
template <bool kStopAtHigh>
inline const uint8_t* widen_to_break(const uint8_t* p, const uint8_t* last, wchar_t* out) {
  using namespace byte_runs;
  while (last - p >= 4) {
    uint32_t w;
    std::memcpy(&w, p, 4);  // the bytes in order, the first in the low byte (x86)
    uint32_t stop = some_byte_zero(w ^ (kOnes * kLf)) | some_byte_zero(w ^ (kOnes * kCr));
    if (kStopAtHigh) stop |= w & kHighs;
    if (stop) break;
    out[0] = static_cast<wchar_t>(w & 0xFF);
    out[1] = static_cast<wchar_t>(w >> 8 & 0xFF);
    out[2] = static_cast<wchar_t>(w >> 16 & 0xFF);
    out[3] = static_cast<wchar_t>(w >> 24);
    p += 4;
    out += 4;
  }
  while (p < last && !is_line_break(*p) && !(kStopAtHigh && *p >= 0x80))
    *out++ = *p++;
  return p;
}

}  // namespace zevo
