#include "app/main/lm_st_bar.h"

#include <commctrl.h>

namespace lumora {

namespace {

// Room between the line-end part and the bar's usable right end.
constexpr int kRightMargin = 5;

// The width of text in the bar's own device context, or -1.
int text_width(HDC dc, const wchar_t* text, int n) {
  SIZE size;
  return GetTextExtentPoint32W(dc, text, n, &size) ? size.cx : -1;
}

}  // namespace

const wchar_t* LmStBar::line_end_name(int line_end) {
  switch (line_end) {
    case 0:
      return L"CR";
    case 1:
      return L"LF";
    case 2:
      return L"CRLF";
    default:
      return L"";
  }
}

int LmStBar::auto_resize(bool maximised) {
  const int height = StatusBar::auto_resize(maximised);
  int edges[3];
  edges[0] = edges[1] = edges[2] = width_ - kRightMargin;
  if (HDC dc = GetDC(wnd_)) {
    // A failed measurement leaves an edge on the one to its right.
    const int line_end_width = text_width(dc, L"BBBBM", 5);
    if (line_end_width >= 0) edges[1] = edges[2] - line_end_width;
    edges[0] = edges[1];
    const int charset_width = text_width(dc, L"BBBBB", 5);
    if (charset_width >= 0) edges[0] = edges[1] - charset_width;
    ReleaseDC(wnd_, dc);
  }
  SendMessageW(wnd_, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
  set_text(kCharset, charset_ ? charset_ : L"");
  set_text(kLineEnd, line_end_name(line_end_));
  return height;
}

void LmStBar::set_cs(const wchar_t* text) {
  charset_ = text;
  set_text(kCharset, text ? text : L"");
}

void LmStBar::set_lb(int line_end) {
  line_end_ = line_end;
  set_text(kLineEnd, line_end_name(line_end));
}

void LmStBar::set_text(Part part, const wchar_t* text) {
  if (wnd_) SendMessageW(wnd_, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(text));
}

void LmStBar::show(bool visible) {
  visible_ = visible;
  if (wnd_) ShowWindow(wnd_, visible ? SW_SHOW : SW_HIDE);
}

}  // namespace lumora
