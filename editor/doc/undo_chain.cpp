#include "editor/doc/undo_chain.h"

#include "editor/doc/commands.h"

#include <utility>

namespace scrivel {
namespace doc {

UnReDoChain::UnReDoChain() = default;

UnReDoChain::~UnReDoChain() = default;

void UnReDoChain::clear() {
  steps_.clear();
  done_ = 0;
  saved_ = 0;
}

bool UnReDoChain::execute(const Command& command, Document& doc) {
  std::unique_ptr<Command> inverse = command.perform(doc);
  if (!inverse) return false;
  // The redo steps go; so does the saved state if it was one of theirs.
  if (saved_ != kSavedGone && saved_ > done_) saved_ = kSavedGone;
  steps_.resize(done_);

  steps_.push_back(std::move(inverse));
  ++done_;

  // The newest step always survives: the limit is at least 1.
  while (steps_.size() > limit_) {
    steps_.pop_front();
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
  if (done_ == 0) return false;
  std::unique_ptr<Command>& step = steps_[done_ - 1];
  std::unique_ptr<Command> redo_step = step->perform(doc);
  if (!redo_step) return false;  // the step stays, to be tried again
  step = std::move(redo_step);   // the redo step replaces the undone one
  --done_;
  return true;
}

bool UnReDoChain::redo(Document& doc) {
  if (done_ == steps_.size()) return false;
  std::unique_ptr<Command>& step = steps_[done_];
  ++done_;
  std::unique_ptr<Command> undo_step = step->perform(doc);
  if (!undo_step) {
    --done_;
    return false;
  }
  step = std::move(undo_step);
  return true;
}

}  // namespace doc
}  // namespace scrivel
