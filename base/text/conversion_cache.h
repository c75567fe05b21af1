// What MultiByteToWideChar makes of each one- and two-byte sequence of the
// three double-byte code pages that the ISO-2022 and EUC decoders convert
// through (Shift_JIS, EUC-KR, GB 2312), learnt on first use. These decoders
// convert one character at a time, and a system call per character made
// EUC-JP reading several times slower than the conversion itself. The
// platform's answer depends on nothing but the bytes, so the cache gives the
// same units. Whether the code page maps the sequence at all
// (MB_ERR_INVALID_CHARS) is learnt with it, so the check costs nothing per
// character.
//
// One cache per code page for the whole process, shared by every decoder on
// every thread: the cache is built once (a function-local static), and each
// entry is published whole, its units before its state, so that a reader
// on another thread sees either no entry or all of it. Two threads that learn
// the same entry at once both store the platform's one answer.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace zevo {

class ConversionCache {
 public:
  explicit ConversionCache(unsigned codepage);
  ConversionCache(const ConversionCache&) = delete;
  ConversionCache& operator=(const ConversionCache&) = delete;

  // Converts the sequence of length (1 or 2) bytes into at most room units
  // and returns how many; 0 when the room is too small, as the platform
  // converts nothing then. *mapped tells whether the code page maps it.
  size_t convert(const uint8_t* bytes, int length, wchar_t* out, size_t room, bool* mapped);

 private:
  struct Entry {
    // kUnknown until learnt; then the unit count, with kMapped added.
    std::atomic<uint8_t> state;
    std::atomic<uint16_t> units[2];
  };
  static constexpr uint8_t kUnknown = 0xFF;
  static constexpr uint8_t kMapped = 0x10;

  const unsigned codepage_;
  Entry entries_[0x100 + 0x10000];  // single bytes, then byte pairs
};

// The process's cache of codepage (kCsShiftJis, kCsEucKr or kCsGb2312), built
// on the first call from any thread; null for every other code page.
ConversionCache* conversion_cache_of(unsigned codepage);

}  // namespace zevo
