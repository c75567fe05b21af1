#include "editor/doc/document.h"

#include "base/text/text_file_r.h"

#include <utility>

namespace scrivel {
namespace doc {

Document::Document() : impl_(std::make_unique<DocImpl>(*this)) {}

Document::~Document() = default;

LoadResult Document::open_file(std::unique_ptr<zevo::TextFileR> reader) {
  return impl_->open_file(std::move(reader));
}

void Document::execute(const Command& command) {
  bool was_modified = is_modified();
  impl_->chain().execute(command, *this);
  if (is_modified() != was_modified) impl_->fire_dirtyflag_change(is_modified());
}

void Document::undo() {
  if (!can_undo()) return;
  bool was_modified = is_modified();
  impl_->chain().undo(*this);
  if (is_modified() != was_modified) impl_->fire_dirtyflag_change(is_modified());
}

void Document::redo() {
  if (!can_redo()) return;
  bool was_modified = is_modified();
  impl_->chain().redo(*this);
  if (is_modified() != was_modified) impl_->fire_dirtyflag_change(is_modified());
}

void Document::clear_all() {
  execute(Delete(DPos(0, 0), DPos(kEndOfText, kEndOfText)));
  impl_->chain().clear();
  impl_->fire_dirtyflag_change(false);
}

}  // namespace doc
}  // namespace scrivel
