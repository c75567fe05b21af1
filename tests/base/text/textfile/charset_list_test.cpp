/*
 * Checks which character sets are offered, in what order and under which names. Most tests build
 * the list from a language flag and a predicate that answers whether a code page exists, so their
 * results do not depend on the machine; the last one uses the default constructor and asks
 * Windows. Each entry carries type bits that put it in the open view, the save view or both. The
 * tests also hold the mapping between positions in such a view and indices in the full list to be
 * exact in both directions.
 */
#include "base/text/charset_id.h"
#include "base/text/charset_list.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace zevo::charset_ids;

bool all_code_pages(unsigned) {
  return true;
}
// Refusing this single code page is enough to remove the whole Japanese group, EUC-JP and
// ISO-2022-JP included.
bool no_japanese(unsigned cp) {
  return cp != kCsShiftJis;
}
bool only_core(unsigned) {
  return false;
}

// The default of 3 joins the two view bits, 1 and 2, so an entry is kept if it belongs to either
// view.
std::vector<std::wstring> names(const zevo::CharSetList& list, unsigned bit = 3) {
  std::vector<std::wstring> out;
  for (unsigned i = 0; i < list.size(); ++i)
    if (list[i].type & bit) out.push_back(list[i].long_name);
  return out;
}

TEST(CharSetList, HoldsEveryCharacterSetInOrderWhenAllCodePagesExist) {
  zevo::CharSetList list(false, all_code_pages);
  const int ids[] = {kCsAuto,     kCsShiftJis,   kCsEucJp,      kCsIso2022Jp,  kCsUtf5,
                     kCsUtf7,     kCsUtf8Sig,    kCsUtf8,       kCsUtf16BeBom, kCsUtf16LeBom,
                     kCsUtf16Be,  kCsUtf16Le,    kCsUtf32BeBom, kCsUtf32LeBom, kCsUtf32Be,
                     kCsUtf32Le,  kCsLatin1,     kCsLatin2,     kCsEucKr,      kCsIso2022Kr,
                     kCsJohab,    kCsGb2312,     kCsIso2022Cn,  kCsHz,         kCsBig5,
                     kCsCyrillic, kCsKoi8R,      kCsKoi8U,      kCsThai,       kCsTurkish,
                     kCsBaltic,   kCsVietnamese, kCsGreek,      kCsDosUs};
  // This has to stop the test on a mismatch, because the loop below indexes ids by the size of the
  // list.
  ASSERT_EQ(list.size(), sizeof(ids) / sizeof(ids[0]));
  for (unsigned i = 0; i < list.size(); ++i)
    EXPECT_EQ(list[i].id, ids[i]) << "entry " << i;
  EXPECT_STREQ(list[list.find_index(kCsIso2022Jp)].long_name, L"Japanese(ISO-2022-JP)");
  EXPECT_STREQ(list[list.find_index(kCsIso2022Jp)].short_name, L"JIS");
  EXPECT_STREQ(list[list.find_index(kCsJohab)].short_name, L"Jhb");
  EXPECT_STREQ(list[list.find_index(kCsDosUs)].long_name, L"MSDOS(us)");
}

TEST(CharSetList, JapaneseNamesKeepTheShortCodes) {
  zevo::CharSetList en(false, all_code_pages), ja(true, all_code_pages);
  ASSERT_EQ(en.size(), ja.size());
  EXPECT_STREQ(ja[0].long_name, L"自動判定");
  EXPECT_STREQ(ja[ja.find_index(kCsShiftJis)].long_name, L"日本語(ShiftJIS)");
  EXPECT_STREQ(ja[ja.find_index(kCsLatin1)].long_name, L"欧米");
  EXPECT_STREQ(ja[ja.find_index(kCsGreek)].long_name, L"ギリシャ語");
  EXPECT_STREQ(ja[ja.find_index(kCsUtf16Le)].long_name, L"UTF-16LE");
  // Entries are compared by index, which works only because both languages list the same sets in
  // the same order.
  for (unsigned i = 0; i < en.size(); ++i)
    EXPECT_STREQ(en[i].short_name, ja[i].short_name);
}

TEST(CharSetList, LeavesOutWhatTheSystemLacks) {
  zevo::CharSetList list(false, no_japanese);
  EXPECT_EQ(list[0].id, kCsAuto);
  EXPECT_EQ(list[1].id, kCsUtf5);  // AutoDetect, then straight to UTF-5
  EXPECT_EQ(list.find_index(kCsShiftJis), -1);
  EXPECT_EQ(list.find_index(kCsIso2022Jp), -1);

  // Latin-2, Cyrillic and Greek are offered by their ISO 8859 code pages.
  zevo::CharSetList core(false, only_core);
  // These entries survive a predicate that refuses everything: automatic detection, the Unicode
  // forms, Latin-1 and MSDOS(us).
  EXPECT_EQ(names(core),
            (std::vector<std::wstring>{L"AutoDetect", L"UTF-5", L"UTF-7", L"UTF-8", L"UTF-8N",
                                       L"UTF-16BE(BOM)", L"UTF-16LE(BOM)", L"UTF-16BE", L"UTF-16LE",
                                       L"UTF-32BE(BOM)", L"UTF-32LE(BOM)", L"UTF-32BE", L"UTF-32LE",
                                       L"Latin-1", L"MSDOS(us)"}));
  // Only two ISO code pages exist here. Latin-2 and Cyrillic appear through them, while Greek,
  // whose page is refused, is absent.
  zevo::CharSetList iso_only(
      false, [](unsigned cp) { return cp == kCpIsoLatin2 || cp == kCpIsoCyrillic; });
  EXPECT_GE(iso_only.find_index(kCsLatin2), 0);
  EXPECT_GE(iso_only.find_index(kCsCyrillic), 0);
  EXPECT_EQ(iso_only.find_index(kCsGreek), -1);
  // An identifier that no entry has gives -1, the same answer as for a set that was left out.
  EXPECT_EQ(iso_only.find_index(12345), -1);
}

TEST(CharSetList, OpenAndSaveViewsAndTheirPositions) {
  zevo::CharSetList list(false, all_code_pages);
  std::vector<std::wstring> save = names(list, zevo::CharSetList::kSave);
  std::vector<std::wstring> open = names(list, zevo::CharSetList::kOpen);
  // Automatic detection makes sense only when reading, so it must not be offered as a form to save
  // in.
  EXPECT_EQ(std::count(save.begin(), save.end(), L"AutoDetect"), 0);
  // These forms differ from others only in whether a signature is written, so the choice is
  // offered for saving alone.
  for (const wchar_t* save_only :
       {L"UTF-8N", L"UTF-16BE(BOM)", L"UTF-16LE(BOM)", L"UTF-32BE(BOM)", L"UTF-32LE(BOM)"}) {
    EXPECT_EQ(std::count(open.begin(), open.end(), save_only), 0) << save_only;
    EXPECT_EQ(std::count(save.begin(), save.end(), save_only), 1) << save_only;
  }
  // Positions in a filtered view map back to list indices and forth again.
  for (unsigned bit : {1u, 2u}) {
    // Counts the entries of this view passed so far. In the save view AutoDetect at index 0 has no
    // position and gives -1, so Shift_JIS at index 1 gets position 0.
    int position = 0;
    for (unsigned i = 0; i < list.size(); ++i) {
      if (!(list[i].type & bit)) {
        EXPECT_EQ(list.filtered_position(bit, i), -1);
        continue;
      }
      EXPECT_EQ(list.index_of_filtered(bit, position), static_cast<int>(i));
      EXPECT_EQ(list.filtered_position(bit, i), position);
      ++position;
    }
    // After the loop position equals the number of entries in the view, so this asks for one past
    // the last.
    EXPECT_EQ(list.index_of_filtered(bit, position), -1);
    EXPECT_EQ(list.index_of_filtered(bit, -1), -1);
  }
  EXPECT_EQ(list[list.index_of_filtered(zevo::CharSetList::kSave, 0)].id, kCsShiftJis);
}

TEST(CharSetList, ThisMachineUsesItsAnsiCodePageForTheLanguage) {
  zevo::CharSetList list;
  // The expectations come from the same Windows calls on the running machine, so the test holds
  // whether or not Japanese is the system's language or installed.
  EXPECT_STREQ(list[0].long_name, GetACP() == kCsShiftJis ? L"自動判定" : L"AutoDetect");
  EXPECT_EQ(list.find_index(kCsShiftJis) >= 0, IsValidCodePage(kCsShiftJis) != FALSE);
}

}  // namespace
