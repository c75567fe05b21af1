#include "editor/doc/replace_all_record.h"

#include "base/text/line_break.h"
#include "editor/doc/doc_impl.h"
#include "editor/doc/document.h"
#include "editor/doc/line.h"

#include <windows.h>

#include <algorithm>
#include <new>
#include <utility>

namespace scrivel {
namespace doc {

namespace {

// A number in 7 bits a byte, the low bits first; the top bit says more follow.
// A uint32_t takes at most 5 bytes.
constexpr size_t kMaxNumberBytes = 5;

uint8_t* put_number(uint8_t* out, uint32_t v) {
  while (v >= 0x80) {
    *out++ = static_cast<uint8_t>(v | 0x80);
    v >>= 7;
  }
  *out++ = static_cast<uint8_t>(v);
  return out;
}

uint32_t get_number(const uint8_t*& in) {
  uint32_t v = 0;
  for (int shift = 0;; shift += 7) {
    const uint8_t b = *in++;
    v |= static_cast<uint32_t>(b & 0x7F) << shift;
    if (b < 0x80) return v;
  }
}

// The lines a text spans once inserted (its breaks, by line_break.h) and the
// length of its last segment.
void extent_of(const wchar_t* units, uint32_t n, uint32_t* lines, uint32_t* column) {
  const wchar_t* end = units + n;
  const wchar_t* segment = units;
  *lines = 0;
  for (;;) {
    const wchar_t* b = zevo::find_line_break(segment, end);
    if (b == end) break;
    ++*lines;
    segment = b + zevo::line_break_length(b, end);
  }
  *column = static_cast<uint32_t>(end - segment);
}

void append_units(std::vector<wchar_t>& to, const wchar_t* from, uint32_t n) {
  to.insert(to.end(), from, from + n);
}

// The line arena takes its memory in slabs of 1 MB (line_arena.cpp): room is
// checked in pieces of that size, which need not lie side by side.
constexpr size_t kPieceBytes = 1 << 20;
// Going back needs a slab of its own before the first region it frees.
constexpr size_t kMarginBytes = 2 * kPieceBytes;

}  // namespace

// Address space reserved (not committed: it costs no memory) in pieces.
class ReplaceAllRecord::AddressReserve {
 public:
  AddressReserve() = default;
  AddressReserve(const AddressReserve&) = delete;
  AddressReserve& operator=(const AddressReserve&) = delete;
  ~AddressReserve() { release(); }

  // Reserves at least `bytes`; false (with nothing held) when the address
  // space has not that much room.
  bool take(size_t bytes) {
    try {
      pieces_.reserve(bytes / kPieceBytes + 1);
      for (size_t held = 0; held < bytes; held += kPieceBytes) {
        void* piece = VirtualAlloc(nullptr, kPieceBytes, MEM_RESERVE, PAGE_NOACCESS);
        if (!piece) {
          release();
          return false;
        }
        pieces_.push_back(piece);
      }
      return true;
    } catch (const std::bad_alloc&) {
      release();
      return false;
    }
  }
  void release() {
    for (void* piece : pieces_)
      VirtualFree(piece, 0, MEM_RELEASE);
    pieces_.clear();
  }

 private:
  std::vector<void*> pieces_;  // each owned: reserved by VirtualAlloc
};

namespace {}  // namespace

// One place as the reader gives it: where it lies in the text the record is
// performed on, its two start numbers as stored, and its text.
struct ReplaceAllRecord::Place {
  DPos start, end;
  uint32_t lines_before = 0;  // the first two numbers of the step
  uint32_t start_column = 0;
  const wchar_t* text = nullptr;  // not owned: the record's
  uint32_t length = 0;
};

// Walks the steps from the first place on.
class ReplaceAllRecord::Reader {
 public:
  explicit Reader(const ReplaceAllRecord& record)
      : record_(record), at_(record.steps_.data()), left_(record.count_) {}

  bool next(Place* p) {
    if (left_ == 0) return false;
    --left_;
    p->lines_before = get_number(at_);
    p->start_column = get_number(at_);
    const uint32_t lines = get_number(at_);
    const uint32_t end_column = get_number(at_);
    p->length = get_number(at_);
    p->start.line = end_.line + p->lines_before;
    p->start.column = p->lines_before == 0 ? end_.column + p->start_column : p->start_column;
    p->end.line = p->start.line + lines;
    p->end.column = lines == 0 ? p->start.column + end_column : end_column;
    end_ = p->end;
    p->text = record_.texts_.data() + (record_.shared_ ? 0 : text_at_);
    if (!record_.shared_) text_at_ += p->length;
    return true;
  }

 private:
  const ReplaceAllRecord& record_;
  const uint8_t* at_;
  uint32_t left_;
  size_t text_at_ = 0;
  DPos end_;  // the end of the place before
};

std::unique_ptr<ReplaceAllRecord> ReplaceAllRecord::with_shared_text(const wchar_t* units,
                                                                     uint32_t n) {
  try {
    std::unique_ptr<ReplaceAllRecord> record(new ReplaceAllRecord(true));
    append_units(record->texts_, units, n);
    return record;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::unique_ptr<ReplaceAllRecord> ReplaceAllRecord::with_own_texts() {
  return std::unique_ptr<ReplaceAllRecord>(new (std::nothrow) ReplaceAllRecord(false));
}

bool ReplaceAllRecord::add(const DPos& start, const DPos& end) {
  if (!shared_) return false;
  return append(start, end, nullptr, static_cast<uint32_t>(texts_.size()));
}

bool ReplaceAllRecord::add(const DPos& start, const DPos& end, const wchar_t* units, uint32_t n) {
  if (shared_) return false;
  return append(start, end, units, n);
}

bool ReplaceAllRecord::append(const DPos& start, const DPos& end, const wchar_t* units,
                              uint32_t n) {
  if (start < last_end_ || end < start) return false;
  const uint32_t lines_before = start.line - last_end_.line;
  const uint32_t lines = end.line - start.line;
  uint8_t step[5 * kMaxNumberBytes];
  uint8_t* p = put_number(step, lines_before);
  p = put_number(p, lines_before == 0 ? start.column - last_end_.column : start.column);
  p = put_number(p, lines);
  p = put_number(p, lines == 0 ? end.column - start.column : end.column);
  p = put_number(p, n);
  const size_t steps_before = steps_.size(), texts_before = texts_.size();
  try {
    steps_.insert(steps_.end(), step, p);
    if (!shared_) append_units(texts_, units, n);
  } catch (const std::bad_alloc&) {
    steps_.resize(steps_before);
    texts_.resize(texts_before);
    return false;
  }
  last_end_ = end;
  ++count_;
  return true;
}

size_t ReplaceAllRecord::bytes_held() const {
  return steps_.capacity() + texts_.capacity() * sizeof(wchar_t);
}

std::unique_ptr<ReplaceAllRecord> ReplaceAllRecord::inverse_for(const DocImpl& d,
                                                                Needs* needs) const {
  try {
    // The removed texts start as one shared text and are packed only from
    // the first that differs: a plain search removes the same text at every
    // place.
    std::unique_ptr<ReplaceAllRecord> inverse(new ReplaceAllRecord(true));
    inverse->steps_.reserve(steps_.size());
    std::vector<wchar_t> removed;
    const uint32_t lines = d.line_count();
    int64_t units = 0, breaks = 0;  // what the change adds (less what it removes)
    uint32_t longest = 0;           // the longest line that holds a place
    Reader reader(*this);
    Place p;
    while (reader.next(&p)) {
      if (p.end.line >= lines || p.end.column > d.line_length(p.end.line) ||
          p.start.column > d.line_length(p.start.line)) {
        return nullptr;  // not a place of this text
      }
      const uint32_t n = d.range_length(p.start, p.end);
      removed.resize(n + 1);
      d.get_text(removed.data(), p.start, p.end);
      // The inverse's place starts where this one does, as far from the end
      // of the place before in the changed text as here in this one: only
      // the extents and the texts change places.
      uint32_t text_lines, text_column;
      extent_of(p.text, p.length, &text_lines, &text_column);
      units += int64_t{p.length} - n;
      breaks += int64_t{text_lines} - (p.end.line - p.start.line);
      longest = std::max({longest, d.line_length(p.start.line), d.line_length(p.end.line)});
      uint8_t step[5 * kMaxNumberBytes];
      uint8_t* s = put_number(step, p.lines_before);
      s = put_number(s, p.start_column);
      s = put_number(s, text_lines);
      s = put_number(s, text_lines == 0 ? p.length : text_column);
      s = put_number(s, n);
      inverse->steps_.insert(inverse->steps_.end(), step, s);

      std::vector<wchar_t>& texts = inverse->texts_;
      if (inverse->count_ == 0) {
        append_units(texts, removed.data(), n);
      } else if (inverse->shared_ &&
                 (n != texts.size() || !std::equal(texts.begin(), texts.end(), removed.data()))) {
        // The first text that differs: every one before was the shared one.
        std::vector<wchar_t> packed;
        packed.reserve(texts.size() * inverse->count_ + n);
        for (uint32_t i = 0; i < inverse->count_; ++i)
          packed.insert(packed.end(), texts.begin(), texts.end());
        texts.swap(packed);
        inverse->shared_ = false;
      }
      if (!inverse->shared_) append_units(texts, removed.data(), n);
      ++inverse->count_;
    }
    // A unit costs 3 bytes in a line (itself and its colour), a line 16
    // and room for 10 units (line.h); going back rebuilds at most the
    // longest line at a time, while every other region it frees is reused.
    const int64_t growth = 3 * units + 48 * breaks;
    needs->growth = growth > 0 ? static_cast<size_t>(growth) : 0;
    needs->margin = kMarginBytes + 3 * static_cast<size_t>(longest);
    return inverse;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

uint32_t ReplaceAllRecord::apply(DocImpl& d, uint32_t limit, bool undoing) const {
  Reader reader(*this);
  Place p;
  uint32_t done = 0;
  // Line i of the text before the change is line i + shift now, for every
  // line after the runs changed so far.
  int64_t shift = 0;
  // The lines between the runs move too, so that each region of the arena
  // empties and goes back as the change passes it: without that, the lines
  // with no place kept every old region alive beside the new lines (a third
  // of the document more after Replace All of "a" on C source). The lines
  // before the first run and after the last stay where they are.
  bool moving = true;
  uint32_t unmoved = UINT32_MAX;  // the first line (now) not yet moved or rebuilt
  std::vector<wchar_t> run;       // the new text of one run of lines
  // Where in `run` a text starting with LF follows one ending with CR: two
  // breaks, as when each text went in by itself, not one CR LF.
  std::vector<uint32_t> cuts;
  std::vector<LinePtr> fresh;
  bool more = limit > 0 && reader.next(&p);
  while (more) {
    const uint32_t run_start = done;
    bool changed = false;
    try {
      // A run: the lines from the first place's start line to the last
      // place's end line, where each next place starts on the line the one
      // before it ended on.
      const uint32_t first = static_cast<uint32_t>(p.start.line + shift);
      if (unmoved == UINT32_MAX) unmoved = first;
      for (; moving && unmoved < first; ++unmoved)
        moving = d.moving_line(unmoved);
      const uint32_t kept = p.start.column;
      run.clear();
      append_units(run, d.line_text(first), kept);
      DPos end;  // the end of the run's last place, before the change
      cuts.clear();
      for (;;) {
        if (p.length > 0 && p.text[0] == zevo::kLf && !run.empty() && run.back() == zevo::kCr)
          cuts.push_back(static_cast<uint32_t>(run.size()));
        append_units(run, p.text, p.length);
        end = p.end;
        ++done;
        more = done < limit && reader.next(&p);
        if (!more || p.start.line != end.line) break;
        const wchar_t* line = d.line_text(static_cast<uint32_t>(end.line + shift));
        append_units(run, line + end.column, p.start.column - end.column);
      }
      const uint32_t last = static_cast<uint32_t>(end.line + shift);
      const uint32_t tail = d.line_length(last) - end.column;
      append_units(run, d.line_text(last) + end.column, tail);

      // The run's segments become its new lines, each of its exact length
      // (room to type into for short ones): growing a line in place would
      // double the block of each line that holds a place.
      fresh.clear();
      const wchar_t* units = run.data();
      const uint32_t n = static_cast<uint32_t>(run.size());
      uint32_t from = 0;
      size_t cut = 0;
      for (;;) {
        const uint32_t to =
            static_cast<uint32_t>(zevo::find_line_break(units + from, units + n) - units);
        LinePtr line = Line::create(units + from, to - from, Line::kMinCapacity);
        if (!line) throw std::bad_alloc();
        fresh.push_back(std::move(line));
        if (to == n) break;
        size_t length = zevo::line_break_length(units + to, units + n);
        while (cut < cuts.size() && cuts[cut] <= to)
          ++cut;
        if (length == 2 && cut < cuts.size() && cuts[cut] == to + 1) length = 1;
        from = to + static_cast<uint32_t>(length);
      }
      const uint32_t k = static_cast<uint32_t>(fresh.size());
      const uint32_t last_length = fresh.back()->length();
      const uint32_t m = last - first + 1;
      bool reparsed = false;
      if (!d.replacing_lines(first, m, fresh, kept, &reparsed)) throw std::bad_alloc();
      changed = true;
      shift += static_cast<int64_t>(k) - m;
      unmoved = first + k;
      try {
        d.fire_text_update(DPos(kept, first), DPos(end.column, last),
                           DPos(last_length - tail, first + k - 1), reparsed, true);
      } catch (const std::bad_alloc&) {
        // A listener that ran out of memory stops the change; while one is
        // undone it only misses the event, so that the text comes back.
        if (!undoing) throw;
      }
      // The user may stop the change here, between two runs; going back is
      // never stopped.
      if (progress_ && !undoing && more) {
        progress_->advanced(done);
        if (progress_->stop_requested()) {
          stopped_ = true;
          break;
        }
      }
    } catch (const std::bad_alloc&) {
      fresh.clear();
      if (!changed) done = run_start;
      break;
    }
  }
  return done;
}

std::unique_ptr<Command> ReplaceAllRecord::perform(Document& doc) const {
  DocImpl& d = doc.impl();
  Needs needs;
  std::unique_ptr<ReplaceAllRecord> inverse = inverse_for(d, &needs);
  if (!inverse) return nullptr;
  if (count_ == 0) return inverse;
  // Refused before anything changes when the address space has no room for
  // the text's growth beside a margin for going back: that is kept reserved
  // while the change runs and given back only to a change that fails.
  AddressReserve growth, margin;
  if (!growth.take(needs.growth) || !margin.take(needs.margin)) return nullptr;
  growth.release();
  // The listeners defer their work to the end, as for a macro.
  const bool outer = doc.busy_;
  doc.busy_ = true;
  stopped_ = false;
  const uint32_t done = apply(d, count_, false);
  // Memory ran out part of the way: the places changed go back, a run at a
  // time, through the inverse's first ones.
  margin.release();
  if (done < count_ && done > 0) inverse->apply(d, done, true);
  doc.busy_ = outer;
  if (!outer) d.fire_busy_end();
  if (done < count_) return nullptr;
  return inverse;
}

}  // namespace doc
}  // namespace scrivel
