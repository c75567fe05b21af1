#include "base/unwind_ready.h"

namespace zevo {

namespace {
struct Rehearsal {};

// Not inlined, so that the throw really goes through the unwinder.
[[gnu::noinline]] void throw_rehearsal() {
  throw Rehearsal{};
}
}  // namespace

void make_unwinding_ready() {
  try {
    throw_rehearsal();
  } catch (const Rehearsal&) {
  }
}

}  // namespace zevo
