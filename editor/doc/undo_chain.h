// The undo chain: the inverses of performed commands, oldest first, with the
// redo steps after the most recent one, the saved-state marker from which the
// modified flag derives, and the undo limit.
//
//   steps: [s0  s1  s2 | s3  s4]
//                  done = 3: s0..s2 undo, s3 and s4 redo
//   saved: the value done had when the text was saved (0: before the oldest
//   step); kSavedGone when that state has been dropped.
//
// A command that fails (out of memory) leaves the chain as it was: an
// undone or redone step stays where it was, to be tried again.
#pragma once

#include "base/object.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace scrivel {
namespace doc {

class Command;
class Document;

class UnReDoChain : public zevo::Object {
 public:
  static constexpr uint32_t kNoLimit = 0xFFFFFFFF;

  UnReDoChain();
  UnReDoChain(const UnReDoChain&) = delete;
  UnReDoChain& operator=(const UnReDoChain&) = delete;
  ~UnReDoChain() override;

  // Performs the command on doc and records its inverse, dropping the redo
  // steps and the oldest steps beyond the limit. False when the command
  // failed (out of memory): the document and the chain are as they were.
  bool execute(const Command& command, Document& doc);
  // False when the step failed: the document and the chain are as they
  // were, and the same step can be tried again. True when there was none.
  bool undo(Document& doc);
  bool redo(Document& doc);
  // Deletes every step; the current state becomes the saved one.
  void clear();

  bool can_undo() const { return done_ > 0; }
  bool can_redo() const { return done_ < count_; }
  bool is_modified() const { return done_ != saved_; }
  void mark_saved() { saved_ = done_; }
  // No state of the chain is the saved one: modified, whatever undo and
  // redo do, until the next mark_saved.
  void forget_saved() { saved_ = kSavedGone; }
  // 0 is taken as 1; kNoLimit keeps every step. Applies from the next execute.
  void set_limit(uint32_t n) { limit_ = n == 0 ? 1 : n; }
  uint32_t size() const { return static_cast<uint32_t>(count_); }

 private:
  static constexpr size_t kSavedGone = static_cast<size_t>(-1);

  std::unique_ptr<Command>& step(size_t i) { return slots_[(first_ + i) & (capacity_ - 1)]; }
  // Doubles the ring (without the exception); false when memory ran out.
  bool grow();

  // The steps in a ring of slots: a step is added at the back and the oldest
  // goes from the front, each at no cost to the others, in 4 bytes a slot.
  // The room for a new step is made before its command runs, so that a
  // command that changed the text always finds a place for its inverse.
  std::unique_ptr<std::unique_ptr<Command>[]> slots_;
  size_t capacity_ = 0;  // 0 or a power of two
  size_t first_ = 0;     // slot of step 0
  size_t count_ = 0;
  size_t done_ = 0;  // steps before it undo, those from it on redo
  size_t saved_ = 0;
  uint32_t limit_ = kNoLimit;
};

}  // namespace doc
}  // namespace scrivel
