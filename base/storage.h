// A growable array of plain values or non-owned pointers, allocated through
// the memory manager. It never destroys what its elements point to.
// Growth multiplies the capacity by 4; the array never shrinks.
#pragma once

#include "base/memory_manager.h"
#include "base/object.h"

#include <cstring>
#include <type_traits>

namespace zevo {

template <class T>
class storage : public Object {
  static_assert(std::is_trivially_copyable<T>::value, "storage holds plain values");

 public:
  explicit storage(unsigned capacity)
      : capacity_(capacity), count_(0), array_(allocate(capacity)) {}
  storage(const storage&) = delete;
  storage& operator=(const storage&) = delete;
  ~storage() override { mem().dealloc(array_, capacity_ * sizeof(T)); }

  unsigned size() const { return count_; }
  unsigned capacity() const { return capacity_; }
  T& operator[](unsigned i) { return array_[i]; }
  const T& operator[](unsigned i) const { return array_[i]; }

  // Appends e and returns the new count.
  unsigned add(const T& e) {
    if (count_ == capacity_) resize_array(capacity_ ? capacity_ * 4 : 4);
    array_[count_] = e;
    return ++count_;
  }

  // Sets the count to n, growing the array to exactly n slots when needed.
  // Slots that come into use are zeroed.
  void force_size(unsigned n) {
    if (n > capacity_) resize_array(n);
    if (n > count_) std::memset(static_cast<void*>(array_ + count_), 0, (n - count_) * sizeof(T));
    count_ = n;
  }

  // Removes the last occurrence of e by moving the last element into its
  // slot: the order of the rest is not kept.
  void remove_element(const T& e) {
    for (unsigned i = count_; i-- > 0;) {
      if (array_[i] == e) {
        array_[i] = array_[count_ - 1];
        --count_;
        return;
      }
    }
  }

 private:
  static T* allocate(unsigned capacity) {
    return static_cast<T*>(mem().alloc(capacity * sizeof(T)));
  }

  void resize_array(unsigned new_capacity) {
    T* bigger = allocate(new_capacity);
    std::memcpy(static_cast<void*>(bigger), array_, count_ * sizeof(T));
    mem().dealloc(array_, capacity_ * sizeof(T));
    array_ = bigger;
    capacity_ = new_capacity;
  }

  unsigned capacity_;
  unsigned count_;
  T* array_;  // owned; what the elements point to is not
};

}  // namespace zevo
