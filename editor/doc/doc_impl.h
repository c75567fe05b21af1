// The document's implementation: the line store, the editing primitive every
// change goes through, text extraction and position arithmetic, the keyword
// set, the listeners and the undo chain.
//
//   Document ──owns──► DocImpl ──owns──► lines (gapbufobj<Line>, at least one)
//                                ├─────► keywords (KeywordSet)
//                                ├─────► chain (UnReDoChain)
//                                └─────► handlers (not owned)
//
// The primitive takes the document lock for its whole duration, has all the
// memory the change needs before it changes anything (it asks the listeners
// for their room too), colours the lines it touched, and neither records
// undo steps nor notifies listeners: the commands do that.
#pragma once

#include "base/ez_lockable.h"
#include "base/gapbuf.h"
#include "base/object.h"
#include "base/runnable.h"
#include "base/storage.h"
#include "base/text/unwritable.h"
#include "editor/doc/doc_event_handler.h"
#include "editor/doc/dpos.h"
#include "editor/doc/file_results.h"
#include "editor/doc/keyword_set.h"
#include "editor/doc/lexer.h"
#include "editor/doc/line.h"
#include "editor/doc/undo_chain.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zevo {
class TextFileR;
class TextFileW;
}  // namespace zevo

namespace scrivel {
namespace doc {

class Document;
struct LoadChunk;  // editor/doc/load_worker.h

// What an editing primitive did.
struct EditOutcome {
  bool done = false;      // false: out of memory, and nothing changed
  bool reparsed = false;  // lines below the change changed colour
};

class DocImpl : public zevo::Object, public zevo::EzLockable, public zevo::Runnable {
 public:
  explicit DocImpl(Document& owner);
  DocImpl(const DocImpl&) = delete;
  DocImpl& operator=(const DocImpl&) = delete;
  ~DocImpl() override;

  // The line store.
  uint32_t line_count() const { return lines_.size(); }
  uint32_t line_length(uint32_t i) const { return lines_[i]->length(); }
  // The line's units; the unit at line_length(i) is the sentinel 0x007F, so
  // this is not a zero-terminated string.
  const wchar_t* line_text(uint32_t i) const { return lines_[i]->text(); }
  // Lines i, i + 1, ... as the store's slots hold them (see Document).
  const Line* const* lines_from(uint32_t i, uint32_t* n) const {
    *n = (i < lines_.gap_start() ? lines_.gap_start() : line_count()) - i;
    return &lines_[i];
  }
  // The line's attribute bytes, with their tokens made and their comment
  // bits fixed up first, under the lock (see Document for who may call it);
  // null when the line has none and there is no memory for them.
  const uint8_t* line_attrs(uint32_t i);

  // Text between s and e (s <= e, both valid) with CR LF between lines.
  uint32_t range_length(const DPos& s, const DPos& e) const;
  // Writes range_length(s, e) units and a terminating zero.
  void get_text(wchar_t* buffer, const DPos& s, const DPos& e) const;

  // Clamps p into the text: (kEndOfText, kEndOfText) becomes the end.
  void correct_pos(DPos& p) const;
  // One step left or right: a surrogate pair is one step; wide moves by words.
  DPos left_of(const DPos& p, bool wide = false);
  DPos right_of(const DPos& p, bool wide = false);
  // Start of the token that holds p (p before the line end).
  DPos word_start_of(const DPos& p);

  // Where n units of text put in at s end: a line further for each line
  // break (line_break.h: CR LF is one, LF CR two).
  static DPos end_of_text(const DPos& s, const wchar_t* text, uint32_t n);
  // The one editing primitive: the text between s and e (valid and ordered:
  // the caller corrects them) is replaced by n units of text. When deleted
  // is not null it receives the old text first, range_length(s, e) units
  // with CR LF between lines and a terminating zero. Everything the change
  // needs (a grown line, the new lines, room for them in the line store and
  // in every listener, see DocEvHandler::reserve_lines) is had before
  // anything changes: when memory runs out the result is not done, and the
  // text, its colouring and the listeners are as they were.
  EditOutcome replacing_operation(const DPos& s, const DPos& e, const wchar_t* text, uint32_t n,
                                  wchar_t* deleted);
  // The address space that making lines s.line + 1 .. e.line again at
  // their capacities would take (line_arena.h), for a change that removes
  // them and may have to be taken back. Taking back a change needs no other
  // new memory: the line it started in keeps its capacity, which never
  // shrinks, and the listeners keep the room of the lines they dropped.
  uint64_t room_to_remake(const DPos& s, const DPos& e) const;
  // Empties the text to one empty line without copying it anywhere, and
  // tells the listeners; it needs no memory, so it cannot fail.
  void delete_all();

  // Replace All's bulk step: puts the k lines of fresh (k >= 1, taken
  // whatever the result) in place of the m lines from `first` on, and
  // colours them. A single line in place of a single line keeps the
  // attribute bytes of its first `kept` units, whose text is as it was, and
  // is coloured again from there. *reparsed: lines below changed colour.
  // False, with the store as it was, when it had no room for the extra lines.
  bool replacing_lines(uint32_t first, uint32_t m, std::vector<LinePtr>& fresh, uint32_t kept,
                       bool* reparsed) noexcept;

  // Moves line i, units, colours (Line::take_attrs) and states, to a block of its exact size
  // (room to type into for a short line), so that the arena can give back
  // the region it leaves once its other lines have moved too. The text is
  // unchanged; false, with the line where it was, when memory ran out.
  bool moving_line(uint32_t i) noexcept;

  // The colouring pass over lines first..last; true when lines after last
  // changed their block-comment state.
  bool reparse(uint32_t first, uint32_t last);
  // Diagnostics for tests and benchmarks: how many lines have attribute
  // bytes (have been read since they were made), one look at every line.
  uint32_t lines_with_attrs() const;

  void set_keywords(const wchar_t* data, size_t count);

  void add_handler(DocEvHandler* h) { handlers_.add(h); }
  void del_handler(DocEvHandler* h) { handlers_.remove_element(h); }
  // How many listeners are registered (a view that ended has left).
  unsigned handler_count() const { return handlers_.size(); }
  void fire_text_update(const DPos& s, const DPos& e, const DPos& e2, bool reparsed, bool normal);
  void fire_keyword_change();
  void fire_dirtyflag_change(bool modified);
  void fire_busy_end();
  // Asks every listener for room for `count` new lines from index `at`;
  // false when one has none (those asked before keep what they reserved).
  bool reserve_in_handlers(uint32_t at, uint32_t count);

  UnReDoChain& chain() { return chain_; }
  Document& owner() { return owner_; }

  // Appends the reader's text and destroys the reader; returns whether the
  // text is in and what the reader found (see Document).
  LoadResult open_file(std::unique_ptr<zevo::TextFileR> reader);
  bool append_loaded(LoadChunk& chunk, bool first);
  bool set_text_aside();
  bool put_text_back();
  void drop_text_aside();
  bool has_text_aside() const { return aside_ != nullptr; }
  // Writes every line and completes the file; true when all of it reached the
  // disk (only then is the text marked as saved).
  bool save_file(zevo::TextFileW& writer);
  // What saving the text in charset would lose (see Document).
  zevo::UnwritableReport find_unwritable(int charset) const;
  // A save that refuses to lose characters (see Document).
  SaveResult save_checked(zevo::TextFileW& writer, const wchar_t* name,
                          zevo::UnwritableReport* lost);
  SaveResult save_unchecked(zevo::TextFileW& writer, const wchar_t* name);

 protected:
  void run() override {}  // no worker thread is ever started for a document

 private:
  // What a load has done so far, for the event at its end and for going
  // back when memory runs out.
  struct LoadProgress {
    DPos end;                           // end of the text loaded so far
    uint32_t first_length = 0;          // length of line 0 before the load
    uint32_t lines_before = 0;          // lines before the load
    uint32_t inserted_after_first = 0;  // new lines put between line 0 and the old line 1
  };
  // The loading itself (see open_file). False when memory ran out.
  bool append_text(zevo::TextFileR& reader, LoadProgress& progress);
  // Makes a line of n units at index `at` (at least 1) and colours it; false
  // when memory ran out (nothing is added then).
  bool insert_line(uint32_t at, const wchar_t* units, uint32_t n, LoadProgress& progress);

  // Teardown runs from the bottom up: the undo chain's commands first, then
  // the lines, the keyword set last. Nothing depends on that order: no
  // command holds a line, and no line its keywords.
  Document& owner_;  // not owned: it owns this
  std::unique_ptr<KeywordSet> keywords_;
  zevo::gapbufobj<Line> lines_;  // owns its lines
  // The text of before a reopen, while the file loads again; null: none.
  std::unique_ptr<zevo::gapbufobj<Line>> aside_;
  zevo::storage<DocEvHandler*> handlers_;  // not owned
  UnReDoChain chain_;
  RestartMemo restart_memo_;  // where an edit in a long line last started colouring again
};

}  // namespace doc
}  // namespace scrivel
