// The window the text is shown and edited in: a scrolling child window with
// its own device context, which owns the layout engine, the cursor and the
// GDI painter behind them, listens to the document, and routes its messages
// to the cursor and the scrolling code.
//
//   View ──owns──► ViewImpl (rows, scrolling)  ──owns──► Canvas ──► Painter
//        ├─owns──► Cursor (caret, selection, input)
//        ├─owns──► its own DC, GdiPainterFactory, WindowSurface, SystemInputMethod
//        └───────► Document (not owned; the view is one of its listeners)
//
// The engine, the cursor and the device context exist from WM_CREATE to
// WM_DESTROY, together in one WindowParts, and end in the reverse of their
// order there. The destructor destroys the window while the object is whole,
// so that this cleanup always runs.
#pragma once

#include "base/win/scoped_gdi.h"
#include "base/win/window.h"
#include "editor/doc/doc_event_handler.h"
#include "editor/doc/document.h"
#include "editor/view/cursor.h"
#include "editor/view/input_method.h"
#include "editor/view/painter.h"
#include "editor/view/vconfig.h"
#include "editor/view/view_impl.h"
#include "editor/view/window_surface.h"

#include <windows.h>

#include <memory>

namespace scrivel {
namespace view {

class View : public zevo::WndImpl, public doc::DocEvHandler {
 public:
  // Creates the view window as a child of parent, on doc (not owned; it
  // outlives the view).
  View(doc::Document& doc, HWND parent);
  View(const View&) = delete;
  View& operator=(const View&) = delete;
  ~View() override;

  // -1 no wrapping, 0 at the window edge, N > 0 at N letters.
  void set_wrap_type(int wrap_type);
  void set_line_numbers(bool show);
  // Rows break between words, or at any unit (see ViewImpl::set_break_words).
  void set_break_words(bool on);
  // A new font, tab width, colours and marks.
  void set_config(const VConfig& config);

  // Null before the window exists and after it is gone.
  Cursor* cursor() { return parts_ ? &parts_->cursor : nullptr; }
  ViewImpl* impl() { return parts_ ? &parts_->impl : nullptr; }

  // The document's events.
  void on_text_update(const DPos& s, const DPos& e, const DPos& e2, bool reparsed,
                      bool normal) override;
  void on_keyword_change() override;
  void on_busy_end() override;
  bool reserve_lines(uint32_t at, uint32_t count) override;

 protected:
  void on_create(CREATESTRUCTW* cs) override;
  void on_destroy() override;
  LRESULT on_message(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  // What exists while the window does. Each member refers only to those
  // above it, and members end from the last up, which is the order the
  // window needs.
  struct WindowParts {
    // client: the window's client rectangle.
    WindowParts(HWND wnd, doc::Document& doc, const RECT& client);
    WindowParts(const WindowParts&) = delete;
    WindowParts& operator=(const WindowParts&) = delete;
    // The engine forgets the cursor before either ends.
    ~WindowParts();

    // The window's own DC (the class has CS_OWNDC), kept for the window's
    // life and released last: the painters select into it, and the last one
    // puts the stock objects back when impl ends.
    zevo::AutoReleaseDC dc;
    GdiPainterFactory factory;       // painters on dc; impl's canvas refers to it
    WindowSurface surface;           // the window as impl sees it
    SystemInputMethod input_method;  // the cursor's
    // Ends after the cursor and before dc: its canvas's painter deletes its
    // font, pen and brush once they are out of the DC.
    ViewImpl impl;
    // Ends first, while the window still exists: it kills its drag timer,
    // releases the mouse capture and destroys the caret.
    Cursor cursor;
  };

  void paint();

  doc::Document& doc_;                  // not owned
  std::unique_ptr<WindowParts> parts_;  // from WM_CREATE to WM_DESTROY
};

}  // namespace view
}  // namespace scrivel
