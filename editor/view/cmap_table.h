// The glyph of a code point above U+FFFF in a font's "cmap" table (the bytes
// GetFontData gives for that tag). GetGlyphIndicesW takes single UTF-16
// units and so cannot answer for a pair; the table's format 12 subtable maps
// whole code points:
//
//   cmap  version  count  {platform encoding offset} x count
//   format 12 subtable    12 0  length  language  groups  {first last glyph} x groups
//
// Everything is big-endian; the subtable taken is Windows' full-repertoire
// one (platform 3, encoding 10) or Unicode's (platform 0, encoding 4 or 6).
// Window-free; bytes that do not hold such a table map nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace scrivel {
namespace view {

// The glyph index of code_point, 0 (the missing glyph) when the table maps
// it to nothing or is no well-formed table.
uint32_t cmap_glyph(const uint8_t* table, size_t size, uint32_t code_point);

}  // namespace view
}  // namespace scrivel
