#include "base/text/conversion_cache.h"

#include "base/text/charset_id.h"

#include <windows.h>

namespace zevo {

ConversionCache::ConversionCache(unsigned codepage) : codepage_(codepage) {
  for (Entry& e : entries_)
    e.state.store(kUnknown, std::memory_order_relaxed);
}

size_t ConversionCache::convert(const uint8_t* bytes, int length, wchar_t* out, size_t room,
                                bool* mapped) {
  const unsigned key = length == 1 ? bytes[0] : 0x100 + (bytes[0] << 8 | bytes[1]);
  Entry& e = entries_[key];
  // Acquire: the units stored before the state are there once it shows.
  uint8_t state = e.state.load(std::memory_order_acquire);
  if (state == kUnknown) {
    wchar_t units[2] = {0, 0};
    const int count = MultiByteToWideChar(codepage_, MB_PRECOMPOSED, reinterpret_cast<LPCCH>(bytes),
                                          length, units, 2);
    wchar_t checked[2];
    const bool maps = MultiByteToWideChar(codepage_, MB_PRECOMPOSED | MB_ERR_INVALID_CHARS,
                                          reinterpret_cast<LPCCH>(bytes), length, checked, 2) > 0;
    e.units[0].store(static_cast<uint16_t>(units[0]), std::memory_order_relaxed);
    e.units[1].store(static_cast<uint16_t>(units[1]), std::memory_order_relaxed);
    state = static_cast<uint8_t>((count > 0 ? count : 0) | (maps ? kMapped : 0));
    e.state.store(state, std::memory_order_release);
  }
  *mapped = (state & kMapped) != 0;
  const size_t count = state & ~kMapped;
  if (count > room) return 0;
  for (size_t i = 0; i < count; ++i)
    out[i] = static_cast<wchar_t>(e.units[i].load(std::memory_order_relaxed));
  return count;
}

ConversionCache* conversion_cache_of(unsigned codepage) {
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
