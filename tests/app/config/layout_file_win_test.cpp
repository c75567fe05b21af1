// The screen's side of the layout files: a layout file read for the screen
// sizes its font for the screen's dots per inch.
#include "app/config/layout_file.h"
#include "tests/app/config/type_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

using lumora::Layout;

TEST(LayoutFileList, TheScreenGivesTheFontHeight) {
  Layout l = lumora::built_in_layout(96);
  ASSERT_TRUE(lumora::read_layout_file(lumora_test::type_file(L"program.lay").c_str(), l));
  EXPECT_EQ(l.vc.font.lfHeight, -MulDiv(10, lumora::screen_logpixels_y(), 72));
}

}  // namespace
