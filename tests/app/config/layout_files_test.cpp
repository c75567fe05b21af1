// The layout files of the type folder read as chosen: over the built-in
// layout, each gives its own font, colours, tabs, marks and wrapping.
#include "app/config/layout_file.h"
#include "tests/app/config/layout_test_util.h"
#include "tests/app/config/type_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

using lumora::Layout;

struct LayoutFileCase {
  const wchar_t* name;
  const wchar_t* face;
  int size;
  int tab;
  // RRGGBB of text, comment, keyword, marks, background, line numbers
  unsigned colours[6];
  // A '1' shows the mark with that index, so the string needs at least kMarkCount characters.
  const char* marks;  // EOF, line end, tab, space, wide space
  bool line_numbers;
  int wrap_type;
  int wrap_width;
};

// A .lay file added to the type folder needs a row here, and a removed one must lose its row, or
// EveryFileOfTheFolderIsTested fails.
const std::vector<LayoutFileCase> kLayouts = {
    {L"default.lay",
     L"Courier New",
     10,
     8,
     {0x000000, 0x008000, 0x0000C0, 0xC0C0C0, 0xFFFFFF, 0x808080},
     "00000",
     false,
     -1,
     80},
    {L"program.lay",
     L"Courier New",
     10,
     4,
     {0x000000, 0x008000, 0x0000FF, 0xB4B4B4, 0xFFFFFF, 0x808080},
     "11100",
     true,
     -1,
     80},
    {L"html.lay",
     L"Courier New",
     10,
     2,
     {0x000000, 0x808080, 0x800080, 0xB4B4B4, 0xFFFFFF, 0x808080},
     "11000",
     true,
     0,
     100},
    {L"unitext.lay",
     L"MS Gothic",
     12,
     4,
     {0x000000, 0x008000, 0x0000C0, 0xC8A0C8, 0xFFFFF8, 0x808080},
     "11001",
     false,
     0,
     80},
};

// The file's name in test messages.
void PrintTo(const LayoutFileCase& c, std::ostream* os) {
  for (const wchar_t* p = c.name; *p; ++p)
    *os << static_cast<char>(*p);
}

// COLORREF keeps red in its lowest byte, so the digits cannot be used as they stand: 0x0000C0, a
// blue, becomes 0x00C00000.
COLORREF colour_of(unsigned rrggbb) {
  return RGB((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}

class LayoutFiles : public testing::TestWithParam<LayoutFileCase> {};

TEST_P(LayoutFiles, ReadOverTheBuiltInLayoutGiveTheChosenValues) {
  const LayoutFileCase& c = GetParam();
  // Two resolutions show that the height follows the dpi passed in: 10 points give -13 at 96 and
  // -17 at 120.
  for (int dpi : {96, 120}) {
    SCOPED_TRACE(dpi);
    Layout l = lumora::built_in_layout(dpi);
    ASSERT_TRUE(lumora::read_layout_file(lumora_test::type_file(c.name).c_str(), l, dpi));
    // A field the file does not set, such as the colour slot absent from the table, must keep its
    // built-in value.
    Layout want = lumora::built_in_layout(dpi);
    // same_layout compares the font record byte by byte, so nothing of the built-in font may
    // remain, not even behind the new face name.
    ZeroMemory(&want.vc.font, sizeof want.vc.font);
    want.vc.font.lfHeight = -MulDiv(c.size, dpi, 72);
    want.vc.font.lfCharSet = DEFAULT_CHARSET;
    want.vc.font.lfPitchAndFamily = VARIABLE_PITCH;
    // copy writes no terminator; the zeroed record supplies it, as at most 31 of the 32 units are
    // filled.
    std::wstring(c.face).copy(want.vc.font.lfFaceName, LF_FACESIZE - 1);
    want.vc.font_size = c.size;
    want.vc.tab_step = c.tab;
    const scrivel::ColorSlot slots[6] = {scrivel::kColorText,    scrivel::kColorComment,
                                         scrivel::kColorKeyword, scrivel::kColorMarks,
                                         scrivel::kColorBack,    scrivel::kColorLineNumber};
    for (int i = 0; i < 6; ++i)
      want.vc.colors[slots[i]] = colour_of(c.colours[i]);
    for (int i = 0; i < scrivel::kMarkCount; ++i)
      want.vc.marks[i] = c.marks[i] == '1';
    want.show_ln = c.line_numbers;
    want.wrap_type = c.wrap_type;
    want.wrap_width = c.wrap_width;
    want.line_number_colour_set = true;
    EXPECT_TRUE(lumora_test::same_layout(l, want));
  }
}

TEST_P(LayoutFiles, TextIsReadableOnTheBackground) {
  // Every colour drawn on the background differs from it clearly, by the sum
  // of the channel differences.
  const unsigned* c = GetParam().colours;
  auto distance = [](unsigned a, unsigned b) {
    int d = 0;
    // The channels are made signed before subtracting, since an unsigned difference below zero
    // would wrap.
    for (int shift = 0; shift < 24; shift += 8)
      d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return d;
  };
  // The marks, index 3, are left out: default.lay's 0xC0C0C0 on white is only 189 away, while its
  // 0x808080 line numbers reach 381.
  for (int i : {0, 1, 2, 5})
    EXPECT_GE(distance(c[i], c[4]), 200) << "slot " << i;
}

// googletest allows only letters, digits and underscores in a case name, so the dot ends it:
// default.lay becomes default.
std::string case_name(const testing::TestParamInfo<LayoutFileCase>& info) {
  std::string name;
  for (const wchar_t* p = info.param.name; *p && *p != L'.'; ++p)
    name += static_cast<char>(*p);
  return name;
}

INSTANTIATE_TEST_SUITE_P(TypeFolder, LayoutFiles, testing::ValuesIn(kLayouts), case_name);

TEST(LayoutFileList, EveryFileOfTheFolderIsTested) {
  std::vector<std::wstring> named;
  for (const LayoutFileCase& c : kLayouts)
    named.push_back(c.name);
  std::sort(named.begin(), named.end());
  EXPECT_EQ(lumora_test::type_files_with(L".lay"), named);
}

}  // namespace
