// A singly linked list that owns its elements. Each element carries its own
// `next` pointer (null at the end).
#pragma once

#include "base/object.h"

namespace zevo {

template <class T>
class olist : public Object {
 public:
  olist() = default;
  olist(const olist&) = delete;
  olist& operator=(const olist&) = delete;
  // Deletes every element, head first.
  ~olist() override {
    while (head_) {
      T* next = head_->next;
      delete head_;
      head_ = next;
    }
  }

  // Appends e at the tail; the list takes ownership.
  void add(T* e) {
    e->next = nullptr;
    T** link = &head_;
    while (*link)
      link = &(*link)->next;
    *link = e;
  }

  T* head() const { return head_; }

 private:
  T* head_ = nullptr;  // owned, with everything reachable from it
};

}  // namespace zevo
