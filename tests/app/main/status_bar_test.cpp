// The status bar's texts for a table of carets, selections and columns, and
// the bar itself in a window: its three parts, their right-hand widths on
// every resize, and its height when hidden.
#include "app/main/lm_st_bar.h"
#include "app/main/position_text.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <windows.h>

#include <string>

namespace {

using lumora::LmStBar;
using scrivel::DPos;

TEST(PositionText, CaretsSelectionsAndColumns) {
  const wchar_t* tab_ab = L"\tab";
  struct Case {
    const wchar_t* line;  // the same line for the caret and the anchor
    DPos caret, anchor;
    bool letters;
    int tab;
    const wchar_t* expected;
  } cases[] = {
      {L"", {0, 0}, {0, 0}, false, 4, L"(1,1)"},
      // After a tab and two letters, with the anchor at the line's start.
      {tab_ab, {3, 2}, {0, 2}, false, 4, L"(3,7) - (3,1)"},
      {tab_ab, {3, 2}, {0, 2}, true, 4, L"(3,4) - (3,1)"},
      // "a", a tab to 8, "b": display column 9, shown as 10.
      {L"a\tb", {3, 0}, {3, 0}, false, 8, L"(1,10)"},
      // Tab widths of 0 or less count as 1.
      {L"\t\t", {2, 0}, {2, 0}, false, 0, L"(1,3)"},
      // Half-width katakana 1, other Japanese 2, a surrogate pair 2 + 2.
      {L"\xFF71\xFF72", {2, 0}, {2, 0}, false, 4, L"(1,3)"},
      {L"\x3042\x3044", {2, 0}, {2, 0}, false, 4, L"(1,5)"},
      {L"\xD83D\xDE00x", {3, 0}, {3, 0}, false, 4, L"(1,6)"},
      {L"\xD83D\xDE00x", {3, 0}, {3, 0}, true, 4, L"(1,4)"},
      // The anchor's column follows the same display rule.
      {L"\x3042z", {0, 9}, {1, 9}, false, 4, L"(10,1) - (10,3)"},
      // The edges of the half-width block and U+007F.
      {L"\xFF5F\xFF60\xFF9F\xFFA0\x7F", {5, 0}, {5, 0}, false, 4, L"(1,8)"},
  };
  for (const Case& c : cases) {
    const zevo::String text =
        lumora::position_text(c.caret, c.line, c.anchor, c.line, c.letters, c.tab);
    EXPECT_STREQ(c.expected, text.c_str()) << "line " << std::wstring(c.line).size();
  }
}

// A top-level window with a status bar along its bottom.
class BarWindow {
 public:
  BarWindow() {
    wnd_ = CreateWindowExW(0, L"STATIC", L"bar", WS_OVERLAPPEDWINDOW, 0, 0, 600, 300, nullptr,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(wnd_, SW_SHOW);
  }
  ~BarWindow() { DestroyWindow(wnd_); }
  HWND hwnd() const { return wnd_; }

 private:
  HWND wnd_;
};

std::wstring part_text(HWND bar, int part) {
  wchar_t text[64] = {};
  const LRESULT r = SendMessageW(bar, SB_GETTEXTLENGTHW, part, 0);
  if (LOWORD(r) >= 64) return L"<too long>";
  SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text));
  return text;
}

int text_width(HWND bar, const wchar_t* text) {
  HDC dc = GetDC(bar);
  SIZE size = {};
  GetTextExtentPoint32W(dc, text, 5, &size);
  ReleaseDC(bar, dc);
  return size.cx;
}

TEST(LmStBar, ThreePartsWithFixedWidthsOnTheRightAtEverySize) {
  BarWindow window;
  LmStBar bar;
  ASSERT_TRUE(bar.create(window.hwnd()));
  bar.set_cs(L"SJIS");
  bar.set_lb(1);
  bar.set_text(LmStBar::kPosition, L"(1,1)");
  const int m = text_width(bar.hwnd(), L"BBBBM");
  const int b = text_width(bar.hwnd(), L"BBBBB");
  ASSERT_GT(m, 0);
  for (int width : {600, 900, 450}) {
    SetWindowPos(window.hwnd(), nullptr, 0, 0, width, 300, SWP_NOMOVE | SWP_NOZORDER);
    for (bool maximised : {false, true}) {
      const int height = bar.auto_resize(maximised);
      EXPECT_GT(height, 0);
      int edges[3] = {};
      ASSERT_EQ(3, SendMessageW(bar.hwnd(), SB_GETPARTS, 3, reinterpret_cast<LPARAM>(edges)));
      RECT r;
      GetWindowRect(bar.hwnd(), &r);
      const int usable = (r.right - r.left) - (maximised ? 0 : 15);
      EXPECT_EQ(usable - 5, edges[2]) << width;
      EXPECT_EQ(m, edges[2] - edges[1]) << width;
      EXPECT_EQ(b, edges[1] - edges[0]) << width;
      // Laying out again writes the two right-hand texts again.
      EXPECT_EQ(L"SJIS", part_text(bar.hwnd(), LmStBar::kCharset));
      EXPECT_EQ(L"LF", part_text(bar.hwnd(), LmStBar::kLineEnd));
      EXPECT_EQ(L"(1,1)", part_text(bar.hwnd(), LmStBar::kPosition));
    }
  }
}

TEST(LmStBar, LineEndNamesAndTheHiddenBarsHeight) {
  BarWindow window;
  LmStBar bar;
  ASSERT_TRUE(bar.create(window.hwnd()));
  bar.auto_resize(false);
  const struct {
    int lb;
    const wchar_t* name;
  } names[] = {{0, L"CR"}, {1, L"LF"}, {2, L"CRLF"}, {3, L""}, {-1, L""}};
  for (const auto& n : names) {
    bar.set_lb(n.lb);
    EXPECT_EQ(n.name, part_text(bar.hwnd(), LmStBar::kLineEnd));
  }
  bar.show(false);
  EXPECT_FALSE(bar.visible());
  EXPECT_FALSE(IsWindowVisible(bar.hwnd()));
  EXPECT_EQ(0, bar.auto_resize(false));
  bar.show(true);
  EXPECT_GT(bar.auto_resize(false), 0);
}

TEST(LmStBar, ProgressCoversThePositionAndGivesBackTheLastOne) {
  BarWindow window;
  LmStBar bar;
  ASSERT_TRUE(bar.create(window.hwnd()));
  bar.auto_resize(false);
  bar.set_text(LmStBar::kPosition, L"(1,1)");
  bar.set_progress(L"Loading... 10%");
  EXPECT_EQ(L"Loading... 10%", part_text(bar.hwnd(), LmStBar::kPosition));
  // The caret moves while the work goes on: its text waits under the progress.
  bar.set_text(LmStBar::kPosition, L"(7,3)");
  bar.set_progress(L"Loading... 55%");
  EXPECT_EQ(L"Loading... 55%", part_text(bar.hwnd(), LmStBar::kPosition));
  EXPECT_TRUE(bar.shows_progress());
  bar.end_progress();
  EXPECT_FALSE(bar.shows_progress());
  EXPECT_EQ(L"(7,3)", part_text(bar.hwnd(), LmStBar::kPosition));
  // Ending again changes nothing.
  bar.end_progress();
  EXPECT_EQ(L"(7,3)", part_text(bar.hwnd(), LmStBar::kPosition));
}

}  // namespace
