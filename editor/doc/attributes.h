// The attribute byte the lexer writes for every unit of a line. Its readers
// (the colour index, the caret's word steps, the lexer's own comment repair)
// include this alone, not the lexer.
#pragma once

#include <cstdint>

namespace scrivel {
namespace doc {

// The attribute byte of a unit:
//
//   bit  7 6 5 | 4 3 2 | 1       | 0
//        run   | class | keyword | in comment
//
// The run length (1-6, or kLongRun for seven or more) is set in the first
// byte of a token only; the other bytes of the token have 0 there and the
// same class, keyword and comment bits. The low two bits are the colour index: 0 text,
// 1 comment, 2 keyword, 3 keyword inside a comment.
constexpr uint8_t kRunLengthMask = 0xE0;
constexpr unsigned kRunLengthShift = 5;
constexpr unsigned kLongRun = 7;  // the run length of a token of seven or more units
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

// True for the first byte of a token, the only one with a run length.
constexpr bool is_token_start(uint8_t attr) {
  return (attr & kRunLengthMask) != 0;
}

// The run length field of a token's first byte (0 for its other bytes).
constexpr unsigned run_length_of(uint8_t attr) {
  return attr >> kRunLengthShift;
}

}  // namespace doc
}  // namespace scrivel
