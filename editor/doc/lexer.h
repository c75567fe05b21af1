// The colouring lexer: fills each line's attribute bytes (token run length,
// class, keyword bit, comment bit) and tracks block comments from line to
// line through Line::start_state and Line::end_states.
#pragma once

#include "base/gapbuf.h"
#include "editor/doc/keyword_set.h"
#include "editor/doc/line.h"

#include <cstdint>

namespace scrivel {
namespace doc {

// The attribute byte of a unit:
//
//   bit  7 6 5 | 4 3 2 | 1       | 0
//        run   | class | keyword | in comment
//
// The run length (1-6, or 7 for seven or more) is set in the first byte of a
// token only; the other bytes of the token have 0 there and the same class,
// keyword and comment bits. The low two bits are the colour index: 0 text,
// 1 comment, 2 keyword, 3 keyword inside a comment.
constexpr uint8_t kRunLengthMask = 0xE0;
constexpr unsigned kRunLengthShift = 5;
constexpr uint8_t kClassMask = 0x1C;
constexpr uint8_t kKeywordBit = 0x02;
constexpr uint8_t kCommentBit = 0x01;
constexpr uint8_t kColourMask = 0x03;

// Token classes.
constexpr uint8_t kClassControl = 0x00;      // run of U+0000-U+001F
constexpr uint8_t kClassSpace = 0x04;        // run of U+0020
constexpr uint8_t kClassText = 0x08;         // word run, U+3000 run, other run, lone symbol
constexpr uint8_t kClassBlockEnd = 0x0C;     // block-comment end delimiter
constexpr uint8_t kClassBlockBegin = 0x10;   // block-comment begin delimiter
constexpr uint8_t kClassLineComment = 0x14;  // line-comment delimiter
constexpr uint8_t kClassSingleQuote = 0x18;  // ' while single-quoted strings are on
constexpr uint8_t kClassDoubleQuote = 0x1C;  // " while double-quoted strings are on

// Tokenises lines first..last (inclusive) with the keyword set, then carries
// the block-comment state on to the following lines without re-tokenising
// them. True when the start state of one or more lines after `last` changed.
bool reparse(zevo::gapbufobj<Line>& lines, const KeywordSet& keywords, uint32_t first,
             uint32_t last);

// Re-derives bit 0 (in comment) of the line's attribute bytes from its
// start_state and sets attrs_fixed. Readers of attribute bytes call it first
// when attrs_fixed is 0.
void fix_attrs(Line& line);

}  // namespace doc
}  // namespace scrivel
