// Whether bytes read as Korean text in a Korean code page: 949 (the Unified
// Hangul Code, the EUC-KR superset Windows uses) or 1361 (Johab). uchardet
// knows Korean only as EUC-KR: text with any of the syllables that only UHC
// holds, Johab text, and short text with many symbols and hanja make it
// name nothing, and this says what it could not.
//
// Korean prose is Hangul syllables, spaces and punctuation, with hanja in
// brackets after a word, circled and bracketed numbers and letters (①, ㉯,
// ⓡ), stars and marks (☆, ※, 「」): every byte of 0x80 or above begins or
// ends a valid two-byte character and most of those characters are
// syllables. Text of a single-byte code page seldom has its high bytes in
// pairs (a word's last letter is followed by a space), and where it does
// they decode to hanja and symbols as often as syllables.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zevo {

// True when the data (its last character may be cut by the end of the
// sample) decodes in the code page (949 or 1361) without an invalid
// sequence to at least 16 characters beyond ASCII, more than half of them
// Hangul syllables, in runs between ASCII characters (spaces) of at most 8
// on average. False where the system has no such code page.
bool reads_as_hangul(int code_page, const uint8_t* data, size_t n);

}  // namespace zevo
