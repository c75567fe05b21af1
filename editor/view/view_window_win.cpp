/*
 * Registers the view's window class, creates the window and joins it to the layout engine, cursor
 * and painter. Window creation leads to on_create, which builds parts_ and then subscribes to the
 * document; on_destroy undoes both. While parts_ exists, on_message sends input to the cursor and
 * scrolling to the engine, and document edits go to the engine. The setters change the canvas or
 * engine first and then call relayout, which rewraps, updates the scroll ranges and asks for a
 * repaint.
 */
#include "editor/view/view_window.h"

#include "editor/view/view_paint.h"

#include <imm.h>

namespace scrivel {
namespace view {

namespace {

const wchar_t kViewClass[] = L"Scrivel View";

// The flag is set only on success, so after a failed registration the next view tries again.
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

// The coordinate is a signed 16-bit value: 0xFFFF must give -1, not 65535, for a captured mouse
// that has moved left of the window.
int signed_x(LPARAM lp) {
  return static_cast<short>(LOWORD(lp));
}
int signed_y(LPARAM lp) {
  return static_cast<short>(HIWORD(lp));
}

}  // namespace

// The base takes just the class name here; the class must be registered before create, and doc_
// must be bound by then because on_create uses it.
View::View(doc::Document& doc, HWND parent)
    : WndImpl(kViewClass, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0), doc_(doc) {
  register_view_class();
  create(L"", parent, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr);
}

View::~View() {
  destroy();
}

View::WindowParts::WindowParts(HWND wnd, doc::Document& doc, const RECT& client)
    : dc(wnd),
      factory(dc.get()),
      surface(wnd),
      impl(doc.impl(), factory, VConfig::built_in(screen_logpixels_y()), surface, client.right,
           client.bottom),
      cursor(doc, impl, wnd, input_method) {
  // The cursor's constructor needs the finished engine, so the engine's pointer back to it can be
  // set only now.
  impl.set_cursor(&cursor);
}

View::WindowParts::~WindowParts() {
  impl.set_cursor(nullptr);
}

void View::on_create(CREATESTRUCTW* cs) {
  (void)cs;
  RECT client;
  GetClientRect(wnd_, &client);
  parts_ = std::make_unique<WindowParts>(wnd_, doc_, client);
  // Subscribed last, so that the engine already exists when the first event comes.
  doc_.add_handler(this);
}

void View::on_destroy() {
  doc_.del_handler(this);
  parts_.reset();  // while the window exists: see WindowParts
}

void View::set_wrap_type(int wrap_type) {
  if (!parts_) return;
  ViewImpl& impl = parts_->impl;
  impl.canvas().on_config_change(wrap_type, impl.canvas().show_line_numbers());
  impl.relayout();
}

void View::set_line_numbers(bool show) {
  if (!parts_) return;
  ViewImpl& impl = parts_->impl;
  impl.canvas().on_config_change(impl.canvas().wrap_type(), show);
  impl.relayout();
}

void View::set_break_words(bool on) {
  // An unchanged setting returns early, which spares rewrapping the whole document.
  if (!parts_ || parts_->impl.break_words() == on) return;
  parts_->impl.set_break_words(on);
  parts_->impl.relayout();
}

void View::set_config(const VConfig& config) {
  if (!parts_) return;
  ViewImpl& impl = parts_->impl;
  impl.canvas().on_font_change(config);
  if (GetFocus() == wnd_) parts_->cursor.on_set_focus();  // a caret of the new size
  // Must come before relayout: rewrap_all trusts the stored line widths, and those still belong to
  // the old font and tab width.
  impl.measure_all_lines();
  impl.relayout();
}

void View::on_text_update(const DPos& s, const DPos& e, const DPos& e2, bool reparsed,
                          bool normal) {
  if (parts_) parts_->impl.on_text_update(s, e, e2, reparsed, normal);
}

void View::on_keyword_change() {
  if (wnd_) InvalidateRect(wnd_, nullptr, FALSE);
}

void View::on_busy_end() {
  if (parts_) parts_->impl.on_busy_end();
}

bool View::reserve_lines(uint32_t at, uint32_t count) {
  return parts_ ? parts_->impl.reserve_lines(at, count) : true;
}

// Needs parts_, which on_message checks first. The caret is drawn last because the text painting
// would cover it.
void View::paint() {
  zevo::AutoEndPaint paint(wnd_);
  PaintSelection selection;
  selection.any = parts_->cursor.get_selection(selection.start, selection.end);
  // The painting goes to the painter's DC, the window's own, which is the one
  // BeginPaint gives a CS_OWNDC window.
  paint_view(parts_->impl, doc_.impl(), canvas_painter(parts_->impl), selection, paint.rect());
  parts_->cursor.draw_caret(canvas_painter(parts_->impl).dc());
}

LRESULT View::on_message(UINT msg, WPARAM wp, LPARAM lp) {
  if (!parts_) return DefWindowProcW(wnd_, msg, wp, lp);
  ViewImpl& impl = parts_->impl;
  Cursor& cursor = parts_->cursor;
  switch (msg) {
    case WM_SIZE:
      // on_view_resize's result decides whether the lines are wrapped again or just the scroll
      // ranges and the picture are renewed.
      impl.on_resized(impl.canvas().on_view_resize(LOWORD(lp), HIWORD(lp)));
      return 0;
    case WM_SETFOCUS:
      cursor.on_set_focus();
      return 0;
    case WM_KILLFOCUS:
      cursor.on_kill_focus();
      return 0;
    case WM_PAINT:
      paint();
      return 0;
    case WM_CONTEXTMENU:
      // A menu opened from the keyboard arrives as -1, -1, which the signed reading preserves.
      if (cursor.on_context_menu(signed_x(lp), signed_y(lp))) return 0;
      break;
    case WM_KEYDOWN:
      cursor.on_key_down(static_cast<int>(wp));
      return 0;
    case WM_CHAR:
      cursor.on_char(static_cast<wchar_t>(LOWORD(wp)));
      return 0;
    case WM_IME_STARTCOMPOSITION:
      cursor.on_ime_composition(0);
      break;
    case WM_IME_COMPOSITION:
      cursor.on_ime_composition(lp);
      if (lp & GCS_RESULTSTR) return 0;  // taken: no WM_IME_CHAR follows
      break;
    case WM_TIMER:
      if (wp == kBlinkTimerId) {
        cursor.on_caret_blink();
      } else {
        cursor.on_timer();
      }
      return 0;
    case WM_HSCROLL:
      impl.on_hscroll(LOWORD(wp));
      return 0;
    case WM_VSCROLL:
      impl.on_vscroll(LOWORD(wp));
      return 0;
    case WM_MOUSEMOVE:
      cursor.on_mouse_move(signed_x(lp), signed_y(lp));
      return 0;
    case WM_LBUTTONDOWN:
      cursor.on_lbutton_down(signed_x(lp), signed_y(lp), (wp & MK_SHIFT) != 0);
      return 0;
    case WM_LBUTTONUP:
      cursor.on_lbutton_up();
      return 0;
    case WM_LBUTTONDBLCLK:
      cursor.on_lbutton_dblclk(signed_x(lp), signed_y(lp));
      return 0;
    case WM_MOUSEWHEEL:
      // The delta is signed: 0xFF88 is -120, one notch toward the user, which on_wheel turns into
      // 3 rows down.
      impl.on_wheel(static_cast<short>(HIWORD(wp)));
      return 0;
    case WM_IME_REQUEST:
      if (wp == IMR_RECONVERTSTRING)
        return cursor.on_ime_reconvert(reinterpret_cast<RECONVERTSTRING*>(lp));
      return 0;  // IMR_CONFIRMRECONVERTSTRING (not confirmed) and the rest
  }
  return DefWindowProcW(wnd_, msg, wp, lp);
}

}  // namespace view
}  // namespace scrivel
