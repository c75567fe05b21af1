// Code points above U+FFFF looked up in a cmap table made byte by byte: the
// format 12 subtable of the full-repertoire encodings, and tables that are
// cut short or lie about their sizes.
#include "editor/view/cmap_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using scrivel::view::cmap_glyph;

namespace {

void put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v >> 16);
  put16(b, v & 0xFFFF);
}

struct Group {
  uint32_t first, last, glyph;
};

// A cmap with a format 4 stand-in for (3, 1), which must be skipped, and a
// format 12 subtable of the given groups for (platform, encoding).
std::vector<uint8_t> cmap(uint32_t platform, uint32_t encoding, const std::vector<Group>& groups) {
  std::vector<uint8_t> b;
  put16(b, 0);  // version
  put16(b, 2);
  put16(b, 3), put16(b, 1), put32(b, 4 + 2 * 8);                    // -> the stand-in
  put16(b, platform), put16(b, encoding), put32(b, 4 + 2 * 8 + 4);  // -> format 12
  put16(b, 4), put16(b, 4);                                         // a format 4 header only
  put16(b, 12), put16(b, 0);
  put32(b, 16 + 12 * static_cast<uint32_t>(groups.size()));
  put32(b, 0);
  put32(b, static_cast<uint32_t>(groups.size()));
  for (const Group& g : groups)
    put32(b, g.first), put32(b, g.last), put32(b, g.glyph);
  return b;
}

const std::vector<Group> kGroups = {
    {0x1F300, 0x1F30F, 100}, {0x1F600, 0x1F64F, 200}, {0x20BB7, 0x20BB7, 7}};

}  // namespace

TEST(CmapTable, CodePointsInTheGroupsHaveTheirGlyphs) {
  const std::vector<uint8_t> t = cmap(3, 10, kGroups);
  struct {
    uint32_t code_point, glyph;
  } cases[] = {{0x1F300, 100}, {0x1F305, 105}, {0x1F30F, 115}, {0x1F310, 0},
               {0x1F2FF, 0},   {0x1F600, 200}, {0x1F64F, 279}, {0x20BB7, 7},
               {0x20BB8, 0},   {0x41, 0},      {0x10FFFF, 0}};
  for (auto c : cases)
    EXPECT_EQ(cmap_glyph(t.data(), t.size(), c.code_point), c.glyph) << std::hex << c.code_point;
}

TEST(CmapTable, OnlyTheFullRepertoireEncodingsCount) {
  struct {
    uint32_t platform, encoding, glyph;
  } cases[] = {{3, 10, 200}, {0, 4, 200}, {0, 6, 200}, {3, 1, 0}, {1, 0, 0}, {0, 3, 0}};
  for (auto c : cases) {
    const std::vector<uint8_t> t = cmap(c.platform, c.encoding, kGroups);
    EXPECT_EQ(cmap_glyph(t.data(), t.size(), 0x1F600), c.glyph) << c.platform << "," << c.encoding;
  }
}

// Every cut of the table answers (nothing is read past its end), and a group
// count larger than the bytes maps nothing.
TEST(CmapTable, ATableCutShortOrLyingAboutItsSizeMapsNothing) {
  const std::vector<uint8_t> t = cmap(3, 10, kGroups);
  for (size_t size = 0; size < t.size(); ++size) {
    const std::vector<uint8_t> cut(t.begin(), t.begin() + static_cast<long>(size));
    EXPECT_EQ(cmap_glyph(cut.data(), cut.size(), 0x20BB7), 0u) << size;
  }
  EXPECT_EQ(cmap_glyph(nullptr, 0, 0x1F600), 0u);
  std::vector<uint8_t> lying = t;
  lying[4 + 2 * 8 + 4 + 15] = 200;  // the group count's low byte
  EXPECT_EQ(cmap_glyph(lying.data(), lying.size(), 0x1F600), 0u);
  std::vector<uint8_t> far = t;
  far[4 + 8 + 4] = 0x7F;  // the second record's offset far past the end
  EXPECT_EQ(cmap_glyph(far.data(), far.size(), 0x1F600), 0u);
}
