/*
 * Tells callers whether SSE2 code may run, combining what the system reports with a process-wide
 * switch.
 */
#include "base/cpu_features.h"

#include <windows.h>

namespace zevo {

namespace {

bool system_has_sse2() {
  using IsProcessorFeaturePresentFn = BOOL(WINAPI*)(DWORD);
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  auto present = kernel ? reinterpret_cast<IsProcessorFeaturePresentFn>(reinterpret_cast<void*>(
                              GetProcAddress(kernel, "IsProcessorFeaturePresent")))
                        : nullptr;
  // Without the system function the answer is false.
  return present && present(PF_XMMI64_INSTRUCTIONS_AVAILABLE);
}

bool g_allowed = true;

}  // namespace

bool sse2_available() {
  // Queried once, at the first call; g_allowed is read every time, so the switch can change later.
  static const bool present = system_has_sse2();
  return present && g_allowed;
}

void set_sse2_allowed(bool allowed) {
  g_allowed = allowed;
}

}  // namespace zevo
