/*
 * Finds a glyph in two stages: cmap_glyph walks the encoding records, and glyph_in_groups searches
 * the subtable each suitable record points to. Counts and offsets read from the bytes are checked
 * against size before anything is read through them. No state is kept between calls.
 */
#include "editor/view/cmap_table.h"

namespace scrivel {
namespace view {

namespace {

constexpr size_t kHeader = 4;         // version, count
constexpr size_t kRecord = 8;         // platform, encoding, offset
constexpr size_t kGroupsHeader = 16;  // format, reserved, length, language, groups
constexpr size_t kGroup = 12;         // first, last, glyph

uint32_t u16(const uint8_t* p) {
  return uint32_t{p[0]} << 8 | p[1];
}
uint32_t u32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

bool full_repertoire(uint32_t platform, uint32_t encoding) {
  return (platform == 3 && encoding == 10) || (platform == 0 && (encoding == 4 || encoding == 6));
}

// The glyph in the format 12 subtable at offset, or 0.
uint32_t glyph_in_groups(const uint8_t* table, size_t size, size_t offset, uint32_t code_point) {
  // The order matters: size - offset would wrap around if offset were past the end.
  if (offset > size || size - offset < kGroupsHeader) return 0;
  const uint8_t* sub = table + offset;
  if (u16(sub) != 12) return 0;
  const uint32_t groups = u32(sub + 12);
  // Dividing the room left avoids an overflowing product: 40 bytes from offset leave (40 - 16) /
  // 12 = 2 groups at most.
  if (groups > (size - offset - kGroupsHeader) / kGroup) return 0;
  // Groups are sorted by their first code point.
  uint32_t lo = 0, hi = groups;
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo) / 2;
    const uint8_t* g = sub + kGroupsHeader + size_t{mid} * kGroup;
    if (code_point < u32(g)) {
      hi = mid;
    } else if (code_point > u32(g + 4)) {
      lo = mid + 1;
    } else {
      // A group from 0x1F600 with glyph 500 gives 503 for 0x1F603.
      return u32(g + 8) + (code_point - u32(g));
    }
  }
  return 0;
}

}  // namespace

uint32_t cmap_glyph(const uint8_t* table, size_t size, uint32_t code_point) {
  if (!table || size < kHeader) return 0;
  const uint32_t count = u16(table + 2);
  if (count > (size - kHeader) / kRecord) return 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* r = table + kHeader + size_t{i} * kRecord;
    if (!full_repertoire(u16(r), u16(r + 2))) continue;
    const uint32_t glyph = glyph_in_groups(table, size, u32(r + 4), code_point);
    // A 0 here lets a later suitable record still answer.
    if (glyph != 0) return glyph;
  }
  return 0;
}

}  // namespace view
}  // namespace scrivel
