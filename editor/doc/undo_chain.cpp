#include "editor/doc/undo_chain.h"

#include "editor/doc/commands.h"

namespace scrivel {
namespace doc {

UnReDoChain::Node::~Node() {
  delete command;
}

UnReDoChain::UnReDoChain() : saved_pos_(&sentinel_), last_op_(&sentinel_) {
  sentinel_.next = &sentinel_;
  sentinel_.prev = &sentinel_;
}

UnReDoChain::~UnReDoChain() {
  clear();
}

void UnReDoChain::clear() {
  Node* n = sentinel_.next;
  while (n != &sentinel_) {
    Node* next = n->next;
    delete n;
    n = next;
  }
  sentinel_.next = &sentinel_;
  sentinel_.prev = &sentinel_;
  saved_pos_ = &sentinel_;
  last_op_ = &sentinel_;
  num_ = 0;
}

void UnReDoChain::delete_redo_steps() {
  Node* n = last_op_->next;
  uint32_t deleted = 0;
  while (n->command) {  // the sentinel, with no command, ends the list
    Node* next = n->next;
    if (n == saved_pos_) saved_pos_ = nullptr;  // the saved state is gone
    delete n;
    n = next;
    ++deleted;
  }
  last_op_->next = &sentinel_;
  sentinel_.prev = last_op_;
  num_ -= deleted;
}

void UnReDoChain::execute(const Command& command, Document& doc) {
  Command* inverse = command.perform(doc);
  if (!inverse) return;
  delete_redo_steps();

  Node* node = new Node(inverse);
  node->prev = last_op_;
  node->next = &sentinel_;
  last_op_->next = node;
  sentinel_.prev = node;
  last_op_ = node;
  ++num_;

  // The newest node always survives: the limit is at least 1.
  while (num_ > limit_) {
    Node* oldest = sentinel_.next;
    sentinel_.next = oldest->next;
    oldest->next->prev = &sentinel_;
    if (saved_pos_ == &sentinel_) {
      saved_pos_ = nullptr;  // the state before the oldest step is gone
    } else if (saved_pos_ == oldest) {
      saved_pos_ = &sentinel_;  // the sentinel now stands for it
    }
    delete oldest;
    --num_;
  }
}

void UnReDoChain::undo(Document& doc) {
  if (last_op_ == &sentinel_) return;
  Node* node = last_op_;
  Command* redo_step = node->command->perform(doc);
  delete node->command;
  node->command = redo_step;
  last_op_ = node->prev;
}

void UnReDoChain::redo(Document& doc) {
  Node* node = last_op_->next;
  if (node == &sentinel_) return;
  last_op_ = node;
  Command* undo_step = node->command->perform(doc);
  delete node->command;
  node->command = undo_step;
}

}  // namespace doc
}  // namespace scrivel
