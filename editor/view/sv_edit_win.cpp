#include "editor/view/sv_edit.h"

#include <memory>
#include <new>

namespace scrivel {

namespace {

const wchar_t kControlClass[] = L"Scrivel Control-01";

void register_control_class() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW wc = {};
  wc.lpszClassName = kControlClass;
  registered = zevo::WndImpl::register_class(&wc) != 0;
}

}  // namespace

SvEdit::SvEdit() : WndImpl(kControlClass, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE) {
  register_control_class();
}

// The window goes first; on_destroy has ended both parts by then.
SvEdit::~SvEdit() {
  destroy();
}

void SvEdit::on_create(CREATESTRUCTW* cs) {
  (void)cs;
  document_ = std::make_unique<doc::Document>();
  view_ = std::make_unique<view::View>(*document_, wnd_);
}

void SvEdit::on_destroy() {
  view_.reset();  // destroys the view window first: it leaves the document's listeners
  document_.reset();
}

LRESULT SvEdit::text_length() {
  DPos start(0, 0), end(kEndOfText, kEndOfText);
  document_->correct_pos(end);
  return document_->range_length(start, end);
}

LRESULT SvEdit::copy_text(wchar_t* buffer, size_t room) {
  if (!buffer || room == 0) return 0;
  DPos start(0, 0), end(kEndOfText, kEndOfText);
  document_->correct_pos(end);
  size_t length = document_->range_length(start, end);
  // The whole text may not fit in a 32-bit process: then the answer is empty.
  std::unique_ptr<wchar_t[]> all(new (std::nothrow) wchar_t[length + 1]);
  if (!all) {
    buffer[0] = 0;
    return 0;
  }
  document_->get_text(all.get(), start, end);
  size_t n = length < room - 1 ? length : room - 1;
  for (size_t i = 0; i < n; ++i)
    buffer[i] = all[i];
  buffer[n] = 0;
  return static_cast<LRESULT>(n);
}

LRESULT SvEdit::on_message(UINT msg, WPARAM wp, LPARAM lp) {
  if (!view_ || !view_->cursor()) return DefWindowProcW(wnd_, msg, wp, lp);
  switch (msg) {
    case WM_SIZE: {
      RECT client;
      GetClientRect(wnd_, &client);
      MoveWindow(view_->hwnd(), 0, 0, client.right, client.bottom, TRUE);
      return 0;
    }
    case WM_SETFOCUS:
      SetFocus(view_->hwnd());
      return 0;
    case EM_CANUNDO:
      return document_->can_undo() ? 1 : 0;
    case EM_UNDO:
    case WM_UNDO:
      // As an edit control answers: 0 when the undo failed (here for want
      // of memory; the text is as it was).
      return document_->undo() ? 1 : 0;
    case EM_SETREADONLY:
      view_->cursor()->set_read_only(wp != 0);
      return 1;
    case WM_CUT:
      view_->cursor()->cut();
      return 0;
    case WM_COPY:
      view_->cursor()->copy();
      return 0;
    case WM_PASTE:
      view_->cursor()->paste();
      return 0;
    case WM_GETTEXTLENGTH:
      return text_length();
    case WM_GETTEXT:
      return copy_text(reinterpret_cast<wchar_t*>(lp), wp);
  }
  return DefWindowProcW(wnd_, msg, wp, lp);
}

}  // namespace scrivel
