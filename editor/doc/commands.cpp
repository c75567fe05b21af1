#include "editor/doc/commands.h"

#include "editor/doc/document.h"

namespace scrivel {
namespace doc {

Insert::~Insert() {
  if (owns_) delete[] text_;
}

Command* Insert::perform(Document& doc) const {
  DocImpl& d = doc.impl();
  DPos s = pos_, e;
  bool reparsed = d.inserting_operation(s, text_, length_, e);
  d.fire_text_update(s, s, e, reparsed, true);
  return new Delete(s, e);
}

Command* Delete::perform(Document& doc) const {
  DocImpl& d = doc.impl();
  DPos s = start_, e = end_;
  wchar_t* deleted;
  uint32_t n;
  bool reparsed = d.deleting_operation(s, e, deleted, n);
  d.fire_text_update(s, e, s, reparsed, true);
  return new Insert(s, deleted, n, true);
}

Replace::~Replace() {
  if (owns_) delete[] text_;
}

Command* Replace::perform(Document& doc) const {
  DocImpl& d = doc.impl();
  DPos s = start_, e = end_, e2;
  wchar_t* deleted;
  uint32_t n;
  bool deleted_reparsed = d.deleting_operation(s, e, deleted, n);
  DPos at = s;
  bool inserted_reparsed = d.inserting_operation(at, text_, length_, e2);
  d.fire_text_update(s, e, e2, deleted_reparsed || inserted_reparsed, true);
  return new Replace(s, e2, deleted, n, true);
}

MacroCommand::~MacroCommand() {
  for (unsigned i = 0; i < commands_.size(); ++i)
    delete commands_[i];
}

Command* MacroCommand::perform(Document& doc) const {
  // A macro inside a macro leaves the document busy for the outer one.
  const bool outer = doc.busy_;
  doc.busy_ = true;
  const unsigned n = commands_.size();
  MacroCommand* inverse = new MacroCommand(n > 20 ? n : 20);
  // The inverses run in reverse order: inverse i goes to place n - 1 - i.
  inverse->commands_.force_size(n);
  for (unsigned i = 0; i < n; ++i)
    inverse->commands_[n - 1 - i] = commands_[i] ? commands_[i]->perform(doc) : nullptr;
  doc.busy_ = outer;
  if (!outer) doc.impl().fire_busy_end();
  return inverse;
}

}  // namespace doc
}  // namespace scrivel
