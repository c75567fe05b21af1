// The decoders' shared caches (the ISO-2022 decoders' conversion caches, the
// code-page decoder's lead-byte tables) built from many threads at once.
// A program of its own, so that no other test has built them before.
#include "base/text/charset_id.h"
#include "base/text/conversion_cache.h"
#include "base/text/dbcs_char_next.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace zevo::charset_ids;

constexpr int kThreads = 8;

// Runs body(i) on kThreads threads released together: each waits on one
// event, which is set only once every thread has arrived at it.
void run_together(const std::function<void(int)>& body) {
  HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE all_arrived = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(go, nullptr);
  ASSERT_NE(all_arrived, nullptr);
  std::atomic<int> arrived{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      if (arrived.fetch_add(1) + 1 == kThreads) SetEvent(all_arrived);
      WaitForSingleObject(go, INFINITE);
      body(i);
    });
  }
  WaitForSingleObject(all_arrived, INFINITE);
  SetEvent(go);
  for (std::thread& t : threads)
    t.join();
  CloseHandle(all_arrived);
  CloseHandle(go);
}

// One sequence of one or two bytes and what the platform makes of it.
struct Conversion {
  uint8_t bytes[2];
  int length;
  std::wstring units;
  bool mapped;
};

std::vector<Conversion> platform_conversions(unsigned codepage) {
  std::vector<Conversion> all;
  auto add = [&](uint8_t b1, uint8_t b2, int length) {
    Conversion c = {{b1, b2}, length, L"", false};
    wchar_t units[2];
    const LPCCH in = reinterpret_cast<LPCCH>(c.bytes);
    const int n = MultiByteToWideChar(codepage, MB_PRECOMPOSED, in, length, units, 2);
    if (n > 0) c.units.assign(units, static_cast<size_t>(n));
    c.mapped = MultiByteToWideChar(codepage, MB_PRECOMPOSED | MB_ERR_INVALID_CHARS, in, length,
                                   units, 2) > 0;
    all.push_back(c);
  };
  for (unsigned b = 0; b < 0x100; ++b)
    add(static_cast<uint8_t>(b), 0, 1);
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail)
      add(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail), 2);
  return all;
}

TEST(SharedCaches, OneConversionCachePerCodePageWhateverThreadBuildsIt) {
  const unsigned kCodePages[] = {kCsShiftJis, kCsEucKr, kCsGb2312};
  std::vector<Conversion> expected[3];
  for (int k = 0; k < 3; ++k)
    expected[k] = platform_conversions(kCodePages[k]);

  zevo::ConversionCache* seen[kThreads][3] = {};
  int wrong[kThreads] = {};
  run_together([&](int i) {
    // Each thread takes the code pages in another order, so that their first
    // calls meet on every cache.
    for (int step = 0; step < 3; ++step) {
      const int k = (i + step) % 3;
      zevo::ConversionCache* cache = zevo::conversion_cache_of(kCodePages[k]);
      seen[i][k] = cache;
      if (!cache) continue;
      for (const Conversion& c : expected[k]) {
        wchar_t out[2];
        bool mapped = !c.mapped;
        const size_t n = cache->convert(c.bytes, c.length, out, 2, &mapped);
        if (std::wstring(out, n) != c.units || mapped != c.mapped) ++wrong[i];
      }
    }
  });
  for (int k = 0; k < 3; ++k) {
    ASSERT_NE(seen[0][k], nullptr) << kCodePages[k];
    for (int i = 0; i < kThreads; ++i) {
      EXPECT_EQ(seen[i][k], seen[0][k]) << "code page " << kCodePages[k] << ", thread " << i;
      EXPECT_EQ(wrong[i], 0) << "thread " << i;
    }
  }
  EXPECT_EQ(zevo::conversion_cache_of(kCsShiftJis), seen[0][0]);  // and later calls too
  EXPECT_EQ(zevo::conversion_cache_of(kCsLatin1), nullptr);
}

TEST(SharedCaches, OneLeadByteTablePerCodePageWhileThreadsStepThroughOthers) {
  const unsigned kCodePages[] = {kCsShiftJis, kCsGb2312, kCsEucKr, kCsBig5};
  const zevo::LeadByteTable* seen[kThreads][4] = {};
  int wrong[kThreads] = {};
  run_together([&](int i) {
    // Threads step through different code pages at the same moment, each
    // switching code page at every pass.
    for (int pass = 0; pass < 64; ++pass) {
      const int k = (i + pass) % 4;
      const WORD cp = static_cast<WORD>(kCodePages[k]);
      for (unsigned b1 = 0; b1 < 256; ++b1) {
        for (unsigned b2 = 0; b2 < 256; b2 += 51) {
          const char bytes[3] = {static_cast<char>(b1), static_cast<char>(b2), 'x'};
          const bool pair = b1 != 0 && b2 != 0 && IsDBCSLeadByteEx(cp, static_cast<BYTE>(b1));
          const long step = b1 == 0 ? 0 : pair ? 2 : 1;
          if (zevo::dbcs_char_next(cp, bytes, 0) - bytes != step) ++wrong[i];
        }
      }
      seen[i][k] = &zevo::lead_byte_table(cp);
    }
  });
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(seen[0][k]->codepage, kCodePages[k]);
    for (int i = 0; i < kThreads; ++i) {
      EXPECT_EQ(seen[i][k], seen[0][k]) << "code page " << kCodePages[k] << ", thread " << i;
    }
  }
  for (int i = 0; i < kThreads; ++i)
    EXPECT_EQ(wrong[i], 0) << "thread " << i;
}

}  // namespace
