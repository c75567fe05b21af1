// OS-version predicates, all read from one OSVERSIONINFOW filled on first use.
#include "base/app.h"

namespace zevo {

namespace {
const OSVERSIONINFOW& os_version() {
  static const OSVERSIONINFOW info = [] {
    OSVERSIONINFOW v = {};
    // GetVersionExW needs the size set before the call and fails without it. A failed call leaves
    // v zeroed, and all three predicates below then answer false.
    v.dwOSVersionInfoSize = sizeof(v);
    GetVersionExW(&v);
    return v;
  }();
  return info;
}
}  // namespace

bool is_nt() {
  static const bool nt = os_version().dwPlatformId == VER_PLATFORM_WIN32_NT;
  return nt;
}

bool is_win95() {
  static const bool win95 = [] {
    const OSVERSIONINFOW& v = os_version();
    return v.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && v.dwMajorVersion == 4 &&
           v.dwMinorVersion == 0;
  }();
  return win95;
}

bool is_new_shell() {
  static const bool new_shell = [] {
    const OSVERSIONINFOW& v = os_version();
    if (v.dwPlatformId == VER_PLATFORM_WIN32_NT) return v.dwMajorVersion > 4;
    // Major and minor are joined into one number: version 4.10 gives 410 and passes, 4.0 gives 400
    // and does not.
    return v.dwMajorVersion * 100 + v.dwMinorVersion >= 410;
  }();
  return new_shell;
}

}  // namespace zevo
