// The face of the document subsystem: the view, the search and the main
// window read, edit, load, save, undo and configure the text through it.
// Every operation forwards to the DocImpl it owns, out of line, so that this
// header brings in none of the store, the lexer or the undo chain.
#pragma once

#include "base/object.h"
#include "base/text/unwritable.h"
#include "editor/doc/commands.h"
#include "editor/doc/doc_event_handler.h"
#include "editor/doc/dpos.h"
#include "editor/doc/file_results.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zevo {
class TextFileR;
class TextFileW;
}  // namespace zevo

namespace scrivel {
namespace doc {

class DocImpl;     // editor/doc/doc_impl.h
class Line;        // editor/doc/line.h
struct LoadChunk;  // editor/doc/load_worker.h

// Threads. Every operation is for the main thread (the one that made the
// document), except four that a worker thread may call:
//
//   line_text, line_length, only read, and take no lock: a worker may call
//   lines_from              them while the main thread waits for it, or goes
//                           on without changing the text (a checked save
//                           writes the lines while its worker checks them)
//   line_attrs              writes (it makes a line's tokens and fixes its
//                           comment bits), so it takes the document's lock:
//                           a worker's call waits while the main thread is
//                           in an editing primitive or a listener's call,
//                           and sees the text as the primitive left it
//
// The lock is taken only while a worker is counted (ThreadManager), and by
// the editing primitives, line_attrs and each broadcast to the listeners.
// So that nobody waits for ever, the main thread never waits for a worker
// while it holds the lock (from an editing primitive or a listener's call),
// and a worker takes no lock but the document's, and that only in
// line_attrs.
class Document : public zevo::Object {
 public:
  Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  ~Document() override;

  // The implementation, for the view and the tests, which include doc_impl.h.
  DocImpl& impl() { return *impl_; }

  // Listeners (not owned) hear of every change, in the order they were added.
  void add_handler(DocEvHandler* h);
  // Removes h (the last entry takes its place); nothing when h is not there.
  void del_handler(DocEvHandler* h);

  uint32_t line_count() const;
  uint32_t line_length(uint32_t i) const;
  // The line's units; the unit at line_length(i) is the sentinel 0x007F, so
  // this is not a zero-terminated string.
  const wchar_t* line_text(uint32_t i) const;
  // Lines i, i + 1, ... (i < line_count()) for a scan over many of them:
  // *n >= 1 of them follow one another in the array returned (the store is a
  // gap buffer; the next piece begins at line i + *n). Valid, like
  // line_text, until the text next changes.
  const Line* const* lines_from(uint32_t i, uint32_t* n) const;
  // The line's attribute bytes, with their tokens and comment bits made
  // first where the line has none yet; valid until the text next changes.
  // Null when the line has none and there is no memory for them: the line
  // is then shown uncoloured and its word steps are character steps, and
  // the next call tries again.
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

  // Performs the command as one undo step. False when it failed for want
  // of memory: the text, the undo chain and what the listeners know are as
  // they were (commands.h).
  bool execute(const Command& command);
  // The same for the newest step and the next redo step; a step that failed
  // stays where it was, to be tried again. True when there is none.
  bool undo();
  bool redo();
  bool can_undo() const;
  bool can_redo() const;
  bool is_modified() const;
  // The text matches no saved state (a text restored from elsewhere): the
  // document is modified, whatever undo and redo do, until it is saved.
  void forget_saved();
  // 0 is taken as 1; 0xFFFFFFFF (the setting -1) keeps every step.
  void set_undo_limit(uint32_t n);

  // Installs the keyword set of a keyword file's units (null, 0: the empty
  // set), re-colours every line and tells the listeners.
  void set_keywords(const wchar_t* data, size_t count);

  // Deletes all text, keeping no copy of it, and empties the undo chain:
  // one empty line, not modified. It needs no memory, so it cannot fail.
  void clear_all();
  // Appends the text of an opened reader, 1024 units at a time, and destroys
  // the reader; returns what the reader found beside the text. text_in is
  // false when the text does not fit in memory: the document then holds what
  // it held before (after clear_all, one empty line) and nobody is told.
  LoadResult open_file(std::unique_ptr<zevo::TextFileR> reader);
  // The lines of a chunk that a LoadWorker read, taken over (the chunk is
  // empty afterwards) and added after the text
  // (first: the first chunk of a load, after clear_all, whose first line
  // goes into the empty line 0), coloured as open_file colours, and told to
  // the listeners as text loaded at the end: no undo step, not modified.
  // False when memory ran out: the document and its listeners are then as
  // before the call.
  bool append_loaded(LoadChunk& chunk, bool first);
  // A reopen: the text is set aside (the listeners see it go, as with
  // clear_all) while the file loads again, and put back, as it was, when
  // that load is stopped or fails; a load that succeeds drops it, and the
  // undo chain is emptied then, as clear_all empties it (meanwhile it stays
  // as it is, for the text set aside: for an unmodified text only, so that
  // nothing counts as modified during the load). set_text_aside is false, and changes nothing, when
  // there is no memory for the empty text or a text is set aside already; put_text_back is false
  // when nothing is set aside or the listeners have no room for the lines (the text then stays as
  // it is).
  bool set_text_aside();
  bool put_text_back();
  void drop_text_aside();
  bool has_text_aside() const;
  // Writes every line through an opened writer and completes the file. The
  // text counts as saved only when the writer reports that all of it reached
  // the disk; after a failure the document stays modified.
  bool save_file(zevo::TextFileW& writer);
  // Before a save: the characters of the text that a TextFileW for charset
  // would not write as themselves (a "?", a default character, a best-fit
  // look-alike, or bytes that read back as something else), counted, and
  // the first UnwritableReport::kListed of them with their line and column
  // (from 0, in UTF-16 units); count 0 when the save loses nothing. The
  // lines are read where they are, never copied; a text that loses nothing
  // costs one pass over its units (base/text/unwritable.h has the rules per
  // character set). Changes nothing, tells no listener.
  zevo::UnwritableReport find_unwritable(int charset) const;
  // Saves the text to name through writer (not yet opened, and closed or
  // abandoned afterwards), refusing to lose a character: each line is
  // checked by find_unwritable's rules just before it is written, so the
  // common save, which loses nothing, reads every line once. At the first
  // line that would lose one, nothing more is written, the temporary file
  // goes and the target keeps its old text; the check goes on to the end so
  // that *lost reports the whole text, and the result is kLost (*lost is
  // empty otherwise). Where the target's folder takes no temporary file, the
  // target is written in place, and then the whole text is checked before
  // the target is opened. A writer whose progress observer asks to stop
  // ends the save with kStopped: the temporary file goes, the target keeps
  // its old text and the document stays modified.
  SaveResult save_checked(zevo::TextFileW& writer, const wchar_t* name,
                          zevo::UnwritableReport* lost);
  // The same save writing every character as the encoder does, for when the
  // user has chosen to lose them: never kLost.
  SaveResult save_unchecked(zevo::TextFileW& writer, const wchar_t* name);

  // True while a macro command or a replace-all record is being performed.
  bool is_busy() const { return busy_; }

 private:
  friend class MacroCommand;      // sets busy_ around its sub-commands
  friend class ReplaceAllRecord;  // and around its runs of lines

  std::unique_ptr<DocImpl> impl_;
  bool busy_ = false;
};

}  // namespace doc
}  // namespace scrivel
