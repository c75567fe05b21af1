// The space and ideographic-space marks, drawn into a bitmap: their shape,
// their spacing of one unit width, and the skipping of marks left of the
// window.
#include "editor/view/painter.h"

#include "base/win/scoped_gdi.h"

#include <gtest/gtest.h>
#include <windows.h>

using scrivel::VConfig;
using scrivel::view::Painter;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMarks = RGB(0, 0, 255);

// A white 300 x 40 bitmap in a memory DC.
class WhiteBitmap {
 public:
  WhiteBitmap()
      : dc_(CreateCompatibleDC(nullptr)),  // compatible with the screen
        bitmap_(screen_bitmap()),
        with_bitmap_(dc_.get(), bitmap_.get()) {
    RECT all{0, 0, 300, 40};
    FillRect(dc_.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  HDC dc() const { return dc_.get(); }
  bool marked(int x, int y) const { return GetPixel(dc_.get(), x, y) == kMarks; }
  int marked_count() const {
    int n = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 300; ++x)
        n += marked(x, y);
    return n;
  }

 private:
  // In the screen's colours: a memory DC's own bitmap is monochrome.
  static HBITMAP screen_bitmap() {
    zevo::AutoReleaseDC screen(nullptr);
    return CreateCompatibleBitmap(screen.get(), 300, 40);
  }

  // Members end from the last up: the bitmap leaves the DC, then it is
  // deleted, then the DC.
  zevo::AutoDeleteDC dc_;
  zevo::AutoDeleteBitmap bitmap_;
  zevo::AutoRestoreSelection with_bitmap_;
};

VConfig marks_config() {
  VConfig c = VConfig::built_in(96);
  c.colors[scrivel::kColorMarks] = kMarks;
  return c;
}

}  // namespace

TEST(PainterMarks, SpacesGetALowOpenBracketEachOneSpaceApart) {
  WhiteBitmap canvas;
  Painter painter(canvas.dc(), marks_config());
  const int w = painter.widths()[L' '];
  const int h = painter.height();
  ASSERT_GE(w, 4);
  ASSERT_LT(h, 40);
  painter.draw_space_marks(10, 0, 2);
  for (int k = 0; k < 2; ++k) {
    int x = 10 + k * w;
    SCOPED_TRACE(k);
    EXPECT_TRUE(canvas.marked(x, h - 4));          // the left stroke
    EXPECT_TRUE(canvas.marked(x, h - 2));          // the corner
    EXPECT_TRUE(canvas.marked(x + 1, h - 2));      // the bottom
    EXPECT_TRUE(canvas.marked(x + w - 3, h - 3));  // the right stroke
    EXPECT_FALSE(canvas.marked(x + 1, h - 3));     // open above the bottom
    EXPECT_FALSE(canvas.marked(x + 1, h - 6));
  }
  EXPECT_FALSE(canvas.marked(10 + 2 * w + 1, h - 2));  // only two
}

TEST(PainterMarks, IdeographicSpacesGetAFlatBoxWithTheBackgroundInside) {
  WhiteBitmap canvas;
  Painter painter(canvas.dc(), marks_config());
  const wchar_t wide_space[2] = {0x3000, 0};
  const int w = painter.char_width(wide_space);
  const int h = painter.height();
  ASSERT_GE(w, 5);
  painter.draw_wide_space_marks(0, 0, 1);
  EXPECT_TRUE(canvas.marked(1, h - 4));
  EXPECT_TRUE(canvas.marked(1, h - 2));
  EXPECT_FALSE(canvas.marked(1, h - 3));  // the brush fills the inside
  EXPECT_EQ(GetPixel(canvas.dc(), 1, h - 3), kWhite);
  EXPECT_FALSE(canvas.marked(w, h - 3));
}

TEST(PainterMarks, MarksLeftOfTheWindowAreSkipped) {
  WhiteBitmap canvas;
  Painter painter(canvas.dc(), marks_config());
  const int w = painter.widths()[L' '];
  painter.draw_space_marks(-w + 2, 0, 1);  // its right end at x -1
  EXPECT_EQ(canvas.marked_count(), 0);
  painter.draw_space_marks(-w + 3, 0, 1);  // its right end at x 0
  EXPECT_GT(canvas.marked_count(), 0);
}
