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
// Where the processor has SSE2 (cpu_features.h), sixteen bytes are looked
// at and widened at a time the same way.
//
// The other way, narrow_units writes units as bytes and tells the encoders
// whether any unit was too large for that.
#pragma once

#include "base/cpu_features.h"
#include "base/text/line_break.h"

#include <emmintrin.h>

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

namespace byte_runs {

// Sixteen bytes at a time up to the first byte that stops the run. The
// caller's buffer must hold a unit for every byte up to `last`.
template <bool kStopAtHigh>
__attribute__((target("sse2"))) inline const uint8_t* widen_sse2(const uint8_t* p,
                                                                 const uint8_t* last,
                                                                 wchar_t*& out) {
  const __m128i lf = _mm_set1_epi8(static_cast<char>(kLf));
  const __m128i cr = _mm_set1_epi8(static_cast<char>(kCr));
  const __m128i zero = _mm_setzero_si128();
  while (last - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    int stop = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
    if (kStopAtHigh) stop |= _mm_movemask_epi8(v);
    // All sixteen units go out (the buffer has room for the bytes up to
    // `last`); only those before the first stop count.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(v, zero));
    const unsigned passed =
        stop ? static_cast<unsigned>(__builtin_ctz(static_cast<unsigned>(stop))) : 16;
    p += passed;
    out += passed;
    if (stop) break;
  }
  return p;
}

// All n units (at least 8), sixteen at a time; returns the bits of all of
// them together. The last few are taken as the sixteen (or eight) that end
// at n, over units already done, which write the same bytes again: lines
// of C source average 54 units, and a loop of single units for the rest of
// each cost as much as the sixteens.
__attribute__((target("sse2"))) inline unsigned narrow_sse2(const wchar_t* in, uint32_t n,
                                                            uint8_t* out) {
  __m128i bits = _mm_setzero_si128();
  if (n < 16) {
    // Eight units and the eight that end at n.
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + n - 8));
    bits = _mm_or_si128(a, b);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(a, a));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + n - 8), _mm_packus_epi16(b, b));
  } else {
    uint32_t k = 0;
    for (;;) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k + 8));
      bits = _mm_or_si128(bits, _mm_or_si128(a, b));
      // Saturated where a unit is above 255; the bits tell the caller so.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(a, b));
      if (k + 16 == n) break;
      k = n - k >= 32 ? k + 16 : n - 16;
    }
  }
  bits = _mm_or_si128(bits, _mm_srli_si128(bits, 8));
  bits = _mm_or_si128(bits, _mm_srli_si128(bits, 4));
  bits = _mm_or_si128(bits, _mm_srli_si128(bits, 2));
  return static_cast<unsigned>(_mm_cvtsi128_si32(bits)) & 0xFFFF;
}

}  // namespace byte_runs

// Stores each byte from p on as the unit of its value, up to `last` or the
// first line-break byte (with kStopAtHigh also the first byte of 0x80 or
// above), and returns where it stopped; out receives one unit per byte
// passed.
template <bool kStopAtHigh>
inline const uint8_t* widen_to_break(const uint8_t* p, const uint8_t* last, wchar_t* out) {
  using namespace byte_runs;
  if (sse2_available()) p = widen_sse2<kStopAtHigh>(p, last, out);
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

// Writes the n units from `in` as bytes (the low byte of each, or 255 where
// SSE2 packs a larger one) and returns the bits of all the units together:
// below 0x80 they were all ASCII, below 0x100 all Latin-1, and only then are
// the bytes the units.
inline unsigned narrow_units(const wchar_t* in, uint32_t n, uint8_t* out) {
  if (n >= 8 && sse2_available()) return byte_runs::narrow_sse2(in, n, out);
  unsigned bits = 0;
  for (uint32_t k = 0; k < n; ++k) {
    bits |= in[k];
    out[k] = static_cast<uint8_t>(in[k]);
  }
  return bits;
}

// narrow_units over a line's n units and then its line end's m, written one
// after the other from out: the bits of all of them together.
inline unsigned narrow_line_and_end(const wchar_t* text, uint32_t n, const wchar_t* end, uint32_t m,
                                    uint8_t* out) {
  unsigned bits = narrow_units(text, n, out);
  for (uint32_t i = 0; i < m; ++i) {
    bits |= end[i];
    out[n + i] = static_cast<uint8_t>(end[i]);
  }
  return bits;
}

}  // namespace zevo
