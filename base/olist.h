// A singly linked list that owns its elements. Each element carries its own
// `next` pointer (null at the end), which links without owning: the list
// owns the whole chain, takes each element as its owner (add) and deletes
// them all, head first.
#pragma once

#include "base/object.h"

#include <memory>

namespace zevo {

template <class T>
class olist : public Object {
 public:
  olist() = default;
  olist(const olist&) = delete;
  olist& operator=(const olist&) = delete;
  // Deletes every element, head first. The chain runs through the elements'
  // own next pointers, so the list owns it as a whole and deletes it here.
  ~olist() override {
    while (head_) {
      T* next = head_->next;
      delete head_;
      head_ = next;
    }
  }

  // Appends e at the tail; the list owns it from here.
  void add(std::unique_ptr<T> e) {
    e->next = nullptr;
    T** link = &head_;
    while (*link)
      link = &(*link)->next;
    *link = e.release();
  }

  T* head() const { return head_; }

 private:
  T* head_ = nullptr;  // owned, with everything reachable from it
};

}  // namespace zevo
