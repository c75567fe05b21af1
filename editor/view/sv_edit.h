// The edit control an application embeds: a bordered child window that owns
// one document and the view on it, fills its client area with the view, and
// answers the standard edit-control messages an owner sends.
//
//   SvEdit ──owns──► Document
//          └─owns──► View (a child window of the control) ──► the Document
//
// Both are made in WM_CREATE and end in WM_DESTROY, the view first (it is a
// listener of the document). The destructor destroys the window while the
// object is whole.
#pragma once

#include "base/win/window.h"
#include "editor/doc/document.h"
#include "editor/view/view_window.h"

#include <windows.h>

#include <memory>

namespace scrivel {

class SvEdit : public zevo::WndImpl {
 public:
  // The window is created by the owner (create(), as a child).
  SvEdit();
  SvEdit(const SvEdit&) = delete;
  SvEdit& operator=(const SvEdit&) = delete;
  ~SvEdit() override;

  // Null before the window exists and after it is gone.
  doc::Document* document() { return document_.get(); }
  view::View* view() { return view_.get(); }

 protected:
  void on_create(CREATESTRUCTW* cs) override;
  void on_destroy() override;
  LRESULT on_message(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  // WM_GETTEXT and WM_GETTEXTLENGTH: the whole text, CR LF between lines,
  // as a standard edit control gives it.
  LRESULT text_length();
  LRESULT copy_text(wchar_t* buffer, size_t room);

  std::unique_ptr<doc::Document> document_;
  std::unique_ptr<view::View> view_;  // ends before document_: one of its listeners
};

}  // namespace scrivel
