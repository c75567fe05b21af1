/*
 * Turns the units of a keyword file into the tables the lexer reads. The constructor does all the
 * parsing in one pass over the lines: the first four set switches and delimiters, the rest become
 * keywords, hashed into buckets. It then derives the compare function and the ASCII lookup tables,
 * which depend on those switches and delimiters and so must come after the pass. Lookups hash with
 * the same bucket_of and change nothing.
 */
#include "editor/doc/keyword_set.h"

#include "base/text/leading_bytes.h"
#include "base/text/line_break.h"
#include "editor/doc/keyword.h"

#include <cstring>
#include <initializer_list>

namespace scrivel {
namespace doc {

Keyword::Keyword(const wchar_t* units, uint32_t n)
    : text(std::make_unique<wchar_t[]>(n + 1)), length(n) {
  std::memcpy(text.get(), units, 2 * static_cast<size_t>(n));
}

namespace {

bool equal_exactly(const wchar_t* a, const wchar_t* b, uint32_t n) {
  return std::memcmp(a, b, 2 * static_cast<size_t>(n)) == 0;
}

// Makes ASCII letters match whatever their case. Keywords holding other units
// that differ from a word character only in bit 0x20 are never chained (see
// buckets), so this cannot equate anything else with a word.
bool equal_ignoring_bit_0x20(const wchar_t* a, const wchar_t* b, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    // 'a' ^ 'A' is 0x20, which the mask drops; 'a' ^ 'b' is 3, which stays and ends the compare.
    if ((a[i] ^ b[i]) & ~0x20) return false;
  }
  return true;
}

bool is_word_unit(wchar_t u) {
  return (u >= L'0' && u <= L'9') || (u >= L'A' && u <= L'Z') || (u >= L'a' && u <= L'z') ||
         u == L'_';
}

bool is_word(const wchar_t* units, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    if (!is_word_unit(units[i])) return false;
  }
  return true;
}

std::unique_ptr<Keyword> delimiter_or_null(const wchar_t* units, uint32_t n) {
  return n ? std::make_unique<Keyword>(units, n) : nullptr;
}

}  // namespace

unsigned KeywordSet::bucket_of(const wchar_t* units, uint32_t n) {
  unsigned h = 0;
  unsigned shift = 0;
  for (uint32_t i = 0; i < n; ++i) {
    h ^= (static_cast<unsigned>(units[i]) & 0xDF) << shift;
    // The shift runs 0, 5, 2, 7, 4, 1, 6, 3 and repeats. For "if", 0x49 ^ (0x46 << 5) gives bucket
    // 0x889, and "IF" gives the same.
    shift = (shift + 5) & 7;
  }
  return h & (kBucketCount - 1);
}

KeywordSet::KeywordSet(const wchar_t* data, size_t count) {
  std::memset(buckets, 0, sizeof buckets);
  bool case_sensitive = false;
  const wchar_t* p = data;
  const wchar_t* const end = data ? data + count : data;
  if (p != end && *p == zevo::kByteOrderMark) ++p;

  // Chain tails, so that each keyword goes to the end of its bucket.
  Keyword* tails[kBucketCount] = {};
  // A file that ends early leaves the remaining delimiters null and the set without keywords.
  for (unsigned line = 0; p != end; ++line) {
    const wchar_t* const start = p;
    p = zevo::find_line_break(p, end);
    const uint32_t n = static_cast<uint32_t>(p - start);
    p += zevo::line_break_length(p, end);

    switch (line) {
      case 0:
        case_sensitive = n > 0 && start[0] == L'1';
        single_quote = n > 1 && start[1] == L'1';
        double_quote = n > 2 && start[2] == L'1';
        escape = n > 3 && start[3] == L'1';
        break;
      case 1:
        block_begin = delimiter_or_null(start, n);
        break;
      case 2:
        block_end = delimiter_or_null(start, n);
        break;
      case 3:
        line_comment = delimiter_or_null(start, n);
        break;
      default: {
        if (n == 0) break;
        // Growing the vector moves the owning pointers, not the entries, so the raw pointers in
        // buckets and tails stay valid.
        all.push_back(std::make_unique<Keyword>(start, n));
        Keyword* k = all.back().get();  // not owned
        if (!is_word(start, n)) break;  // can never equal a word run
        const unsigned b = bucket_of(start, n);
        if (n > longest) longest = n;
        // "if" sets bit 9 of entry 2. Different units can share a bit ('0' and 'P' both give 16),
        // so a set bit only means that is_keyword must decide.
        if (n < kFilterLengths) first_units_of_length[n] |= uint64_t{1} << ((start[0] & 0xDF) & 63);
        if (tails[b]) {
          tails[b]->next = k;
        } else {
          buckets[b] = k;
        }
        tails[b] = k;
      }
    }
  }

  compare = case_sensitive ? equal_exactly : equal_ignoring_bit_0x20;
  std::memset(first_chars, 0, sizeof first_chars);
  for (const Keyword* d : {block_begin.get(), block_end.get(), line_comment.get()}) {
    if (d && d->text[0] < 128) first_chars[d->text[0]] = true;
  }
  if (single_quote) first_chars[static_cast<unsigned>(L'\'')] = true;
  if (double_quote) first_chars[static_cast<unsigned>(L'"')] = true;
  if (escape) first_chars[static_cast<unsigned>(L'\\')] = true;
  for (unsigned u = 0; u < 128; ++u) {
    // A delimiter such as "REM" marks 'R' in first_chars but not here, since a letter is no
    // symbol.
    state_chars[u] = first_chars[u] && is_ascii_symbol(u);
    if (!state_chars[u]) continue;
    if (state_unit_count < kMaxStateUnits) state_units[state_unit_count] = static_cast<wchar_t>(u);
    // The count stops at kMaxStateUnits + 1: a ninth unit is counted but not stored, which sends
    // the lexer to its plain loop.
    if (state_unit_count <= kMaxStateUnits) ++state_unit_count;
  }
}

KeywordSet::~KeywordSet() = default;

bool KeywordSet::is_keyword(const wchar_t* units, uint32_t n) const {
  if (n > longest) return false;  // most identifiers, and every long run
  for (const Keyword* k = buckets[bucket_of(units, n)]; k; k = k->next) {
    // Lengths are compared first because a bucket can mix them and compare reads n units from both
    // sides.
    if (k->length == n && compare(k->text.get(), units, n)) return true;
  }
  return false;
}

}  // namespace doc
}  // namespace scrivel
