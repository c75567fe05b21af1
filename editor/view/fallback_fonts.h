// The fonts a painter draws with where its own font has no glyph: found by
// the character's script among the fonts on the machine (fallback_faces.h),
// created at the layout font's em height and placed on its baseline; what a
// taller face reaches past the row is clipped, so rows keep one height.
//
//   slot 0       the layout's font (the painter's; not owned here)
//   slot 1..32   fallback fonts, created on first need, kept for the
//                painter's life; a face is created at most once
//
// A face that the font mapper replaces by one already in a slot reuses that
// slot. At most 32 fonts: a screen of text in every script of the lists
// needs about 10, and each costs a GDI object.
#pragma once

#include "base/win/scoped_gdi.h"

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

namespace scrivel {
namespace view {

class FallbackFonts {
 public:
  static constexpr int kMaxFonts = 32;

  // dc (not owned) has the layout's font selected; its metrics give the
  // fallback fonts' height and baseline.
  FallbackFonts(HDC dc, const LOGFONTW& layout_font);
  FallbackFonts(const FallbackFonts&) = delete;
  FallbackFonts& operator=(const FallbackFonts&) = delete;

  // The slot of a font that has a glyph for the BMP unit u, which the
  // layout's font lacks; 0 when no font has it.
  uint8_t slot_for_unit(wchar_t u);
  // The slot of a font that has a glyph for a code point above U+FFFF: the
  // layout's font (0) when its cmap has one, 0 too when none has.
  uint8_t slot_for_pair(uint32_t code_point);
  // The glyph index of such a code point in the slot's font (0: the missing
  // glyph).
  uint32_t pair_glyph(uint8_t slot, uint32_t code_point);

  // The slot's font (the layout's for 0) and how far below the row's top
  // its text is drawn so that its baseline meets the layout font's
  // (negative: above the top, clipped).
  HFONT font(uint8_t slot) const;
  int y_offset(uint8_t slot) const;

 private:
  struct Font {
    HFONT handle;                // owned by owner, or the layout's for slot 0
    zevo::AutoDeleteFont owner;  // empty for slot 0
    int y_offset;
    std::wstring face;          // as the font mapper gave it
    std::vector<uint8_t> cmap;  // GetFontData's "cmap", read on first pair
    bool cmap_read;
  };
  // A face name tried once: the slot it gave, or 0 when it gave none.
  struct Tried {
    std::wstring name;
    uint8_t slot;
  };
  // The installed faces of one character set, enumerated once.
  struct Charset {
    int charset;
    std::vector<std::wstring> faces;
  };

  // The slot of face, creating its font on first use; 0 when it cannot be
  // had (or every slot is taken).
  uint8_t slot_of_face(const wchar_t* face);
  // The first slot in the candidate faces for code_point that has covers()
  // true; 0 when none.
  template <class Covers>
  uint8_t search(uint32_t code_point, Covers covers);
  bool has_unit(uint8_t slot, wchar_t u);
  const std::vector<uint8_t>& cmap(uint8_t slot);
  const std::vector<std::wstring>& faces_of_charset(int charset);

  HDC dc_;  // not owned: the painter's
  LOGFONTW log_font_;
  int ascent_;
  int ansi_code_page_;
  std::vector<Font> fonts_;  // slot k at index k
  std::vector<Tried> tried_;
  std::vector<Charset> charsets_;
};

}  // namespace view
}  // namespace scrivel
