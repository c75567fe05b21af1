// Which fonts to try for a character the layout's font has no glyph for:
// the character's script, and for each script the faces to try in order.
// Window-free; the painter creates and asks the fonts (fallback_fonts.h).
//
//   script    first the usual Windows faces, then the names Debian's fonts
//             have under Wine, then the faces everyone may try (symbols,
//             emoji, broad-coverage faces), then any installed face of the
//             script's character set
//
// Han ideographs are shared by four scripts: the Japanese faces come first
// unless the ANSI code page is a Chinese or the Korean one, so a Japanese
// document keeps Japanese glyph shapes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace scrivel {
namespace view {

enum class FallbackScript {
  kOther,     // Latin and whatever has no list of its own
  kJapanese,  // kana
  kHan,       // ideographs, CJK symbols and full-width forms
  kHangul,
  kThai,
  kGreek,
  kCyrillic,
  kSymbol,  // arrows, technical, dingbats, box drawing
  kEmoji,
};

FallbackScript fallback_script(uint32_t code_point);

// Whether a code point is drawn at all: controls and surrogate halves are
// never given to another font.
bool draws_glyph(uint32_t code_point);

// The faces to try for a script, in order, and the character set whose
// installed faces are tried after them (DEFAULT_CHARSET: every face).
struct FallbackFaces {
  const wchar_t* const* faces;
  size_t count;
  int charset;
};

// The script's own faces followed by the shared ones. ansi_code_page orders
// the Han faces (932, 936, 949, 950; any other as 932).
FallbackFaces fallback_faces(FallbackScript script, int ansi_code_page);

}  // namespace view
}  // namespace scrivel
