// The line store and its two editing primitives.
#include "editor/doc/doc_impl.h"

#include "base/text/line_break.h"
#include "editor/doc/lexer.h"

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
  if (!line.tokens_made || !line.attrs_fixed) fix_attrs(line);
  return line.attrs();
}

bool DocImpl::reparse(uint32_t first, uint32_t last) {
  return doc::reparse(lines_, *keywords_, first, last);
}

void DocImpl::fix_attrs(Line& line) {
  if (!line.tokens_made) {
    doc::make_tokens(line, *keywords_);
  } else if (!line.attrs_fixed) {
    doc::fix_attrs(line);
  }
}

void DocImpl::set_keywords(const wchar_t* data, size_t count) {
  keywords_ = std::make_unique<KeywordSet>(data, count);
  restart_memo_.line = nullptr;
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

bool DocImpl::inserting_operation(DPos& s, const wchar_t* text, uint32_t n, DPos& e) {
  zevo::EzLockable::Scope lock(*this);
  correct_pos(s);
  e = s;

  uint32_t end = segment_end(text, 0, n);
  Line::insert(lines_[s.line], s.column, text, end);
  e.column += end;
  if (end < n) {
    // The text holds line breaks: each further segment becomes a new line
    // right after the previous one, which keeps the store's gap there.
    const uint32_t split = s.column + end;
    uint32_t from = after_break(text, end, n);
    for (;;) {
      uint32_t to = segment_end(text, from, n);
      lines_.insert_at(e.line + 1, Line::create(text + from, to - from));
      ++e.line;
      e.column = to - from;
      if (to == n) break;  // a text that ends with a break ends with an empty segment
      from = after_break(text, to, n);
    }
    // The old tail of the first line moves behind the last new line.
    Line& first = *lines_[s.line];
    if (first.length() > split) {
      Line::append(lines_[e.line], first.text() + split, first.length() - split);
      first.truncate(split);
    }
    restart_memo_.line = nullptr;
    return reparse(s.line, e.line);
  }
  // Within one line the units before s are as they were.
  return doc::reparse_from(lines_, *keywords_, s.line, s.column, restart_memo_);
}

bool DocImpl::deleting_operation(DPos& s, DPos& e, std::unique_ptr<wchar_t[]>& text, uint32_t& n) {
  zevo::EzLockable::Scope lock(*this);
  correct_pos(s);
  correct_pos(e);
  DPos::order(s, e);

  n = range_length(s, e);
  // Left unset, not zeroed: get_text writes every unit, and clear_all of a
  // 100 MB text would otherwise fill 200 MB first.
  text.reset(new wchar_t[n + 1]);
  get_text(text.get(), s, e);

  if (s.line == e.line) {
    lines_[s.line]->erase(s.column, e.column);
  } else {
    const Line& last = *lines_[e.line];
    lines_[s.line]->truncate(s.column);
    Line::append(lines_[s.line], last.text() + e.column, last.length() - e.column);
    lines_.remove_at(s.line + 1, e.line - s.line);
    restart_memo_.line = nullptr;
  }
  // The units of line s.line before s are as they were.
  return doc::reparse_from(lines_, *keywords_, s.line, s.column, restart_memo_);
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
        std::memcpy(line.attrs(), old->attrs(), kept);
        line.end_states = old->end_states;
        line.attrs_fixed = old->attrs_fixed;
        line.tokens_made = old->tokens_made;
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
  const Line& old = *slot;
  LinePtr moved = Line::create(old.text(), old.length(), Line::kMinCapacity);
  if (!moved) return false;
  std::memcpy(moved->attrs(), old.attrs(), old.length());
  moved->start_state = old.start_state;
  moved->end_states = old.end_states;
  moved->attrs_fixed = old.attrs_fixed;
  moved->tokens_made = old.tokens_made;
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
