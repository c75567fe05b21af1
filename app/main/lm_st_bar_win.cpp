#include "app/main/lm_st_bar.h"

#include "app/main/save_check_text.h"
#include "base/win/scoped_gdi.h"

#include <commctrl.h>

namespace lumora {

namespace {

// Room between the line-end part and the bar's usable right end.
constexpr int kRightMargin = 5;
// Room around a part's text, as the bar draws it.
constexpr int kTextPadding = 8;
constexpr UINT_PTR kCharsetTool = 1;

// The width of text in the bar's own device context, or -1.
int text_width(HDC dc, const wchar_t* text, int n) {
  SIZE size;
  return GetTextExtentPoint32W(dc, text, n, &size) ? size.cx : -1;
}

// The wider of the sample's width and the text's with its padding, or -1;
// at the DPI `dpi` when the DC's font is for made_dpi (a DC of GetDC has the
// system font, made for the screen's DPI).
int part_width(HDC dc, const wchar_t* sample, const zevo::String& text, int made_dpi, int dpi) {
  const int base = text_width(dc, sample, lstrlenW(sample));
  const int needed = text_width(dc, text.c_str(), text.length());
  if (base < 0) return -1;
  return MulDiv(needed + kTextPadding > base ? needed + kTextPadding : base, dpi, made_dpi);
}

}  // namespace

LmStBar::~LmStBar() {
  if (tooltip_) DestroyWindow(tooltip_);
}

int LmStBar::auto_resize(bool maximised) {
  const int height = StatusBar::auto_resize(maximised);
  const bool zoomed = zoom_.length() > 0;
  int edges[4];
  edges[0] = edges[1] = edges[2] = edges[3] = width_ - kRightMargin;
  {
    // The DC goes back before the bar is changed.
    const zevo::AutoReleaseDC bar(wnd_);
    if (HDC dc = bar.get()) {
      // A failed measurement leaves an edge on the one to its right.
      if (zoomed) {
        const int zoom_width = part_width(dc, L"5000%", zoom_, made_dpi_, dpi_);
        if (zoom_width >= 0) edges[2] = edges[3] - zoom_width;
      }
      edges[1] = edges[2];
      const int line_end_width = part_width(dc, L"BBBBM", line_end_, made_dpi_, dpi_);
      if (line_end_width >= 0) edges[1] = edges[2] - line_end_width;
      edges[0] = edges[1];
      const int charset_width = part_width(dc, L"BBBBB", charset_, made_dpi_, dpi_);
      if (charset_width >= 0) edges[0] = edges[1] - charset_width;
    }
  }
  SendMessageW(wnd_, SB_SETPARTS, zoomed ? 4 : 3, reinterpret_cast<LPARAM>(edges));
  set_text(kCharset, charset_.c_str());
  set_text(kLineEnd, line_end_.c_str());
  if (zoomed) set_text(kZoom, zoom_.c_str());
  update_tip();
  return height;
}

void LmStBar::set_cs(const wchar_t* text, const wchar_t* tip) {
  charset_ = zevo::String(text ? text : L"");
  tip_ = zevo::String(tip ? tip : L"");
  set_text(kCharset, charset_.c_str());
  update_tip();
}

void LmStBar::set_lb(int line_end) {
  set_lb_text(line_end_name(line_end));
}

void LmStBar::set_lb_text(const wchar_t* text) {
  const bool wider = lstrlenW(text) > line_end_.length();
  line_end_ = zevo::String(text ? text : L"");
  // A mixture may need a wider part than a single style.
  if (wider && wnd_) {
    lay_out_again();
    return;
  }
  set_text(kLineEnd, line_end_.c_str());
}

void LmStBar::set_zoom(const wchar_t* text) {
  const zevo::String before = zoom_;
  zoom_ = zevo::String(text ? text : L"");
  // The part comes and goes, and its text may need more room.
  if (wnd_ && (before.length() == 0) != (zoom_.length() == 0)) {
    lay_out_again();
    return;
  }
  if (zoom_.length() > 0) set_text(kZoom, zoom_.c_str());
}

void LmStBar::lay_out_again() {
  if (!wnd_) return;
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  GetWindowPlacement(GetParent(wnd_), &placement);
  auto_resize(placement.showCmd == SW_SHOWMAXIMIZED);
}

void LmStBar::set_text(Part part, const wchar_t* text) {
  if (part == kPosition) {
    position_ = zevo::String(text);
    if (shows_progress()) return;
  }
  if (wnd_) SendMessageW(wnd_, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(text));
}

void LmStBar::set_progress(const wchar_t* text) {
  progress_ = zevo::String(text);
  if (wnd_) SendMessageW(wnd_, SB_SETTEXTW, kPosition, reinterpret_cast<LPARAM>(text));
}

void LmStBar::end_progress() {
  if (!shows_progress()) return;
  progress_ = zevo::String();
  set_text(kPosition, zevo::String(position_).c_str());
}

void LmStBar::show(bool visible) {
  visible_ = visible;
  if (wnd_) ShowWindow(wnd_, visible ? SW_SHOW : SW_HIDE);
}

// The tip covers the character set's part wherever the last layout put it.
void LmStBar::update_tip() {
  if (!wnd_) return;
  if (!tooltip_) {
    if (tip_.length() == 0) return;
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, wnd_,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tooltip_) return;
    TOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = wnd_;
    tool.uId = kCharsetTool;
    tool.lpszText = const_cast<wchar_t*>(tip_.c_str());
    SendMessageW(wnd_, SB_GETRECT, kCharset, reinterpret_cast<LPARAM>(&tool.rect));
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  TOOLINFOW tool = {};
  tool.cbSize = sizeof tool;
  tool.hwnd = wnd_;
  tool.uId = kCharsetTool;
  SendMessageW(wnd_, SB_GETRECT, kCharset, reinterpret_cast<LPARAM>(&tool.rect));
  SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  tool.lpszText = const_cast<wchar_t*>(tip_.c_str());
  SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tooltip_, TTM_ACTIVATE, tip_.length() > 0, 0);
}

}  // namespace lumora
