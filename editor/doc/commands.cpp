#include "editor/doc/commands.h"

#include "editor/doc/doc_impl.h"
#include "editor/doc/document.h"

#include <utility>

namespace scrivel {
namespace doc {

std::unique_ptr<Command> Insert::perform(Document& doc) const {
  DocImpl& d = doc.impl();
  DPos s = pos_, e;
  bool reparsed = d.inserting_operation(s, text_.units(), text_.length(), e);
  d.fire_text_update(s, s, e, reparsed, true);
  return std::make_unique<Delete>(s, e);
}

std::unique_ptr<Command> Delete::perform(Document& doc) const {
  DocImpl& d = doc.impl();
  DPos s = start_, e = end_;
  std::unique_ptr<wchar_t[]> deleted;
  uint32_t n;
  bool reparsed = d.deleting_operation(s, e, deleted, n);
  d.fire_text_update(s, e, s, reparsed, true);
  return std::make_unique<Insert>(s, std::move(deleted), n);
}

std::unique_ptr<Command> Replace::perform(Document& doc) const {
  DocImpl& d = doc.impl();
  DPos s = start_, e = end_, e2;
  std::unique_ptr<wchar_t[]> deleted;
  uint32_t n;
  bool deleted_reparsed = d.deleting_operation(s, e, deleted, n);
  DPos at = s;
  bool inserted_reparsed = d.inserting_operation(at, text_.units(), text_.length(), e2);
  d.fire_text_update(s, e, e2, deleted_reparsed || inserted_reparsed, true);
  return std::make_unique<Replace>(s, e2, std::move(deleted), n);
}

std::unique_ptr<Command> MacroCommand::perform(Document& doc) const {
  // A macro inside a macro leaves the document busy for the outer one.
  const bool outer = doc.busy_;
  doc.busy_ = true;
  const unsigned n = size();
  auto inverse = std::make_unique<MacroCommand>(n > 20 ? n : 20);
  // The inverses run in reverse order: inverse i goes to place n - 1 - i.
  inverse->commands_.resize(n);
  for (unsigned i = 0; i < n; ++i) {
    if (commands_[i]) inverse->commands_[n - 1 - i] = commands_[i]->perform(doc);
  }
  doc.busy_ = outer;
  if (!outer) doc.impl().fire_busy_end();
  return inverse;
}

}  // namespace doc
}  // namespace scrivel
