#include "editor/doc/commands.h"

#include "editor/doc/doc_impl.h"
#include "editor/doc/document.h"
#include "editor/doc/line_arena.h"

#include <windows.h>

#include <cstdint>

#include <new>
#include <utility>

namespace scrivel {
namespace doc {

namespace {

// make_unique without the exception: null when memory ran out. Each inverse
// is made before its change, so that a change once made always has one.
template <class T, class... Args>
std::unique_ptr<T> try_make(Args&&... args) {
  return std::unique_ptr<T>(new (std::nothrow) T(std::forward<Args>(args)...));
}

// Room for the n units a change removes and their terminator; null when
// there is none.
std::unique_ptr<wchar_t[]> room_for(uint32_t n) {
  if (n == UINT32_MAX) return nullptr;
  return std::unique_ptr<wchar_t[]>(new (std::nothrow) wchar_t[n + 1]);
}

// s and e corrected into the text and ordered, as every primitive wants them.
void correct_range(const DocImpl& d, DPos& s, DPos& e) {
  d.correct_pos(s);
  d.correct_pos(e);
  DPos::order(s, e);
}

// Address space held while a macro runs, for taking its steps back when a
// later one fails: making again the lines a step removed needs as much as
// they took, and space that the line arena once gave is not given again.
// Only reserved, it costs no memory; it goes back just before the steps are
// taken back, which then find it free.
class TakeBackRoom {
 public:
  TakeBackRoom() = default;
  TakeBackRoom(const TakeBackRoom&) = delete;
  TakeBackRoom& operator=(const TakeBackRoom&) = delete;
  ~TakeBackRoom() { release(); }

  // Holds `bytes` more, with one slab to spare for the first line made;
  // false when the address space is not there.
  bool add(uint64_t bytes) {
    if (bytes == 0) return true;
    const uint64_t wanted = held_ + bytes + (held_ ? 0 : kSlabBytes);
    if (wanted <= reserved_) {
      held_ = wanted;
      return true;
    }
    // Twice the room at once where it can be had, so that a macro of many
    // steps reserves a few times, not once a step.
    for (uint64_t size : {2 * wanted, wanted}) {
      if (size > SIZE_MAX) continue;
      release();
      block_ = VirtualAlloc(nullptr, static_cast<size_t>(size), MEM_RESERVE, PAGE_NOACCESS);
      if (block_) {
        reserved_ = size;
        held_ = wanted;
        return true;
      }
    }
    return false;
  }
  void release() {
    if (block_) VirtualFree(block_, 0, MEM_RELEASE);
    block_ = nullptr;
    reserved_ = 0;
  }

 private:
  void* block_ = nullptr;  // reserved here, released by release
  uint64_t reserved_ = 0;
  uint64_t held_ = 0;  // the part of it that is needed
};

}  // namespace

std::unique_ptr<Command> Insert::perform(Document& doc) const {
  DocImpl& d = doc.impl();
  DPos s = pos_;
  d.correct_pos(s);
  const DPos e = DocImpl::end_of_text(s, text_.units(), text_.length());
  std::unique_ptr<Delete> inverse = try_make<Delete>(s, e);
  if (!inverse) return nullptr;
  const EditOutcome outcome = d.replacing_operation(s, s, text_.units(), text_.length(), nullptr);
  if (!outcome.done) return nullptr;
  d.fire_text_update(s, s, e, outcome.reparsed, true);
  return inverse;
}

bool Insert::perform_only(Document& doc) const {
  DocImpl& d = doc.impl();
  DPos s = pos_;
  d.correct_pos(s);
  const EditOutcome outcome = d.replacing_operation(s, s, text_.units(), text_.length(), nullptr);
  if (!outcome.done) return false;
  d.fire_text_update(s, s, DocImpl::end_of_text(s, text_.units(), text_.length()), outcome.reparsed,
                     true);
  return true;
}

std::unique_ptr<Command> Delete::perform(Document& doc) const {
  DocImpl& d = doc.impl();
  DPos s = start_, e = end_;
  correct_range(d, s, e);
  const uint32_t n = d.range_length(s, e);
  std::unique_ptr<wchar_t[]> deleted = room_for(n);
  if (!deleted) return nullptr;
  wchar_t* const units = deleted.get();  // not owned: the inverse's, filled by the change
  std::unique_ptr<Insert> inverse = try_make<Insert>(s, std::move(deleted), n);
  if (!inverse) return nullptr;
  const EditOutcome outcome = d.replacing_operation(s, e, L"", 0, units);
  if (!outcome.done) return nullptr;
  d.fire_text_update(s, e, s, outcome.reparsed, true);
  return inverse;
}

bool Delete::perform_only(Document& doc) const {
  DocImpl& d = doc.impl();
  DPos s = start_, e = end_;
  correct_range(d, s, e);
  const EditOutcome outcome = d.replacing_operation(s, e, L"", 0, nullptr);
  if (!outcome.done) return false;
  d.fire_text_update(s, e, s, outcome.reparsed, true);
  return true;
}

uint64_t Delete::room_to_take_back(Document& doc) const {
  DocImpl& d = doc.impl();
  DPos s = start_, e = end_;
  correct_range(d, s, e);
  return d.room_to_remake(s, e);
}

std::unique_ptr<Command> Replace::perform(Document& doc) const {
  DocImpl& d = doc.impl();
  DPos s = start_, e = end_;
  correct_range(d, s, e);
  const DPos e2 = DocImpl::end_of_text(s, text_.units(), text_.length());
  const uint32_t n = d.range_length(s, e);
  std::unique_ptr<wchar_t[]> deleted = room_for(n);
  if (!deleted) return nullptr;
  wchar_t* const units = deleted.get();  // not owned: the inverse's, filled by the change
  std::unique_ptr<Replace> inverse = try_make<Replace>(s, e2, std::move(deleted), n);
  if (!inverse) return nullptr;
  const EditOutcome outcome = d.replacing_operation(s, e, text_.units(), text_.length(), units);
  if (!outcome.done) return nullptr;
  d.fire_text_update(s, e, e2, outcome.reparsed, true);
  return inverse;
}

bool Replace::perform_only(Document& doc) const {
  DocImpl& d = doc.impl();
  DPos s = start_, e = end_;
  correct_range(d, s, e);
  const EditOutcome outcome = d.replacing_operation(s, e, text_.units(), text_.length(), nullptr);
  if (!outcome.done) return false;
  d.fire_text_update(s, e, DocImpl::end_of_text(s, text_.units(), text_.length()), outcome.reparsed,
                     true);
  return true;
}

uint64_t Replace::room_to_take_back(Document& doc) const {
  DocImpl& d = doc.impl();
  DPos s = start_, e = end_;
  correct_range(d, s, e);
  return d.room_to_remake(s, e);
}

uint64_t MacroCommand::room_to_take_back(Document& doc) const {
  uint64_t bytes = 0;
  for (const std::unique_ptr<Command>& c : commands_) {
    if (c) bytes += c->room_to_take_back(doc);
  }
  return bytes;
}

std::unique_ptr<Command> MacroCommand::perform(Document& doc) const {
  const unsigned n = size();
  std::unique_ptr<MacroCommand> inverse = try_make<MacroCommand>(0);
  if (!inverse) return nullptr;
  // The one allocation of the standard library here, caught where it
  // happens: the inverse's places must all exist before the first step.
  try {
    inverse->commands_.resize(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  // A macro inside a macro leaves the document busy for the outer one.
  const bool outer = doc.busy_;
  doc.busy_ = true;
  // The inverses run in reverse order: inverse i goes to place n - 1 - i.
  TakeBackRoom room;
  unsigned done = 0;
  bool failed = false;
  for (; done < n; ++done) {
    const Command* step = commands_[done].get();  // not owned
    if (!step) continue;
    // Steps whose taking back could not be held for are not made; the last
    // is never taken back, a failure of its own changing nothing.
    const bool last = done + 1 == n;
    if ((!last && !room.add(step->room_to_take_back(doc))) ||
        !(inverse->commands_[n - 1 - done] = step->perform(doc))) {
      failed = true;
      break;
    }
  }
  if (failed) {
    room.release();
    take_back(doc, *inverse, done);
  }
  doc.busy_ = outer;
  if (!outer) doc.impl().fire_busy_end();
  if (failed) return nullptr;
  return inverse;
}

bool MacroCommand::take_back(Document& doc, const MacroCommand& inverse, unsigned done) {
  // The inverses of steps done - 1 .. 0 stand at places n - done .. n - 1.
  const unsigned n = inverse.size();
  for (unsigned k = n - done; k < n; ++k) {
    const Command* step = inverse.commands_[k].get();  // not owned
    // A step that took back what it removed needs the memory for it again;
    // when that is gone too, the steps before it cannot follow.
    if (step && !step->perform_only(doc)) return false;
  }
  return true;
}

}  // namespace doc
}  // namespace scrivel
