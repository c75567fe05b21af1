#include "base/text/leading_bytes.h"

#include "base/text/charset_id.h"

#include <cstring>

namespace zevo {

namespace {

// Looked up by identifier. UTF-32LE's mark begins with UTF-16LE's, so
// whoever searches for marks must try the longer one first.
const LeadingBytes kLeadingBytes[] = {
    {kCsUtf8Sig, 3, {0xEF, 0xBB, 0xBF}},  // the UTF-8 signature
    // Byte-order marks: U+FEFF in the file's own order.
    {kCsUtf16BeBom, 2, {0xFE, 0xFF}},
    {kCsUtf16LeBom, 2, {0xFF, 0xFE}},
    {kCsUtf32BeBom, 4, {0x00, 0x00, 0xFE, 0xFF}},
    {kCsUtf32LeBom, 4, {0xFF, 0xFE, 0x00, 0x00}},
    // ISO-2022: the designation the text starts under.
    {kCsIso2022Jp, 3, {0x1B, 0x28, 0x42}},        // ESC ( B: ASCII in G0
    {kCsIso2022Kr, 4, {0x1B, 0x24, 0x29, 0x43}},  // ESC $ ) C: KS X 1001 in G1, for SO
    {kCsIso2022Cn, 4, {0x1B, 0x24, 0x29, 0x41}},  // ESC $ ) A: GB 2312 in G1, for SO
};

}  // namespace

const LeadingBytes* leading_bytes_of(int charset) {
  for (const LeadingBytes& entry : kLeadingBytes)
    if (entry.charset == charset) return &entry;
  return nullptr;
}

bool starts_with_leading_bytes(int charset, const uint8_t* data, size_t n) {
  const LeadingBytes* lead = leading_bytes_of(charset);
  return lead && n >= lead->length && std::memcmp(data, lead->bytes, lead->length) == 0;
}

}  // namespace zevo
