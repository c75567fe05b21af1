// The layout engine on a real window with the GDI painter: rows follow the
// font's measured widths, and the window's own scroll bars carry positions of
// more than 16 bits.
#include "base/win/scoped_gdi.h"
#include "editor/doc/commands.h"
#include "editor/doc/document.h"
#include "editor/view/painter.h"
#include "editor/view/view_impl.h"
#include "editor/view/window_surface.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

constexpr wchar_t kClass[] = L"Lumora View Engine Test";

HWND make_view_window() {
  static const bool registered = [] {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_OWNDC;  // the painter keeps its objects in the window's own DC
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    return RegisterClassExW(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExW(0, kClass, L"view", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 10, 10,
                         400, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

TEST(ViewOnAWindow, RowsFollowTheFontAndTheBarsHoldMillionsOfRows) {
  HWND wnd = make_view_window();
  ASSERT_NE(wnd, nullptr);
  RECT client;
  GetClientRect(wnd, &client);
  {
    zevo::AutoReleaseDC dc(wnd);  // the window's own DC, kept while the engine lives
    scrivel::doc::Document doc;
    std::wstring line(25, L'x');
    std::wstring text;
    const int lines = 100000;
    text.reserve(lines * 27);
    for (int i = 0; i < lines; ++i)
      text += (i ? L"\r\n" : L"") + line;
    doc.execute(
        scrivel::doc::Insert(scrivel::DPos(0, 0), text.data(), static_cast<uint32_t>(text.size())));

    scrivel::view::GdiPainterFactory factory(dc.get());
    scrivel::view::WindowSurface surface(wnd);
    scrivel::view::ViewImpl view(doc.impl(), factory,
                                 scrivel::VConfig::built_in(scrivel::view::screen_logpixels_y()),
                                 surface, client.right, client.bottom);
    const int x_width = view.canvas().painter().x_width();
    ASSERT_GT(x_width, 0);
    EXPECT_EQ(view.wraps()[0].width(), static_cast<uint32_t>(25 * x_width));

    view.canvas().on_config_change(10, false);  // 10 letters: "xxxxxxxxxx" rows
    view.relayout();
    EXPECT_EQ(view.canvas().wrap_width(), 10 * x_width);
    EXPECT_EQ(view.row_count(), 3u * lines);
    EXPECT_EQ(view.wraps()[lines - 1].row_end(0), 10u);

    view.on_vscroll(SB_BOTTOM);
    SCROLLINFO bar = {};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(wnd, SB_VERT, &bar));
    EXPECT_EQ(bar.nPos, 3 * lines - 1);
    EXPECT_EQ(bar.nMax, view.vscroll().nMax);
    EXPECT_EQ(bar.nPage, view.vscroll().nPage);
    EXPECT_EQ(view.top_line(), static_cast<uint32_t>(lines - 1));
    EXPECT_EQ(view.top_row(), 2);

    // The point at the top left of the window is the last row's first
    // reachable position, after its first unit.
    scrivel::view::VPos v;
    view.point_to_vpos(0, 0, v, false);
    EXPECT_EQ(v.line, static_cast<uint32_t>(lines - 1));
    EXPECT_EQ(v.column, 21u);
    EXPECT_EQ(v.x, x_width);
  }
  DestroyWindow(wnd);
}
