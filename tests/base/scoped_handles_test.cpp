// The kernel-handle owners: released once at the end of the owner, never by
// a moved-from or emptied owner, and the old handle released by reset. Whether
// a handle is still open is asked of the system (GetHandleInformation, the
// address space, a folder's sharing), never of the owner.
//
// The system gives a released handle value out again, so each check asks
// about a handle before anything new is created.
#include "base/scoped_handles.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <utility>

namespace {

using zevo::AutoCloseFile;
using zevo::AutoCloseHandle;
using zevo::AutoFindClose;
using zevo::AutoUnmapView;
using zevo::AutoVirtualFree;

bool kernel_handle_open(HANDLE h) {
  DWORD flags = 0;
  return GetHandleInformation(h, &flags) != FALSE;
}

DWORD WINAPI return_at_once(void*) {
  return 0;
}

// Each kind: its owner type, a new handle, what a failed creation returns,
// and whether a handle is open.
struct EventKind {
  using Owner = AutoCloseHandle;
  HANDLE make() { return CreateEventW(nullptr, TRUE, FALSE, nullptr); }
  HANDLE make_failed() { return OpenEventW(SYNCHRONIZE, FALSE, L"Lumora_test_no_such_event"); }
  bool is_open(HANDLE h) { return kernel_handle_open(h); }
};

struct MutexKind {
  using Owner = AutoCloseHandle;
  HANDLE make() { return CreateMutexW(nullptr, FALSE, nullptr); }
  HANDLE make_failed() { return OpenMutexW(SYNCHRONIZE, FALSE, L"Lumora_test_no_such_mutex"); }
  bool is_open(HANDLE h) { return kernel_handle_open(h); }
};

struct MappingKind {
  using Owner = AutoCloseHandle;
  HANDLE make() {
    return CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, nullptr);
  }
  HANDLE make_failed() {
    return OpenFileMappingW(FILE_MAP_READ, FALSE, L"Lumora_test_no_such_mapping");
  }
  bool is_open(HANDLE h) { return kernel_handle_open(h); }
};

struct ThreadKind {
  using Owner = AutoCloseHandle;
  // The thread ends by itself; its handle stays open until it is closed.
  HANDLE make() { return CreateThread(nullptr, 0, return_at_once, nullptr, 0, nullptr); }
  HANDLE make_failed() { return OpenThread(THREAD_ALL_ACCESS, FALSE, 0); }
  bool is_open(HANDLE h) { return kernel_handle_open(h); }
};

struct FileKind {
  using Owner = AutoCloseFile;
  HANDLE make() {
    return CreateFileW((dir / L"shared.txt").c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  HANDLE make_failed() {
    return CreateFileW((dir / L"missing.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  bool is_open(HANDLE h) { return kernel_handle_open(h); }
  lumora_test::TempDir dir;
};

// A search handle is no kernel handle (it points at the searcher's own
// record), but an open search keeps its folder open: each search gets a
// folder of its own, and the search is open while that folder cannot be
// opened without sharing.
struct FindKind {
  using Owner = AutoFindClose;
  HANDLE make() {
    std::wstring folder = dir / std::to_wstring(++made);
    if (!CreateDirectoryW(folder.c_str(), nullptr)) return INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW record;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &record);
    folders[h] = folder;
    return h;
  }
  HANDLE make_failed() {
    WIN32_FIND_DATAW record;
    return FindFirstFileW((dir / L"missing\\*").c_str(), &record);
  }
  bool is_open(HANDLE h) {
    HANDLE alone = CreateFileW(folders.at(h).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (alone == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(alone);
    return false;
  }
  lumora_test::TempDir dir;
  int made = 0;
  std::map<HANDLE, std::wstring> folders;  // the folder of each search made
};

// Views of one mapping; a view is open while its address is mapped.
struct ViewKind {
  using Owner = AutoUnmapView;
  void* make() { return MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0); }
  void* make_failed() { return MapViewOfFile(nullptr, FILE_MAP_READ, 0, 0, 0); }
  bool is_open(void* view) {
    MEMORY_BASIC_INFORMATION info;
    return VirtualQuery(view, &info, sizeof info) == sizeof info && info.Type == MEM_MAPPED;
  }
  AutoCloseHandle mapping{
      CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 65536, nullptr)};
};

// Regions of VirtualAlloc; a region is open while its pages are committed.
struct RegionKind {
  using Owner = AutoVirtualFree;
  void* make() { return VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE); }
  // More than a 32-bit process's address space.
  void* make_failed() {
    return VirtualAlloc(nullptr, 0xF0000000u, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  }
  bool is_open(void* region) {
    MEMORY_BASIC_INFORMATION info;
    return VirtualQuery(region, &info, sizeof info) == sizeof info && info.State == MEM_COMMIT;
  }
};

template <class Kind>
class ScopedHandle : public testing::Test {
 protected:
  using Owner = typename Kind::Owner;
  using Handle = typename Owner::Handle;

  // A new open handle; the test fails at once when the system gives none.
  Handle make() {
    Handle h = kind.make();
    Owner probe;
    EXPECT_FALSE(probe);  // the empty value of the owner type
    EXPECT_NE(h, probe.get()) << "could not create a handle";
    return h;
  }

  Kind kind;
};

using Kinds = testing::Types<EventKind, MutexKind, MappingKind, ThreadKind, FileKind, FindKind,
                             ViewKind, RegionKind>;
TYPED_TEST_SUITE(ScopedHandle, Kinds);

TYPED_TEST(ScopedHandle, FailedCreationIsAnEmptyOwner) {
  typename TestFixture::Owner failed(this->kind.make_failed());
  EXPECT_FALSE(failed);
  EXPECT_TRUE(failed.close());  // nothing to release, nothing failed
  typename TestFixture::Owner none;
  EXPECT_EQ(none.get(), failed.get());
}

TYPED_TEST(ScopedHandle, ReleasedOnceWhenTheOwnerEnds) {
  auto h = this->make();
  {
    typename TestFixture::Owner owner(h);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner.get(), h);
    EXPECT_TRUE(this->kind.is_open(h));
  }
  EXPECT_FALSE(this->kind.is_open(h));

  // Closed early, the owner releases nothing more at its end, even when the
  // system has given the same value to a new handle meanwhile.
  decltype(h) later;
  {
    typename TestFixture::Owner owner(this->make());
    auto closed = owner.get();
    EXPECT_TRUE(owner.close());
    EXPECT_FALSE(owner);
    EXPECT_FALSE(this->kind.is_open(closed));
    later = this->make();
  }
  EXPECT_TRUE(this->kind.is_open(later));
  typename TestFixture::Owner cleanup(later);
}

TYPED_TEST(ScopedHandle, MovedFromOwnerReleasesNothing) {
  typename TestFixture::Owner target;
  auto h = this->make();
  {
    typename TestFixture::Owner source(h);
    target = std::move(source);
    EXPECT_FALSE(source);
    EXPECT_EQ(target.get(), h);
  }
  EXPECT_TRUE(this->kind.is_open(h));
  {
    typename TestFixture::Owner third(std::move(target));
    EXPECT_FALSE(target);
    EXPECT_TRUE(this->kind.is_open(h));
  }
  EXPECT_FALSE(this->kind.is_open(h));

  // Moved onto an owner that holds a handle, the target's old one is released.
  typename TestFixture::Owner a(this->make());
  typename TestFixture::Owner b(this->make());
  auto old_a = a.get();
  auto old_b = b.get();
  a = std::move(b);
  EXPECT_FALSE(this->kind.is_open(old_a));
  EXPECT_TRUE(this->kind.is_open(old_b));
  EXPECT_EQ(a.get(), old_b);
}

TYPED_TEST(ScopedHandle, ResetReleasesTheOldHandleAndKeepsTheNew) {
  typename TestFixture::Owner owner(this->make());
  auto first = owner.get();
  owner.reset(this->make());
  auto second = owner.get();
  EXPECT_FALSE(this->kind.is_open(first));
  EXPECT_TRUE(this->kind.is_open(second));
  owner.reset();
  EXPECT_FALSE(owner);
  EXPECT_FALSE(this->kind.is_open(second));
}

TYPED_TEST(ScopedHandle, ReleaseHandsTheHandleOverOpen) {
  auto h = this->make();
  {
    typename TestFixture::Owner owner(h);
    EXPECT_EQ(owner.release(), h);
    EXPECT_FALSE(owner);
  }
  EXPECT_TRUE(this->kind.is_open(h));
  typename TestFixture::Owner taker(h);  // the new owner releases it
  taker.reset();
  EXPECT_FALSE(this->kind.is_open(h));
}

}  // namespace
