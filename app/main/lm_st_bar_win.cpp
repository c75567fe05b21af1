#include "app/main/lm_st_bar.h"

#include "app/main/save_check_text.h"
#include "base/win/scoped_gdi.h"

#include <commctrl.h>

#include <algorithm>

namespace lumora {

namespace {

// Room between the line-end part and the bar's usable right end.
constexpr int kRightMargin = 5;
// Room around a part's text, as the bar draws it.
constexpr int kTextPadding = 8;
constexpr UINT_PTR kCharsetTool = 1;
constexpr UINT_PTR kSubclassId = 1;
// Where the control draws a part's text: 3 pixels in from the part's left
// edge, centred in its height, in the bar's font and the window-text colour
// (measured against the control's own drawing, themed and not, pixel for
// pixel).
constexpr int kTextInset = 3;
constexpr UINT kTextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
constexpr int kMaxParts = 4;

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
  if (wnd_ && IsWindow(wnd_)) RemoveWindowSubclass(wnd_, bar_proc, kSubclassId);
}

bool LmStBar::create(HWND parent) {
  if (!StatusBar::create(parent)) return false;
  SetWindowSubclass(wnd_, bar_proc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  InvalidateRect(wnd_, nullptr, TRUE);
  return true;
}

bool LmStBar::Look::operator==(const Look& other) const {
  if (width != other.width || height != other.height || parts != other.parts ||
      grip != other.grip || font != other.font)
    return false;
  for (int i = 0; i < parts; ++i)
    if (edges[i] != other.edges[i]) return false;
  return true;
}

LRESULT CALLBACK LmStBar::bar_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                   DWORD_PTR self) {
  if (msg == WM_NCDESTROY) {
    RemoveWindowSubclass(wnd, bar_proc, kSubclassId);
    return DefSubclassProc(wnd, msg, wp, lp);
  }
  return reinterpret_cast<LmStBar*>(self)->on_bar_message(msg, wp, lp);
}

LRESULT LmStBar::on_bar_message(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      if (wp) {  // a paint into a given DC
        RECT client;
        GetClientRect(wnd_, &client);
        paint(reinterpret_cast<HDC>(wp), client);
        return 0;
      }
      const zevo::AutoEndPaint scope(wnd_);
      if (scope.dc()) paint(scope.dc(), scope.rect());
      return 0;
    }
    case WM_PRINTCLIENT: {
      // The control's own drawing is the background; anyone else gets the
      // whole bar.
      if (drawing_background_) break;
      RECT client;
      GetClientRect(wnd_, &client);
      paint(reinterpret_cast<HDC>(wp), client);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case SB_SETTEXTW:
      show_text(LOBYTE(wp), reinterpret_cast<const wchar_t*>(lp));
      return TRUE;
    case SB_GETTEXTW:
      return get_text(LOBYTE(wp), reinterpret_cast<wchar_t*>(lp));
    case SB_GETTEXTLENGTHW:
      return get_text(LOBYTE(wp), nullptr);
    case WM_GETTEXTLENGTH:
      return shown_[kPosition].length();
    case WM_GETTEXT: {
      // As for any window: up to wp - 1 units and the end, the count copied.
      if (wp == 0 || !lp) return 0;
      const int n = std::min<int>(static_cast<int>(wp) - 1, shown_[kPosition].length());
      wchar_t* out = reinterpret_cast<wchar_t*>(lp);
      std::copy(shown_[kPosition].c_str(), shown_[kPosition].c_str() + n, out);
      out[n] = 0;
      return n;
    }
    case WM_SETFONT:  // a font for another DPI
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      background_stale_ = true;
      InvalidateRect(wnd_, nullptr, TRUE);
      break;
  }
  return DefSubclassProc(wnd_, msg, wp, lp);
}

LmStBar::Look LmStBar::look_now() const {
  Look look;
  RECT client;
  if (!GetClientRect(wnd_, &client)) return look;
  look.width = client.right;
  look.height = client.bottom;
  look.parts = static_cast<int>(
      SendMessageW(wnd_, SB_GETPARTS, kMaxParts, reinterpret_cast<LPARAM>(look.edges)));
  if (look.parts < 0 || look.parts > kMaxParts) look.parts = 0;
  look.grip = !IsZoomed(GetParent(wnd_));
  look.font = reinterpret_cast<HFONT>(SendMessageW(wnd_, WM_GETFONT, 0, 0));
  return look;
}

bool LmStBar::draw_background(HDC like, const Look& look) {
  if (background_.get() && !background_stale_ && look == background_look_) return true;
  background_.reset(CreateCompatibleBitmap(like, look.width, look.height));
  if (!background_.get()) return false;
  const zevo::AutoDeleteDC memory(CreateCompatibleDC(like));
  if (!memory.get()) {
    background_.reset();
    return false;
  }
  const zevo::AutoRestoreSelection with_bitmap(memory.get(), background_.get());
  // The control holds no text: it draws the parts, their edges and the grip.
  drawing_background_ = true;
  SendMessageW(wnd_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.get()), PRF_CLIENT);
  drawing_background_ = false;
  background_look_ = look;
  background_stale_ = false;
  return true;
}

void LmStBar::paint(HDC dc, const RECT& rc) {
  const Look look = look_now();
  if (look.width <= 0 || look.height <= 0) return;
  if (draw_background(dc, look)) {
    const zevo::AutoDeleteDC memory(CreateCompatibleDC(dc));
    if (memory.get()) {
      const zevo::AutoRestoreSelection with_bitmap(memory.get(), background_.get());
      BitBlt(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, memory.get(), rc.left,
             rc.top, SRCCOPY);
    }
  } else {
    // No memory for the bitmap: the control draws straight into dc.
    drawing_background_ = true;
    SendMessageW(wnd_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    drawing_background_ = false;
  }
  HFONT font = look.font ? look.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const zevo::AutoRestoreSelection with_font(dc, font);
  const int mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF colour = SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  for (int i = 0; i < look.parts; ++i) {
    if (shown_[i].length() == 0) continue;
    RECT part;
    RECT inside;
    if (!SendMessageW(wnd_, SB_GETRECT, i, reinterpret_cast<LPARAM>(&part)) ||
        !IntersectRect(&inside, &part, &rc))
      continue;
    part.left += kTextInset;
    DrawTextW(dc, shown_[i].c_str(), shown_[i].length(), &part, kTextFormat);
  }
  SetTextColor(dc, colour);
  SetBkMode(dc, mode);
}

void LmStBar::show_text(int part, const wchar_t* text) {
  if (part < 0 || part >= kMaxParts) return;
  const zevo::String now(text ? text : L"");
  const zevo::String& before = shown_[part];
  if (now.length() == before.length() &&
      std::equal(now.c_str(), now.c_str() + now.length(), before.c_str()))
    return;
  shown_[part] = now;
  RECT rect;
  if (wnd_ && SendMessageW(wnd_, SB_GETRECT, part, reinterpret_cast<LPARAM>(&rect)))
    InvalidateRect(wnd_, &rect, FALSE);
}

LRESULT LmStBar::get_text(int part, wchar_t* out) const {
  if (part < 0 || part >= kMaxParts) return 0;
  const zevo::String& text = shown_[part];
  if (out) std::copy(text.c_str(), text.c_str() + text.length() + 1, out);
  return MAKELONG(text.length(), 0);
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
  show_text(part, text);
}

void LmStBar::set_progress(const wchar_t* text) {
  progress_ = zevo::String(text);
  show_text(kPosition, text);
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
