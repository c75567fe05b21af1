// Which faces a character the layout's font lacks is looked for in: the
// script of its code point and the order of the lists.
#include "editor/view/fallback_faces.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>

using scrivel::view::draws_glyph;
using scrivel::view::fallback_faces;
using scrivel::view::fallback_script;
using scrivel::view::FallbackFaces;
using scrivel::view::FallbackScript;

namespace {

// The place of face in the list, or -1.
int place(const FallbackFaces& f, const wchar_t* face) {
  // Only the first count entries are read. Names are compared by their text, case included, not by
  // pointer. The result is the first match, so a check for 0 proves that a face is listed and
  // leads the list.
  for (size_t i = 0; i < f.count; ++i) {
    if (std::wcscmp(f.faces[i], face) == 0) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

TEST(FallbackFaces, ScriptsOfCodePoints) {
  // Neighbours in one block can differ in script: half-width katakana U+FF71 is Japanese, but
  // fullwidth A, U+FF21, goes with Han, as does the ideographic space U+3000. U+20BB7 lies above
  // 0xFFFF, so a surrogate pair must be joined into one code point before the lookup.
  struct {
    uint32_t code_point;
    FallbackScript script;
  } cases[] = {
      {0x41, FallbackScript::kOther},      {0x3B1, FallbackScript::kGreek},
      {0x416, FallbackScript::kCyrillic},  {0xE01, FallbackScript::kThai},
      {0x3042, FallbackScript::kJapanese}, {0x30A2, FallbackScript::kJapanese},
      {0xFF71, FallbackScript::kJapanese}, {0x3000, FallbackScript::kHan},
      {0x4E00, FallbackScript::kHan},      {0x9FFF, FallbackScript::kHan},
      {0xFF21, FallbackScript::kHan},      {0x20BB7, FallbackScript::kHan},
      {0xAC00, FallbackScript::kHangul},   {0xD7A3, FallbackScript::kHangul},
      {0x1100, FallbackScript::kHangul},   {0x3131, FallbackScript::kHangul},
      {0x2192, FallbackScript::kSymbol},   {0x2603, FallbackScript::kSymbol},
      {0x1F600, FallbackScript::kEmoji},   {0x1F300, FallbackScript::kEmoji},
      {0x10FFFF, FallbackScript::kOther},  {0xE000, FallbackScript::kOther},
  };
  for (auto c : cases)
    EXPECT_EQ(fallback_script(c.code_point), c.script) << std::hex << c.code_point;
}

TEST(FallbackFaces, ControlsAndSurrogateHalvesAreNeverLookedFor) {
  // The edges of each refused range: 0x1F ends the first controls, 0x7F to 0x9F is the second run,
  // and D800, DBFF, DC00 and DFFF bound the two surrogate halves.
  for (uint32_t cp : {0x0u, 0x9u, 0x1Fu, 0x7Fu, 0x9Fu, 0xD800u, 0xDBFFu, 0xDC00u, 0xDFFFu})
    EXPECT_FALSE(draws_glyph(cp)) << std::hex << cp;
  // Mostly the nearest code points outside those ranges, so a bound that is off by one fails here.
  // Blanks such as 0x20 and 0xA0 count as drawn, and so does U+E000, although its script is
  // kOther.
  for (uint32_t cp : {0x20u, 0x7Eu, 0xA0u, 0x4E00u, 0xE000u, 0x1F600u})
    EXPECT_TRUE(draws_glyph(cp)) << std::hex << cp;
}

// Windows' faces before Debian's, each script's before the shared ones, and
// the Han order by the code page.
TEST(FallbackFaces, UsualWindowsFacesComeFirstAndTheCodePageOrdersHan) {
  // Code page 1252 is a Western one: for Hangul the script alone must settle the first face and
  // the charset.
  const FallbackFaces korean = fallback_faces(FallbackScript::kHangul, 1252);
  EXPECT_EQ(place(korean, L"Malgun Gothic"), 0);
  EXPECT_LT(place(korean, L"Gulim"), place(korean, L"NanumGothic"));
  EXPECT_LT(place(korean, L"NanumGothic"), place(korean, L"DejaVu Sans"));
  EXPECT_EQ(korean.charset, HANGEUL_CHARSET);

  // Likewise a Japanese code page must not pull Thai towards Japanese faces.
  const FallbackFaces thai = fallback_faces(FallbackScript::kThai, 932);
  EXPECT_EQ(place(thai, L"Leelawadee UI"), 0);
  EXPECT_LT(place(thai, L"Tahoma"), place(thai, L"Loma"));
  EXPECT_LT(place(thai, L"Loma"), place(thai, L"Garuda"));
  EXPECT_EQ(thai.charset, THAI_CHARSET);

  // Han characters are shared by several languages, so here the code page picks both the leading
  // face and the charset. 1252 names none of these languages and gets the same result as 932.
  struct {
    int code_page;
    const wchar_t* first;
    int charset;
  } han[] = {{932, L"MS Gothic", SHIFTJIS_CHARSET},
             {1252, L"MS Gothic", SHIFTJIS_CHARSET},
             {936, L"Microsoft YaHei", GB2312_CHARSET},
             {950, L"Microsoft JhengHei", CHINESEBIG5_CHARSET},
             {949, L"Malgun Gothic", HANGEUL_CHARSET}};
  for (auto h : han) {
    SCOPED_TRACE(h.code_page);
    const FallbackFaces f = fallback_faces(FallbackScript::kHan, h.code_page);
    EXPECT_EQ(place(f, h.first), 0);
    EXPECT_EQ(f.charset, h.charset);
    // The code page only reorders: these faces stay in the list whichever one leads.
    for (const wchar_t* face : {L"IPAGothic", L"WenQuanYi Zen Hei", L"AR PL UMing", L"NanumGothic"})
      EXPECT_GE(place(f, face), 0) << face;
    EXPECT_LT(place(f, L"IPAGothic"), place(f, L"Symbola"));
  }

  const FallbackFaces emoji = fallback_faces(FallbackScript::kEmoji, 932);
  EXPECT_EQ(place(emoji, L"Segoe UI Emoji"), 0);
  EXPECT_LT(place(emoji, L"Segoe UI Symbol"), place(emoji, L"Symbola"));
  // Scripts without a Han order of their own still end up with the shared symbol faces to fall
  // back on.
  for (FallbackScript s : {FallbackScript::kOther, FallbackScript::kSymbol, FallbackScript::kGreek,
                           FallbackScript::kCyrillic, FallbackScript::kJapanese}) {
    const FallbackFaces f = fallback_faces(s, 932);
    EXPECT_GE(place(f, L"Segoe UI Symbol"), 0);
    EXPECT_GE(place(f, L"DejaVu Sans"), 0);
  }
}
