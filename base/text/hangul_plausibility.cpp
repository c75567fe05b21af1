#include "base/text/hangul_plausibility.h"

#include "base/text/charset_id.h"

#include <windows.h>

#include <climits>
#include <vector>

namespace zevo {

namespace {

constexpr uint32_t kFewCharacters = 16;

bool is_syllable(wchar_t c) {
  return c >= 0xAC00 && c <= 0xD7A3;
}

// EUC-KR's two-byte characters: both bytes 0xA1-0xFE.
bool is_euc_kr_pair(uint8_t lead, uint8_t trail) {
  return lead >= 0xA1 && lead <= 0xFE && trail >= 0xA1 && trail <= 0xFE;
}

}  // namespace

bool reads_as_uhc_hangul(const uint8_t* data, size_t n) {
  if (!IsValidCodePage(kCsEucKr) || n > INT_MAX) return false;
  // The pairs: a lead byte takes the next one, whatever it is; a lead byte
  // at the very end is the cut of the sample and is left out.
  size_t end = 0;
  bool beyond_euc_kr = false;
  for (size_t i = 0; i < n;) {
    if (data[i] < 0x80) {
      end = ++i;
      continue;
    }
    if (i + 1 == n) break;
    if (!is_euc_kr_pair(data[i], data[i + 1])) beyond_euc_kr = true;
    i += 2;
    end = i;
  }
  if (!beyond_euc_kr) return false;
  // No more units than bytes come out of code page 949.
  std::vector<wchar_t> units(end);
  const int count =
      MultiByteToWideChar(kCsEucKr, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(data),
                          static_cast<int>(end), units.data(), static_cast<int>(end));
  if (count <= 0) return false;
  units.resize(static_cast<size_t>(count));
  uint32_t beyond_ascii = 0, syllables = 0;
  for (wchar_t c : units) {
    if (c < 0x80) continue;
    ++beyond_ascii;
    if (is_syllable(c)) ++syllables;
  }
  return beyond_ascii >= kFewCharacters && syllables * 10 >= beyond_ascii * 9;
}

}  // namespace zevo
