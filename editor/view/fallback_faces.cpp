/*
 * Sorts a code point into a script by binary search over a table of ranges, and turns a script
 * into an ordered list of face names with a GDI character set. FallbackFonts::search chains the
 * two: the result of fallback_script goes into fallback_faces, and the listed names are tried
 * before the installed faces of that character set. The lists are constant arrays with static
 * storage, so a returned FallbackFaces only points at them and owns nothing.
 */
#include "editor/view/fallback_faces.h"

#include <windows.h>

namespace scrivel {
namespace view {

namespace {

// Both ends belong to the range: fallback_script moves on only when a code point is below first or
// above last.
struct Range {
  uint32_t first, last;
  FallbackScript script;
};

// Sorted, disjoint; whatever lies between is kOther.
constexpr Range kScripts[] = {
    {0x0370, 0x03FF, FallbackScript::kGreek},    {0x0400, 0x052F, FallbackScript::kCyrillic},
    {0x0E00, 0x0E7F, FallbackScript::kThai},     {0x1100, 0x11FF, FallbackScript::kHangul},
    {0x1F00, 0x1FFF, FallbackScript::kGreek},    {0x2190, 0x27FF, FallbackScript::kSymbol},
    {0x2900, 0x2BFF, FallbackScript::kSymbol},   {0x2E80, 0x303F, FallbackScript::kHan},
    {0x3040, 0x30FF, FallbackScript::kJapanese}, {0x3100, 0x312F, FallbackScript::kHan},
    {0x3130, 0x318F, FallbackScript::kHangul},   {0x3190, 0x31EF, FallbackScript::kHan},
    {0x31F0, 0x31FF, FallbackScript::kJapanese}, {0x3200, 0x9FFF, FallbackScript::kHan},
    {0xA960, 0xA97F, FallbackScript::kHangul},   {0xAC00, 0xD7FF, FallbackScript::kHangul},
    {0xF900, 0xFAFF, FallbackScript::kHan},      {0xFE30, 0xFE4F, FallbackScript::kHan},
    {0xFF00, 0xFF60, FallbackScript::kHan},      {0xFF61, 0xFF9F, FallbackScript::kJapanese},
    {0xFFA0, 0xFFDC, FallbackScript::kHangul},   {0xFFE0, 0xFFEF, FallbackScript::kHan},
    {0x1F000, 0x1FAFF, FallbackScript::kEmoji},  {0x20000, 0x3FFFF, FallbackScript::kHan},
};

// Each script's faces, the shared ones at the end of every list (a font per
// script keeps the lists plain to read; the shared tail repeats).
#define LUMORA_SHARED_FACES \
  L"Segoe UI Symbol", L"Segoe UI Emoji", L"Symbola", L"DejaVu Sans", L"Arial Unicode MS"
#define LUMORA_JAPANESE_FACES                                                           \
  L"MS Gothic", L"Meiryo", L"Yu Gothic", L"MS UI Gothic", L"IPAGothic", L"IPAexGothic", \
      L"Takao Gothic", L"VL Gothic"
#define LUMORA_KOREAN_FACES                                                                \
  L"Malgun Gothic", L"Gulim", L"GulimChe", L"Dotum", L"NanumGothic", L"NanumGothicCoding", \
      L"UnDotum", L"Baekmuk Gulim"
#define LUMORA_SC_FACES                                                                       \
  L"Microsoft YaHei", L"SimSun", L"NSimSun", L"WenQuanYi Zen Hei", L"WenQuanYi Zen Hei Mono", \
      L"Noto Sans CJK SC"
#define LUMORA_TC_FACES \
  L"Microsoft JhengHei", L"MingLiU", L"PMingLiU", L"AR PL UMing TW", L"AR PL UMing", L"AR PL UKai"

constexpr const wchar_t* kOtherFaces[] = {LUMORA_SHARED_FACES};
constexpr const wchar_t* kKanaFaces[] = {LUMORA_JAPANESE_FACES, LUMORA_SC_FACES,
                                         LUMORA_SHARED_FACES};
// The four Han lists hold the same groups and differ only in their order, so the code page decides
// whose glyph shapes win, not which faces are tried.
constexpr const wchar_t* kHanJapanese[] = {LUMORA_JAPANESE_FACES, LUMORA_SC_FACES, LUMORA_TC_FACES,
                                           LUMORA_KOREAN_FACES, LUMORA_SHARED_FACES};
constexpr const wchar_t* kHanSimplified[] = {LUMORA_SC_FACES, LUMORA_TC_FACES,
                                             LUMORA_JAPANESE_FACES, LUMORA_KOREAN_FACES,
                                             LUMORA_SHARED_FACES};
constexpr const wchar_t* kHanTraditional[] = {LUMORA_TC_FACES, LUMORA_SC_FACES,
                                              LUMORA_JAPANESE_FACES, LUMORA_KOREAN_FACES,
                                              LUMORA_SHARED_FACES};
constexpr const wchar_t* kHanKorean[] = {LUMORA_KOREAN_FACES, LUMORA_SC_FACES, LUMORA_TC_FACES,
                                         LUMORA_JAPANESE_FACES, LUMORA_SHARED_FACES};
constexpr const wchar_t* kHangulFaces[] = {LUMORA_KOREAN_FACES, L"WenQuanYi Zen Hei",
                                           LUMORA_SHARED_FACES};
constexpr const wchar_t* kThaiFaces[] = {
    L"Leelawadee UI", L"Leelawadee", L"Tahoma", L"Loma", L"Garuda", L"Norasi", LUMORA_SHARED_FACES};
constexpr const wchar_t* kGreekFaces[] = {L"Segoe UI", L"Arial", L"Tahoma", LUMORA_SHARED_FACES};
// The same faces as for Greek; the two scripts part only in the character set that fallback_faces
// adds.
constexpr const wchar_t* kCyrillicFaces[] = {L"Segoe UI", L"Arial", L"Tahoma", LUMORA_SHARED_FACES};
// Spelled out without the shared tail: Segoe UI Emoji stands before Segoe UI Symbol here, the
// reverse of the shared order.
constexpr const wchar_t* kEmojiFaces[] = {L"Segoe UI Emoji", L"Segoe UI Symbol", L"Symbola",
                                          L"Noto Color Emoji", L"DejaVu Sans"};

#undef LUMORA_SHARED_FACES
#undef LUMORA_JAPANESE_FACES
#undef LUMORA_KOREAN_FACES
#undef LUMORA_SC_FACES
#undef LUMORA_TC_FACES

// N is deduced from the array, so the count follows when a face is added to a list. Only the
// pointer is kept, so list must outlive the result.
template <size_t N>
constexpr FallbackFaces faces(const wchar_t* const (&list)[N], int charset) {
  return {list, N, charset};
}

}  // namespace

FallbackScript fallback_script(uint32_t code_point) {
  size_t lo = 0, hi = sizeof kScripts / sizeof kScripts[0];
  // The candidates are kScripts[lo .. hi), which works only while the table stays sorted and
  // disjoint. U+3042 probes entries 12 (below it), 6 (above it), 9 (below it) and 8, which holds
  // it: kJapanese. A code point in a gap shrinks the interval to nothing and ends as kOther.
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (code_point < kScripts[mid].first) {
      hi = mid;
    } else if (code_point > kScripts[mid].last) {
      lo = mid + 1;
    } else {
      return kScripts[mid].script;
    }
  }
  return FallbackScript::kOther;
}

bool draws_glyph(uint32_t code_point) {
  // Stops before U+00A0, so the no-break space still counts as drawn; slot_for_unit gives slot 0
  // for a refused unit without searching.
  if (code_point < 0x20 || (code_point >= 0x7F && code_point < 0xA0)) return false;
  return code_point < 0xD800 || code_point > 0xDFFF;
}

FallbackFaces fallback_faces(FallbackScript script, int ansi_code_page) {
  switch (script) {
    case FallbackScript::kJapanese:
      return faces(kKanaFaces, SHIFTJIS_CHARSET);
    case FallbackScript::kHan:
      // Only Han looks at the code page. With 1252, U+4E00 takes the default: Japanese faces
      // first, then the installed SHIFTJIS_CHARSET ones.
      switch (ansi_code_page) {
        case 936:
          return faces(kHanSimplified, GB2312_CHARSET);
        case 950:
          return faces(kHanTraditional, CHINESEBIG5_CHARSET);
        case 949:
          return faces(kHanKorean, HANGEUL_CHARSET);
        default:
          return faces(kHanJapanese, SHIFTJIS_CHARSET);
      }
    case FallbackScript::kHangul:
      return faces(kHangulFaces, HANGEUL_CHARSET);
    case FallbackScript::kThai:
      return faces(kThaiFaces, THAI_CHARSET);
    case FallbackScript::kGreek:
      return faces(kGreekFaces, GREEK_CHARSET);
    case FallbackScript::kCyrillic:
      return faces(kCyrillicFaces, RUSSIAN_CHARSET);
    case FallbackScript::kEmoji:
      return faces(kEmojiFaces, DEFAULT_CHARSET);
    case FallbackScript::kSymbol:
    case FallbackScript::kOther:
      break;
  }
  return faces(kOtherFaces, DEFAULT_CHARSET);
}

}  // namespace view
}  // namespace scrivel
