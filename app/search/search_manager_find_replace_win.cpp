// The searches and replacements of the search manager: walking the document
// line by line through the engine, the continuation rules of the commands
// (going on from the other end of the text with wrap-around), showing a
// match, and replace-all, over the text or a selection, as one undo step
// that is done whole or not at all.
#include "app/search/search_manager.h"

#include "app/res/resource_ids.h"
#include "app/search/dialog_placement.h"
#include "app/search/document_search.h"
#include "app/search/end_of_inserted.h"
#include "app/search/regex_search.h"
#include "app/search/replacement.h"
#include "editor/doc/commands.h"
#include "editor/doc/document.h"
#include "editor/doc/replace_all_record.h"
#include "editor/view/cursor.h"
#include "editor/view/sv_edit.h"
#include "editor/view/view_impl.h"
#include "editor/view/view_window.h"

#include <cstdint>
#include <memory>
#include <new>

namespace lumora {

using scrivel::DPos;

namespace {

// A walk's lines, counted from its starting line, told to a work whose done
// counts lines from the start of the text.
class LinesFrom final : public zevo::ProgressObserver {
 public:
  LinesFrom(LongWork& work, uint32_t first) : work_(work), first_(first) {}
  void advanced(uint64_t done) override { work_.advanced(first_ + done); }
  bool stop_requested() const override { return work_.stop_requested(); }

 private:
  LongWork& work_;  // not owned
  const uint64_t first_;
};

zevo::String resource_string(unsigned id) {
  zevo::String text;
  text.load_resource(id);
  return text;
}

}  // namespace

SearchResult SearchManager::search_forward(const DPos& p, Match* m, LongWork* work, uint64_t before,
                                           uint32_t last) {
  // The lines' units go to the engine in place: no copy, so nothing here can
  // fail for memory. A long walk is shared out to worker threads.
  scrivel::doc::Document& doc = *edit_.document();
  LineMatch found;
  SearchResult r;
  if (work) {
    LinesFrom lines(*work, before);
    r = search_lines_forward(doc, *engine_, p.line, p.column, last, &found, &lines);
  } else {
    LongWork searching(*work_surface_, resource_string(IDS_WORK_SEARCHING),
                       doc.line_count() - p.line);
    r = search_lines_forward(doc, *engine_, p.line, p.column, last, &found, &searching);
  }
  if (r == SearchResult::found)
    *m = Match{DPos(found.begin, found.line), DPos(found.end, found.line)};
  return r;
}

SearchResult SearchManager::search_backward(const DPos& p, Match* m, LongWork* work,
                                            uint64_t before, uint32_t first) {
  scrivel::doc::Document& doc = *edit_.document();
  LineMatch found;
  SearchResult r;
  if (work) {
    LinesFrom lines(*work, before);
    r = search_lines_backward(doc, *engine_, p.line, p.column, first, &found, &lines);
  } else {
    LongWork searching(*work_surface_, resource_string(IDS_WORK_SEARCHING), uint64_t{p.line} + 1);
    r = search_lines_backward(doc, *engine_, p.line, p.column, first, &found, &searching);
  }
  if (r == SearchResult::found)
    *m = Match{DPos(found.begin, found.line), DPos(found.end, found.line)};
  return r;
}

SearchResult SearchManager::search_around_forward(const DPos& p, const DPos* skip_empty_at,
                                                  Match* m, bool* wrapped) {
  scrivel::doc::Document& doc = *edit_.document();
  const uint32_t lines = doc.line_count();
  // Both parts in one progress: the lines after p, then those up to p's
  // line again, so that Esc stops a wrapped search over a big text as it
  // stops one that does not wrap.
  LongWork searching(*work_surface_, resource_string(IDS_WORK_SEARCHING), uint64_t{lines} + 1);
  *wrapped = false;
  SearchResult r = search_forward(p, m, &searching);
  if (r == SearchResult::found && skip_empty_at && m->begin == m->end &&
      m->begin == *skip_empty_at) {
    // The empty match is where the caret already is: on by one character (a
    // surrogate pair is one) or to the next line, never past the text's end.
    const DPos q = doc.right_of(p);
    r = q == p ? SearchResult::not_found : search_forward(q, m, &searching);
  }
  // From the text's start the first part has seen every line.
  if (r != SearchResult::not_found || !wrap_around_ || p == DPos(0, 0) || lines == 0) return r;
  const uint32_t last = p.line < lines ? p.line : lines - 1;
  r = search_forward(DPos(0, 0), m, &searching, lines - last, last);
  *wrapped = r == SearchResult::found;
  return r;
}

SearchResult SearchManager::search_around_backward(const DPos& p, bool at_start, Match* m,
                                                   bool* wrapped) {
  scrivel::doc::Document& doc = *edit_.document();
  const uint32_t lines = doc.line_count();
  LongWork searching(*work_surface_, resource_string(IDS_WORK_SEARCHING), uint64_t{lines} + 1);
  *wrapped = false;
  SearchResult r = at_start ? SearchResult::not_found : search_backward(p, m, &searching);
  if (r != SearchResult::not_found || !wrap_around_ || lines == 0) return r;
  const uint32_t last = lines - 1;
  const DPos text_end(doc.line_length(last), last);
  // From the text's end the first part has seen every line.
  if (!at_start && p == text_end) return r;
  const uint32_t first = at_start ? 0 : p.line;
  r = search_backward(text_end, m, &searching, at_start ? 0 : uint64_t{p.line} + 1, first);
  *wrapped = r == SearchResult::found;
  return r;
}

void SearchManager::note_wrapped(bool forward) {
  work_surface_->note(resource_string(forward ? IDS_PASSED_END : IDS_PASSED_START));
}

void SearchManager::note_stopped(unsigned text_id) {
  work_surface_->note(resource_string(text_id));
}

zevo::String SearchManager::replacement_for(uint32_t line) {
  if (!regex_) return replace_text_;
  zevo::String text;
  expand_replacement(replace_text_.c_str(), edit_.document()->line_text(line), *regex_->region(),
                     text);
  return text;
}

void SearchManager::select(const Match& m) {
  scrivel::view::View& view = *edit_.view();
  if (scrivel::view::ViewImpl* impl = view.impl()) {
    DPos end = m.end;
    scrivel::view::VPos v;
    impl->to_vpos(end, v);
    // Out of sight: to the middle of the view, not to its last row, so that
    // the text around the match shows and the dialog has room beside it.
    impl->scroll_to_centre(v);
  }
  scrivel::view::Cursor& cursor = *view.cursor();
  cursor.move_cur(m.begin, false);
  cursor.move_cur(m.end, true);
  keep_dialog_off(m);
}

void SearchManager::keep_dialog_off(const Match& m) {
  scrivel::view::View& view = *edit_.view();
  scrivel::view::ViewImpl* impl = view.impl();
  if (!hwnd() || !impl || !IsWindowVisible(hwnd())) return;
  // The match's rows on the screen, from the first one's top to the last
  // one's bottom; the whole width of the text when it spans rows.
  DPos b = m.begin, e = m.end;
  scrivel::view::VPos vb, ve;
  impl->to_vpos(b, vb);
  impl->to_vpos(e, ve, &vb);
  const RECT& zone = impl->canvas().text_zone();
  const int height = impl->canvas().painter().height();
  const int top_row = impl->vscroll().nPos;
  const LONG origin = zone.left - impl->hscroll().nPos;
  RECT match;
  match.top = (static_cast<LONG>(vb.view_row) - top_row) * height;
  match.bottom = (static_cast<LONG>(ve.view_row) - top_row + 1) * height;
  match.left = vb.view_row == ve.view_row ? origin + vb.x : zone.left;
  match.right = vb.view_row == ve.view_row ? origin + ve.x + 2 : zone.right;  // the caret's width
  MapWindowPoints(view.hwnd(), nullptr, reinterpret_cast<POINT*>(&match), 2);
  RECT dialog;
  GetWindowRect(hwnd(), &dialog);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromRect(&match, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT placed = dialog_off_match(dialog, match, monitor.rcWork);
  if (placed.top != dialog.top)
    SetWindowPos(hwnd(), nullptr, placed.left, placed.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SearchManager::find_next() {
  scrivel::doc::Document& doc = *edit_.document();
  const scrivel::view::Cursor& cursor = *edit_.view()->cursor();
  DPos s = cursor.sel(), e = cursor.cur();
  DPos::order(s, e);
  // After a selection that ends a line, on the next line: an empty match at
  // that line end is not found again. After the last line, nothing is left
  // before the search goes on from the start.
  DPos p = e;
  if (s != e && e.column == doc.line_length(e.line)) p = DPos(0, e.line + 1);
  Match m;
  bool wrapped = false;
  const SearchResult r = search_around_forward(p, s == e ? &s : nullptr, &m, &wrapped);
  // Stopped: the caret stays where it was.
  if (r == SearchResult::stopped) return note_stopped(IDS_SEARCH_STOPPED);
  if (r != SearchResult::found) return messages_->not_found();
  select(m);
  if (wrapped) note_wrapped(true);
}

void SearchManager::find_prev() {
  scrivel::doc::Document& doc = *edit_.document();
  const scrivel::view::Cursor& cursor = *edit_.view()->cursor();
  DPos s = cursor.sel(), e = cursor.cur();
  DPos::order(s, e);
  const bool at_start = s.column == 0 && s.line == 0;
  // One character back (a surrogate pair is one), or the previous line's end.
  const DPos p = at_start ? s : doc.left_of(s);
  Match m;
  bool wrapped = false;
  const SearchResult r = search_around_backward(p, at_start, &m, &wrapped);
  if (r == SearchResult::stopped) return note_stopped(IDS_SEARCH_STOPPED);
  if (r != SearchResult::found) return messages_->not_found();
  select(m);
  if (wrapped) note_wrapped(false);
}

void SearchManager::replace_one() {
  scrivel::doc::Document& doc = *edit_.document();
  scrivel::view::Cursor& cursor = *edit_.view()->cursor();
  DPos s = cursor.sel(), e = cursor.cur();
  DPos::order(s, e);
  Match m;
  bool wrapped = false;
  const SearchResult first = search_around_forward(s, nullptr, &m, &wrapped);
  if (first == SearchResult::stopped) return note_stopped(IDS_SEARCH_STOPPED);
  if (first != SearchResult::found) return messages_->not_found();
  // A selection that is not the match: the first press only finds it.
  if (m.begin != s || m.end != e) {
    select(m);
    if (wrapped) note_wrapped(true);
    return;
  }

  const zevo::String text = replacement_for(m.begin.line);
  const uint32_t n = static_cast<uint32_t>(text.length());
  if (!doc.execute(scrivel::doc::Replace(m.begin, m.end, text.c_str(), n)))
    return messages_->out_of_memory(hwnd());  // the match stays selected, unchanged
  DPos p = end_of_inserted(m.begin, text.c_str(), n);
  cursor.move_cur(p, false);
  if (m.begin == m.end) {
    // Past the character that followed the empty match, or to the next
    // line; at the text's end only the start is left.
    const DPos q = doc.right_of(p);
    p = q == p ? DPos(0, doc.line_count()) : q;
  }
  // Stopped: the replacement stays, with the caret after it.
  const SearchResult next = search_around_forward(p, nullptr, &m, &wrapped);
  if (next == SearchResult::stopped) return note_stopped(IDS_SEARCH_STOPPED);
  if (next != SearchResult::found) return messages_->not_found();
  select(m);
  if (wrapped) note_wrapped(true);
}

void SearchManager::replace_all() {
  // Every place is found in the unchanged text and recorded first; only
  // then does the one record change the document, all of it or, when memory
  // runs out, none of it.
  std::unique_ptr<scrivel::doc::ReplaceAllRecord> record =
      regex_ ? scrivel::doc::ReplaceAllRecord::with_own_texts()
             : scrivel::doc::ReplaceAllRecord::with_shared_text(
                   replace_text_.c_str(), static_cast<uint32_t>(replace_text_.length()));
  if (!record) return messages_->out_of_memory(hwnd());
  scrivel::doc::Document& doc = *edit_.document();
  scrivel::view::Cursor& cursor = *edit_.view()->cursor();
  DPos s = cursor.sel(), e = cursor.cur();
  DPos::order(s, e);
  // "In selection" with nothing selected is the whole text.
  const bool within = in_selection_ && s != e;
  const uint32_t last = doc.line_count() - 1;
  Range range = within ? Range{s, e} : Range{DPos(0, 0), DPos(doc.line_length(last), last)};
  DPos last_end;
  // The long work has ended when a box is shown: a box's own loop must get
  // the user's keys and clicks.
  switch (replace_places(*record, range, &last_end)) {
    case Outcome::kDone:
      break;
    case Outcome::kStopped:
      return note_stopped(IDS_REPLACE_STOPPED);
    case Outcome::kFailed:
      return messages_->not_found();
    case Outcome::kNoMemory:
      return messages_->out_of_memory(hwnd());
  }
  const int count = static_cast<int>(record->size());
  if (count > 0) {
    if (within) {
      // The range stays selected, its end moved by the replacements, for
      // another Replace All over it.
      cursor.move_cur(range.begin, false);
      cursor.move_cur(range.end, true);
    } else {
      cursor.move_cur(last_end, false);
    }
    end(IDOK);
  }
  messages_->replaced(count, hwnd());
}

SearchManager::Outcome SearchManager::replace_places(scrivel::doc::ReplaceAllRecord& record,
                                                     Range& range, DPos* last_end) {
  scrivel::doc::Document& doc = *edit_.document();
  // One progress for both parts: finding the places (the first half, the
  // window painting between the steps) and changing them (the second,
  // with Esc heard between runs of lines but nothing painted, as the text
  // is half changed). For "a" by "bb" over 800,000 lines (5.6 million
  // places) each part takes about 1 s under Wine; a regular expression's
  // finding takes longer. A stop in either leaves the text as it was and
  // no undo step: the record is dropped unperformed, or its perform goes
  // back over the runs it changed.
  LongWork replacing(*work_surface_, resource_string(IDS_WORK_REPLACING), doc.line_count());
  replacing.begin_phase(doc.line_count(), 0, 50, true);
  const Outcome found = collect_places(record, range, last_end, replacing);
  if (found != Outcome::kDone || record.size() == 0) return found;
  replacing.begin_phase(record.size(), 50, 100, false);
  record.set_progress(&replacing);
  const bool changed = doc.execute(record);  // one undo step
  record.set_progress(nullptr);
  if (changed) return Outcome::kDone;
  return record.stopped() ? Outcome::kStopped : Outcome::kNoMemory;
}

SearchManager::Outcome SearchManager::collect_places(scrivel::doc::ReplaceAllRecord& record,
                                                     Range& range, DPos* last_end,
                                                     LongWork& replacing) {
  scrivel::doc::Document& doc = *edit_.document();
  // Where the last replacement ends in the changed text, for the caret: a
  // match at (c, L) of the unchanged text stands at (c + column_shift,
  // L + line_shift) of the changed one, column_shift applying to the rest
  // of the line of the last match only.
  uint32_t line_shift = 0;
  int64_t column_shift = 0;
  uint32_t shifted_line = 0;
  // The range's end in the changed text, by the same rule.
  const auto done = [&]() {
    const DPos e = range.end;
    const int64_t shift = e.line == shifted_line ? column_shift : 0;
    range.end = DPos(static_cast<uint32_t>(e.column + shift), e.line + line_shift);
    return Outcome::kDone;
  };
  DPos p = range.begin;
  try {
    for (;;) {
      Match m;
      const SearchResult r = search_forward(p, &m, &replacing, p.line, range.end.line);
      if (r == SearchResult::stopped) return Outcome::kStopped;
      // The engine gave up on a line: the rest of the text is unknown, so
      // nothing is replaced rather than a part presented as all of it.
      if (r == SearchResult::failed) return Outcome::kFailed;
      // A match that runs past the range is left, and so is all after it.
      if (r == SearchResult::not_found || range.end < m.end) return done();
      replacing.advanced(m.end.line);
      if (replacing.stop_requested()) return Outcome::kStopped;
      const zevo::String text = replacement_for(m.begin.line);
      const uint32_t n = static_cast<uint32_t>(text.length());
      const bool added =
          regex_ ? record.add(m.begin, m.end, text.c_str(), n) : record.add(m.begin, m.end);
      if (!added) return Outcome::kNoMemory;
      if (m.begin.line != shifted_line) {
        column_shift = 0;
        shifted_line = m.begin.line;
      }
      const DPos b(static_cast<uint32_t>(m.begin.column + column_shift), m.begin.line + line_shift);
      *last_end = end_of_inserted(b, text.c_str(), n);
      line_shift += last_end->line - b.line;
      column_shift = int64_t{last_end->column} - m.end.column;

      p = m.end;
      if (m.begin == m.end) {
        // On by one character, or to the next line; the text's end ends the walk.
        const DPos q = doc.right_of(p);
        if (q == p) return done();
        p = q;
      }
    }
  } catch (const std::bad_alloc&) {
    return Outcome::kNoMemory;  // a replacement's expansion
  }
}

}  // namespace lumora
