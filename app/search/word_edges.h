// Where a word begins and ends, for "Match whole word": the runs the caret's
// word steps (Ctrl+Left, Ctrl+Right) go by, as the lexer cuts a line. Two
// neighbouring units are inside one word when both are Latin word units
// (ASCII letters, digits, underscore, accented Latin letters such as the é
// of "café") or both are other units above U+007F (kana, kanji and the
// rest, a surrogate pair's two halves among them); spaces, U+3000, control
// units and ASCII symbols are never inside a word.
#pragma once

#include <cstdint>

namespace lumora {

// True when column `at` of the line of `length` units at `text` is not
// inside a word: the line's ends, or a place between two units of
// different runs.
bool is_word_edge(const wchar_t* text, uint32_t length, uint32_t at);

// True when the match [begin, end) of the line starts and ends at word edges.
inline bool is_whole_word(const wchar_t* text, uint32_t length, uint32_t begin, uint32_t end) {
  return is_word_edge(text, length, begin) && is_word_edge(text, length, end);
}

}  // namespace lumora
