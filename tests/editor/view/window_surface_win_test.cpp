// The view's surface on a real window: scroll ranges beyond 16 bits hold,
// repaint marks are the window's update region, and moving pixels exposes a
// strip that is then marked for repainting.
#include "editor/view/window_surface.h"

#include "base/win/scoped_gdi.h"

#include <gtest/gtest.h>
#include <windows.h>

using scrivel::view::WindowSurface;

namespace {

constexpr wchar_t kClass[] = L"Lumora Surface Test";
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A shown window with both scroll bars whose procedure paints nothing:
// what the tests find in its client area is what they drew and moved.
class ScrollingWindow {
 public:
  ScrollingWindow() {
    static const bool registered = [] {
      WNDCLASSEXW wc = {};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = DefWindowProcW;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = kClass;
      return RegisterClassExW(&wc) != 0;
    }();
    if (!registered) return;
    wnd_ = CreateWindowExW(0, kClass, L"surface", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 20,
                           20, 320, 240, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!wnd_) return;
    ShowWindow(wnd_, SW_SHOWNORMAL);
    settle();
    GetClientRect(wnd_, &client_);
  }
  ScrollingWindow(const ScrollingWindow&) = delete;
  ScrollingWindow& operator=(const ScrollingWindow&) = delete;
  ~ScrollingWindow() {
    if (wnd_) DestroyWindow(wnd_);
  }

  HWND hwnd() const { return wnd_; }
  const RECT& client() const { return client_; }

  // Lets the messages of showing the window arrive, then leaves nothing
  // marked for repainting.
  void settle() {
    for (int round = 0; round < 5; ++round) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      Sleep(20);
    }
    ValidateRect(wnd_, nullptr);
  }

  // The update rectangle, or an empty one when nothing is marked.
  RECT update_rect() const {
    RECT r = {};
    if (!GetUpdateRect(wnd_, &r, FALSE)) SetRectEmpty(&r);
    return r;
  }

 private:
  HWND wnd_ = nullptr;
  RECT client_ = {};
};

bool same(const RECT& a, const RECT& b) {
  return EqualRect(&a, &b) != FALSE;
}

::testing::AssertionResult is_rect(const RECT& actual, const RECT& expected) {
  if (same(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "{" << actual.left << ", " << actual.top << ", " << actual.right << ", "
         << actual.bottom << "}, expected {" << expected.left << ", " << expected.top << ", "
         << expected.right << ", " << expected.bottom << "}";
}

TEST(WindowSurface, ScrollRangesAndPositionsBeyondSixteenBitsHold) {
  ScrollingWindow window;
  ASSERT_NE(window.hwnd(), nullptr);
  WindowSurface surface(window.hwnd());
  struct {
    int bar, max, page, pos;
  } cases[] = {{SB_VERT, 2999999, 20, 2500000}, {SB_HORZ, 1 << 24, 300, 70000}};
  for (auto c : cases) {
    SCOPED_TRACE(c.bar);
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    info.nMax = c.max;
    info.nPage = c.page;
    info.nPos = c.pos;
    surface.set_scroll_info(c.bar, info);
  }
  for (auto c : cases) {
    SCOPED_TRACE(c.bar);
    SCROLLINFO back = {};
    back.cbSize = sizeof back;
    back.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(window.hwnd(), c.bar, &back));
    EXPECT_EQ(back.nMin, 0);
    EXPECT_EQ(back.nMax, c.max);
    EXPECT_EQ(back.nPage, static_cast<UINT>(c.page));
    EXPECT_EQ(back.nPos, c.pos);
    // Outside a drag the thumb is where the position puts it, and the
    // tracking position reads that, with all its 32 bits.
    EXPECT_EQ(surface.track_pos(c.bar), c.pos);
  }
}

TEST(WindowSurface, InvalidateValidateAndUpdateMoveTheUpdateRegion) {
  ScrollingWindow window;
  ASSERT_NE(window.hwnd(), nullptr);
  WindowSurface surface(window.hwnd());
  RECT empty = {};
  ASSERT_TRUE(is_rect(window.update_rect(), empty));

  RECT part = {10, 20, 90, 60};
  surface.invalidate(&part);
  EXPECT_TRUE(is_rect(window.update_rect(), part));
  surface.validate(part);
  EXPECT_TRUE(is_rect(window.update_rect(), empty));

  surface.invalidate(nullptr);
  EXPECT_TRUE(is_rect(window.update_rect(), window.client()));
  surface.update();  // the paint message is handled now, which validates
  EXPECT_TRUE(is_rect(window.update_rect(), empty));
}

TEST(WindowSurface, ScrollingMovesPixelsAndMarksTheExposedStrip) {
  ScrollingWindow window;
  ASSERT_NE(window.hwnd(), nullptr);
  const RECT& client = window.client();
  ASSERT_GT(client.bottom, 120);
  ASSERT_GT(client.right, 120);
  RECT clip = {0, 0, client.right, 100};
  struct Case {
    const char* name;
    int dx, dy;
    const RECT* clip;
    RECT exposed;
    POINT moved_to;  // where the black square's corner (40, 60) lands
  } cases[] = {
      {"up", 0, -16, nullptr, {0, client.bottom - 16, client.right, client.bottom}, {40, 44}},
      {"left", -8, 0, nullptr, {client.right - 8, 0, client.right, client.bottom}, {32, 60}},
      {"up in a clip", 0, -16, &clip, {0, 84, client.right, 100}, {40, 44}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      zevo::AutoReleaseDC dc(window.hwnd());
      ASSERT_NE(dc.get(), nullptr);
      HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
      HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
      FillRect(dc.get(), &client, white);
      RECT square = {40, 60, 60, 80};
      FillRect(dc.get(), &square, black);
      GdiFlush();
    }
    window.settle();

    WindowSurface(window.hwnd()).scroll_content(c.dx, c.dy, c.clip);
    EXPECT_TRUE(is_rect(window.update_rect(), c.exposed));

    zevo::AutoReleaseDC dc(window.hwnd());
    ASSERT_NE(dc.get(), nullptr);
    POINT to = c.moved_to;
    EXPECT_EQ(GetPixel(dc.get(), to.x + 1, to.y + 1), kBlack);    // the square's corner, moved
    EXPECT_EQ(GetPixel(dc.get(), to.x + 18, to.y + 18), kBlack);  // and its far corner
    EXPECT_EQ(GetPixel(dc.get(), to.x + 21, to.y + 1), kWhite);   // just right of it
    EXPECT_EQ(GetPixel(dc.get(), to.x + 1, to.y + 21), kWhite);   // just under it
  }
}

}  // namespace
