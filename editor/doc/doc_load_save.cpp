// Loading a file into the document and saving it.
#include "editor/doc/doc_impl.h"

#include "base/runnable.h"
#include "base/text/text_file_r.h"
#include "base/text/text_file_w.h"
#include "base/text/unwritable.h"
#include "editor/doc/lexer.h"
#include "editor/doc/load_worker.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>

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
bool DocImpl::append_text(zevo::TextFileR& reader, LoadProgress& progress) {
  wchar_t piece[kPieceUnits];
  LineGatherer gathered;
  uint32_t n = 0;
  bool line_ended = false;  // a line end was read: the next text starts line n + 1
  while (reader.state() != zevo::kEOF) {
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
