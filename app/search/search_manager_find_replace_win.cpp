// The searches and replacements of the search manager: walking the document
// line by line through the engine, the continuation rules of the commands,
// and replace-all as one undo step that is done whole or not at all.
#include "app/search/search_manager.h"

#include "app/res/resource_ids.h"
#include "app/search/document_search.h"
#include "app/search/end_of_inserted.h"
#include "app/search/regex_search.h"
#include "app/search/replacement.h"
#include "editor/doc/commands.h"
#include "editor/doc/document.h"
#include "editor/doc/replace_all_record.h"
#include "editor/view/cursor.h"
#include "editor/view/sv_edit.h"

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

SearchResult SearchManager::search_forward(const DPos& p, Match* m, LongWork* work) {
  // The lines' units go to the engine in place: no copy, so nothing here can
  // fail for memory. A long walk is shared out to worker threads.
  scrivel::doc::Document& doc = *edit_.document();
  LineMatch found;
  SearchResult r;
  if (work) {
    LinesFrom lines(*work, p.line);
    r = search_document_forward(doc, *engine_, p.line, p.column, &found, &lines);
  } else {
    LongWork searching(*work_surface_, resource_string(IDS_WORK_SEARCHING),
                       doc.line_count() - p.line);
    r = search_document_forward(doc, *engine_, p.line, p.column, &found, &searching);
  }
  if (r == SearchResult::found)
    *m = Match{DPos(found.begin, found.line), DPos(found.end, found.line)};
  return r;
}

SearchResult SearchManager::search_backward(const DPos& p, Match* m) {
  LineMatch found;
  LongWork searching(*work_surface_, resource_string(IDS_WORK_SEARCHING), uint64_t{p.line} + 1);
  const SearchResult r =
      search_document_backward(*edit_.document(), *engine_, p.line, p.column, &found, &searching);
  if (r == SearchResult::found)
    *m = Match{DPos(found.begin, found.line), DPos(found.end, found.line)};
  return r;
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
  scrivel::view::Cursor& cursor = *edit_.view()->cursor();
  cursor.move_cur(m.begin, false);
  cursor.move_cur(m.end, true);
}

void SearchManager::find_next() {
  scrivel::doc::Document& doc = *edit_.document();
  const scrivel::view::Cursor& cursor = *edit_.view()->cursor();
  DPos s = cursor.sel(), e = cursor.cur();
  DPos::order(s, e);
  // After a selection that ends a line, on the next line: an empty match at
  // that line end is not found again.
  DPos p = e;
  if (s != e && e.column == doc.line_length(e.line)) {
    if (e.line + 1 >= doc.line_count()) return messages_->not_found();
    p = DPos(0, e.line + 1);
  }
  Match m;
  SearchResult r = search_forward(p, &m);
  if (r == SearchResult::found && m.begin == m.end && m.begin == s && s == e) {
    // The empty match is where the caret already is: on by one character (a
    // surrogate pair is one) or to the next line, never past the text's end.
    const DPos q = doc.right_of(p);
    r = q == p ? SearchResult::not_found : search_forward(q, &m);
  }
  // Stopped: the caret stays where it was.
  if (r == SearchResult::stopped) return note_stopped(IDS_SEARCH_STOPPED);
  if (r != SearchResult::found) return messages_->not_found();
  select(m);
}

void SearchManager::find_prev() {
  scrivel::doc::Document& doc = *edit_.document();
  const scrivel::view::Cursor& cursor = *edit_.view()->cursor();
  DPos s = cursor.sel(), e = cursor.cur();
  DPos::order(s, e);
  if (s.column == 0 && s.line == 0) return messages_->not_found();
  // One character back (a surrogate pair is one), or the previous line's end.
  const DPos p = doc.left_of(s);
  Match m;
  const SearchResult r = search_backward(p, &m);
  if (r == SearchResult::stopped) return note_stopped(IDS_SEARCH_STOPPED);
  if (r != SearchResult::found) return messages_->not_found();
  select(m);
}

void SearchManager::replace_one() {
  scrivel::doc::Document& doc = *edit_.document();
  scrivel::view::Cursor& cursor = *edit_.view()->cursor();
  DPos s = cursor.sel(), e = cursor.cur();
  DPos::order(s, e);
  Match m;
  const SearchResult first = search_forward(s, &m);
  if (first == SearchResult::stopped) return note_stopped(IDS_SEARCH_STOPPED);
  if (first != SearchResult::found) return messages_->not_found();
  // A selection that is not the match: the first press only finds it.
  if (m.begin != s || m.end != e) return select(m);

  const zevo::String text = replacement_for(m.begin.line);
  const uint32_t n = static_cast<uint32_t>(text.length());
  if (!doc.execute(scrivel::doc::Replace(m.begin, m.end, text.c_str(), n)))
    return messages_->out_of_memory(hwnd());  // the match stays selected, unchanged
  DPos p = end_of_inserted(m.begin, text.c_str(), n);
  cursor.move_cur(p, false);
  if (m.begin == m.end) {
    // Past the character that followed the empty match, or to the next line.
    const DPos q = doc.right_of(p);
    if (q == p) return messages_->not_found();
    p = q;
  }
  // Stopped: the replacement stays, with the caret after it.
  const SearchResult next = search_forward(p, &m);
  if (next == SearchResult::stopped) return note_stopped(IDS_SEARCH_STOPPED);
  if (next != SearchResult::found) return messages_->not_found();
  select(m);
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
  DPos last_end;
  // The long work has ended when a box is shown: a box's own loop must get
  // the user's keys and clicks.
  switch (replace_places(*record, &last_end)) {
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
    edit_.view()->cursor()->move_cur(last_end, false);
    end(IDOK);
  }
  messages_->replaced(count, hwnd());
}

SearchManager::Outcome SearchManager::replace_places(scrivel::doc::ReplaceAllRecord& record,
                                                     DPos* last_end) {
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
  const Outcome found = collect_places(record, last_end, replacing);
  if (found != Outcome::kDone || record.size() == 0) return found;
  replacing.begin_phase(record.size(), 50, 100, false);
  record.set_progress(&replacing);
  const bool changed = doc.execute(record);  // one undo step
  record.set_progress(nullptr);
  if (changed) return Outcome::kDone;
  return record.stopped() ? Outcome::kStopped : Outcome::kNoMemory;
}

SearchManager::Outcome SearchManager::collect_places(scrivel::doc::ReplaceAllRecord& record,
                                                     DPos* last_end, LongWork& replacing) {
  scrivel::doc::Document& doc = *edit_.document();
  // Where the last replacement ends in the changed text, for the caret: a
  // match at (c, L) of the unchanged text stands at (c + column_shift,
  // L + line_shift) of the changed one, column_shift applying to the rest
  // of the line of the last match only.
  uint32_t line_shift = 0;
  int64_t column_shift = 0;
  uint32_t shifted_line = 0;
  DPos p(0, 0);
  try {
    for (;;) {
      Match m;
      const SearchResult r = search_forward(p, &m, &replacing);
      if (r == SearchResult::stopped) return Outcome::kStopped;
      // The engine gave up on a line: the rest of the text is unknown, so
      // nothing is replaced rather than a part presented as all of it.
      if (r == SearchResult::failed) return Outcome::kFailed;
      if (r == SearchResult::not_found) return Outcome::kDone;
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
        if (q == p) return Outcome::kDone;
        p = q;
      }
    }
  } catch (const std::bad_alloc&) {
    return Outcome::kNoMemory;  // a replacement's expansion
  }
}

}  // namespace lumora
