/*
 * Converts attribute bytes to and from two readable strings, builds lines that already own
 * attribute bytes, and compares two colourings. One letter table serves both directions, so its
 * order must match the token class values. Lines appended here get their bytes filled with the
 * canary first, and a reparse then writes the real ones. A comparison that fails prints both lines
 * through the same notation that expected values are written in.
 */
#include "tests/editor/doc/lexer_test_util.h"

#include "editor/doc/lexer.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <new>

namespace lumora_test {

using scrivel::doc::KeywordSet;
using scrivel::doc::Line;

namespace {

const char kClassLetters[] = "CSWEBLQD";  // by class value / 4

// Clearing bit 0x20 folds the letter to upper case, so 's' and 'S' both find index 1 and give
// class 4. A space folds to NUL, which strchr finds at the terminator; the test of *at turns that
// into 0xFF.
uint8_t class_of_letter(char c) {
  const char* at = std::strchr(kClassLetters, c & ~0x20);
  return at && *at ? static_cast<uint8_t>(4 * (at - kClassLetters)) : 0xFF;
}

}  // namespace

std::vector<uint8_t> attrs_from_notation(const std::string& tokens, const std::string& colours) {
  EXPECT_EQ(tokens.size(), colours.size()) << "notation strings of different lengths";
  std::vector<uint8_t> attrs(tokens.size());
  for (size_t i = 0; i < tokens.size(); ++i) {
    const uint8_t cls = class_of_letter(tokens[i]);
    EXPECT_NE(cls, 0xFF) << "bad class letter '" << tokens[i] << "'";
    EXPECT_TRUE(i < colours.size() && colours[i] >= '0' && colours[i] <= '3')
        << "bad colour at " << i;
    // EXPECT failures don't stop the loop, so the colour index is checked again before it is read.
    // For "Www" with "222" the bytes are 6A 0A 0A: class 8, colour 2, and run length 3 in the top
    // three bits of the first.
    uint8_t byte = cls | (i < colours.size() ? (colours[i] - '0') & 3 : 0);
    if (tokens[i] >= 'A' && tokens[i] <= 'Z') {
      size_t end = i + 1;
      while (end < tokens.size() && !(tokens[end] >= 'A' && tokens[end] <= 'Z'))
        ++end;
      // Three bits hold the run length, so a token of nine units stores 7.
      const size_t run = end - i < 7 ? end - i : 7;
      byte |= static_cast<uint8_t>(run << 5);
    }
    attrs[i] = byte;
  }
  return attrs;
}

std::string notation(const uint8_t* attrs, uint32_t n) {
  std::string tokens, colours, hex;
  for (uint32_t i = 0; i < n; ++i) {
    const char letter = kClassLetters[(attrs[i] & scrivel::doc::kClassMask) >> 2];
    // A nonzero run length is what marks a token's first unit.
    tokens += (attrs[i] & scrivel::doc::kRunLengthMask) ? letter : static_cast<char>(letter | 0x20);
    colours += static_cast<char>('0' + (attrs[i] & scrivel::doc::kColourMask));
    char byte[4];
    std::snprintf(byte, sizeof byte, " %02X", attrs[i]);
    hex += byte;
  }
  return "\"" + tokens + "\" / \"" + colours + "\" [" + hex + " ]";
}

scrivel::doc::LinePtr line_with_attrs(const std::wstring& text) {
  scrivel::doc::LinePtr line = Line::create(text.data(), static_cast<uint32_t>(text.size()));
  if (!line->make_attrs()) throw std::bad_alloc();
  std::memset(line->attrs(), kCanary, line->capacity());
  return line;
}

void append_lines(Lines& lines, const std::vector<std::wstring>& texts) {
  for (const std::wstring& text : texts)
    lines.insert_at(lines.size(), line_with_attrs(text));
}

std::vector<std::wstring> texts_of(const Lines& lines) {
  std::vector<std::wstring> texts;
  for (unsigned i = 0; i < lines.size(); ++i)
    texts.emplace_back(lines[i]->text(), lines[i]->length());
  return texts;
}

std::string printable(const wchar_t* units, uint32_t n) {
  std::string out;
  for (uint32_t i = 0; i < n; ++i) {
    // The backslash is escaped too, as \x005C, so text that looks like an escape can't be mistaken
    // for one.
    if (units[i] >= 0x20 && units[i] < 0x7F && units[i] != L'\\') {
      out += static_cast<char>(units[i]);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%04X", static_cast<unsigned>(units[i]));
      out += escaped;
    }
  }
  return out;
}

std::unique_ptr<KeywordSet> make_set(const wchar_t* file) {
  return std::make_unique<KeywordSet>(file, file ? std::wcslen(file) : 0);
}

void colour_from_scratch(Lines& lines, const KeywordSet& set,
                         const std::vector<std::wstring>& texts) {
  append_lines(lines, texts);
  // The last index is part of the range, so there must be at least one line by now. Lines present
  // before the append are coloured again as well.
  scrivel::doc::reparse(lines, set, 0, lines.size() - 1);
}

testing::AssertionResult same_colouring(const Lines& actual, const Lines& expected) {
  if (actual.size() != expected.size()) {
    return testing::AssertionFailure() << actual.size() << " lines, expected " << expected.size();
  }
  for (unsigned i = 0; i < actual.size(); ++i) {
    const Line& a = *actual[i];
    const Line& e = *expected[i];
    // The lengths are compared first, which keeps memcmp within both lines. Bytes past the length,
    // where the canary may remain, don't count. Both lines must have attribute bytes.
    if (a.length() != e.length() || std::memcmp(a.attrs(), e.attrs(), a.length()) != 0 ||
        a.start_state != e.start_state || a.end_states != e.end_states) {
      return testing::AssertionFailure()
             << "line " << i << " \"" << printable(a.text(), a.length()) << "\"\n  start "
             << static_cast<int>(a.start_state) << ", ends " << static_cast<int>(a.end_states)
             << ": " << notation(a.attrs(), a.length()) << "\nexpected start "
             << static_cast<int>(e.start_state) << ", ends " << static_cast<int>(e.end_states)
             << ": " << notation(e.attrs(), e.length());
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace lumora_test
