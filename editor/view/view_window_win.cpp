#include "editor/view/view_window.h"

#include "editor/view/view_paint.h"

#include <imm.h>

namespace scrivel {
namespace view {

namespace {

const wchar_t kViewClass[] = L"Scrivel View";

void register_view_class() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW wc = {};
  // The painter keeps its font, pen and brush selected in the window's own DC.
  wc.style = CS_DBLCLKS | CS_OWNDC;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_IBEAM));
  wc.hbrBackground = nullptr;  // every pixel is painted by the view
  wc.lpszClassName = kViewClass;
  registered = zevo::WndImpl::register_class(&wc) != 0;
}

int signed_x(LPARAM lp) {
  return static_cast<short>(LOWORD(lp));
}
int signed_y(LPARAM lp) {
  return static_cast<short>(HIWORD(lp));
}

}  // namespace

View::View(doc::Document& doc, HWND parent)
    : WndImpl(kViewClass, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0), doc_(doc) {
  register_view_class();
  create(L"", parent, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr);
}

View::~View() {
  destroy();
}

void View::on_create(CREATESTRUCTW* cs) {
  (void)cs;
  dc_ = GetDC(wnd_);  // kept for the window's life: the class has CS_OWNDC
  factory_ = new GdiPainterFactory(dc_);
  surface_ = new WindowSurface(wnd_);
  RECT client;
  GetClientRect(wnd_, &client);
  impl_ = new ViewImpl(doc_.impl(), *factory_, VConfig::built_in(screen_logpixels_y()), *surface_,
                       client.right, client.bottom);
  cursor_ = new Cursor(doc_, *impl_, wnd_, input_method_);
  impl_->set_cursor(cursor_);
  doc_.add_handler(this);
}

void View::on_destroy() {
  doc_.del_handler(this);
  if (impl_) impl_->set_cursor(nullptr);
  delete cursor_;  // destroys the caret
  cursor_ = nullptr;
  delete impl_;  // its painter puts stock objects back into the DC and deletes its own
  impl_ = nullptr;
  delete surface_;
  surface_ = nullptr;
  delete factory_;
  factory_ = nullptr;
  if (dc_) ReleaseDC(wnd_, dc_);
  dc_ = nullptr;
}

void View::set_wrap_type(int wrap_type) {
  if (!impl_) return;
  impl_->canvas().on_config_change(wrap_type, impl_->canvas().show_line_numbers());
  impl_->relayout();
}

void View::set_line_numbers(bool show) {
  if (!impl_) return;
  impl_->canvas().on_config_change(impl_->canvas().wrap_type(), show);
  impl_->relayout();
}

void View::set_config(const VConfig& config) {
  if (!impl_) return;
  impl_->canvas().on_font_change(config);
  if (GetFocus() == wnd_) cursor_->on_set_focus();  // a caret of the new size
  impl_->measure_all_lines();
  impl_->relayout();
}

void View::on_text_update(const DPos& s, const DPos& e, const DPos& e2, bool reparsed,
                          bool normal) {
  if (impl_) impl_->on_text_update(s, e, e2, reparsed, normal);
}

void View::on_keyword_change() {
  if (wnd_) InvalidateRect(wnd_, nullptr, FALSE);
}

void View::on_busy_end() {
  if (impl_) impl_->on_busy_end();
}

void View::paint() {
  PAINTSTRUCT ps;
  BeginPaint(wnd_, &ps);
  PaintSelection selection;
  selection.any = cursor_->get_selection(selection.start, selection.end);
  // The canvas's painters come from factory_, which makes only Painters.
  Painter& painter = static_cast<Painter&>(impl_->canvas().painter());
  paint_view(*impl_, doc_.impl(), painter, selection, ps.rcPaint);
  EndPaint(wnd_, &ps);
}

LRESULT View::on_message(UINT msg, WPARAM wp, LPARAM lp) {
  if (!impl_) return DefWindowProcW(wnd_, msg, wp, lp);
  switch (msg) {
    case WM_SIZE:
      impl_->on_resized(impl_->canvas().on_view_resize(LOWORD(lp), HIWORD(lp)));
      return 0;
    case WM_SETFOCUS:
      cursor_->on_set_focus();
      return 0;
    case WM_KILLFOCUS:
      cursor_->on_kill_focus();
      return 0;
    case WM_PAINT:
      paint();
      return 0;
    case WM_CONTEXTMENU:
      if (cursor_->on_context_menu(signed_x(lp), signed_y(lp))) return 0;
      break;
    case WM_KEYDOWN:
      cursor_->on_key_down(static_cast<int>(wp));
      return 0;
    case WM_CHAR:
      cursor_->on_char(static_cast<wchar_t>(LOWORD(wp)));
      return 0;
    case WM_IME_STARTCOMPOSITION:
      cursor_->on_ime_composition(0);
      break;
    case WM_IME_COMPOSITION:
      cursor_->on_ime_composition(lp);
      if (lp & GCS_RESULTSTR) return 0;  // taken: no WM_IME_CHAR follows
      break;
    case WM_TIMER:
      cursor_->on_timer();
      return 0;
    case WM_HSCROLL:
      impl_->on_hscroll(LOWORD(wp));
      return 0;
    case WM_VSCROLL:
      impl_->on_vscroll(LOWORD(wp));
      return 0;
    case WM_MOUSEMOVE:
      cursor_->on_mouse_move(signed_x(lp), signed_y(lp));
      return 0;
    case WM_LBUTTONDOWN:
      cursor_->on_lbutton_down(signed_x(lp), signed_y(lp), (wp & MK_SHIFT) != 0);
      return 0;
    case WM_LBUTTONUP:
      cursor_->on_lbutton_up();
      return 0;
    case WM_LBUTTONDBLCLK:
      cursor_->on_lbutton_dblclk(signed_x(lp), signed_y(lp));
      return 0;
    case WM_MOUSEWHEEL:
      impl_->on_wheel(static_cast<short>(HIWORD(wp)));
      return 0;
    case WM_IME_REQUEST:
      if (wp == IMR_RECONVERTSTRING)
        return cursor_->on_ime_reconvert(reinterpret_cast<RECONVERTSTRING*>(lp));
      return 0;  // IMR_CONFIRMRECONVERTSTRING (not confirmed) and the rest
  }
  return DefWindowProcW(wnd_, msg, wp, lp);
}

}  // namespace view
}  // namespace scrivel
