// Checks of the invariants a container or the view keeps between its
// operations: they can fail only when the code that keeps them is wrong,
// never through a user's file or a full disk, so they are no return values.
//
// The Checked build type (LUMORA_CHECKED) compiles them in: a broken one
// prints the condition with its file and line to stderr and ends the process
// with exit code 3, as abort does, but without the runtime's message box, so
// that the test running it fails at once instead of waiting for a click.
// In every other build the condition is not evaluated and costs nothing; it
// still compiles, so a check cannot rot unseen.
#pragma once

#ifdef LUMORA_CHECKED
#include <cstdio>
#include <cstdlib>

namespace zevo {
[[noreturn]] inline void invariant_failed(const char* condition, const char* file,
                                          int line) noexcept {
  std::fprintf(stderr, "%s:%d: invariant failed: %s\n", file, line, condition);
  std::fflush(stderr);
  std::_Exit(3);
}
}  // namespace zevo

#define LUMORA_INVARIANT(condition) \
  ((condition) ? static_cast<void>(0) : ::zevo::invariant_failed(#condition, __FILE__, __LINE__))
#else
#define LUMORA_INVARIANT(condition) static_cast<void>(sizeof(!(condition)))
#endif
