/*
 * Fills the cache's entries: each starts unlearnt, and the first convert call to meet one has
 * learn ask the platform twice, once for the units and once for validity.
 */
#include "base/text/conversion_cache.h"

#include <windows.h>

namespace zevo {

ConversionCache::ConversionCache(unsigned codepage) : codepage_(codepage) {
  for (Entry& e : entries_)
    e.state.store(kUnknown, std::memory_order_relaxed);
}

uint8_t ConversionCache::learn(Entry& e, const uint8_t* bytes, int length) {
  wchar_t units[2] = {0, 0};
  const int count = MultiByteToWideChar(codepage_, MB_PRECOMPOSED, reinterpret_cast<LPCCH>(bytes),
                                        length, units, 2);
  wchar_t checked[2];
  // The strict call fails on an invalid sequence, for which the first may still give substitute
  // units.
  const bool maps = MultiByteToWideChar(codepage_, MB_PRECOMPOSED | MB_ERR_INVALID_CHARS,
                                        reinterpret_cast<LPCCH>(bytes), length, checked, 2) > 0;
  e.units[0].store(static_cast<uint16_t>(units[0]), std::memory_order_relaxed);
  e.units[1].store(static_cast<uint16_t>(units[1]), std::memory_order_relaxed);
  // One unit from a mapped pair gives 0x11, from an unmapped one 0x01; a count of at most 2 never
  // touches the kMapped bit or looks like kUnknown.
  const uint8_t state = static_cast<uint8_t>((count > 0 ? count : 0) | (maps ? kMapped : 0));
  // Release: whoever sees the state sees the units above.
  e.state.store(state, std::memory_order_release);
  return state;
}

}  // namespace zevo
