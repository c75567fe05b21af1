// The undo chain: the inverses of performed commands, oldest first, with the
// redo steps after the most recent one, the saved-state marker from which the
// modified flag derives, and the undo limit.
//
//   steps: [s0  s1  s2 | s3  s4]
//                  done = 3: s0..s2 undo, s3 and s4 redo
//   saved: the value done had when the text was saved (0: before the oldest
//   step); kSavedGone when that state has been dropped.
#pragma once

#include "base/object.h"

#include <cstddef>
#include <cstdint>
#include <deque>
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
  // steps and the oldest steps beyond the limit. Each of the three is false
  // when the command failed: the document and the chain are as they were.
  bool execute(const Command& command, Document& doc);
  bool undo(Document& doc);
  bool redo(Document& doc);
  // Deletes every step; the current state becomes the saved one.
  void clear();

  bool can_undo() const { return done_ > 0; }
  bool can_redo() const { return done_ < steps_.size(); }
  bool is_modified() const { return done_ != saved_; }
  void mark_saved() { saved_ = done_; }
  // 0 is taken as 1; kNoLimit keeps every step. Applies from the next execute.
  void set_limit(uint32_t n) { limit_ = n == 0 ? 1 : n; }
  uint32_t size() const { return static_cast<uint32_t>(steps_.size()); }

 private:
  static constexpr size_t kSavedGone = static_cast<size_t>(-1);

  // A deque: a step is added at the back and the oldest goes from the front,
  // each at no cost to the others, in 4 bytes a step.
  std::deque<std::unique_ptr<Command>> steps_;
  size_t done_ = 0;  // steps before it undo, those from it on redo
  size_t saved_ = 0;
  uint32_t limit_ = kNoLimit;
};

}  // namespace doc
}  // namespace scrivel
