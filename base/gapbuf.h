// A gap buffer of pointers: the document's lines and the view's wrap records.
//
//   slots: [e0 e1 e2 | . . . gap . . . | e3 e4]
//           0        gap_start         gap_end      capacity
//
// Element i lives at slot i when i < gap_start, else at i + gap length.
// Inserting or removing near the last edit moves only the few elements
// between the old and the new gap position.
// Invariant between operations: gap_start < gap_end (the gap is never empty);
// growth doubles on the insertion that fills the gap, unless try_reserve
// made the room first. While it grows both arrays exist and the used slots
// of both are written: twice the used memory at that moment, which a store
// whose final size is known ahead (a file being loaded) avoids by reserving.
#pragma once

#include "base/invariant.h"
#include "base/object.h"

#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace zevo {

template <class T>
class gapbuf : public Object {
  static_assert(std::is_pointer<T>::value, "gapbuf holds pointers");

 public:
  explicit gapbuf(unsigned capacity = 40)
      : capacity_(capacity),
        gap_start_(0),
        gap_end_(capacity),
        array_(std::make_unique<T[]>(capacity)) {}
  gapbuf(const gapbuf&) = delete;
  gapbuf& operator=(const gapbuf&) = delete;

  unsigned size() const { return gap_start_ + capacity_ - gap_end_; }
  T& operator[](unsigned i) {
    LUMORA_INVARIANT(i < size());
    return array_[i < gap_start_ ? i : i + (gap_end_ - gap_start_)];
  }
  const T& operator[](unsigned i) const {
    LUMORA_INVARIANT(i < size());
    return array_[i < gap_start_ ? i : i + (gap_end_ - gap_start_)];
  }

  // Inserts e before index i (i == size() appends).
  void insert_at(unsigned i, T e) {
    LUMORA_INVARIANT(i <= size());
    move_gap_to(i);
    array_[i] = e;
    gap_start_ = i + 1;
    if (gap_start_ == gap_end_) grow();
    LUMORA_INVARIANT(invariants_hold());
  }

  // The same, false instead of the allocator's exception when the buffer
  // cannot grow (nothing is inserted then). The growth comes first here, on
  // the insertion that would fill the gap, with the same resulting capacity.
  bool try_insert_at(unsigned i, T e) noexcept {
    LUMORA_INVARIANT(i <= size());
    if (gap_end_ - gap_start_ == 1 && !grow(std::nothrow)) return false;
    move_gap_to(i);
    array_[i] = e;
    gap_start_ = i + 1;
    LUMORA_INVARIANT(invariants_hold());
    return true;
  }

  // Makes room for `count` more elements at once: the capacity becomes at
  // least size() + count + 1 (the gap is never empty), in one move of the
  // elements; unused slots take address space but no memory until written.
  // False, and the buffer as it was, when there is no memory for it (or the
  // capacity would not fit in an unsigned); true when the room was there.
  bool try_reserve(unsigned count) noexcept {
    const unsigned limit = ~0u / sizeof(T);
    if (count >= limit - size()) return false;
    const unsigned wanted = size() + count + 1;
    if (wanted <= capacity_) return true;
    return grow_to(wanted);
  }

  // Removes n elements starting at i.
  void remove_at(unsigned i, unsigned n) {
    LUMORA_INVARIANT(n <= size() && i <= size() - n);
    if (n == 0) return;
    if (i + n <= gap_start_) {
      // Wholly before the gap: the survivors after the range move behind the gap.
      unsigned survivors = gap_start_ - (i + n);
      gap_end_ -= survivors;
      std::memmove(array_.get() + gap_end_, array_.get() + i + n, survivors * sizeof(T));
      gap_start_ = i;  // the removed range is now part of the gap
    } else if (i < gap_start_) {
      // Straddles the gap start: the part before the gap is dropped in place.
      unsigned after_gap = i + n - gap_start_;
      gap_start_ = i;
      gap_end_ += after_gap;
    } else {
      move_gap_to(i);
      gap_end_ += n;
    }
    LUMORA_INVARIANT(invariants_hold());
  }

  // Exchanges the contents of two buffers (what they point to goes along).
  void swap(gapbuf& other) noexcept {
    std::swap(capacity_, other.capacity_);
    std::swap(gap_start_, other.gap_start_);
    std::swap(gap_end_, other.gap_end_);
    array_.swap(other.array_);
  }

  // Diagnostics for tests and benchmarks.
  unsigned capacity() const { return capacity_; }
  unsigned gap_start() const { return gap_start_; }
  unsigned gap_end() const { return gap_end_; }
  // The invariant between operations, and the gap within the slots; checked
  // after every change in the Checked build.
  bool invariants_hold() const {
    return array_ != nullptr && gap_start_ < gap_end_ && gap_end_ <= capacity_;
  }

 private:
  void move_gap_to(unsigned i) {
    if (i < gap_start_) {
      unsigned moved = gap_start_ - i;
      std::memmove(array_.get() + (gap_end_ - moved), array_.get() + i, moved * sizeof(T));
      gap_end_ -= moved;
    } else if (i > gap_start_) {
      unsigned moved = i - gap_start_;
      std::memmove(array_.get() + gap_start_, array_.get() + gap_end_, moved * sizeof(T));
      gap_end_ += moved;
    }
    gap_start_ = i;
  }

  void grow() {
    if (!grow(std::nothrow)) throw std::bad_alloc();
  }

  bool grow(const std::nothrow_t&) noexcept {
    if (capacity_ > ~0u / 2 / sizeof(T)) return false;
    return grow_to(capacity_ * 2);
  }

  // Moves the elements to an array of new_capacity slots (more than now).
  bool grow_to(unsigned new_capacity) noexcept {
    // The one raw new of the buffer: make_unique has no form that returns
    // null instead of throwing. The owner takes the array at once.
    std::unique_ptr<T[]> bigger(new (std::nothrow) T[new_capacity]);
    if (!bigger) return false;
    unsigned tail = capacity_ - gap_end_;
    std::memcpy(bigger.get(), array_.get(), gap_start_ * sizeof(T));
    std::memcpy(bigger.get() + (new_capacity - tail), array_.get() + gap_end_, tail * sizeof(T));
    array_ = std::move(bigger);
    gap_end_ = new_capacity - tail;
    capacity_ = new_capacity;
    LUMORA_INVARIANT(invariants_hold());
    return true;
  }

  unsigned capacity_;
  unsigned gap_start_;
  unsigned gap_end_;  // == capacity_ when nothing follows the gap
  // capacity_ slots; what they point to is not owned here (see gapbufobj).
  std::unique_ptr<T[]> array_;
};

// A gap buffer that owns the objects it points to: an object comes in as its
// owner (insert_at, try_insert_at), and removing deletes it, as destruction
// deletes all that are left. Indexing gives the objects without ownership.
// Deleter is the objects' own deleter, as in std::unique_ptr.
template <class T, class Deleter = std::default_delete<T>>
class gapbufobj : public gapbuf<T*> {
 public:
  using Owner = std::unique_ptr<T, Deleter>;

  using gapbuf<T*>::gapbuf;
  ~gapbufobj() override { delete_range(0, this->size()); }

  // Inserts e before index i (i == size() appends); the buffer owns it.
  // The growth that may throw comes after the store, when e is already one
  // of the elements that the destructor deletes.
  void insert_at(unsigned i, Owner e) { gapbuf<T*>::insert_at(i, e.release()); }
  // The same, false instead of the exception; e is deleted then, and
  // nothing is inserted.
  bool try_insert_at(unsigned i, Owner e) noexcept {
    if (!gapbuf<T*>::try_insert_at(i, e.get())) return false;
    e.release();  // the slot owns it now
    return true;
  }

  void remove_at(unsigned i, unsigned n) {
    delete_range(i, n);
    gapbuf<T*>::remove_at(i, n);
  }

 private:
  void delete_range(unsigned i, unsigned n) {
    Deleter deleter;
    for (unsigned k = i; k < i + n; ++k)
      deleter((*this)[k]);
  }
};

}  // namespace zevo
