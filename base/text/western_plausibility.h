// Whether bytes read as words in a single-byte code page, and as text of a
// Western European language in 1252: the check of uchardet's single-byte
// answers, and the answer where uchardet names a code page the list cannot
// open (its DOS and Mac ones) or one whose letters differ from the bytes'
// own.
//
// Western prose is ASCII words with a few accented letters inside them:
// in 1252 each byte of 0x80 or above is a letter of the same case as the
// word around it, or a quotation mark or dash beside a word. Text of the
// other code pages does not read so: Cyrillic and Greek give whole words
// of accented letters, Central European text symbols inside words (Polish
// "może" is "mo¿e"), the double-byte code pages capitals inside small
// words and bytes 1252 leaves undefined.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zevo {

// True when every byte of 0x80 or above is defined in the single-byte code
// page and reads there as a letter of the same case as the word around it,
// a quotation mark or dash, or a sign apart from letters, and no ASCII
// capital follows a small letter beyond ASCII; letters and high_letters get
// the number of letters and of those beyond ASCII. False for text without
// a byte of 0x80 or above.
bool reads_as_words(unsigned code_page, const uint8_t* data, size_t n, uint32_t* letters,
                    uint32_t* high_letters);

// True when every byte of 0x80 or above is defined in 1252 and reads as
// described above, and at most a fifth of the letters are beyond ASCII.
// False for text without such bytes.
bool reads_as_western(const uint8_t* data, size_t n);

}  // namespace zevo
