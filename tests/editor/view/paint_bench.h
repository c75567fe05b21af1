// A view painted into a bitmap: a document, a ViewImpl whose painter draws
// into a 32-bit memory DC, and pixel reads of the result. Places are found
// from the layout (to_vpos and the painter's widths), never from pixel
// counts of a particular font.
#pragma once

#include "base/win/scoped_gdi.h"
#include "editor/doc/commands.h"
#include "editor/doc/document.h"
#include "editor/view/painter.h"
#include "editor/view/view_impl.h"
#include "editor/view/view_paint.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace paint_test {

using scrivel::DPos;
using scrivel::VConfig;
using scrivel::view::Painter;
using scrivel::view::PaintSelection;
using scrivel::view::ViewImpl;

constexpr COLORREF kText = RGB(200, 0, 0);
constexpr COLORREF kComment = RGB(0, 160, 0);
constexpr COLORREF kKeyword = RGB(0, 0, 220);
constexpr COLORREF kMarks = RGB(200, 0, 200);
constexpr COLORREF kBack = RGB(255, 255, 224);
constexpr COLORREF kNumbers = RGB(0, 140, 140);
// What the bitmap holds before painting: no paint step draws it.
constexpr COLORREF kUnpainted = RGB(1, 2, 3);

// A selection's colours: the system's, whatever the layout's are.
inline COLORREF highlight() {
  return GetSysColor(COLOR_HIGHLIGHT);
}
inline COLORREF highlight_text() {
  return GetSysColor(COLOR_HIGHLIGHTTEXT);
}

// Case-sensitive C-like keywords: /* */ and // comments, "int" and "return".
inline const wchar_t* keyword_file() {
  return L"1111\r\n/*\r\n*/\r\n//\r\nint\r\nreturn\r\n";
}

inline VConfig paint_config(bool marks) {
  VConfig c = VConfig::built_in(96);
  c.colors[scrivel::kColorText] = kText;
  c.colors[scrivel::kColorComment] = kComment;
  c.colors[scrivel::kColorKeyword] = kKeyword;
  c.colors[scrivel::kColorCommentKeyword] = kKeyword;  // must not be used
  c.colors[scrivel::kColorMarks] = kMarks;
  c.colors[scrivel::kColorBack] = kBack;
  c.colors[scrivel::kColorLineNumber] = kNumbers;
  for (bool& m : c.marks)
    m = marks;
  return c;
}

// Painters on a memory DC.
class MemoryPainterFactory : public scrivel::view::PainterFactory {
 public:
  explicit MemoryPainterFactory(HDC dc) : dc_(dc) {}
  std::unique_ptr<scrivel::view::TextMetrics> make_painter(const VConfig& config) override {
    return std::make_unique<Painter>(dc_, config);
  }

 private:
  HDC dc_;  // not owned
};

class NoSurface : public scrivel::view::ViewSurface {
 public:
  void invalidate(const RECT*) override {}
  void validate(const RECT&) override {}
  void update() override {}
  void set_scroll_info(int, const SCROLLINFO&) override {}
  int track_pos(int) override { return 0; }
  void scroll_content(int, int, const RECT*) override {}
};

class PaintBench {
 public:
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 360;

  // text: lines separated by "\r\n"; wrap: a wrapping mode of the canvas.
  explicit PaintBench(const std::wstring& text, const VConfig& config = paint_config(false),
                      int wrap = scrivel::view::kNoWrap, bool line_numbers = false)
      : dc_(CreateCompatibleDC(nullptr)),
        bitmap_(make_pixels(dc_.get(), &bits_)),
        with_bitmap_(dc_.get(), bitmap_.get()),
        factory_(dc_.get()) {
    clear();
    doc_.set_keywords(keyword_file(), wcslen(keyword_file()));
    doc_.execute(scrivel::doc::Insert(DPos(0, 0), text.data(), static_cast<uint32_t>(text.size())));
    view_ = std::make_unique<ViewImpl>(doc_.impl(), factory_, config, surface_, kWidth, kHeight);
    if (wrap != scrivel::view::kNoWrap || line_numbers) {
      view_->canvas().on_config_change(wrap, line_numbers);
      view_->relayout();
    }
  }

  ViewImpl& view() { return *view_; }
  Painter& painter() { return scrivel::view::canvas_painter(*view_); }
  scrivel::doc::Document& doc() { return doc_; }
  HDC dc() const { return dc_.get(); }
  const RECT& zone() const { return view_->canvas().text_zone(); }
  int h() { return painter().height(); }

  void clear(COLORREF c = kUnpainted) {
    for (int i = 0; i < kWidth * kHeight; ++i)
      bits_[i] = to_pixel(c);
  }
  void paint(const RECT& rc, const PaintSelection& selection = PaintSelection()) {
    scrivel::view::paint_view(*view_, doc_.impl(), painter(), selection, rc);
    GdiFlush();
  }
  void paint_all(const PaintSelection& selection = PaintSelection()) {
    paint(RECT{0, 0, kWidth, kHeight}, selection);
  }

  COLORREF at(int x, int y) const {
    DWORD p = bits_[y * kWidth + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // Whether any pixel of box (clipped to the bitmap) has colour c.
  bool any(const RECT& box, COLORREF c) const { return count(box, c) > 0; }
  int count(const RECT& box, COLORREF c) const {
    int n = 0;
    for (int y = std::max<LONG>(box.top, 0); y < std::min<LONG>(box.bottom, kHeight); ++y)
      for (int x = std::max<LONG>(box.left, 0); x < std::min<LONG>(box.right, kWidth); ++x)
        n += at(x, y) == c;
    return n;
  }
  // Whether every pixel of box has colour c.
  bool all(const RECT& box, COLORREF c) const {
    return count(box, c) == (box.right - box.left) * (box.bottom - box.top);
  }

  // Every pixel, row by row.
  std::vector<COLORREF> pixels() const {
    std::vector<COLORREF> all;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        all.push_back(at(x, y));
    return all;
  }
  // Whether box of this bitmap equals the box of the same size at (x, y).
  bool same(const RECT& box, int x, int y) const {
    for (int dy = 0; dy < box.bottom - box.top; ++dy)
      for (int dx = 0; dx < box.right - box.left; ++dx)
        if (at(box.left + dx, box.top + dy) != at(x + dx, y + dy)) return false;
    return true;
  }

  // The view position of a document position.
  scrivel::view::VPos vpos(uint32_t line, uint32_t column) {
    DPos d(column, line);
    scrivel::view::VPos v;
    view_->to_vpos(d, v);
    return v;
  }
  // Client x of a view position and client y of its row's top.
  int x_of(const scrivel::view::VPos& v) { return zone().left - view_->hscroll().nPos + v.x; }
  int y_of(const scrivel::view::VPos& v) {
    return (static_cast<int>(v.view_row) - view_->vscroll().nPos) * h();
  }
  // The cells of units [column, column + n) of a line, which must share a
  // row: client rectangle, one row high. A column that ends a row belongs to
  // that row, so column must not be the start of a continuation row.
  RECT cells(uint32_t line, uint32_t column, uint32_t n) {
    scrivel::view::VPos a = vpos(line, column);
    scrivel::view::VPos b = vpos(line, column + n);
    if (b.view_row != a.view_row) b.x = view_->last_row_width(line);
    return RECT{x_of(a), y_of(a), x_of(a) + (b.x - a.x), y_of(a) + h()};
  }
  // The selection from (line, column) to (line2, column2).
  PaintSelection selection(uint32_t line, uint32_t column, uint32_t line2, uint32_t column2) {
    PaintSelection sel;
    sel.any = true;
    sel.start = vpos(line, column);
    sel.end = vpos(line2, column2);
    return sel;
  }

 private:
  static DWORD to_pixel(COLORREF c) {
    return (DWORD{GetRValue(c)} << 16) | (DWORD{GetGValue(c)} << 8) | GetBValue(c);
  }

  // A top-down 32-bit section of kWidth x kHeight for dc; *bits: its pixels.
  static HBITMAP make_pixels(HDC dc, DWORD** bits) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = kWidth;
    bi.bmiHeader.biHeight = -kHeight;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &pixels, nullptr, 0);
    *bits = static_cast<DWORD*>(pixels);
    return bitmap;
  }

  // Members end from the last up: the view's painter puts the DC's stock
  // objects back, the bitmap leaves the DC and is deleted, then the DC.
  DWORD* bits_ = nullptr;  // the bitmap's pixels, owned by bitmap_ (set before it)
  zevo::AutoDeleteDC dc_;
  zevo::AutoDeleteBitmap bitmap_;
  zevo::AutoRestoreSelection with_bitmap_;
  MemoryPainterFactory factory_;
  scrivel::doc::Document doc_;
  NoSurface surface_;
  std::unique_ptr<ViewImpl> view_;
};

// After a paint of a selection from column `from` of line 0 (whose text is
// `line`) into line 1: each of line 0's rows is highlighted from the
// selection's start (or the row's start) up to its own text end, the last
// row with its line-break box, and nothing right of that.
inline void expect_rows_selected_to_their_ends(PaintBench& bench, const std::wstring& line,
                                               uint32_t from) {
  const scrivel::view::WLine& rows = bench.view().wraps()[0];
  const int slash = bench.painter().widths()[L'/'];
  const int h = bench.h();
  for (unsigned k = 0; k < rows.rows(); ++k) {
    SCOPED_TRACE(k);
    const uint32_t a = rows.row_start(k);
    const uint32_t first = k == 0 ? from : a;
    const bool last = k + 1 == rows.rows();
    const int left = bench.zone().left + bench.view().measure(line.data() + a, first - a);
    int right = bench.zone().left + bench.view().measure(line.data() + a, rows.row_end(k) - a);
    if (last) right += slash;
    const int top = static_cast<int>(k) * h;
    EXPECT_EQ(bench.count(RECT{left, top, right, top + h}, kBack), 0);
    EXPECT_TRUE(bench.any(RECT{left, top, right, top + h}, highlight()));
    EXPECT_FALSE(bench.any(RECT{right, top, bench.zone().right, top + h}, highlight()));
  }
}

}  // namespace paint_test
