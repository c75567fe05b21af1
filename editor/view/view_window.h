// The window the text is shown and edited in: a scrolling child window with
// its own device context, which owns the layout engine, the cursor and the
// GDI painter behind them, listens to the document, and routes its messages
// to the cursor and the scrolling code.
//
//   View ──owns──► ViewImpl (rows, scrolling)  ──owns──► Canvas ──► Painter
//        ├─owns──► Cursor (caret, selection, input)
//        ├─owns──► GdiPainterFactory, WindowSurface, SystemInputMethod
//        └───────► Document (not owned; the view is one of its listeners)
//
// The engine, the cursor and the device context exist from WM_CREATE to
// WM_DESTROY. The destructor destroys the window while the object is whole,
// so that this cleanup always runs.
#pragma once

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
  // A new font, tab width, colours and marks.
  void set_config(const VConfig& config);

  // Null before the window exists and after it is gone.
  Cursor* cursor() { return cursor_; }
  ViewImpl* impl() { return impl_; }

  // The document's events.
  void on_text_update(const DPos& s, const DPos& e, const DPos& e2, bool reparsed,
                      bool normal) override;
  void on_keyword_change() override;
  void on_busy_end() override;

 protected:
  void on_create(CREATESTRUCTW* cs) override;
  void on_destroy() override;
  LRESULT on_message(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void paint();

  doc::Document& doc_;                    // not owned
  HDC dc_ = nullptr;                      // the window's own DC (CS_OWNDC), from GetDC in on_create
  GdiPainterFactory* factory_ = nullptr;  // owned
  WindowSurface* surface_ = nullptr;      // owned
  ViewImpl* impl_ = nullptr;              // owned
  Cursor* cursor_ = nullptr;              // owned
  SystemInputMethod input_method_;
};

}  // namespace view
}  // namespace scrivel
