#include "base/text/charset_id.h"
#include "base/text/dbcs_char_next.h"

#include <gtest/gtest.h>

namespace {

using namespace zevo::charset_ids;

// The lead-byte table gives CharNextExA's step for every pair of bytes, in
// double-byte and single-byte code pages alike, and after switching between
// them.
TEST(DbcsCharNext, StepsAsCharNextExAForEveryBytePair) {
  for (unsigned cp :
       {kCsShiftJis, kCsGb2312, kCsEucKr, kCsBig5, kCsJohab, kCsLatin1, kCsDosUs, kCsShiftJis}) {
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
