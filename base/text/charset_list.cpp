/*
 * Builds the list of character sets from one constant table, leaving out rows whose code page is
 * not available, and searches it. Both constructors pass a language choice and an availability
 * test to fill, which adds the remaining rows in table order. An index therefore depends on the
 * code pages present, while an identifier does not; the lookups convert between identifier, index
 * and position among the entries with a given type bit.
 */
#include "base/text/charset_list.h"

#include "base/text/charset_id.h"

#include <windows.h>

namespace zevo {

namespace {

// The type is a set of bits: 3 passes a filter on bit 1 or on bit 2, while 1 and 2 pass only their
// own.
struct Row {
  int id;
  const wchar_t* english;
  const wchar_t* japanese;
  const wchar_t* short_name;
  unsigned type;
  unsigned needs;  // the code page whose presence offers the row; 0 for always
};

// The ISO 8859 code page of a script stands for its Windows code page in the
// tests of Latin-2, Cyrillic and Greek.
const Row kRows[] = {
    {kCsAuto, L"AutoDetect", L"自動判定", L"", 2, 0},
    {kCsShiftJis, L"Japanese(ShiftJIS)", L"日本語(ShiftJIS)", L"SJIS", 3, kCsShiftJis},
    {kCsEucJp, L"Japanese(EUC)", L"日本語(EUC)", L"EUC", 3, kCsShiftJis},
    {kCsIso2022Jp, L"Japanese(ISO-2022-JP)", L"日本語(ISO-2022-JP)", L"JIS", 3, kCsShiftJis},
    {kCsUtf5, L"UTF-5", L"UTF-5", L"UTF5", 3, 0},
    {kCsUtf7, L"UTF-7", L"UTF-7", L"UTF7", 3, 0},
    {kCsUtf8Sig, L"UTF-8", L"UTF-8", L"UTF8", 3, 0},
    {kCsUtf8, L"UTF-8N", L"UTF-8N", L"UTF8", 1, 0},
    {kCsUtf16BeBom, L"UTF-16BE(BOM)", L"UTF-16BE(BOM)", L"U16B", 1, 0},
    {kCsUtf16LeBom, L"UTF-16LE(BOM)", L"UTF-16LE(BOM)", L"U16L", 1, 0},
    {kCsUtf16Be, L"UTF-16BE", L"UTF-16BE", L"U16B", 3, 0},
    {kCsUtf16Le, L"UTF-16LE", L"UTF-16LE", L"U16L", 3, 0},
    {kCsUtf32BeBom, L"UTF-32BE(BOM)", L"UTF-32BE(BOM)", L"U32B", 1, 0},
    {kCsUtf32LeBom, L"UTF-32LE(BOM)", L"UTF-32LE(BOM)", L"U32L", 1, 0},
    {kCsUtf32Be, L"UTF-32BE", L"UTF-32BE", L"U32B", 3, 0},
    {kCsUtf32Le, L"UTF-32LE", L"UTF-32LE", L"U32L", 3, 0},
    {kCsLatin1, L"Latin-1", L"欧米", L"LTN1", 3, 0},
    {kCsLatin2, L"Latin-2", L"中欧", L"LTN2", 3, kCpIsoLatin2},
    {kCsEucKr, L"Korean(EUC-KR)", L"韓国語(EUC-KR)", L"UHC", 3, kCsEucKr},
    {kCsIso2022Kr, L"Korean(ISO-2022-KR)", L"韓国語(ISO-2022-KR)", L"I2KR", 3, kCsEucKr},
    {kCsJohab, L"Korean(Johab)", L"韓国語(Johab)", L"Jhb", 3, kCsJohab},
    {kCsGb2312, L"Chinese(GB2312)", L"中国語(GB2312)", L"GBK", 3, kCsGb2312},
    {kCsIso2022Cn, L"Chinese(ISO-2022-CN)", L"中国語(ISO-2022-CN)", L"I2CN", 3, kCsGb2312},
    {kCsHz, L"Chinese(HZ)", L"中国語(HZ)", L"HZ", 3, kCsGb2312},
    {kCsBig5, L"Chinese(Big5)", L"中国語(Big5)", L"BIG5", 3, kCsBig5},
    {kCsCyrillic, L"Cyrillic(Windows)", L"キリル語(Windows)", L"CYRL", 3, kCpIsoCyrillic},
    {kCsKoi8R, L"Cyrillic(KOI8-R)", L"キリル語(KOI8-R)", L"KO8R", 3, kCsKoi8R},
    {kCsKoi8U, L"Cyrillic(KOI8-U)", L"キリル語(KOI8-U)", L"KO8U", 3, kCsKoi8U},
    {kCsThai, L"Thai", L"タイ語", L"THAI", 3, kCsThai},
    {kCsTurkish, L"Turkish", L"トルコ語", L"TRK", 3, kCsTurkish},
    {kCsBaltic, L"Baltic", L"バルト語", L"BALT", 3, kCsBaltic},
    {kCsVietnamese, L"Vietnamese", L"ベトナム語", L"VTNM", 3, kCsVietnamese},
    {kCsGreek, L"Greek", L"ギリシャ語", L"GRK", 3, kCpIsoGreek},
    {kCsDosUs, L"MSDOS(us)", L"MSDOS(us)", L"DOS", 3, 0},
};

// Whether a list built for the code-page availability holds the row.
bool offered(const Row& row, bool (*code_page_available)(unsigned)) {
  // A row with needs 0 is accepted before the call, so the test is never asked about code page 0.
  return !row.needs || code_page_available(row.needs);
}

}  // namespace

bool platform_has_code_page(unsigned code_page) {
  return IsValidCodePage(code_page) != FALSE;
}

CharSetList::CharSetList() : storage<CsInfo>(30) {
  // Japanese names are chosen when the system's ANSI code page is 932, whatever the language of
  // the user interface.
  fill(static_cast<int>(GetACP()) == kCsShiftJis, platform_has_code_page);
}

CharSetList::CharSetList(bool japanese, bool (*code_page_available)(unsigned))
    : storage<CsInfo>(30) {
  fill(japanese, code_page_available);
}

void CharSetList::fill(bool japanese, bool (*code_page_available)(unsigned)) {
  for (const Row& row : kRows) {
    if (!offered(row, code_page_available)) continue;
    add(CsInfo{row.id, japanese ? row.japanese : row.english, row.short_name, row.type});
  }
}

// Answers from the table itself, by the same availability rule as fill, so no list has to be
// built.
bool offered_for_opening(int id, bool (*code_page_available)(unsigned)) {
  for (const Row& row : kRows) {
    if (row.id != id) continue;
    // Each identifier has one row, so the first match settles the answer.
    return (row.type & CharSetList::kOpen) && offered(row, code_page_available);
  }
  return false;
}

int CharSetList::find_index(int id) const {
  for (unsigned i = 0; i < size(); ++i)
    if ((*this)[i].id == id) return static_cast<int>(i);
  return -1;
}

// Turns a position in a filtered view into an index of the whole list, or -1 when fewer entries
// pass.
int CharSetList::index_of_filtered(unsigned bit, int position) const {
  if (position < 0) return -1;
  for (unsigned i = 0; i < size(); ++i) {
    if (!((*this)[i].type & bit)) continue;
    // Position counts down over passing entries only. With 932 available, bit 2 and position 7
    // give index 10, since the entries at 7 to 9 have type 1.
    if (position-- == 0) return static_cast<int>(i);
  }
  return -1;
}

// The inverse of index_of_filtered for the same bit.
int CharSetList::filtered_position(unsigned bit, int index) const {
  // The range tests must come first, as they guard the element access.
  if (index < 0 || static_cast<unsigned>(index) >= size() || !((*this)[index].type & bit))
    return -1;
  int position = 0;
  // Counts only passing entries before index, so the first one gets position 0.
  for (int i = 0; i < index; ++i)
    if ((*this)[i].type & bit) ++position;
  return position;
}

}  // namespace zevo
