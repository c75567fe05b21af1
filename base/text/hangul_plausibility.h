// Whether bytes read as Korean text in the Unified Hangul Code (code page
// 949, the EUC-KR superset Windows uses): uchardet knows Korean only as
// EUC-KR, so text with any of the syllables that only UHC holds makes it
// name nothing, and this says what it could not.
//
// Korean prose in UHC is Hangul syllables, spaces and punctuation: every
// byte of 0x80 or above begins or ends a valid two-byte character and most
// of those characters are syllables. Text of a single-byte code page seldom
// has its high bytes in pairs (a word's last letter is followed by a space),
// and where it does they decode to hanja and symbols as often as syllables.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zevo {

// True when the data (its last character may be cut by the end of the
// sample) decodes in code page 949 without an invalid sequence to at least
// 16 characters beyond ASCII, at least 90 % of them Hangul syllables, and
// at least one of those outside EUC-KR (which uchardet would have named).
// False where the system has no code page 949.
bool reads_as_uhc_hangul(const uint8_t* data, size_t n);

}  // namespace zevo
