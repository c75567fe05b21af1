// The line store and its two editing primitives.
#include "editor/doc/doc_impl.h"

#include "base/text/line_break.h"
#include "editor/doc/lexer.h"
#include "editor/doc/line_arena.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace scrivel {
namespace doc {

namespace {

// The end (exclusive) of the segment of text that starts at `from`: the first
// CR or LF, or n.
uint32_t segment_end(const wchar_t* text, uint32_t from, uint32_t n) {
  return static_cast<uint32_t>(zevo::find_line_break(text + from, text + n) - text);
}

// Where the next segment starts after the break at `at` (line_break.h: CR LF
// is one break, LF CR two).
uint32_t after_break(const wchar_t* text, uint32_t at, uint32_t n) {
  return at + static_cast<uint32_t>(zevo::line_break_length(text + at, text + n));
}

}  // namespace

DocImpl::DocImpl(Document& owner) : owner_(owner), lines_(40), handlers_(2) {
  lines_.insert_at(0, Line::create(L"", 0));  // the store owns its lines
  set_keywords(nullptr, 0);
}

DocImpl::~DocImpl() = default;

const uint8_t* DocImpl::line_attrs(uint32_t i) {
  // Making the tokens or fixing the comment bits writes the line: under the
  // lock, which a worker's call then waits for while the main thread is in
  // an editing primitive, and which the main thread's calls wait for while
  // a worker is in here.
  zevo::EzLockable::Scope lock(*this);
  Line& line = *lines_[i];
  if (!line.tokens_made) {
    // The line's bytes are made when first read; a line that cannot have
    // them is shown uncoloured this time, and the next read tries again.
    if (!line.make_attrs()) return nullptr;
    doc::make_tokens(line, *keywords_);
  } else if (!line.attrs_fixed) {
    doc::fix_attrs(line);
  }
  return line.attrs();
}

bool DocImpl::reparse(uint32_t first, uint32_t last) {
  return doc::reparse(lines_, *keywords_, first, last);
}

uint32_t DocImpl::lines_with_attrs() const {
  uint32_t n = 0;
  for (uint32_t i = 0; i < line_count(); ++i)
    n += lines_[i]->attrs() ? 1 : 0;
  return n;
}

void DocImpl::set_keywords(const wchar_t* data, size_t count) {
  keywords_ = std::make_unique<KeywordSet>(data, count);
  restart_memo_.line = nullptr;
  // Every token may change, so the bytes of the lines read so far go back
  // (after a scroll through a file of 100 MB, 100 MB of them) and only
  // the lines read from now on get them again, the shown ones at once.
  for (uint32_t i = 0; i < line_count(); ++i)
    lines_[i]->drop_attrs();
  reparse(0, line_count() - 1);
  fire_keyword_change();
}

uint32_t DocImpl::range_length(const DPos& s, const DPos& e) const {
  if (s.line == e.line) return e.column - s.column;
  uint32_t n = lines_[s.line]->length() - s.column;
  for (uint32_t i = s.line + 1; i < e.line; ++i)
    n += lines_[i]->length();
  return n + e.column + 2 * (e.line - s.line);
}

void DocImpl::get_text(wchar_t* buffer, const DPos& s, const DPos& e) const {
  if (s.line == e.line) {
    std::memcpy(buffer, lines_[s.line]->text() + s.column, 2 * (e.column - s.column));
    buffer[e.column - s.column] = L'\0';
    return;
  }
  const Line& first = *lines_[s.line];
  uint32_t n = first.length() - s.column;
  std::memcpy(buffer, first.text() + s.column, 2 * n);
  buffer += n;
  for (uint32_t i = s.line + 1; i < e.line; ++i) {
    *buffer++ = L'\r';
    *buffer++ = L'\n';
    const Line& middle = *lines_[i];
    std::memcpy(buffer, middle.text(), 2 * middle.length());
    buffer += middle.length();
  }
  *buffer++ = L'\r';
  *buffer++ = L'\n';
  std::memcpy(buffer, lines_[e.line]->text(), 2 * e.column);
  buffer[e.column] = L'\0';
}

void DocImpl::correct_pos(DPos& p) const {
  if (p.line >= line_count()) p.line = line_count() - 1;
  if (p.column > lines_[p.line]->length()) p.column = lines_[p.line]->length();
}

DPos DocImpl::end_of_text(const DPos& s, const wchar_t* text, uint32_t n) {
  DPos e = s;
  uint32_t to = segment_end(text, 0, n);
  e.column += to;
  while (to < n) {
    const uint32_t from = after_break(text, to, n);
    to = segment_end(text, from, n);
    ++e.line;
    e.column = to - from;
  }
  return e;
}

namespace {

// The capacity a line that must grow to `needed` units gets: twice its old
// one, so that typing into a long line copies it only now and then.
uint32_t grown_capacity(uint32_t capacity, uint32_t needed) {
  const uint32_t doubled = capacity <= UINT32_MAX / 2 ? 2 * capacity : UINT32_MAX;
  return doubled > needed ? doubled : needed;
}

// Line::spliced at the grown capacity, or at the bare length when there is
// no room to spare.
LinePtr grown_line(const Line& head, uint32_t keep, const wchar_t* mid, uint32_t mid_n,
                   const wchar_t* tail, uint32_t tail_n, uint32_t needed) {
  const uint32_t roomy = grown_capacity(head.capacity(), needed);
  LinePtr line = Line::spliced(head, keep, mid, mid_n, tail, tail_n, roomy);
  if (!line && roomy > needed) line = Line::spliced(head, keep, mid, mid_n, tail, tail_n, needed);
  return line;
}

}  // namespace

EditOutcome DocImpl::replacing_operation(const DPos& s, const DPos& e, const wchar_t* text,
                                         uint32_t n, wchar_t* deleted) {
  zevo::EzLockable::Scope lock(*this);
  EditOutcome outcome;
  const uint32_t removed = e.line - s.line;  // lines that go after line s.line
  const Line& last = *lines_[e.line];
  const wchar_t* tail = last.text() + e.column;
  const uint32_t tail_n = last.length() - e.column;
  const uint32_t end0 = segment_end(text, 0, n);
  const bool one_line = end0 == n;
  // The first line's new length: its head, the first segment, and the tail
  // of the last line when no line break comes between.
  const uint64_t needed64 = uint64_t{s.column} + end0 + (one_line ? tail_n : 0);
  if (needed64 >= UINT32_MAX) return outcome;
  const uint32_t needed = static_cast<uint32_t>(needed64);

  // Everything that can fail comes first: the new lines go in after line
  // e.line, where nothing is read or changed yet, and go again when a later
  // step finds no memory.
  uint32_t added = 0;
  if (!one_line) {
    uint32_t breaks = 0;
    for (uint32_t to = end0; to < n; to = segment_end(text, after_break(text, to, n), n))
      ++breaks;
    if (!reserve_in_handlers(s.line + 1, breaks)) return outcome;
    uint32_t from = after_break(text, end0, n);
    for (;;) {
      const uint32_t to = segment_end(text, from, n);
      const bool final_segment = to == n;
      // The old tail of the last line moves behind the last new line.
      const uint32_t extra = final_segment ? tail_n : 0;
      if (uint64_t{to - from} + extra >= UINT32_MAX) break;
      LinePtr line = Line::create(text + from, to - from,
                                  std::max<uint32_t>(Line::kMinCapacity, to - from + extra));
      if (!line) break;
      if (extra) line->splice_in_place(to - from, nullptr, 0, tail, tail_n);
      if (!lines_.try_insert_at(e.line + 1 + added, std::move(line))) break;
      ++added;
      if (final_segment) break;
      from = after_break(text, to, n);
    }
    if (added < breaks) {
      lines_.remove_at(e.line + 1, added);
      return outcome;
    }
  }
  Line& first = *lines_[s.line];
  LinePtr grown;
  if (needed > first.capacity()) {
    grown = grown_line(first, s.column, text, end0, one_line ? tail : nullptr,
                       one_line ? tail_n : 0, needed);
    if (!grown) {
      lines_.remove_at(e.line + 1, added);
      return outcome;
    }
  }

  // From here on nothing fails.
  if (deleted) get_text(deleted, s, e);
  if (grown) {
    const LinePtr replaced(lines_[s.line]);  // goes when the slot holds the grown line
    lines_[s.line] = grown.release();
    restart_memo_.line = nullptr;  // it may name the replaced line
  } else {
    first.splice_in_place(s.column, text, end0, one_line ? tail : nullptr, one_line ? tail_n : 0);
  }
  if (removed) lines_.remove_at(s.line + 1, removed);
  outcome.done = true;
  if (!one_line) {
    restart_memo_.line = nullptr;
    outcome.reparsed = reparse(s.line, s.line + added);
    return outcome;
  }
  if (removed) restart_memo_.line = nullptr;
  // The units of line s.line before s are as they were.
  outcome.reparsed = doc::reparse_from(lines_, *keywords_, s.line, s.column, restart_memo_);
  return outcome;
}

uint64_t DocImpl::room_to_remake(const DPos& s, const DPos& e) const {
  uint64_t bytes = 0;
  for (uint32_t i = s.line + 1; i <= e.line && i < line_count(); ++i)
    bytes += address_space_for_block(Line::block_bytes_for(lines_[i]->capacity()));
  return bytes;
}

void DocImpl::delete_all() {
  DPos end(kEndOfText, kEndOfText);
  bool reparsed;
  {
    zevo::EzLockable::Scope lock(*this);
    correct_pos(end);
    lines_.remove_at(1, line_count() - 1);
    lines_[0]->truncate(0);
    restart_memo_.line = nullptr;
    reparsed = reparse(0, 0);
  }
  fire_text_update(DPos(0, 0), end, DPos(0, 0), reparsed, true);
}

bool DocImpl::reserve_in_handlers(uint32_t at, uint32_t count) {
  for (unsigned i = 0; i < handlers_.size(); ++i) {
    if (!handlers_[i]->reserve_lines(at, count)) return false;
  }
  return true;
}

bool DocImpl::replacing_lines(uint32_t first, uint32_t m, std::vector<LinePtr>& fresh,
                              uint32_t kept, bool* reparsed) noexcept {
  zevo::EzLockable::Scope lock(*this);
  const uint32_t k = static_cast<uint32_t>(fresh.size());
  // The extra lines go in behind the old ones first: that is the only step
  // that can fail, and it is undone by removing them again.
  for (uint32_t j = m; j < k; ++j) {
    if (!lines_.try_insert_at(first + j, std::move(fresh[j]))) {
      lines_.remove_at(first + m, j - m);
      fresh.clear();
      return false;
    }
  }
  const uint32_t swapped = k < m ? k : m;
  for (uint32_t j = 0; j < swapped; ++j) {
    Line*& slot = lines_[first + j];
    const LinePtr old(slot);  // goes when the slot holds the new line
    Line& line = *fresh[j];
    if (j == 0) {
      line.start_state = old->start_state;
      if (k == 1 && m == 1) {
        // The units before `kept` are as they were: so are their colours.
        line.take_attrs(*old, kept);
        line.end_states = old->end_states;
      }
    }
    slot = fresh[j].release();
  }
  if (m > k) lines_.remove_at(first + k, m - k);
  fresh.clear();
  // The memo may name a line that has just gone.
  restart_memo_.line = nullptr;
  *reparsed = k == 1 && m == 1 ? doc::reparse_from(lines_, *keywords_, first, kept, restart_memo_)
                               : reparse(first, first + k - 1);
  return true;
}

bool DocImpl::moving_line(uint32_t i) noexcept {
  zevo::EzLockable::Scope lock(*this);
  Line*& slot = lines_[i];
  Line& old = *slot;
  LinePtr moved = Line::create(old.text(), old.length(), Line::kMinCapacity);
  if (!moved) return false;
  moved->take_attrs(old, old.length());
  moved->start_state = old.start_state;
  moved->end_states = old.end_states;
  if (restart_memo_.line == slot) restart_memo_.line = nullptr;
  const LinePtr left(slot);  // goes when the slot holds the moved line
  slot = moved.release();
  return true;
}

void DocImpl::fire_text_update(const DPos& s, const DPos& e, const DPos& e2, bool reparsed,
                               bool normal) {
  zevo::EzLockable::Scope lock(*this);
  for (unsigned i = 0; i < handlers_.size(); ++i)
    handlers_[i]->on_text_update(s, e, e2, reparsed, normal);
}

void DocImpl::fire_keyword_change() {
  zevo::EzLockable::Scope lock(*this);
  for (unsigned i = 0; i < handlers_.size(); ++i)
    handlers_[i]->on_keyword_change();
}

void DocImpl::fire_dirtyflag_change(bool modified) {
  zevo::EzLockable::Scope lock(*this);
  for (unsigned i = 0; i < handlers_.size(); ++i)
    handlers_[i]->on_dirtyflag_change(modified);
}

void DocImpl::fire_busy_end() {
  zevo::EzLockable::Scope lock(*this);
  for (unsigned i = 0; i < handlers_.size(); ++i)
    handlers_[i]->on_busy_end();
}

}  // namespace doc
}  // namespace scrivel
