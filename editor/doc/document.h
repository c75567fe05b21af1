// The face of the document subsystem: the view, the search and the main
// window read, edit, load, save, undo and configure the text through it.
// Every operation forwards to the DocImpl it owns.
#pragma once

#include "base/object.h"
#include "base/text/unwritable.h"
#include "editor/doc/commands.h"
#include "editor/doc/doc_event_handler.h"
#include "editor/doc/doc_impl.h"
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

class Document : public zevo::Object {
 public:
  Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  ~Document() override;

  DocImpl& impl() { return *impl_; }

  // Listeners (not owned) hear of every change, in the order they were added.
  void add_handler(DocEvHandler* h) { impl_->add_handler(h); }
  // Removes h (the last entry takes its place); nothing when h is not there.
  void del_handler(DocEvHandler* h) { impl_->del_handler(h); }

  uint32_t line_count() const { return impl_->line_count(); }
  uint32_t line_length(uint32_t i) const { return impl_->line_length(i); }
  const wchar_t* line_text(uint32_t i) const { return impl_->line_text(i); }
  const uint8_t* line_attrs(uint32_t i) { return impl_->line_attrs(i); }
  uint32_t range_length(const DPos& s, const DPos& e) const { return impl_->range_length(s, e); }
  void get_text(wchar_t* buffer, const DPos& s, const DPos& e) const {
    impl_->get_text(buffer, s, e);
  }
  void correct_pos(DPos& p) const { impl_->correct_pos(p); }
  DPos left_of(const DPos& p, bool wide = false) { return impl_->left_of(p, wide); }
  DPos right_of(const DPos& p, bool wide = false) { return impl_->right_of(p, wide); }
  DPos word_start_of(const DPos& p) { return impl_->word_start_of(p); }

  // Performs the command as one undo step.
  void execute(const Command& command);
  void undo();
  void redo();
  bool can_undo() const { return impl_->chain().can_undo(); }
  bool can_redo() const { return impl_->chain().can_redo(); }
  bool is_modified() const { return impl_->chain().is_modified(); }
  // 0 is taken as 1; 0xFFFFFFFF (the setting -1) keeps every step.
  void set_undo_limit(uint32_t n) { impl_->chain().set_limit(n); }

  // Installs the keyword set of a keyword file's units (null, 0: the empty
  // set), re-colours every line and tells the listeners.
  void set_keywords(const wchar_t* data, size_t count) { impl_->set_keywords(data, count); }

  // Deletes all text through the undo chain, then empties the chain: one empty
  // line, not modified.
  void clear_all();
  // Appends the text of an opened reader, 1024 units at a time, and destroys
  // the reader; returns what the reader found beside the text. text_in is
  // false when the text does not fit in memory: the document then holds what
  // it held before (after clear_all, one empty line) and nobody is told.
  LoadResult open_file(std::unique_ptr<zevo::TextFileR> reader);
  // Writes every line through an opened writer and completes the file. The
  // text counts as saved only when the writer reports that all of it reached
  // the disk; after a failure the document stays modified.
  bool save_file(zevo::TextFileW& writer) { return impl_->save_file(writer); }
  // Before a save: the characters of the text that a TextFileW for charset
  // would not write as themselves (a "?", a default character, a best-fit
  // look-alike, or bytes that read back as something else), counted, and
  // the first UnwritableReport::kListed of them with their line and column
  // (from 0, in UTF-16 units); count 0 when the save loses nothing. The
  // lines are read where they are, never copied; a text that loses nothing
  // costs one pass over its units (base/text/unwritable.h has the rules per
  // character set). Changes nothing, tells no listener.
  zevo::UnwritableReport find_unwritable(int charset) const {
    return impl_->find_unwritable(charset);
  }
  // Saves the text to name through writer (not yet opened, and closed or
  // abandoned afterwards), refusing to lose a character: each line is
  // checked by find_unwritable's rules just before it is written, so the
  // common save, which loses nothing, reads every line once. At the first
  // line that would lose one, nothing more is written, the temporary file
  // goes and the target keeps its old text; the check goes on to the end so
  // that *lost reports the whole text, and the result is kLost (*lost is
  // empty otherwise). Where the target's folder takes no temporary file, the
  // target is written in place, and then the whole text is checked before
  // the target is opened.
  SaveResult save_checked(zevo::TextFileW& writer, const wchar_t* name,
                          zevo::UnwritableReport* lost) {
    return impl_->save_checked(writer, name, lost);
  }
  // The same save writing every character as the encoder does, for when the
  // user has chosen to lose them: never kLost.
  SaveResult save_unchecked(zevo::TextFileW& writer, const wchar_t* name) {
    return impl_->save_unchecked(writer, name);
  }

  // True while a macro command (such as replace-all) is being performed.
  bool is_busy() const { return busy_; }

 private:
  friend class MacroCommand;  // sets busy_ around its sub-commands

  std::unique_ptr<DocImpl> impl_;
  bool busy_ = false;
};

}  // namespace doc
}  // namespace scrivel
