// The status bar's own paint beside the control's: the same pixels for the
// same parts and texts, themed (this program carries the program's manifest)
// and in the language of the run; a new text only marks its part.
#include "app/main/lm_st_bar.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <windows.h>

#include <memory>
#include <vector>

namespace {

using lumora::LmStBar;

// A top-level window at x with a status bar along its bottom.
class BarWindow {
 public:
  explicit BarWindow(int x) {
    wnd_ = CreateWindowExW(0, L"STATIC", L"bar", WS_OVERLAPPEDWINDOW, x, 0, 600, 200, nullptr,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(wnd_, SW_SHOW);
  }
  BarWindow(const BarWindow&) = delete;
  BarWindow& operator=(const BarWindow&) = delete;
  ~BarWindow() { DestroyWindow(wnd_); }
  HWND hwnd() const { return wnd_; }

 private:
  HWND wnd_;
};

void pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    DispatchMessageW(&msg);
}

// The pixels of a bar's client area: as WM_PRINTCLIENT draws them, or (from
// the screen) as its window shows them.
std::vector<COLORREF> pixels(HWND bar, bool from_screen) {
  RECT client;
  GetClientRect(bar, &client);
  HDC screen = GetDC(bar);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);
  if (from_screen) {
    BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
  } else {
    SendMessageW(bar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
  }
  std::vector<COLORREF> out;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x)
      out.push_back(GetPixel(memory, x, y));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(bar, screen);
  return out;
}

int differing(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i)
    n += a[i] != b[i];
  return n;
}

TEST(LmStBarPaint, TheSamePixelsAsTheControlsOwnPaint) {
  struct Case {
    const wchar_t* position;
    const wchar_t* charset;
    const wchar_t* line_end;
    const wchar_t* zoom;
  } cases[] = {
      {L"(12,5)", L"UTF8", L"CRLF", L""},
      {L"(1,1) - (30,66)", L"SJIS*", L"CRLF+LF", L"150%"},
      {L"\x8aad\x307f\x8fbc\x307f\x4e2d... 45%", L"EUC", L"LF", L""},  // a progress text
      {L"", L"", L"", L""},
  };
  BarWindow mine_window(0);
  BarWindow theirs_window(620);
  LmStBar mine;
  ASSERT_TRUE(mine.create(mine_window.hwnd()));
  HWND theirs =
      CreateStatusWindowW(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, L"", theirs_window.hwnd(), 1);
  ASSERT_NE(theirs, nullptr);
  for (const Case& c : cases) {
    mine.set_zoom(c.zoom);
    mine.set_cs(c.charset);
    mine.set_lb_text(c.line_end);
    mine.auto_resize(false);
    mine.set_text(LmStBar::kPosition, c.position);
    SendMessageW(theirs, WM_SIZE, 0, 0);
    int edges[4] = {};
    const int parts = static_cast<int>(
        SendMessageW(mine.hwnd(), SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)));
    ASSERT_EQ(parts, c.zoom[0] ? 4 : 3);
    SendMessageW(theirs, SB_SETPARTS, parts, reinterpret_cast<LPARAM>(edges));
    const wchar_t* texts[] = {c.position, c.charset, c.line_end, c.zoom};
    for (int i = 0; i < parts; ++i)
      SendMessageW(theirs, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(texts[i]));
    pump();
    UpdateWindow(mine.hwnd());
    UpdateWindow(theirs);
    const std::vector<COLORREF> expected = pixels(theirs, false);
    EXPECT_EQ(differing(pixels(mine.hwnd(), false), expected), 0) << c.position;
    EXPECT_EQ(differing(pixels(mine.hwnd(), true), expected), 0) << c.position;
    EXPECT_EQ(differing(pixels(theirs, true), expected), 0) << c.position;
  }
}

// A new position is painted when the thread is next idle, its part alone;
// the same text again marks nothing.
TEST(LmStBarPaint, ANewTextMarksItsPartOnly) {
  BarWindow window(0);
  LmStBar bar;
  ASSERT_TRUE(bar.create(window.hwnd()));
  bar.set_cs(L"UTF8");
  bar.auto_resize(false);
  bar.set_text(LmStBar::kPosition, L"(1,1)");
  pump();
  UpdateWindow(bar.hwnd());
  RECT marked;
  ASSERT_FALSE(GetUpdateRect(bar.hwnd(), &marked, FALSE));
  bar.set_text(LmStBar::kPosition, L"(1,1)");
  EXPECT_FALSE(GetUpdateRect(bar.hwnd(), &marked, FALSE));
  bar.set_text(LmStBar::kPosition, L"(1,2)");
  ASSERT_TRUE(GetUpdateRect(bar.hwnd(), &marked, FALSE));
  RECT part;
  ASSERT_TRUE(
      SendMessageW(bar.hwnd(), SB_GETRECT, LmStBar::kPosition, reinterpret_cast<LPARAM>(&part)));
  EXPECT_TRUE(EqualRect(&marked, &part));
  wchar_t text[16] = {};
  SendMessageW(bar.hwnd(), SB_GETTEXTW, LmStBar::kPosition, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"(1,2)");
  EXPECT_EQ(GetWindowTextLengthW(bar.hwnd()), 5);
}

}  // namespace
