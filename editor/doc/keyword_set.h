// The keyword set of a document type, built from the units of a keyword file:
// four switches (case-sensitive keywords, single-quoted strings,
// double-quoted strings, backslash escapes), the block-comment begin and end
// and line-comment delimiters, then one keyword per line. The lexer (lexer.h)
// colours lines with it.
//
//   buckets[hash & 0xFFF] ──► Keyword ──next──► Keyword ──► null   (file order)
//   all: owns every keyword; the three delimiters are owned on their own
#pragma once

#include "base/object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace scrivel {
namespace doc {

class Keyword;  // editor/doc/keyword.h

// A printable ASCII unit that is neither a word character (letter, digit,
// underscore) nor the space: the units of the lexer's symbol runs.
constexpr bool is_ascii_symbol(unsigned u) {
  return u > 0x20 && u < 0x7F && !(u >= '0' && u <= '9') && !(u >= 'A' && u <= 'Z') &&
         !(u >= 'a' && u <= 'z') && u != '_';
}

// A letter of Latin script above U+007F, which French, German, Spanish or
// Vietnamese words hold among ASCII letters ("café", "Việt"): Latin-1's and
// Latin Extended-A's and -B's letters (U+00C0 to U+024F but the signs × and
// ÷) and Latin Extended Additional. The lexer's word runs hold them with
// the ASCII word characters.
constexpr bool is_latin_letter(unsigned u) {
  return (u >= 0x00C0 && u <= 0x024F && u != 0x00D7 && u != 0x00F7) || (u >= 0x1E00 && u <= 0x1EFF);
}

// A combining accent (U+0300 to U+036F): it belongs to the letter before
// it, Latin ("cafe" + U+0301) or not (Cyrillic "Москва" + U+0301), and so
// to that letter's run.
constexpr bool is_combining_accent(unsigned u) {
  return u >= 0x0300 && u <= 0x036F;
}

// True when the n units at a and b are equal under the set's case rule.
using KeywordCompare = bool (*)(const wchar_t* a, const wchar_t* b, uint32_t n);

class KeywordSet : public zevo::Object {
 public:
  static constexpr unsigned kBucketCount = 4096;

  // data: the units of a keyword file (a leading U+FEFF is skipped), or null
  // with count 0 for the empty set (no switches, delimiters or keywords).
  KeywordSet(const wchar_t* data, size_t count);
  KeywordSet(const KeywordSet&) = delete;
  KeywordSet& operator=(const KeywordSet&) = delete;
  ~KeywordSet() override;  // where Keyword is complete

  // The bucket of n units. Bit 0x20 of each unit is left out, so words that
  // differ only in the case of ASCII letters share a bucket and one table
  // serves both compare modes.
  static unsigned bucket_of(const wchar_t* units, uint32_t n);

  // True when the n units (n > 0) are one of the keywords under `compare`.
  bool is_keyword(const wchar_t* units, uint32_t n) const;
  // False when no chained keyword has n units and a first unit that looks
  // like units[0] (bit 0x20 aside): the lexer asks this first, inline, and
  // most words of a text are turned away without hashing them.
  bool may_be_keyword(const wchar_t* units, uint32_t n) const {
    if (n >= kFilterLengths) return n <= longest;
    return first_units_of_length[n] >> ((units[0] & 0xDF) & 63) & 1;
  }
  static constexpr uint32_t kFilterLengths = 32;

  // Everything below is set by the constructor and read by the lexer; the set
  // never changes afterwards (a new keyword file gives a new set).

  // Chain heads. Only keywords made of word characters (ASCII letters,
  // digits, underscore) are chained: the lexer looks up word runs alone, and
  // under the case-blind compare a unit such as U+007F or U+0010 would
  // otherwise equal the word characters '_' or '0'.
  Keyword* buckets[kBucketCount];             // not owned: all owns them
  std::vector<std::unique_ptr<Keyword>> all;  // every keyword of the file
  KeywordCompare compare;                     // exact, or ignoring bit 0x20 of each unit
  std::unique_ptr<Keyword> block_end;         // null when the file gives none
  std::unique_ptr<Keyword> block_begin;       // null when the file gives none
  std::unique_ptr<Keyword> line_comment;      // null when the file gives none
  uint32_t longest = 0;                       // units of the longest chained keyword
  // Bit (u & 0xDF) & 63 of entry n: a chained keyword of n units begins with
  // a unit u (words of kFilterLengths units or more are told by `longest`).
  uint64_t first_units_of_length[kFilterLengths] = {};
  bool escape = false;        // a backslash takes the next unit along
  bool single_quote = false;  // ' delimits strings
  bool double_quote = false;  // " delimits strings
  // An ASCII unit that may begin a delimiter, or is a quote or the backslash
  // while its switch is on.
  bool first_chars[128];
  // The first_chars that are symbols. The lexer looks at first_chars only
  // inside symbol runs, where any other unit is reached only as the one after
  // a backslash: only these begin where the comment machine may change.
  bool state_chars[128];
  // The same units as a list, for the SSE2 form of the lexer's state scan
  // (state_unit_count is kMaxStateUnits + 1 when there are more of them).
  static constexpr uint32_t kMaxStateUnits = 8;
  wchar_t state_units[kMaxStateUnits] = {};
  uint32_t state_unit_count = 0;
};

}  // namespace doc
}  // namespace scrivel
