#include "editor/view/fallback_fonts.h"

#include "editor/view/cmap_table.h"
#include "editor/view/fallback_faces.h"

#include <algorithm>
#include <cwchar>

namespace scrivel {
namespace view {

namespace {

// GetFontData's tag for the "cmap" table: its four letters, first in the
// low byte.
constexpr DWORD kCmapTag = 'c' | 'm' << 8 | 'a' << 16 | DWORD{'p'} << 24;
constexpr WORD kNoGlyph = 0xFFFF;  // GGI_MARK_NONEXISTING_GLYPHS' mark

bool same_face(const std::wstring& a, const wchar_t* b) {
  return _wcsicmp(a.c_str(), b) == 0;
}

// Scalable faces only: a raster face at the layout's height would be
// stretched, and has no cmap to look pairs up in.
int CALLBACK add_face(const LOGFONTW* lf, const TEXTMETRICW*, DWORD type, LPARAM out) {
  auto& faces = *reinterpret_cast<std::vector<std::wstring>*>(out);
  const wchar_t* name = lf->lfFaceName;
  if (!(type & TRUETYPE_FONTTYPE) || name[0] == L'@') return 1;  // '@': vertical writing
  if (std::none_of(faces.begin(), faces.end(),
                   [&](const std::wstring& f) { return same_face(f, name); }))
    faces.emplace_back(name);
  return 1;
}

}  // namespace

FallbackFonts::FallbackFonts(HDC dc, const LOGFONTW& layout_font)
    : dc_(dc), log_font_(layout_font), ansi_code_page_(static_cast<int>(GetACP())) {
  TEXTMETRICW tm = {};
  GetTextMetricsW(dc_, &tm);
  ascent_ = tm.tmAscent;
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc_, LF_FACESIZE, face);
  Font layout;
  layout.handle = static_cast<HFONT>(GetCurrentObject(dc_, OBJ_FONT));
  layout.y_offset = 0;
  layout.face = face;
  layout.cmap_read = false;
  fonts_.push_back(std::move(layout));

  // The layout font's em, not its cell: a Thai or CJK face made to the
  // layout's cell height (its ascent and descent are half as tall again as
  // DejaVu's) draws its letters at two thirds of the size of the Latin ones
  // around them. What reaches past the row is clipped when drawn.
  log_font_.lfHeight = -std::max(static_cast<int>(tm.tmHeight - tm.tmInternalLeading), 1);
  log_font_.lfWidth = 0;
  log_font_.lfCharSet = DEFAULT_CHARSET;
  log_font_.lfPitchAndFamily = DEFAULT_PITCH;
}

uint8_t FallbackFonts::slot_for_unit(wchar_t u) {
  if (!draws_glyph(static_cast<uint16_t>(u))) return 0;
  return search(static_cast<uint16_t>(u), [&](uint8_t slot) { return has_unit(slot, u); });
}

uint8_t FallbackFonts::slot_for_pair(uint32_t code_point) {
  if (pair_glyph(0, code_point) != 0) return 0;
  return search(code_point, [&](uint8_t slot) { return pair_glyph(slot, code_point) != 0; });
}

uint32_t FallbackFonts::pair_glyph(uint8_t slot, uint32_t code_point) {
  const std::vector<uint8_t>& table = cmap(slot);
  return cmap_glyph(table.data(), table.size(), code_point);
}

HFONT FallbackFonts::font(uint8_t slot) const {
  return fonts_[slot < fonts_.size() ? slot : 0].handle;
}

int FallbackFonts::y_offset(uint8_t slot) const {
  return fonts_[slot < fonts_.size() ? slot : 0].y_offset;
}

template <class Covers>
uint8_t FallbackFonts::search(uint32_t code_point, Covers covers) {
  const FallbackFaces list = fallback_faces(fallback_script(code_point), ansi_code_page_);
  for (size_t i = 0; i < list.count; ++i) {
    const uint8_t slot = slot_of_face(list.faces[i]);
    if (slot != 0 && covers(slot)) return slot;
  }
  // A font made for another script may have it (a Chinese face has kana).
  for (size_t slot = 1; slot < fonts_.size(); ++slot) {
    if (covers(static_cast<uint8_t>(slot))) return static_cast<uint8_t>(slot);
  }
  for (const std::wstring& face : faces_of_charset(list.charset)) {
    const uint8_t slot = slot_of_face(face.c_str());
    if (slot != 0 && covers(slot)) return slot;
  }
  return 0;
}

uint8_t FallbackFonts::slot_of_face(const wchar_t* face) {
  for (const Tried& t : tried_) {
    if (same_face(t.name, face)) return t.slot;
  }
  uint8_t slot = 0;
  if (fonts_.size() <= kMaxFonts && std::wcslen(face) < LF_FACESIZE) {
    LOGFONTW lf = log_font_;
    std::wcscpy(lf.lfFaceName, face);
    zevo::AutoDeleteFont made(CreateFontIndirectW(&lf));
    wchar_t actual[LF_FACESIZE] = {};
    TEXTMETRICW tm = {};
    if (made) {
      zevo::AutoRestoreSelection with_font(dc_, made.get());
      GetTextFaceW(dc_, LF_FACESIZE, actual);
      GetTextMetricsW(dc_, &tm);
    }
    // The font mapper gives some face for any name: one already in a slot
    // (the layout's own included) is not made twice.
    auto same = std::find_if(fonts_.begin(), fonts_.end(),
                             [&](const Font& f) { return same_face(f.face, actual); });
    if (!made || !actual[0]) {
      slot = 0;
    } else if (same != fonts_.end()) {
      slot = static_cast<uint8_t>(same - fonts_.begin());
    } else {
      // On the layout's baseline.
      Font f;
      f.handle = made.get();
      f.owner = std::move(made);
      f.y_offset = ascent_ - static_cast<int>(tm.tmAscent);
      f.face = actual;
      f.cmap_read = false;
      slot = static_cast<uint8_t>(fonts_.size());
      fonts_.push_back(std::move(f));
    }
  }
  tried_.push_back({face, slot});
  return slot;
}

bool FallbackFonts::has_unit(uint8_t slot, wchar_t u) {
  zevo::AutoRestoreSelection with_font(dc_, fonts_[slot].handle);
  WORD glyph = kNoGlyph;
  return GetGlyphIndicesW(dc_, &u, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR &&
         glyph != kNoGlyph;
}

const std::vector<uint8_t>& FallbackFonts::cmap(uint8_t slot) {
  Font& f = fonts_[slot];
  if (!f.cmap_read) {
    f.cmap_read = true;
    zevo::AutoRestoreSelection with_font(dc_, f.handle);
    const DWORD size = GetFontData(dc_, kCmapTag, 0, nullptr, 0);
    if (size != GDI_ERROR && size > 0) {
      f.cmap.resize(size);
      if (GetFontData(dc_, kCmapTag, 0, f.cmap.data(), size) != size) f.cmap.clear();
    }
  }
  return f.cmap;
}

const std::vector<std::wstring>& FallbackFonts::faces_of_charset(int charset) {
  for (const Charset& c : charsets_) {
    if (c.charset == charset) return c.faces;
  }
  charsets_.push_back({charset, {}});
  LOGFONTW lf = {};
  lf.lfCharSet = static_cast<BYTE>(charset);
  EnumFontFamiliesExW(dc_, &lf, add_face, reinterpret_cast<LPARAM>(&charsets_.back().faces), 0);
  return charsets_.back().faces;
}

}  // namespace view
}  // namespace scrivel
