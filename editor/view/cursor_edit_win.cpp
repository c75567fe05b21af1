// Keys and typing become moves and document commands; after every change of
// the text the caret is put at the end of the new text.
#include "editor/view/cursor.h"

#include "base/text/surrogates.h"
#include "editor/doc/commands.h"
#include "editor/view/line_breaking.h"

namespace scrivel {
namespace view {

void CurEvHandler::on_char(Cursor& cursor, wchar_t unit) {
  cursor.input_char(unit);
}

void CurEvHandler::on_ime(Cursor& cursor, const wchar_t* units, int count) {
  if (count > 0) cursor.input(units, static_cast<uint32_t>(count));
}

void Cursor::on_key_down(int vk) {
  // Another key between the halves of a pair drops a waiting high half; a
  // pair sent as input packets has a VK_PACKET press before each half.
  if (vk != VK_PACKET) pending_high_ = 0;
  // Tab edits on its press (with its Shift); the TAB that TranslateMessage
  // makes of it comes next and is not typed again.
  tab_char_due_ = vk == VK_TAB;
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  // A key may move and then edit (BackSpace, a selection typed over): its
  // caret's place is told once, at the end.
  hold_moves();
  handler_->on_key(*this, vk, shift, control);
  release_moves();
}

void CurEvHandler::on_key(Cursor& cursor, int vk, bool shift, bool control) {
  switch (vk) {
    case VK_BACK:
      if (control) {
        cursor.del_word_back();
      } else {
        cursor.del_back();
      }
      break;
    case VK_TAB:
      // Ctrl+Tab belongs to the window (it cycles the program's windows).
      if (!control) cursor.tab(shift);
      break;
    case VK_PRIOR:
      cursor.up_down(-cursor.page_rows(), shift);
      break;
    case VK_NEXT:
      cursor.up_down(cursor.page_rows(), shift);
      break;
    case VK_END:
      cursor.end(control, shift);
      break;
    case VK_HOME:
      cursor.home(control, shift);
      break;
    case VK_LEFT:
      cursor.left(control, shift);
      break;
    case VK_UP:
      cursor.up_down(control ? -3 : -1, shift);
      break;
    case VK_RIGHT:
      cursor.right(control, shift);
      break;
    case VK_DOWN:
      cursor.up_down(control ? 3 : 1, shift);
      break;
    case VK_INSERT:
      cursor.toggle_insert_mode();
      break;
    case VK_DELETE:
      if (control) {
        cursor.del_word();
      } else {
        cursor.del();
      }
      break;
    default:
      break;
  }
}

int Cursor::page_rows() const {
  return view_.canvas().text_zone().bottom / metrics().height();
}

void Cursor::on_char(wchar_t unit) {
  const bool tab_key = tab_char_due_;
  tab_char_due_ = false;
  if (unit == L'\t' && tab_key) return;  // the key's press did the edit
  if (read_only_) return;
  // Backspace arrives as a key; LF and the other control characters are
  // dropped, TAB and CR are typed.
  if (unit == 0x7F || (unit < 0x20 && unit != L'\t' && unit != L'\r')) return;
  hold_moves();  // overwriting selects the next character, then types
  handler_->on_char(*this, unit);
  release_moves();
}

void Cursor::input_char(wchar_t unit) {
  // A character outside the BMP arrives as two units, high half first; the
  // pair goes in as one edit, and a half without its other half is dropped.
  wchar_t units[2] = {unit, 0};
  uint32_t n = 1;
  if (zevo::is_high_surrogate(unit)) {
    pending_high_ = unit;
    return;
  }
  if (zevo::is_low_surrogate(unit)) {
    if (!pending_high_) return;
    units[0] = pending_high_;
    units[1] = unit;
    n = 2;
  }
  pending_high_ = 0;
  if (unit == L'\r') {
    new_line();
    return;
  }
  type_units(units, n);
}

bool Cursor::type_units(const wchar_t* units, uint32_t n) {
  // Overwriting: the typed character replaces the next one (a pair is one).
  if (!insert_mode_ && !has_selection() && cur_.column < doc_.line_length(cur_.line)) {
    const DPos at = cur_;
    right(false, true);
    if (input(units, n)) return true;
    move_cur(at, false);  // the caret as it was, nothing selected
    return false;
  }
  return input(units, n);
}

bool Cursor::execute(const doc::Command& command) {
  if (doc_.execute(command)) return true;
  handler_->on_edit_failed(EditFailure::kNoMemory);
  return false;
}

bool Cursor::input(const wchar_t* units, uint32_t n) {
  if (has_selection()) return execute(doc::Replace(cur_, sel_, units, n));
  return execute(doc::Insert(cur_, units, n));
}

bool Cursor::del() {
  if (has_selection()) return execute(doc::Delete(cur_, sel_));
  const DPos e = doc_.right_of(cur_, false);
  return e == cur_ || execute(doc::Delete(cur_, e));
}

bool Cursor::del_back() {
  if (has_selection()) return del();
  if (cur_.column == 0 && cur_.line == 0) return true;
  const DPos at = cur_;
  left(false, false);
  if (del()) return true;
  move_cur(at, false);  // the caret goes back to where the key found it
  return false;
}

namespace {

// Whether the units from a to b (a before b) are blanks of one line: the
// spaces, tabs and ideographic spaces that word wrapping breaks after.
bool only_blanks(const doc::Document& doc, const DPos& a, const DPos& b) {
  if (a.line != b.line || a.column >= b.column) return false;
  const wchar_t* text = doc.line_text(a.line);
  for (uint32_t i = a.column; i < b.column; ++i) {
    if (!is_break_space(text[i])) return false;
  }
  return true;
}

}  // namespace

// A word delete takes blanks together with the word beyond them, as in
// Windows' own edit controls: Ctrl+Backspace after "hello world " leaves
// "hello ", not "hello world"; Ctrl+Delete before " world" leaves nothing of
// it. Blanks at a line's start or end go alone (the next press joins the
// lines).
bool Cursor::del_word() {
  if (read_only_) return true;
  if (has_selection()) return del();
  DPos e = doc_.right_of(cur_, true);
  if (only_blanks(doc_, cur_, e) && e.column < doc_.line_length(e.line)) e = doc_.right_of(e, true);
  return e == cur_ || execute(doc::Delete(cur_, e));
}

bool Cursor::del_word_back() {
  if (read_only_) return true;
  if (has_selection()) return del();
  DPos s = doc_.left_of(cur_, true);
  if (only_blanks(doc_, s, cur_) && s.column > 0) s = doc_.left_of(s, true);
  return s == cur_ || execute(doc::Delete(s, cur_));
}

void Cursor::on_text_update(const DPos& s, const DPos& e, const DPos& e2, bool normal) {
  if (normal && doc_.is_busy()) {
    // Inside a macro every change leaves the caret at its end with no
    // selection; only the last one matters. The view places the caret,
    // scrolls and repaints once when the macro ends (reset_pos converts this).
    static_cast<DPos&>(cur_) = e2;
    sel_ = cur_;
    return;
  }
  if (normal) {
    VPos base;
    bool has_base = false;
    if ((cur_ == s && sel_ == e) || (sel_ == s && cur_ == e)) {
      // The change replaced the selection or was made at the caret: the end
      // standing at s is still where it was.
      base = cur_ == s ? cur_ : sel_;
      has_base = true;
    } else {
      invalidate_range(cur_, sel_);
      has_base = cur_ <= s && caret_.created();
      base = cur_;
    }
    cur_ = to_vpos(e2, has_base ? &base : nullptr);
    sel_ = cur_;
    if (caret_.created()) view_.scroll_to(cur_);
    update_caret_pos();
    return;
  }
  // A file being loaded: the caret keeps its place in the text around it;
  // text added after the caret and the selection moves neither (a file
  // loads at its end, chunk after chunk).
  if (!(s < cur_) && !(s < sel_)) return;
  invalidate_range(cur_, sel_);
  if (s < cur_) {
    DPos c = cur_;
    if (c <= e) {
      c = e2;
    } else if (c.line == e.line) {
      c.column = c.column + e2.column - e.column;
      c.line = e2.line;
    } else {
      c.line = c.line + e2.line - e.line;
    }
    cur_ = to_vpos(c, nullptr);
  }
  if (s < sel_) sel_ = cur_;
  // No paint first: a load's pieces come faster than anyone reads them, and
  // the window paints them when it is idle.
  update_caret_pos(false);
}

}  // namespace view
}  // namespace scrivel
