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

#include "base/text/charset_id.h"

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
  // Inline: the decoders call it for every character, and an entry is learnt
  // only once.
  size_t convert(const uint8_t* bytes, int length, wchar_t* out, size_t room, bool* mapped) {
    const unsigned key = length == 1 ? bytes[0] : 0x100 + (bytes[0] << 8 | bytes[1]);
    Entry& e = entries_[key];
    // Acquire: the units stored before the state are there once it shows.
    uint8_t state = e.state.load(std::memory_order_acquire);
    if (state == kUnknown) state = learn(e, bytes, length);
    *mapped = (state & kMapped) != 0;
    const size_t count = state & ~kMapped;
    if (count > room) return 0;
    for (size_t i = 0; i < count; ++i)
      out[i] = static_cast<wchar_t>(e.units[i].load(std::memory_order_relaxed));
    return count;
  }

 private:
  struct Entry {
    // kUnknown until learnt; then the unit count, with kMapped added.
    std::atomic<uint8_t> state;
    std::atomic<uint16_t> units[2];
  };
  static constexpr uint8_t kUnknown = 0xFF;
  static constexpr uint8_t kMapped = 0x10;

  // Asks the platform about the sequence, publishes its entry and returns
  // the entry's state.
  uint8_t learn(Entry& e, const uint8_t* bytes, int length);

  const unsigned codepage_;
  Entry entries_[0x100 + 0x10000];  // single bytes, then byte pairs
};

// The process's cache of codepage (kCsShiftJis, kCsEucKr or kCsGb2312), built
// on the first call from any thread; null for every other code page. Inline,
// as the decoders ask for every character; an inline function's statics are
// one object for the whole program.
inline ConversionCache* conversion_cache_of(unsigned codepage) {
  // Each built on its first call (thread-safe initialisation of a local
  // static) and kept for the process: about 400 KB each, and only the code
  // pages a file asks for.
  switch (codepage) {
    case kCsShiftJis: {
      static ConversionCache shift_jis(kCsShiftJis);
      return &shift_jis;
    }
    case kCsEucKr: {
      static ConversionCache euc_kr(kCsEucKr);
      return &euc_kr;
    }
    case kCsGb2312: {
      static ConversionCache gb2312(kCsGb2312);
      return &gb2312;
    }
    default:
      return nullptr;
  }
}

}  // namespace zevo
