#include "base/text/charset_list.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool all_code_pages(unsigned) {
  return true;
}
bool no_japanese(unsigned cp) {
  return cp != 932;
}
bool only_core(unsigned) {
  return false;
}

std::vector<std::wstring> names(const zevo::CharSetList& list, unsigned bit = 3) {
  std::vector<std::wstring> out;
  for (unsigned i = 0; i < list.size(); ++i)
    if (list[i].type & bit) out.push_back(list[i].long_name);
  return out;
}

TEST(CharSetList, HoldsEveryCharacterSetInOrderWhenAllCodePagesExist) {
  zevo::CharSetList list(false, all_code_pages);
  const int ids[] = {0,   932,  -932,  -933,  -2,   65000, -65001, 65001, -3,   -4,  -5,   -6,
                     -7,  -8,   -9,    -10,   1252, 1250,  949,    -950,  1361, 936, -936, -937,
                     950, 1251, 20866, 21866, 874,  1254,  1257,   1258,  1253, 437};
  ASSERT_EQ(list.size(), sizeof(ids) / sizeof(ids[0]));
  for (unsigned i = 0; i < list.size(); ++i)
    EXPECT_EQ(list[i].id, ids[i]) << "entry " << i;
  EXPECT_STREQ(list[list.find_index(-933)].long_name, L"Japanese(ISO-2022-JP)");
  EXPECT_STREQ(list[list.find_index(-933)].short_name, L"JIS");
  EXPECT_STREQ(list[list.find_index(1361)].short_name, L"Jhb");
  EXPECT_STREQ(list[list.find_index(437)].long_name, L"MSDOS(us)");
}

TEST(CharSetList, JapaneseNamesKeepTheShortCodes) {
  zevo::CharSetList en(false, all_code_pages), ja(true, all_code_pages);
  ASSERT_EQ(en.size(), ja.size());
  EXPECT_STREQ(ja[0].long_name, L"自動判定");
  EXPECT_STREQ(ja[ja.find_index(932)].long_name, L"日本語(ShiftJIS)");
  EXPECT_STREQ(ja[ja.find_index(1252)].long_name, L"欧米");
  EXPECT_STREQ(ja[ja.find_index(1253)].long_name, L"ギリシャ語");
  EXPECT_STREQ(ja[ja.find_index(-6)].long_name, L"UTF-16LE");
  for (unsigned i = 0; i < en.size(); ++i)
    EXPECT_STREQ(en[i].short_name, ja[i].short_name);
}

TEST(CharSetList, LeavesOutWhatTheSystemLacks) {
  zevo::CharSetList list(false, no_japanese);
  EXPECT_EQ(list[0].id, 0);
  EXPECT_EQ(list[1].id, -2);  // AutoDetect, then straight to UTF-5
  EXPECT_EQ(list.find_index(932), -1);
  EXPECT_EQ(list.find_index(-933), -1);

  // Latin-2, Cyrillic and Greek are offered by their ISO 8859 code pages.
  zevo::CharSetList core(false, only_core);
  EXPECT_EQ(names(core),
            (std::vector<std::wstring>{L"AutoDetect", L"UTF-5", L"UTF-7", L"UTF-8", L"UTF-8N",
                                       L"UTF-16BE(BOM)", L"UTF-16LE(BOM)", L"UTF-16BE", L"UTF-16LE",
                                       L"UTF-32BE(BOM)", L"UTF-32LE(BOM)", L"UTF-32BE", L"UTF-32LE",
                                       L"Latin-1", L"MSDOS(us)"}));
  zevo::CharSetList iso_only(false, [](unsigned cp) { return cp == 28592 || cp == 28595; });
  EXPECT_GE(iso_only.find_index(1250), 0);
  EXPECT_GE(iso_only.find_index(1251), 0);
  EXPECT_EQ(iso_only.find_index(1253), -1);
  EXPECT_EQ(iso_only.find_index(12345), -1);
}

TEST(CharSetList, OpenAndSaveViewsAndTheirPositions) {
  zevo::CharSetList list(false, all_code_pages);
  std::vector<std::wstring> save = names(list, zevo::CharSetList::kSave);
  std::vector<std::wstring> open = names(list, zevo::CharSetList::kOpen);
  EXPECT_EQ(std::count(save.begin(), save.end(), L"AutoDetect"), 0);
  for (const wchar_t* save_only :
       {L"UTF-8N", L"UTF-16BE(BOM)", L"UTF-16LE(BOM)", L"UTF-32BE(BOM)", L"UTF-32LE(BOM)"}) {
    EXPECT_EQ(std::count(open.begin(), open.end(), save_only), 0) << save_only;
    EXPECT_EQ(std::count(save.begin(), save.end(), save_only), 1) << save_only;
  }
  // Positions in a filtered view map back to list indices and forth again.
  for (unsigned bit : {1u, 2u}) {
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
    EXPECT_EQ(list.index_of_filtered(bit, position), -1);
    EXPECT_EQ(list.index_of_filtered(bit, -1), -1);
  }
  EXPECT_EQ(list[list.index_of_filtered(zevo::CharSetList::kSave, 0)].id, 932);
}

TEST(CharSetList, ThisMachineUsesItsAnsiCodePageForTheLanguage) {
  zevo::CharSetList list;
  EXPECT_STREQ(list[0].long_name, GetACP() == 932 ? L"自動判定" : L"AutoDetect");
  EXPECT_EQ(list.find_index(932) >= 0, IsValidCodePage(932) != FALSE);
}

}  // namespace
