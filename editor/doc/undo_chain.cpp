#include "editor/doc/undo_chain.h"

#include "editor/doc/commands.h"

#include <new>
#include <utility>

namespace scrivel {
namespace doc {

UnReDoChain::UnReDoChain() = default;

UnReDoChain::~UnReDoChain() = default;

void UnReDoChain::clear() {
  for (size_t i = 0; i < count_; ++i)
    step(i).reset();
  count_ = 0;
  first_ = 0;
  done_ = 0;
  saved_ = 0;
}

bool UnReDoChain::grow() {
  // 16 slots at first: most documents see a few steps; the ring then doubles.
  const size_t capacity = capacity_ ? 2 * capacity_ : 16;
  if (capacity > static_cast<size_t>(-1) / sizeof(std::unique_ptr<Command>)) return false;
  std::unique_ptr<std::unique_ptr<Command>[]> bigger(new (std::nothrow)
                                                         std::unique_ptr<Command>[capacity]);
  if (!bigger) return false;
  for (size_t i = 0; i < count_; ++i)
    bigger[i] = std::move(step(i));
  slots_ = std::move(bigger);
  capacity_ = capacity;
  first_ = 0;
  return true;
}

bool UnReDoChain::execute(const Command& command, Document& doc) {
  // The redo steps give their places to the new one; only a chain with no
  // redo step and every slot used must grow first.
  if (done_ == capacity_ && !grow()) return false;
  std::unique_ptr<Command> inverse = command.perform(doc);
  if (!inverse) return false;
  // The redo steps go; so does the saved state if it was one of theirs.
  if (saved_ != kSavedGone && saved_ > done_) saved_ = kSavedGone;
  for (size_t i = done_; i < count_; ++i)
    step(i).reset();
  count_ = done_;

  step(count_) = std::move(inverse);
  ++count_;
  ++done_;

  // The newest step always survives: the limit is at least 1.
  while (count_ > limit_) {
    step(0).reset();
    first_ = (first_ + 1) & (capacity_ - 1);
    --count_;
    --done_;
    if (saved_ == 0) {
      saved_ = kSavedGone;  // the state before the oldest step is gone
    } else if (saved_ != kSavedGone) {
      --saved_;
    }
  }
  return true;
}

// Listeners told during the step see it still done while it is undone, and
// done already while it is redone.
bool UnReDoChain::undo(Document& doc) {
  if (done_ == 0) return true;
  std::unique_ptr<Command>& undone = step(done_ - 1);
  std::unique_ptr<Command> redo_step = undone->perform(doc);
  if (!redo_step) return false;
  undone = std::move(redo_step);  // the redo step replaces the undone one
  --done_;
  return true;
}

bool UnReDoChain::redo(Document& doc) {
  if (done_ == count_) return true;
  std::unique_ptr<Command>& redone = step(done_);
  ++done_;
  std::unique_ptr<Command> undo_step = redone->perform(doc);
  if (!undo_step) {
    --done_;
    return false;
  }
  redone = std::move(undo_step);
  return true;
}

}  // namespace doc
}  // namespace scrivel
