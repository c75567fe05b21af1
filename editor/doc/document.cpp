/*
 * Passes the text, position, load and save calls straight to the implementation object, and adds
 * the bookkeeping that keeps listeners' view of the modified flag in step with the undo chain.
 * Edits, undo and redo read the flag before and after the chain runs and broadcast it only when it
 * flipped. Operations that empty the history broadcast false unconditionally, after the chain has
 * been cleared.
 */
#include "editor/doc/document.h"

#include "base/text/text_file_r.h"
#include "editor/doc/doc_impl.h"

#include <utility>

namespace scrivel {
namespace doc {

// impl_ is declared before busy_, so DocImpl is constructed while this object is still incomplete:
// its constructor must not read busy_.
Document::Document() : impl_(std::make_unique<DocImpl>(*this)) {}

// Defined here because unique_ptr needs the complete DocImpl to delete it, and the header only
// declares that class.
Document::~Document() = default;

void Document::add_handler(DocEvHandler* h) {
  impl_->add_handler(h);
}

void Document::del_handler(DocEvHandler* h) {
  impl_->del_handler(h);
}

uint32_t Document::line_count() const {
  return impl_->line_count();
}

uint32_t Document::line_length(uint32_t i) const {
  return impl_->line_length(i);
}

const wchar_t* Document::line_text(uint32_t i) const {
  return impl_->line_text(i);
}

const Line* const* Document::lines_from(uint32_t i, uint32_t* n) const {
  return impl_->lines_from(i, n);
}

const uint8_t* Document::line_attrs(uint32_t i) {
  return impl_->line_attrs(i);
}

uint32_t Document::range_length(const DPos& s, const DPos& e) const {
  return impl_->range_length(s, e);
}

void Document::get_text(wchar_t* buffer, const DPos& s, const DPos& e) const {
  impl_->get_text(buffer, s, e);
}

void Document::correct_pos(DPos& p) const {
  impl_->correct_pos(p);
}

DPos Document::left_of(const DPos& p, bool wide) {
  return impl_->left_of(p, wide);
}

DPos Document::right_of(const DPos& p, bool wide) {
  return impl_->right_of(p, wide);
}

DPos Document::word_start_of(const DPos& p) {
  return impl_->word_start_of(p);
}

bool Document::can_undo() const {
  return impl_->chain().can_undo();
}

bool Document::can_redo() const {
  return impl_->chain().can_redo();
}

bool Document::is_modified() const {
  return impl_->chain().is_modified();
}

// Broadcasts true only on the change from unmodified; a text already modified stays so and
// listeners hear nothing.
void Document::forget_saved() {
  const bool was_modified = is_modified();
  impl_->chain().forget_saved();
  if (!was_modified) impl_->fire_dirtyflag_change(true);
}

void Document::set_undo_limit(uint32_t n) {
  impl_->chain().set_limit(n);
}

void Document::set_keywords(const wchar_t* data, size_t count) {
  impl_->set_keywords(data, count);
}

LoadResult Document::open_file(std::unique_ptr<zevo::TextFileR> reader) {
  return impl_->open_file(std::move(reader));
}

bool Document::append_loaded(LoadChunk& chunk, bool first) {
  return impl_->append_loaded(chunk, first);
}

bool Document::set_text_aside() {
  return impl_->set_text_aside();
}

bool Document::put_text_back() {
  return impl_->put_text_back();
}

// Empties the history even when nothing is set aside, so call it only once the reload has
// succeeded; before that, put_text_back still needs the chain that matches the old text.
void Document::drop_text_aside() {
  impl_->drop_text_aside();
  // The reloaded text starts a new history, as after clear_all.
  impl_->chain().clear();
  impl_->fire_dirtyflag_change(false);
}

bool Document::has_text_aside() const {
  return impl_->has_text_aside();
}

bool Document::save_file(zevo::TextFileW& writer) {
  return impl_->save_file(writer);
}

zevo::UnwritableReport Document::find_unwritable(int charset) const {
  return impl_->find_unwritable(charset);
}

SaveResult Document::save_checked(zevo::TextFileW& writer, const wchar_t* name,
                                  zevo::UnwritableReport* lost) {
  return impl_->save_checked(writer, name, lost);
}

SaveResult Document::save_unchecked(zevo::TextFileW& writer, const wchar_t* name) {
  return impl_->save_unchecked(writer, name);
}

// The first edit after a save takes the flag from false to true and is broadcast; a second leaves
// it true and is not. A failed command returns before the comparison.
bool Document::execute(const Command& command) {
  const bool was_modified = is_modified();
  if (!impl_->chain().execute(command, *this)) return false;
  if (is_modified() != was_modified) impl_->fire_dirtyflag_change(is_modified());
  return true;
}

bool Document::undo() {
  const bool was_modified = is_modified();
  if (!impl_->chain().undo(*this)) return false;
  if (is_modified() != was_modified) impl_->fire_dirtyflag_change(is_modified());
  return true;
}

// Redo can flip the flag either way: with a save between steps A and B and both undone, redoing A
// broadcasts false and redoing B broadcasts true.
bool Document::redo() {
  const bool was_modified = is_modified();
  if (!impl_->chain().redo(*this)) return false;
  if (is_modified() != was_modified) impl_->fire_dirtyflag_change(is_modified());
  return true;
}

void Document::clear_all() {
  impl_->delete_all();
  impl_->chain().clear();
  impl_->fire_dirtyflag_change(false);
}

}  // namespace doc
}  // namespace scrivel
