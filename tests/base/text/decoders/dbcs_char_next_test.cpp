#include "base/text/dbcs_char_next.h"

#include <gtest/gtest.h>

namespace {

// The lead-byte table gives CharNextExA's step for every pair of bytes, in
// double-byte and single-byte code pages alike, and after switching between
// them.
TEST(DbcsCharNext, StepsAsCharNextExAForEveryBytePair) {
  for (unsigned cp : {932u, 936u, 949u, 950u, 1361u, 1252u, 437u, 932u}) {
    if (!IsValidCodePage(cp)) continue;
    for (unsigned b1 = 0; b1 < 256; ++b1) {
      for (unsigned b2 = 0; b2 < 256; ++b2) {
        const char bytes[3] = {static_cast<char>(b1), static_cast<char>(b2), 'x'};
        LPSTR want = CharNextExA(static_cast<WORD>(cp), bytes, 0);
        LPSTR got = zevo::dbcs_char_next(static_cast<WORD>(cp), bytes, 0);
        ASSERT_EQ(got - bytes, want - bytes) << "code page " << cp << ", bytes " << b1 << " " << b2;
      }
    }
  }
}

}  // namespace
