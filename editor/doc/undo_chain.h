// The undo chain: the inverses of performed commands, oldest first, with the
// redo steps after the most recent one, the saved-state marker from which the
// modified flag derives, and the undo limit.
//
//   sentinel <-> n1 <-> n2 <-> n3 <-> n4 <-> (sentinel)
//                       ^last_op     redo steps
//   saved_pos: the node that was last_op when the text was saved; the
//   sentinel for "before the oldest node"; null when that state is gone.
#pragma once

#include "base/object.h"

#include <cstdint>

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
  // steps and the oldest steps beyond the limit.
  void execute(const Command& command, Document& doc);
  void undo(Document& doc);
  void redo(Document& doc);
  // Deletes every step; the current state becomes the saved one.
  void clear();

  bool can_undo() const { return last_op_ != &sentinel_; }
  bool can_redo() const { return last_op_->next != &sentinel_; }
  bool is_modified() const { return last_op_ != saved_pos_; }
  void mark_saved() { saved_pos_ = last_op_; }
  // 0 is taken as 1; kNoLimit keeps every step. Applies from the next execute.
  void set_limit(uint32_t n) { limit_ = n == 0 ? 1 : n; }
  uint32_t size() const { return num_; }

 private:
  struct Node : zevo::Object {
    explicit Node(Command* c = nullptr) : command(c) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override;
    Node* next = nullptr;
    Node* prev = nullptr;
    Command* command;  // owned; null only in the sentinel
  };

  void delete_redo_steps();

  Node sentinel_;
  Node* saved_pos_;  // not owned; may be null
  Node* last_op_;    // not owned
  uint32_t num_ = 0;
  uint32_t limit_ = kNoLimit;
};

}  // namespace doc
}  // namespace scrivel
