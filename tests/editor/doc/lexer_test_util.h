// Helpers of the lexer tests: lines built straight into a gap buffer, and a
// readable notation for attribute bytes.
//
// Notation, one character per unit in each of two strings:
//   tokens   the token class, upper case on a token's first unit:
//            C control, S space, W text (word, U+3000, other, lone symbol),
//            E block end, B block begin, L line comment, Q ', D "
//   colours  the colour index (the low two bits): 0 text, 1 comment,
//            2 keyword, 3 keyword in a comment
// The run length of each token follows from the distance to the next upper
// case letter (7 for seven or more).
#pragma once

#include "base/gapbuf.h"
#include "editor/doc/keyword_set.h"
#include "editor/doc/line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lumora_test {

using Lines = zevo::gapbufobj<scrivel::doc::Line>;

// The attribute bytes that the two notation strings describe.
std::vector<uint8_t> attrs_from_notation(const std::string& tokens, const std::string& colours);

// The notation of n attribute bytes, "tokens / colours", with the bytes in hex
// after it.
std::string notation(const uint8_t* attrs, uint32_t n);

// A line with attribute bytes, as the store holds one that has been read;
// every byte up to its capacity is kCanary, so that a write past the line
// end shows.
constexpr uint8_t kCanary = 0xEE;
scrivel::doc::LinePtr line_with_attrs(const std::wstring& text);
// Appends one line_with_attrs per text.
void append_lines(Lines& lines, const std::vector<std::wstring>& texts);

std::vector<std::wstring> texts_of(const Lines& lines);

// The units of a text with everything outside printable ASCII as \xHHHH.
std::string printable(const wchar_t* units, uint32_t n);
inline std::string printable(const std::wstring& s) {
  return printable(s.data(), static_cast<uint32_t>(s.size()));
}

// A keyword set from a literal keyword file; null gives the set of no file.
std::unique_ptr<scrivel::doc::KeywordSet> make_set(const wchar_t* file);

// Colours the texts from scratch: new lines, then one reparse over all.
void colour_from_scratch(Lines& lines, const scrivel::doc::KeywordSet& set,
                         const std::vector<std::wstring>& texts);

// Attribute bytes, start state and end states of every line agree.
testing::AssertionResult same_colouring(const Lines& actual, const Lines& expected);

}  // namespace lumora_test
