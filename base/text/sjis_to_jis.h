// Shift_JIS (code page 932) double-byte codes to JIS X 0208 codes, for the
// EUC-JP and ISO-2022-JP encoders, which convert to code page 932 first.
//
// Most codes follow the arithmetic rule between the two encodings. The IBM
// extension area of code page 932 (0xFA40..0xFC4B) has no place in JIS X 0208;
// each of its characters is written as the JIS code of the same character's
// first code-page-932 duplicate (a row-13 special character, a row-2 symbol or
// one of the NEC-selected IBM extensions in rows 89 to 92).
#pragma once

#include <cstdint>

namespace zevo {

// JIS X 0208 "?" (FULLWIDTH QUESTION MARK): what cells of the IBM extension
// area that hold no character become.
constexpr uint16_t kJisNoCharacter = 0x2129;

// True for the IBM extension cells: lead 0xFA or 0xFB with any trail above
// 0x3F, or lead 0xFC with a trail from 0x40 to 0x4F.
inline bool is_ibm_extension(unsigned lead, unsigned trail) {
  return ((lead == 0xFA || lead == 0xFB) && trail > 0x3F) ||
         (lead == 0xFC && trail >= 0x40 && trail <= 0x4F);
}

// The arithmetic rule alone. Each byte of the result is taken modulo 256, so
// bytes that are not Shift_JIS give some code but never undefined behaviour.
inline uint16_t sjis_to_jis_standard(unsigned lead, unsigned trail) {
  unsigned j1, j2;
  if (trail > 0x9E) {
    j1 = lead <= 0xDF ? 2 * lead - 0xE0 : 2 * lead - 0x160;
    j2 = trail - 0x7E;
  } else {
    j1 = lead <= 0xDF ? 2 * lead - 0xE1 : 2 * lead - 0x161;
    j2 = trail < 0x80 ? trail - 0x1F : trail - 0x20;
  }
  return static_cast<uint16_t>((j1 & 0xFF) << 8 | (j2 & 0xFF));
}

// The IBM extension cell (lead, trail) as JIS X 0208 (is_ibm_extension must
// hold). The table behind it is derived from the system's code page 932 on the
// first call.
uint16_t ibm_extension_to_jis(unsigned lead, unsigned trail);

// The JIS X 0208 code, (row byte << 8) | cell byte, of the Shift_JIS pair.
inline uint16_t sjis_to_jis(unsigned lead, unsigned trail) {
  return is_ibm_extension(lead, trail) ? ibm_extension_to_jis(lead, trail)
                                       : sjis_to_jis_standard(lead, trail);
}

}  // namespace zevo
