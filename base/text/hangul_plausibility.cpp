#include "base/text/hangul_plausibility.h"

#include <windows.h>

#include <climits>
#include <vector>

namespace zevo {

namespace {

constexpr uint32_t kFewCharacters = 16;
// Korean puts spaces between words of a few syllables: the runs of
// characters beyond ASCII in the Korean samples were 1.9 to 3.4 long on
// average. Chinese GB2312 text, valid EUC-KR whose common characters
// decode to syllables, has no spaces: 155 in the Chinese sentence sample,
// though a manual page's Chinese between many ASCII names comes down to 2,
// which is why uchardet, which knows GB2312, is asked first.
constexpr uint32_t kLongestMeanRun = 8;

bool is_syllable(wchar_t c) {
  return c >= 0xAC00 && c <= 0xD7A3;
}

}  // namespace

bool reads_as_hangul(int code_page, const uint8_t* data, size_t n) {
  const UINT cp = static_cast<UINT>(code_page);
  if (code_page <= 0 || !IsValidCodePage(cp) || n > INT_MAX) return false;
  // The pairs: a lead byte takes the next one, whatever it is; a lead byte
  // at the very end is the cut of the sample and is left out.
  size_t end = 0;
  for (size_t i = 0; i < n;) {
    if (!IsDBCSLeadByteEx(cp, data[i])) {
      end = ++i;
      continue;
    }
    if (i + 1 == n) break;
    i += 2;
    end = i;
  }
  // No more units than bytes come out of a Korean code page.
  std::vector<wchar_t> units(end);
  const int count =
      MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(data),
                          static_cast<int>(end), units.data(), static_cast<int>(end));
  if (count <= 0) return false;
  units.resize(static_cast<size_t>(count));
  uint32_t beyond_ascii = 0, syllables = 0, runs = 0;
  wchar_t previous = 0;
  for (wchar_t c : units) {
    if (c >= 0x80) {
      ++beyond_ascii;
      if (is_syllable(c)) ++syllables;
      if (previous < 0x80) ++runs;
    }
    previous = c;
  }
  return beyond_ascii >= kFewCharacters && syllables * 2 > beyond_ascii &&
         beyond_ascii <= runs * kLongestMeanRun;
}

}  // namespace zevo
