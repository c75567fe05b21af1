// Uses up the process's address space (reserved, which costs no memory) so
// that the allocations of the code under test meet a real failure, with a
// given room left for them.
#pragma once

#include <cstddef>
#include <vector>

namespace lumora_test {

// Reserves the address space while it lasts, then gives at least `room`
// bytes of it back; the rest returns at destruction.
class AddressSpaceHog {
 public:
  explicit AddressSpaceHog(size_t room);
  ~AddressSpaceHog();
  AddressSpaceHog(const AddressSpaceHog&) = delete;
  AddressSpaceHog& operator=(const AddressSpaceHog&) = delete;

 private:
  struct Block {
    void* p;  // owned: reserved by VirtualAlloc
    size_t size;
  };
  std::vector<Block> blocks_;
};

}  // namespace lumora_test
