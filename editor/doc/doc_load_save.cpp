// Loading a file into the document and saving it.
#include "editor/doc/doc_impl.h"

#include "base/runnable.h"
#include "base/scoped_handles.h"
#include "base/text/text_file_r.h"
#include "base/text/text_file_w.h"
#include "base/text/text_part.h"
#include "base/text/unwritable.h"
#include "editor/doc/lexer.h"
#include "editor/doc/line_arena.h"
#include "editor/doc/load_worker.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace scrivel {
namespace doc {

namespace {

// 1024 units keep a piece on the stack; a longer line arrives in several.
constexpr size_t kPieceUnits = 1024;

// From how many lines on a checked save checks on a thread of its own: below,
// the whole check takes less than starting a thread.
constexpr uint32_t kCheckAsideLines = 32768;

// The check of a checked save that runs on a worker beside the write: every
// line, in order, so that the report is the whole text's; lost turns true at
// the first lost character, for the writer to stop. It reads the lines
// through line_text and line_length alone, which take no lock, while the
// main thread writes the same lines and then waits for it (outside any lock
// of the document): neither thread can wait for the other's lock.
class LossCheck : public zevo::Runnable {
 public:
  LossCheck(const DocImpl& doc, zevo::UnwritableCheck& check, uint32_t count)
      : doc_(doc), check_(check), count_(count) {}
  // run reads the members: the body must be over before they go.
  ~LossCheck() override { finish(); }

  bool lost() const { return lost_.load(std::memory_order_relaxed); }
  // Waits for the body to reach the end of the text. It never looks at the
  // stop request that waiting makes: the report covers the whole text.
  void finish() { stop(); }
  // Ends the check where it is, for a save the user stopped: its report is
  // not wanted, and the rest of a large text would take as long again.
  void abandon() {
    abandoned_.store(true, std::memory_order_relaxed);
    stop();
  }

 protected:
  void run() override {
    for (uint32_t i = 0; i < count_; ++i) {
      if (abandoned_.load(std::memory_order_relaxed)) return;
      check_.check_line(doc_.line_text(i), doc_.line_length(i));
      if (check_.report().count > 0) lost_.store(true, std::memory_order_relaxed);
    }
  }

 private:
  const DocImpl& doc_;            // not owned
  zevo::UnwritableCheck& check_;  // not owned; the main thread reads it after finish
  const uint32_t count_;
  std::atomic<bool> lost_{false};
  std::atomic<bool> abandoned_{false};
};

// The pieces of a line longer than one, gathered so that the line is made
// once at its full size. The room doubles, so gathering a line of n units
// copies each unit a bounded number of times, whatever n is.
class LineGatherer {
 public:
  LineGatherer() = default;
  LineGatherer(const LineGatherer&) = delete;
  LineGatherer& operator=(const LineGatherer&) = delete;
  ~LineGatherer() { std::free(units_); }

  uint32_t size() const { return size_; }
  const wchar_t* units() const { return units_; }
  void clear() { size_ = 0; }

  // False when there is no memory for more.
  bool append(const wchar_t* units, size_t n) {
    if (n > UINT32_MAX - size_) return false;
    const uint32_t needed = size_ + static_cast<uint32_t>(n);
    if (needed > room_) {
      uint32_t room = room_ ? room_ : 4096;
      while (room < needed)
        room = room <= UINT32_MAX / 2 ? 2 * room : needed;
      if (room > static_cast<size_t>(-1) / sizeof(wchar_t)) return false;
      void* bigger = std::realloc(units_, room * sizeof(wchar_t));
      if (!bigger) return false;
      units_ = static_cast<wchar_t*>(bigger);
      room_ = room;
    }
    if (n) std::memcpy(units_ + size_, units, n * sizeof(wchar_t));
    size_ = needed;
    return true;
  }

 private:
  wchar_t* units_ = nullptr;  // owned
  uint32_t size_ = 0;
  uint32_t room_ = 0;
};

// The threads that read a load's parts at most (TextFileR::take_parts). The
// lines' fresh memory, touched for the first time as they are made, bounds
// each thread (about 1.2 GB/s of it on one), and more threads take it
// faster: loading 100 MB of C source (240 MB of lines) took 0.38-0.41 s on
// one thread, 0.23 s on two and 0.15-0.16 s on four or eight (medians of 7,
// 32 MB views, on a busy 15-core machine). Eight parts of at least 256 KB
// still fill a 4 MB view.
constexpr size_t kMostParts = 8;

size_t part_threads() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  const size_t n = info.dwNumberOfProcessors;
  return n < 1 ? 1 : n > kMostParts ? kMostParts : n;
}

// The lines of one part of a load, made by the thread that reads it, their
// blocks carved by a carver of its own. Each has cache lines of its own, as
// its list of lines grows at every line. Its thread reads a part of each
// view of the file in turn, woken for each.
class alignas(64) PartLines : public zevo::Runnable {
 public:
  PartLines()
      : go_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
        done_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
  // run reads the members: the body must be over before they go.
  ~PartLines() override {
    if (is_running()) {
      quit_.store(true);
      SetEvent(go_.get());
    }
    stop();
  }

  // Reads the part on the thread of its own, or at once where no thread
  // can be had; finish waits for it.
  void begin(zevo::TextPart& part, LineCarver& carver, const KeywordSet& keywords) {
    set(part, carver, keywords);
    threaded_ = go_ && done_ && (is_running() || start());
    if (threaded_) {
      SetEvent(go_.get());
    } else {
      ok_ = read();
    }
  }
  // Reads the part on this thread.
  bool read_here(zevo::TextPart& part, LineCarver& carver, const KeywordSet& keywords) {
    set(part, carver, keywords);
    return ok_ = read();
  }
  // False when memory ran out for the part's lines.
  bool finish() {
    if (threaded_) WaitForSingleObject(done_.get(), INFINITE);
    threaded_ = false;
    return ok_;
  }
  std::vector<LinePtr>& lines() { return lines_; }

 protected:
  // A thread starts on the stack Windows gives it, aligned to 4 bytes on
  // 32-bit systems, and the lexer's SSE2 scan of the states keeps 16-byte
  // values there: the body aligns its own frame, and so its callees'.
  __attribute__((force_align_arg_pointer)) void run() override {
    for (;;) {
      WaitForSingleObject(go_.get(), INFINITE);
      if (quit_.load()) return;
      ok_ = read();
      SetEvent(done_.get());
    }
  }

 private:
  void set(zevo::TextPart& part, LineCarver& carver, const KeywordSet& keywords) {
    part_ = &part;
    carver_ = &carver;
    keywords_ = &keywords;
    ok_ = false;
  }

  // Each line of the part, made once at its full size as in append_text,
  // with its block-comment states while it is fresh in the cache: the start
  // states as if the part began outside a comment (the document sets them
  // right where it did not).
  bool read() {
    lines_.clear();
    wchar_t piece[kPieceUnits];
    LineGatherer gathered;
    uint8_t bit = 0;
    try {
      // C source has about 50 bytes a line.
      lines_.reserve(part_->size() / 32 + 1);
      while (part_->state() != zevo::kEOF) {
        const size_t got = part_->read_line(piece, kPieceUnits);
        const zevo::ReadState state = part_->state();
        if (state == zevo::kEOB || gathered.size()) {
          if (!gathered.append(piece, got)) return false;
          if (state == zevo::kEOB) continue;
        }
        if (state == zevo::kEOF) break;  // after the part's last line end
        const wchar_t* units = gathered.size() ? gathered.units() : piece;
        const uint32_t length = gathered.size() ? gathered.size() : static_cast<uint32_t>(got);
        LinePtr line = Line::create(*carver_, units, length, 0);
        if (!line) return false;
        line->start_state = bit;
        line->end_states = line_end_states(*line, *keywords_);
        bit = (line->end_states >> bit) & 1;
        lines_.push_back(std::move(line));
        gathered.clear();
      }
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

  zevo::TextPart* part_ = nullptr;        // not owned
  LineCarver* carver_ = nullptr;          // not owned
  const KeywordSet* keywords_ = nullptr;  // not owned
  std::vector<LinePtr> lines_;
  bool ok_ = false;
  bool threaded_ = false;  // the part is read on the thread
  std::atomic<bool> quit_{false};
  // Auto-reset: a part handed to the thread, and the thread's word that it
  // has read it (the events order the part before the thread's look at it,
  // and its lines before the reader's).
  zevo::AutoCloseHandle go_;
  zevo::AutoCloseHandle done_;
};

// What a load reads in parts needs: a part, a carver and the lines of each
// thread. The carvers go last: the lines not yet taken give their blocks
// back to them first.
class PartReading {
 public:
  // With one thread nothing is made: the load reads through read_line.
  explicit PartReading(size_t threads) : count_(threads) {
    if (threads < 2) return;
    carvers_ = std::make_unique<LineCarver[]>(threads);
    parts_ = std::make_unique<zevo::TextPart[]>(threads);
    lines_ = std::make_unique<PartLines[]>(threads);
  }

  size_t count() const { return count_; }
  zevo::TextPart* parts() { return parts_.get(); }

  // Reads the first `taken` pieces of the view that the reader handed out,
  // the first of them on this thread; false when memory ran out for any.
  bool read(size_t taken, const KeywordSet& keywords) {
    for (size_t k = 1; k < taken; ++k)
      lines_[k].begin(parts_[k], carvers_[k], keywords);
    bool in = lines_[0].read_here(parts_[0], carvers_[0], keywords);
    for (size_t k = 1; k < taken; ++k)
      in = lines_[k].finish() && in;
    return in;
  }

  // Puts the lines of the first `taken` pieces at the end of `lines`, whose
  // last line is n: the first into line n when no line end was read before
  // (*line_ended false), as the load does; then carries the start states
  // over each piece's first line, as far as they change. *n becomes the last
  // line. False when memory ran out.
  bool take_lines(size_t taken, zevo::gapbufobj<Line>& lines, const KeywordSet& keywords,
                  bool* line_ended, uint32_t* n) {
    for (size_t k = 0; k < taken; ++k) {
      std::vector<LinePtr>& made = lines_[k].lines();
      if (made.empty()) continue;
      const uint32_t first = *line_ended ? *n + 1 : *n;
      for (LinePtr& line : made) {
        if (!*line_ended) {
          if (!Line::try_insert(lines[*n], lines[*n]->length(), line->text(), line->length()))
            return false;
          line.reset();
          *line_ended = true;
        } else if (lines.try_insert_at(lines.size(), std::move(line))) {
          ++*n;
        } else {
          return false;
        }
      }
      made.clear();
      if (first > 0) {
        const Line& previous = *lines[first - 1];
        lines[first]->start_state = (previous.end_states >> previous.start_state) & 1;
      }
      reparse_states(lines, keywords, first, first);
    }
    return true;
  }

 private:
  const size_t count_;
  std::unique_ptr<LineCarver[]> carvers_;
  std::unique_ptr<zevo::TextPart[]> parts_;
  std::unique_ptr<PartLines[]> lines_;  // reads parts_ with carvers_
};

}  // namespace

LoadResult DocImpl::open_file(std::unique_ptr<zevo::TextFileR> reader) {
  restart_memo_.line = nullptr;  // lines are added, and line 0 may grow
  LoadProgress progress;
  progress.first_length = line_length(0);
  progress.lines_before = line_count();
  LoadResult result;
  // The listeners too must find room for the new lines, or the text cannot
  // be shown: then it does not go in either.
  result.text_in = append_text(*reader, progress) && reserve_in_handlers(1, progress.end.line);
  result.findings = reader->findings();
  // The reader's mapping goes before the listeners hear of the text.
  reader.reset();
  if (!result.text_in) {
    // Out of memory: the document goes back to what it held, and its
    // listeners, told of nothing yet (what they reserved stays theirs), hear
    // nothing.
    zevo::EzLockable::Scope lock(*this);
    const uint32_t at_end = line_count() - progress.lines_before - progress.inserted_after_first;
    lines_.remove_at(line_count() - at_end, at_end);
    lines_.remove_at(1, progress.inserted_after_first);
    lines_[0]->truncate(progress.first_length);
    reparse(0, 0);
    return result;
  }
  fire_text_update(DPos(0, 0), DPos(0, 0), progress.end, true, false);
  return result;
}

// The text goes in as if each piece were inserted at the end of the current
// line n and each line end as an LF after it: n starts at line 0 and, after
// each piece, becomes the last line. Each line is made once at its final
// size and coloured once: a line of one piece goes straight from the piece, a
// longer one is gathered first. (After clear_all the document has one line,
// and every line of the file simply follows the one before.)
//
// Into an empty document, the lines of each view of the file are made on
// several threads where the file allows it (TextFileR::take_parts), and
// then follow in order, coloured here.
bool DocImpl::append_text(zevo::TextFileR& reader, LoadProgress& progress) {
  wchar_t piece[kPieceUnits];
  LineGatherer gathered;
  uint32_t n = 0;
  bool line_ended = false;  // a line end was read: the next text starts line n + 1
  const bool empty = line_count() == 1 && line_length(0) == 0;
  // A file within one view loads in a few milliseconds, about what starting
  // the threads and their events costs: it needs none.
  const bool large = reader.size() > zevo::TextFileR::kViewBytes;
  PartReading in_parts(empty && large ? part_threads() : 1);
  while (reader.state() != zevo::kEOF) {
    const size_t taken = in_parts.count() > 1 && !gathered.size()
                             ? reader.take_parts(in_parts.parts(), in_parts.count())
                             : 0;
    if (taken) {
      const bool read = in_parts.read(taken, *keywords_);
      reader.finish_parts(in_parts.parts(), taken);
      if (!read) return false;
      zevo::EzLockable::Scope lock(*this);
      if (!in_parts.take_lines(taken, lines_, *keywords_, &line_ended, &n)) return false;
      progress.end = DPos(lines_[n]->length(), n);
      continue;
    }
    const size_t got = reader.read_line(piece, kPieceUnits);
    const zevo::ReadState state = reader.state();
    if (state == zevo::kEOB || gathered.size()) {
      if (!gathered.append(piece, got)) return false;
      if (state == zevo::kEOB) continue;
    }
    const wchar_t* units = gathered.size() ? gathered.units() : piece;
    const uint32_t length = gathered.size() ? gathered.size() : static_cast<uint32_t>(got);
    if (line_ended) {
      if (!insert_line(n + 1, units, length, progress)) return false;
      progress.end = DPos(length, ++n);
      if (length) n = line_count() - 1;
    } else if (length) {
      zevo::EzLockable::Scope lock(*this);
      if (!Line::try_insert(lines_[n], lines_[n]->length(), units, length)) return false;
      reparse_states(lines_, *keywords_, n, n);
      progress.end = DPos(lines_[n]->length(), n);
      n = line_count() - 1;
    }
    gathered.clear();
    line_ended = state == zevo::kEOL;
  }
  // A reader that could not map the rest of a large file has not read it all.
  if (reader.failed()) return false;
  if (line_ended) {
    if (!insert_line(n + 1, L"", 0, progress)) return false;
    progress.end = DPos(0, n + 1);
  }
  return true;
}

bool DocImpl::insert_line(uint32_t at, const wchar_t* units, uint32_t n, LoadProgress& progress) {
  zevo::EzLockable::Scope lock(*this);
  // A loaded line gets exactly its length: most are never edited, and the
  // first unit typed into one doubles it.
  LinePtr made = Line::create(units, n, 0);
  if (!made) return false;
  Line* line = made.get();  // not owned: the store takes it (and deletes it when it cannot)
  if (!lines_.try_insert_at(at, std::move(made))) return false;
  if (at + 1 < line_count()) ++progress.inserted_after_first;
  // The block-comment state the previous line hands on, as the lexer derives
  // it; reparse carries it on to the lines below.
  const Line& previous = *lines_[at - 1];
  line->start_state = (previous.end_states >> previous.start_state) & 1;
  // The tokens are made when the line is first read (line_attrs).
  reparse_states(lines_, *keywords_, at, at);
  return true;
}

bool DocImpl::append_loaded(LoadChunk& chunk, bool first) {
  const uint32_t count = static_cast<uint32_t>(chunk.lines.size());
  if (count == 0) return true;
  const uint32_t before = line_count();
  const uint32_t last_before = before - 1;
  const DPos start = first ? DPos(0, 0) : DPos(line_length(last_before), last_before);
  // The first chunk's first line goes into the empty line 0; every other
  // line follows the last one.
  const uint32_t added = first ? count - 1 : count;
  bool in = reserve_in_handlers(before, added);
  {
    // The chunk's lines are taken over, and what is left of them deleted,
    // under the lock: the worker makes lines under it meanwhile.
    zevo::EzLockable::Scope lock(*this);
    // A store that would grow now takes the whole file's lines at once, an
    // eighth over the forecast: doubling it near the end would hold both
    // arrays beside the whole text (4 bytes a line more at the peak). No
    // room for that leaves it to double.
    const uint32_t wanted = before + added;
    if (in && wanted >= lines_.capacity() && chunk.lines_foreseen > wanted) {
      const uint32_t foreseen = chunk.lines_foreseen;
      const uint32_t more = foreseen - before;
      lines_.try_reserve(more <= UINT32_MAX - more / 8 ? more + more / 8 : UINT32_MAX - 1);
    }
    uint32_t i = 0;
    if (in && first) {
      const Line& line = *chunk.lines[0];
      in = Line::try_insert(lines_[0], 0, line.text(), line.length());
      i = 1;
    }
    for (; in && i < count; ++i)
      in = lines_.try_insert_at(line_count(), std::move(chunk.lines[i]));
    if (!in) {
      // Out of memory: the document goes back to what its listeners know.
      lines_.remove_at(before, line_count() - before);
      if (first) lines_[0]->truncate(0);
    } else {
      const uint32_t from = first ? 0 : before;
      if (from > 0) {
        const Line& previous = *lines_[from - 1];
        lines_[from]->start_state = (previous.end_states >> previous.start_state) & 1;
      }
      reparse_states(lines_, *keywords_, from, line_count() - 1);
      restart_memo_.line = nullptr;
    }
    chunk.lines.clear();
  }
  if (!in) return false;
  const uint32_t last = line_count() - 1;
  fire_text_update(start, start, DPos(line_length(last), last), true, false);
  return true;
}

bool DocImpl::set_text_aside() {
  if (aside_) return false;
  std::unique_ptr<zevo::gapbufobj<Line>> fresh;
  try {
    fresh = std::make_unique<zevo::gapbufobj<Line>>();
  } catch (const std::bad_alloc&) {
    return false;
  }
  LinePtr empty = Line::create(L"", 0, Line::kMinCapacity);
  if (!empty || !fresh->try_insert_at(0, std::move(empty))) return false;
  DPos end(kEndOfText, kEndOfText);
  correct_pos(end);
  {
    zevo::EzLockable::Scope lock(*this);
    lines_.swap(*fresh);
    aside_ = std::move(fresh);
    restart_memo_.line = nullptr;
  }
  // The listeners see the text go, as with clear_all.
  fire_text_update(DPos(0, 0), end, DPos(0, 0), true, true);
  return true;
}

bool DocImpl::put_text_back() {
  if (!aside_) return false;
  const uint32_t back = aside_->size();
  // The view must find room for the lines that come back, or they cannot be
  // shown: then the text stays as it is.
  if (!reserve_in_handlers(1, back - 1)) return false;
  DPos end(kEndOfText, kEndOfText);
  correct_pos(end);
  {
    zevo::EzLockable::Scope lock(*this);
    lines_.swap(*aside_);
    aside_.reset();  // what had been loaded instead
    restart_memo_.line = nullptr;
  }
  const uint32_t last = line_count() - 1;
  fire_text_update(DPos(0, 0), end, DPos(line_length(last), last), true, false);
  return true;
}

void DocImpl::drop_text_aside() {
  zevo::EzLockable::Scope lock(*this);
  aside_.reset();
}

bool DocImpl::save_file(zevo::TextFileW& writer) {
  const uint32_t count = line_count();
  for (uint32_t i = 0; i < count && !writer.stopped(); ++i)
    writer.write_line(lines_[i]->text(), lines_[i]->length(), i + 1 == count);
  if (!writer.close()) return false;
  chain_.mark_saved();
  return true;
}

SaveResult DocImpl::save_checked(zevo::TextFileW& writer, const wchar_t* name,
                                 zevo::UnwritableReport* lost) {
  *lost = zevo::UnwritableReport();
  if (!writer.open(name, zevo::TextFileW::kNeverInPlace)) {
    // No temporary file beside the target: the target itself is written, so
    // every line is checked before it is opened.
    *lost = find_unwritable(writer.charset());
    if (lost->count > 0) return SaveResult::kLost;
    return save_unchecked(writer, name);
  }
  zevo::UnwritableCheck check(writer.charset());
  const uint32_t count = line_count();
  // A long text is checked on a worker while this thread writes, so the
  // check costs the save nothing it would notice; a short one, or one for
  // which no thread can be had, line by line as it is written.
  LossCheck worker(*this, check, count);
  const bool aside = count >= kCheckAsideLines && worker.start();
  uint32_t i = 0;
  for (; i < count; ++i) {
    const Line& line = *lines_[i];
    if (aside) {
      if (worker.lost()) break;
    } else {
      check.check_line(line.text(), line.length());
      if (check.report().count > 0) break;
    }
    writer.write_line(line.text(), line.length(), i + 1 == count);
    if (writer.stopped()) {
      // The writer has abandoned its temporary file; what the check would
      // have found no longer matters.
      if (aside) worker.abandon();
      return SaveResult::kStopped;
    }
  }
  if (aside) {
    worker.finish();
  } else {
    for (uint32_t k = i + 1; k < count; ++k)
      check.check_line(lines_[k]->text(), lines_[k]->length());
  }
  *lost = check.report();
  if (lost->count > 0) {
    // Nothing of it reaches the target, however far it got.
    writer.abandon();
    return SaveResult::kLost;
  }
  if (!writer.close()) return SaveResult::kNotWritten;
  chain_.mark_saved();
  return SaveResult::kSaved;
}

SaveResult DocImpl::save_unchecked(zevo::TextFileW& writer, const wchar_t* name) {
  if (!writer.open(name)) return SaveResult::kNotCreated;
  if (save_file(writer)) return SaveResult::kSaved;
  return writer.stopped() ? SaveResult::kStopped : SaveResult::kNotWritten;
}

zevo::UnwritableReport DocImpl::find_unwritable(int charset) const {
  zevo::UnwritableCheck check(charset);
  const uint32_t count = line_count();
  for (uint32_t i = 0; i < count; ++i)
    check.check_line(lines_[i]->text(), lines_[i]->length());
  return check.report();
}

}  // namespace doc
}  // namespace scrivel
