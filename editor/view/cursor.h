// The caret and the selection of the view, and the place where keyboard,
// mouse, input-method and clipboard input become document commands.
//
//   view window ──messages──► Cursor ──commands──► Document
//                               │  ▲                  │ events
//                               │  └── ViewImpl ◄─────┘ (on_text_update, reset_pos)
//                               ├──► handler (CurEvHandler; not owned)
//                               ├──► caret (owned: the system caret while focused)
//                               └──► input method (not owned)
//
// The selection is the text between the anchor `sel` and the caret `cur`
// (empty when they are equal). After every edit the caret stands at the end
// of the new text with no selection; every placement of the caret is told
// to the handler's on_move, after the view has painted what it marked for
// repainting (see tell_move), and once for a key or a text change however
// often the caret was placed meanwhile.
//
// Implemented by job: cursor_moves_win.cpp (caret placement, moves),
// cursor_edit_win.cpp (keys, typing, text changes), cursor_indent_win.cpp
// (Enter's indent, Tab and Shift+Tab), cursor_mouse_win.cpp,
// cursor_clipboard_win.cpp and cursor_ime_win.cpp.
#pragma once

#include "base/object.h"
#include "editor/doc/document.h"
#include "editor/doc/dpos.h"
#include "editor/view/caret.h"
#include "editor/view/cur_ev_handler.h"
#include "editor/view/indent.h"
#include "editor/view/input_method.h"
#include "editor/view/view_cursor.h"
#include "editor/view/view_impl.h"
#include "editor/view/vpos.h"

#include <cstdint>
#include <memory>

#include <windows.h>

// <imm.h>'s RECONVERTSTRING: only the input-method code includes that header.
struct tagRECONVERTSTRING;

namespace scrivel {
namespace view {

// The timer that keeps a drag going while the button is held.
constexpr UINT_PTR kDragTimerId = 178116;

// The global-memory calls copy makes, replaceable so that a failing
// allocation can be tried (a block for 100 MB of text may not be found in a
// 32-bit process).
struct GlobalMemory {
  HGLOBAL(WINAPI* alloc)(UINT flags, SIZE_T bytes);
  LPVOID(WINAPI* lock)(HGLOBAL block);
};

class Cursor : public zevo::Object, public ViewCursor {
 public:
  // doc, view, the view window and ime are not owned and outlive the cursor.
  // Caret and anchor start at column 0 of line 0, in insert mode.
  Cursor(doc::Document& doc, ViewImpl& view, HWND view_window, InputMethod& ime);
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;
  ~Cursor() override;

  // The listener (not owned); removing restores the default only when h is
  // the current one.
  void set_handler(CurEvHandler* h) { handler_ = h ? h : &default_handler_; }
  void remove_handler(CurEvHandler* h) {
    if (handler_ == h) handler_ = &default_handler_;
  }
  // Read-only blocks typed characters, input-method results, Tab's and
  // Shift+Tab's indents and the word deletions.
  void set_read_only(bool read_only) { read_only_ = read_only; }
  bool read_only() const { return read_only_; }
  bool insert_mode() const { return insert_mode_; }
  // Toggles insert and overwrite mode and rebuilds the caret for its width.
  void toggle_insert_mode();
  const VPos& cur() const { return cur_; }
  const VPos& sel() const { return sel_; }

  // Messages of the view window.
  void on_set_focus();
  void on_kill_focus();
  void on_key_down(int vk);
  void on_char(wchar_t unit);
  void on_ime_composition(LPARAM flags);
  // IMR_RECONVERTSTRING: the size the request needs, 0 when the selection is
  // empty or spans lines, or when the given buffer (its dwSize) is too small
  // (nothing is written then).
  LRESULT on_ime_reconvert(tagRECONVERTSTRING* buffer);
  void on_lbutton_down(int x, int y, bool shift);
  void on_lbutton_up();
  void on_lbutton_dblclk(int x, int y);
  void on_mouse_move(int x, int y);
  void on_timer();
  // False: the message is left to default processing.
  bool on_context_menu(int x, int y);

  // Clipboard. copy: true when the selection is on the clipboard; without a
  // selection, or when memory for it cannot be had, the clipboard is left
  // empty and the result is false. cut: copy, and delete only what was
  // copied. paste: true when text was inserted. An edit that fails (for
  // want of memory) is told to the handler (on_edit_failed) and leaves the
  // text, the caret and the selection as they were.
  bool copy();
  bool cut();
  bool paste();
  // Deletes the selection, or the character after the caret; false when
  // the deletion failed.
  bool del();
  // Deletes the selection, or the character before the caret.
  bool del_back();
  // Ctrl+Delete and Ctrl+Backspace: delete the selection, or from the caret
  // to the word edge Ctrl+Right (Ctrl+Left) would move it to, a line end
  // included when the caret stands at one; one undo step. False when the
  // deletion failed.
  bool del_word();
  bool del_word_back();

  // How Enter and Tab edit (the document type's rules).
  void set_edit_rules(const EditRules& rules) { rules_ = rules; }
  const EditRules& edit_rules() const { return rules_; }
  // Tab (unindent: Shift+Tab). With a selection over more than one line,
  // each of its lines (but one where the selection ends at column 0) is
  // indented by a tab (tab_step spaces with spaces_for_tab; empty lines
  // stay empty) or unindented (unindent_length), and the selection then
  // covers those whole lines. Otherwise Tab types a tab, or the spaces to
  // the next tab stop with spaces_for_tab, and Shift+Tab unindents the
  // caret's line, the caret keeping its place in the text. One undo step;
  // false when the edit failed.
  bool tab(bool unindent);

  // Moves; select keeps the anchor. wide: by words (left, right) or to the
  // ends of the document (home, end).
  void home(bool wide, bool select);
  void end(bool wide, bool select);
  void left(bool wide, bool select);
  void right(bool wide, bool select);
  // By dy rows, keeping the goal x.
  void up_down(int dy, bool select);
  // The number of whole rows the window shows (Page Up and Page Down).
  int page_rows() const;
  void move_cur(const DPos& d, bool select);
  void move_to(const VPos& v, bool select);

  // Replaces the selection by (or inserts at the caret) n units; false when
  // that failed.
  bool input(const wchar_t* units, uint32_t n);
  // One typed unit: in overwrite mode it replaces the next character; the
  // two halves of a surrogate pair are kept until both arrived and go in as
  // one edit, and a half without its other half is dropped.
  void input_char(wchar_t unit);

  // The selection, zero-terminated, CR LF between lines; null when memory
  // for it cannot be had.
  std::unique_ptr<wchar_t[]> get_selected_text();
  // False when nothing is selected; else the two ends, earlier first.
  bool get_selection(VPos& start, VPos& end) const;

  // The global-memory calls copy uses (tests give failing ones).
  void set_global_memory(const GlobalMemory& memory) { memory_ = memory; }

  // ViewCursor.
  void on_text_update(const DPos& s, const DPos& e, const DPos& e2, bool normal) override;
  void reset_pos() override;
  void hide_caret() override;
  void show_caret() override;
  void hold_moves() override { ++move_holds_; }
  void release_moves() override;
  // The view's paint ends by drawing the caret over what it painted.
  void draw_caret(HDC dc) const { caret_.draw(dc); }
  // The caret's blink timer (kBlinkTimerId) ticked.
  void on_caret_blink() { caret_.blink(); }

 private:
  class DefaultHandler final : public CurEvHandler {};

  bool has_selection() const { return cur_ != sel_; }
  // Types units as one typed character: over the selection, else in
  // overwrite mode over the next character, else at the caret.
  bool type_units(const wchar_t* units, uint32_t n);
  // Enter: a line break, and with keep_indent the blanks that begin the
  // caret's line before it.
  bool new_line();
  // Tab and Shift+Tab over whole lines (see tab).
  bool indent_lines(bool unindent);
  // Performs an edit as one undo step; a failure is told to the handler.
  bool execute(const doc::Command& command);
  const TextMetrics& metrics() const { return view_.canvas().painter(); }
  VPos to_vpos(DPos d, const VPos* base) const;
  // Puts the system caret at cur and tells the move (held: later).
  // paint_first: see tell_move.
  void update_caret_pos(bool paint_first = true);
  // Tells the handler where the caret stands. The handler's work can be
  // slow: the main window's status bar repaints itself at once when its
  // text changes, 12-14 ms under Wine's visual style, while the view paints
  // a changed row in about 1 ms. So, with paint_first and the document not
  // busy, what the view marked for repainting is painted first: the end of
  // that paint puts it on the screen (the system shows the window's pixels
  // when a paint ends, not when a DC is released), and a key's text shows
  // in 2-3 ms instead of after the bar's repaint (15-17 ms).
  void tell_move(bool paint_first);
  void invalidate_range(const VPos& a, const VPos& b);
  void move_by_mouse(int x, int y);
  // d moved past the low half when it stands between the halves of a pair.
  DPos out_of_pair(const DPos& d) const;
  // The clipboard block of the ordered selection, for this platform; null
  // when memory cannot be had.
  // copy; *no_memory tells a failure for want of memory from the others.
  bool copy_selection(bool* no_memory);
  HGLOBAL unicode_block(const DPos& s, const DPos& e) const;
  HGLOBAL ansi_block(const DPos& s, const DPos& e) const;

  doc::Document& doc_;     // not owned
  ViewImpl& view_;         // not owned
  HWND wnd_;               // not owned: the view window
  InputMethod& ime_;       // not owned
  CurEvHandler* handler_;  // not owned, or &default_handler_
  Caret caret_;
  VPos cur_;
  VPos sel_;
  bool insert_mode_ = true;
  bool read_only_ = false;
  UINT_PTR timer_ = 0;  // the drag timer while the left button is held
  UINT repeat_speed_ = 0;
  int drag_x_ = 0, drag_y_ = 0;
  bool line_select_ = false;
  // The mouse places the caret: the view scrolls without the right margin
  // (see ViewImpl::scroll_to).
  bool by_mouse_ = false;
  // Tab was pressed: the TAB its translation types is not typed again.
  bool tab_char_due_ = false;
  EditRules rules_;
  wchar_t pending_high_ = 0;        // a typed high surrogate waiting for its low half
  int move_holds_ = 0;              // see ViewCursor::hold_moves
  bool move_untold_ = false;        // the caret moved while held
  bool paint_before_tell_ = false;  // and one of those moves asked for a paint first
  GlobalMemory memory_;
  DefaultHandler default_handler_;
};

}  // namespace view
}  // namespace scrivel
