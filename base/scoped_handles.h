// Kernel handles that release themselves, each type named for what it calls:
//
//   AutoCloseHandle  CloseHandle      null when empty (event, mutex, mapping, thread)
//   AutoCloseFile    CloseHandle      INVALID_HANDLE_VALUE when empty (CreateFileW)
//   AutoFindClose    FindClose        INVALID_HANDLE_VALUE when empty (FindFirstFileW)
//   AutoUnmapView    UnmapViewOfFile  null when empty (MapViewOfFile)
//   AutoVirtualFree  VirtualFree      null when empty (VirtualAlloc, MEM_RELEASE)
//
// Each is AutoRelease over a traits struct that names the handle type, the
// value a failed creation returns (so that the failure itself is the empty
// owner) and the call that releases. The GDI ones (base/win/scoped_gdi.h) are
// built the same way.
//
// One owner, one handle: an owner is movable and never copyable; release()
// hands the handle over unreleased and says so at the call; reset(h) releases
// the old handle and takes h, so an owner can be pointed at a new object (a
// view remapped at another offset) without a second type.
#pragma once

#include <windows.h>

namespace zevo {

template <class Traits>
class AutoRelease {
 public:
  using Handle = typename Traits::Handle;

  AutoRelease() = default;
  // Takes ownership of h; the empty value (a failed creation) is fine.
  explicit AutoRelease(Handle h) : handle_(h) {}
  AutoRelease(AutoRelease&& other) noexcept : handle_(other.release()) {}
  // Releases what this owner held, then takes other's handle; other is empty.
  AutoRelease& operator=(AutoRelease&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  AutoRelease(const AutoRelease&) = delete;
  AutoRelease& operator=(const AutoRelease&) = delete;
  ~AutoRelease() { reset(); }

  Handle get() const { return handle_; }
  // True when a handle is held.
  explicit operator bool() const { return handle_ != Traits::empty(); }

  // Hands the handle over without releasing it; this owner is empty after.
  // Whoever takes it releases it.
  [[nodiscard]] Handle release() {
    Handle h = handle_;
    handle_ = Traits::empty();
    return h;
  }
  // Releases the held handle (if any) and takes h. h is taken before the
  // old one goes, as with every owner type; to free the old object first
  // (one view at a time in the address space), reset() and then reset(h).
  void reset(Handle h = Traits::empty()) {
    Handle old = handle_;
    handle_ = h;
    if (old != Traits::empty()) Traits::release(old);
  }
  // Releases the held handle now and says whether the system did: false only
  // when the release call failed (true when nothing was held). For owners
  // whose release result matters, as a file's last CloseHandle does.
  bool close() {
    Handle old = release();
    return old == Traits::empty() || Traits::release(old);
  }

 private:
  Handle handle_ = Traits::empty();
};

struct CloseHandleTraits {
  using Handle = HANDLE;
  static Handle empty() { return nullptr; }
  static bool release(Handle h) { return CloseHandle(h) != FALSE; }
};

struct CloseFileTraits {
  using Handle = HANDLE;
  static Handle empty() { return INVALID_HANDLE_VALUE; }
  static bool release(Handle h) { return CloseHandle(h) != FALSE; }
};

struct FindCloseTraits {
  using Handle = HANDLE;
  static Handle empty() { return INVALID_HANDLE_VALUE; }
  static bool release(Handle h) { return FindClose(h) != FALSE; }
};

struct UnmapViewTraits {
  using Handle = void*;
  static Handle empty() { return nullptr; }
  static bool release(Handle view) { return UnmapViewOfFile(view) != FALSE; }
};

struct VirtualFreeTraits {
  using Handle = void*;
  static Handle empty() { return nullptr; }
  static bool release(Handle region) { return VirtualFree(region, 0, MEM_RELEASE) != FALSE; }
};

// Events, mutexes, file mappings, threads and duplicated handles: null when
// empty, as their creating calls return on failure.
using AutoCloseHandle = AutoRelease<CloseHandleTraits>;
// A handle from CreateFileW, whose failure value is INVALID_HANDLE_VALUE.
using AutoCloseFile = AutoRelease<CloseFileTraits>;
// A search from FindFirstFileW (failure INVALID_HANDLE_VALUE).
using AutoFindClose = AutoRelease<FindCloseTraits>;
// The start address of a view from MapViewOfFile.
using AutoUnmapView = AutoRelease<UnmapViewTraits>;
// A whole region from VirtualAlloc (reserved and committed at once).
using AutoVirtualFree = AutoRelease<VirtualFreeTraits>;

}  // namespace zevo
