/*
 * Makes a path full with a stack buffer first and a heap buffer for long results.
 */
#include "app/main/full_path.h"

#include <windows.h>

#include <memory>
#include <new>

namespace lumora {

zevo::Path full_path(const wchar_t* path) {
  if (!path || !*path) return zevo::Path();
  wchar_t small[MAX_PATH];
  DWORD n = GetFullPathNameW(path, MAX_PATH, small, nullptr);
  if (n == 0) return zevo::Path(path);
  if (n < MAX_PATH) return zevo::Path(small, static_cast<int>(n));
  // Longer than MAX_PATH: n is the room needed, terminator included.
  std::unique_ptr<wchar_t[]> big(new (std::nothrow) wchar_t[n]);
  if (!big) return zevo::Path(path);
  const DWORD m = GetFullPathNameW(path, n, big.get(), nullptr);
  // The current directory can change between the two calls and make the result longer than n; path
  // is then returned as given.
  if (m == 0 || m >= n) return zevo::Path(path);
  return zevo::Path(big.get(), static_cast<int>(m));
}

}  // namespace lumora
