#include "editor/doc/attr_table.h"

#include <cstring>
#include <new>
#include <utility>

namespace scrivel {
namespace doc {

namespace {

constexpr size_t kOwnerBytes = sizeof(const Line*);
constexpr size_t kFirstSlots = 64;

// Holds the table's lock for a scope, shared or alone.
class SharedScope {
 public:
  explicit SharedScope(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockShared(&lock_); }
  ~SharedScope() { ReleaseSRWLockShared(&lock_); }
  SharedScope(const SharedScope&) = delete;
  SharedScope& operator=(const SharedScope&) = delete;

 private:
  SRWLOCK& lock_;
};

class ExclusiveScope {
 public:
  explicit ExclusiveScope(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
  ~ExclusiveScope() { ReleaseSRWLockExclusive(&lock_); }
  ExclusiveScope(const ExclusiveScope&) = delete;
  ExclusiveScope& operator=(const ExclusiveScope&) = delete;

 private:
  SRWLOCK& lock_;
};

}  // namespace

const Line* AttrTable::owner_of(const Block& block) {
  const Line* owner;
  std::memcpy(&owner, block.get(), kOwnerBytes);
  return owner;
}

size_t AttrTable::home_of(const Line* line) const {
  // Fibonacci hashing, the product's high bits: lines lie close together
  // at even addresses, and the low bits of the product would follow the
  // low bits of the address (of lines 118 bytes apart, only the even slots
  // would be homes).
  const uint32_t key = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(line));
  return static_cast<size_t>(static_cast<uint32_t>(key * 2654435761u) >> shift_);
}

size_t AttrTable::slot_of(const Line* line) const {
  if (slot_count_ == 0) return 0;
  const size_t mask = slot_count_ - 1;
  for (size_t i = home_of(line);; i = (i + 1) & mask) {
    if (!slots_[i]) return slot_count_;
    if (owner_of(slots_[i]) == line) return i;
  }
}

AttrTable::Block AttrTable::take(size_t i) {
  Block taken = std::move(slots_[i]);
  --count_;
  // The blocks after the hole that could live in it move back, so that no
  // probe meets a free slot before its block.
  const size_t mask = slot_count_ - 1;
  for (size_t j = (i + 1) & mask; slots_[j]; j = (j + 1) & mask) {
    const size_t home = home_of(owner_of(slots_[j]));
    // Whether home lies cyclically in (i, j]: then the block stays.
    const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
    if (stays) continue;
    slots_[i] = std::move(slots_[j]);
    i = j;
  }
  return taken;
}

void AttrTable::put(Block block) {
  const size_t mask = slot_count_ - 1;
  size_t i = home_of(owner_of(block));
  while (slots_[i])
    i = (i + 1) & mask;
  slots_[i] = std::move(block);
  ++count_;
}

bool AttrTable::resize(size_t slot_count) {
  std::unique_ptr<Block[]> fresh(new (std::nothrow) Block[slot_count]);
  if (!fresh) return false;
  std::unique_ptr<Block[]> old = std::move(slots_);
  const size_t old_count = slot_count_;
  slots_ = std::move(fresh);
  slot_count_ = slot_count;
  shift_ = 32;
  for (size_t n = slot_count; n > 1; n /= 2)
    --shift_;
  count_ = 0;
  for (size_t i = 0; i < old_count; ++i) {
    if (old[i]) put(std::move(old[i]));
  }
  return true;
}

uint8_t* AttrTable::find(const Line* line) noexcept {
  SharedScope lock(lock_);
  const size_t i = slot_of(line);
  return i < slot_count_ ? slots_[i].get() + kOwnerBytes : nullptr;
}

uint8_t* AttrTable::add(const Line* line, size_t bytes) noexcept {
  if (bytes > SIZE_MAX - kOwnerBytes) return nullptr;
  Block block(new (std::nothrow) uint8_t[kOwnerBytes + bytes]);
  if (!block) return nullptr;
  std::memcpy(block.get(), &line, kOwnerBytes);
  ExclusiveScope lock(lock_);
  // At most three quarters used, so that probes stay short.
  if (4 * (count_ + 1) > 3 * slot_count_) {
    if (slot_count_ > SIZE_MAX / 2 / sizeof(Block)) return nullptr;
    if (!resize(slot_count_ ? 2 * slot_count_ : kFirstSlots)) return nullptr;
  }
  uint8_t* const made = block.get() + kOwnerBytes;
  put(std::move(block));
  return made;
}

void AttrTable::remove(const Line* line) noexcept {
  ExclusiveScope lock(lock_);
  const size_t i = slot_of(line);
  if (i >= slot_count_) return;
  take(i);  // the block goes here
  if (count_ == 0) {
    slots_.reset();
    slot_count_ = 0;
  } else if (slot_count_ > kFirstSlots && 8 * count_ < slot_count_) {
    // Room given back after many lines went (a new keyword set, a closed
    // file); without memory for the smaller slots the larger stay.
    resize(slot_count_ / 2);
  }
}

bool AttrTable::move(const Line* from, const Line* to) noexcept {
  ExclusiveScope lock(lock_);
  const size_t i = slot_of(from);
  if (i >= slot_count_) return false;
  Block block = take(i);
  std::memcpy(block.get(), &to, kOwnerBytes);
  put(std::move(block));  // into the slot just freed, or one as near
  return true;
}

AttrTable& attr_table() {
  // Never destroyed: the lines of a document in static storage give their
  // bytes back after main, whatever the order of the destructors.
  alignas(AttrTable) static unsigned char storage[sizeof(AttrTable)];
  static AttrTable* const table = ::new (storage) AttrTable;  // not owned: the process's
  return *table;
}

}  // namespace doc
}  // namespace scrivel
