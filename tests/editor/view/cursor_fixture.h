// A cursor on a real view window: a CS_OWNDC window with both scroll bars,
// the GDI painter on its DC, the layout engine, and a cursor with an input
// method double. Keys are pressed with Shift and Ctrl held through the
// keyboard state (posted key messages do not set it).
#pragma once

#include "base/win/scoped_gdi.h"
#include "editor/doc/commands.h"
#include "editor/doc/doc_event_handler.h"
#include "editor/doc/document.h"
#include "editor/view/cursor.h"
#include "editor/view/input_method.h"
#include "editor/view/painter.h"
#include "editor/view/view_impl.h"
#include "editor/view/window_surface.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace cursor_test {

using scrivel::DPos;
using scrivel::view::Cursor;
using scrivel::view::VPos;

// Records what the cursor asks of the input method and hands out a result
// string when one is set.
class FakeInputMethod final : public scrivel::view::InputMethod {
 public:
  void set_font(HWND, const LOGFONTW& font) override {
    ++font_calls;
    font_height = font.lfHeight;
  }
  void set_pos(HWND, int x, int y) override {
    ++pos_calls;
    pos = {x, y};
  }
  std::unique_ptr<wchar_t[]> get_result(HWND, int* count) override {
    *count = 0;
    if (!has_result) return nullptr;
    auto copy = std::make_unique<wchar_t[]>(result.size() + 1);
    std::memcpy(copy.get(), result.c_str(), (result.size() + 1) * sizeof(wchar_t));
    *count = static_cast<int>(result.size());
    return copy;
  }

  int font_calls = 0;
  LONG font_height = 0;
  int pos_calls = 0;
  POINT pos = {0, 0};
  bool has_result = false;
  std::wstring result;
};

class Forwarder final : public scrivel::doc::DocEvHandler {
 public:
  explicit Forwarder(scrivel::view::ViewImpl& view) : view_(view) {}
  void on_text_update(const DPos& s, const DPos& e, const DPos& e2, bool reparsed,
                      bool normal) override {
    view_.on_text_update(s, e, e2, reparsed, normal);
  }
  bool reserve_lines(uint32_t at, uint32_t count) override {
    return view_.reserve_lines(at, count);
  }
  // A macro (Tab over lines) ended: the view lays out what waited.
  void on_busy_end() override { view_.on_busy_end(); }

 private:
  scrivel::view::ViewImpl& view_;
};

// Modifier bits of a key press; kChar makes the entry a typed unit instead.
enum : int { kShift = 1, kCtrl = 2, kChar = 4 };
struct Key {
  int code;
  int mods = 0;
};

inline HWND make_view_window() {
  static const wchar_t kClass[] = L"Lumora Cursor Test";
  static const bool registered = [] {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_OWNDC | CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    return RegisterClassExW(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExW(0, kClass, L"cursor", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 10,
                         10, 400, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

class CursorTest : public ::testing::Test {
 protected:
  // The document holds text; wrap_type and line numbers as the canvas takes them.
  void open(const std::wstring& text, int wrap_type = scrivel::view::kNoWrap,
            bool line_numbers = false) {
    wnd = make_view_window();
    ASSERT_NE(wnd, nullptr);
    dc = std::make_unique<zevo::AutoReleaseDC>(wnd);
    RECT client;
    GetClientRect(wnd, &client);
    if (!text.empty())
      doc.execute(
          scrivel::doc::Insert(DPos(0, 0), text.data(), static_cast<uint32_t>(text.size())));
    factory = std::make_unique<scrivel::view::GdiPainterFactory>(dc->get());
    surface = std::make_unique<scrivel::view::WindowSurface>(wnd);
    view = std::make_unique<scrivel::view::ViewImpl>(
        doc.impl(), *factory, scrivel::VConfig::built_in(scrivel::view::screen_logpixels_y()),
        *surface, client.right, client.bottom);
    forwarder = std::make_unique<Forwarder>(*view);
    doc.add_handler(forwarder.get());
    cursor = std::make_unique<Cursor>(doc, *view, wnd, ime);
    view->set_cursor(cursor.get());
    if (wrap_type != scrivel::view::kNoWrap || line_numbers) {
      view->canvas().on_config_change(wrap_type, line_numbers);
      view->relayout();
    }
  }

  void TearDown() override {
    if (view) view->set_cursor(nullptr);
    cursor.reset();
    if (forwarder) doc.del_handler(forwarder.get());
    view.reset();
    surface.reset();
    factory.reset();
    dc.reset();  // released to the window while it exists
    if (wnd) DestroyWindow(wnd);
  }

  // Caret at cur with the anchor at sel.
  void place(const DPos& cur, const DPos& sel) {
    cursor->move_cur(sel, false);
    cursor->move_cur(cur, true);
  }
  void place(const DPos& at) { place(at, at); }

  // Presses the keys (with the modifiers held) or types the units.
  void press(const std::vector<Key>& keys) {
    BYTE saved[256], state[256];
    GetKeyboardState(saved);
    for (const Key& k : keys) {
      if (k.mods & kChar) {
        cursor->on_char(static_cast<wchar_t>(k.code));
        continue;
      }
      std::memcpy(state, saved, sizeof state);
      state[VK_SHIFT] = (k.mods & kShift) ? 0x80 : 0;
      state[VK_CONTROL] = (k.mods & kCtrl) ? 0x80 : 0;
      SetKeyboardState(state);
      cursor->on_key_down(k.code);
    }
    SetKeyboardState(saved);
  }

  // The whole text, lines joined by CR LF.
  std::wstring text() const {
    std::wstring t;
    for (uint32_t i = 0; i < doc.line_count(); ++i) {
      if (i) t += L"\r\n";
      t.append(doc.line_text(i), doc.line_length(i));
    }
    return t;
  }

  // Client x of column c of line l (its first row), and the middle of row r's y.
  int client_x(uint32_t c, uint32_t l) const {
    return view->canvas().text_zone().left - view->hscroll().nPos +
           view->measure(doc.line_text(l), c);
  }
  int row_y(int r) const {
    return (r - view->vscroll().nPos) * view->canvas().painter().height() +
           view->canvas().painter().height() / 2;
  }
  // The view position of d, as the engine converts it.
  VPos vpos(DPos d) const {
    VPos v;
    view->to_vpos(d, v);
    return v;
  }

  HWND wnd = nullptr;
  std::unique_ptr<zevo::AutoReleaseDC> dc;  // the window's own DC
  scrivel::doc::Document doc;
  FakeInputMethod ime;
  std::unique_ptr<scrivel::view::GdiPainterFactory> factory;
  std::unique_ptr<scrivel::view::WindowSurface> surface;
  std::unique_ptr<scrivel::view::ViewImpl> view;
  std::unique_ptr<Forwarder> forwarder;
  std::unique_ptr<Cursor> cursor;
};

inline std::string show(const DPos& p) {
  return "(" + std::to_string(p.column) + "," + std::to_string(p.line) + ")";
}

}  // namespace cursor_test
