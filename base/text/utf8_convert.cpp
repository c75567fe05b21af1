#include "base/text/utf8_convert.h"

#include "base/text/surrogates.h"

#include <cstdint>
#include <cstring>

namespace zevo {

int utf8_lead_length(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  if (lead < 0xFC) return 5;
  if (lead < 0xFE) return 6;
  return 1;
}

namespace {
// Whether [p, end) starts with a whole, shortest-form UTF-8 character of n
// bytes (n from utf8_length) that is no surrogate and at most U+10FFFF.
bool is_strict_utf8(const unsigned char* p, const unsigned char* end, int n) {
  if (n == 1) return *p < 0x80;
  if (n > 4 || end - p < n) return false;
  for (int i = 1; i < n; ++i)
    if ((p[i] & 0xC0) != 0x80) return false;
  static const uint32_t kLeadMask[5] = {0, 0, 0x1F, 0x0F, 0x07};
  uint32_t v = p[0] & kLeadMask[n];
  for (int i = 1; i < n; ++i)
    v = v << 6 | (p[i] & 0x3F);
  static const uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  return v >= kSmallest[n] && v <= kLastCodePoint && !is_surrogate(v);
}

}  // namespace

LPSTR WINAPI utf8_char_next(WORD, LPCSTR p, DWORD) {
  return const_cast<LPSTR>(p + utf8_lead_length(static_cast<unsigned char>(*p)));
}

int WINAPI utf8_to_utf16(UINT, DWORD flags, LPCCH in, int length, LPWSTR out, int out_size) {
  if (length < 0) length = static_cast<int>(std::strlen(in)) + 1;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(in);
  const unsigned char* const end = p + length;
  // The bits a lead byte keeps, by character length.
  static const unsigned char kLeadMask[7] = {0, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
  const bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
  int count = 0;
  while (p < end) {
    int n = utf8_lead_length(*p);
    if (strict && !is_strict_utf8(p, end, n)) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
    uint32_t v = *p++ & kLeadMask[n];
    for (int i = 1; i < n && p < end; ++i)
      v = v << 6 | (*p++ & 0x3F);
    int units = v < kFirstSupplementary ? 1 : 2;
    if (out_size != 0) {
      if (out_size - count < units) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
      }
      if (units == 1) {
        out[count] = static_cast<wchar_t>(v);
      } else {
        const SurrogatePair pair = split_code_point(v);
        // The five- and six-byte forms reach beyond U+10FFFF. Their bits above
        // a pair's twenty run on into the high unit (cut to 16 bits) instead
        // of being dropped, as this converter has always done.
        out[count] =
            v <= kLastCodePoint
                ? pair.high
                : static_cast<wchar_t>(kHighSurrogateFirst + ((v - kFirstSupplementary) >> 10));
        out[count + 1] = pair.low;
      }
    }
    count += units;
  }
  return count;
}

}  // namespace zevo
