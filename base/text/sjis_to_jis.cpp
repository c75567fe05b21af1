#include "base/text/sjis_to_jis.h"

#include "base/text/charset_id.h"

#include <windows.h>

#include <vector>

namespace zevo {

namespace {

// Rows 0xFA and 0xFB take every trail byte from 0x40 to 0xFF; row 0xFC only
// 0x40 to 0x4F.
constexpr unsigned kFirstTrail = 0x40;
constexpr unsigned kRowLength = 0x100 - kFirstTrail;
constexpr unsigned kTableSize = 2 * kRowLength + 0x10;

bool is_lead_932(unsigned b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The character of one double-byte code of code page 932, or 0 where the code
// page holds none.
wchar_t decode_932(unsigned lead, unsigned trail) {
  const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  wchar_t out[2];
  int n = MultiByteToWideChar(kCsShiftJis, MB_ERR_INVALID_CHARS, bytes, 2, out, 2);
  return n == 1 ? out[0] : 0;
}

// The IBM extension cells as JIS X 0208, indexed by (lead - 0xFA) * 192 +
// (trail - 0x40). Derived from the system's own code page 932 instead of
// being typed in, so that it agrees with what WideCharToMultiByte produces.
class IbmExtensionTable {
 public:
  IbmExtensionTable() {
    // The lowest double-byte code of every character (0: none). Scanning the
    // codes upwards keeps the first one seen.
    std::vector<uint16_t> first(0x10000, 0);
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!is_lead_932(lead)) continue;
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        if (trail == 0x7F) continue;
        wchar_t c = decode_932(lead, trail);
        if (c && !first[c]) first[c] = static_cast<uint16_t>(lead << 8 | trail);
      }
    }
    for (unsigned i = 0; i < kTableSize; ++i) {
      unsigned lead = 0xFA + i / kRowLength;
      unsigned trail = kFirstTrail + i % kRowLength;
      wchar_t c = trail <= 0xFC && trail != 0x7F ? decode_932(lead, trail) : 0;
      unsigned dup = c ? first[c] : 0;
      // A character found only in the IBM area itself has no JIS X 0208 code.
      if (!dup || is_ibm_extension(dup >> 8, dup & 0xFF)) {
        jis_[i] = kJisNoCharacter;
      } else {
        jis_[i] = sjis_to_jis_standard(dup >> 8, dup & 0xFF);
      }
    }
  }

  uint16_t at(unsigned lead, unsigned trail) const {
    return jis_[(lead - 0xFA) * kRowLength + (trail - kFirstTrail)];
  }

 private:
  uint16_t jis_[kTableSize];
};

}  // namespace

uint16_t ibm_extension_to_jis(unsigned lead, unsigned trail) {
  // Built once, on first use (about 11000 decoding calls).
  static const IbmExtensionTable table;
  return table.at(lead, trail);
}

}  // namespace zevo
