/*
 * Places the bytes in a single allocation of data pages and one guard page, filling them while
 * still writable and only then tightening the protection.
 */
#include "tests/support/guarded_bytes.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace lumora_test {

namespace {
size_t page_size() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwPageSize;
}
}  // namespace

GuardedBytes::GuardedBytes(const std::string& bytes) {
  const size_t page = page_size();
  // The extra page keeps the count above zero for empty input: with 4096-byte pages, 100 bytes
  // take one page and start at offset 3996.
  const size_t data_pages = bytes.size() / page + 1;
  block_ = VirtualAlloc(nullptr, (data_pages + 1) * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!block_) std::abort();  // the tests cannot run without it
  uint8_t* const guard = static_cast<uint8_t*>(block_) + data_pages * page;
  uint8_t* const begin = guard - bytes.size();
  if (!bytes.empty()) std::memcpy(begin, bytes.data(), bytes.size());
  DWORD old;
  if (!VirtualProtect(guard, page, PAGE_NOACCESS, &old) ||
      !VirtualProtect(block_, data_pages * page, PAGE_READONLY, &old)) {
    std::abort();
  }
  begin_ = begin;
  end_ = guard;
}

GuardedBytes::~GuardedBytes() {
  VirtualFree(block_, 0, MEM_RELEASE);
}

}  // namespace lumora_test
