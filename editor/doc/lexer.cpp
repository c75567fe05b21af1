// The tokeniser runs once per line and drives two copies of the comment state
// machine, one begun in the normal state and one inside a block comment, so
// that each line records how it ends for both starts. A change of a line's
// block-comment state then reaches the lines below by looking up their end
// states alone; their comment bits are repaired by fix_attrs when read.
#include "editor/doc/lexer.h"

#include "base/cpu_features.h"
#include "base/invariant.h"
#include "editor/doc/keyword.h"

#include <emmintrin.h>

#include <cstring>

namespace scrivel {
namespace doc {

namespace {

// States of the comment machine.
enum : uint8_t {
  kNormal = 0,
  kInLineComment = 1,
  kInSingleQuoted = 2,
  kInBlockComment = 3,
  kInDoubleQuoted = 4,
};

// Delimiter kinds; a kind's token class is 4 * kind + 12.
enum : uint8_t {
  kBlockEnd = 0,
  kBlockBegin = 1,
  kLineComment = 2,
  kSingleQuote = 3,
  kDoubleQuote = 4,
};

// kNext[state][kind]. The odd states are the comment states.
constexpr uint8_t kNext[5][5] = {
    {kNormal, kInBlockComment, kInLineComment, kInSingleQuoted, kInDoubleQuoted},
    {kInLineComment, kInLineComment, kInLineComment, kInLineComment, kInLineComment},
    {kInSingleQuoted, kInSingleQuoted, kInSingleQuoted, kNormal, kInSingleQuoted},
    {kNormal, kInBlockComment, kInBlockComment, kInBlockComment, kInBlockComment},
    {kInDoubleQuoted, kInDoubleQuoted, kInDoubleQuoted, kInDoubleQuoted, kNormal},
};

// Character class of each unit below U+007F: the token class of its runs,
// and kSymbol (which forms no run class of its own) for printable symbols.
constexpr uint8_t kSymbol = 0x0C;

struct ClassTable {
  uint8_t of[0x7F];
  constexpr ClassTable() : of() {
    for (unsigned u = 0; u < 0x7F; ++u) {
      if (u < 0x20) {
        of[u] = kClassControl;
      } else if (u == 0x20) {
        of[u] = kClassSpace;
      } else if (is_ascii_symbol(u)) {
        of[u] = kSymbol;
      } else {
        of[u] = kClassText;
      }
    }
  }
};
constexpr ClassTable kClasses;

constexpr wchar_t kIdeographicSpace = 0x3000;

// Writes one token of n units (n > 0) whose bytes carry `bits`. Most tokens
// are a few units long, and a call of the C library's memset per token cost
// more than the rest of the lexer; long runs still take it.
inline void write_token(uint8_t* attrs, uint32_t n, uint8_t bits) {
  attrs[0] = static_cast<uint8_t>(bits | (n < kLongRun ? n : kLongRun) << kRunLengthShift);
  if (n > 32) {
    std::memset(attrs + 1, bits, n - 1);
    return;
  }
  for (uint32_t i = 1; i < n; ++i)
    attrs[i] = bits;
}

// True when the delimiter exists and its units begin the `room` units at s.
inline bool fits(const Keyword* d, const wchar_t* s, uint32_t room) {
  if (!d || d->length > room) return false;
  for (uint32_t i = 0; i < d->length; ++i) {
    if (d->text[i] != s[i]) return false;
  }
  return true;
}

// The delimiter or quote that begins at s (one of the keyword set's first
// characters, inside a symbol run with `room` units left): its kind and
// length, or false when none does. Delimiters are tried before quotes, the
// line comment first.
inline bool delimiter_at(const KeywordSet& keywords, const wchar_t* s, uint32_t room, uint8_t& kind,
                         uint32_t& length) {
  length = 1;
  if (fits(keywords.line_comment.get(), s, room)) {
    kind = kLineComment;
    length = keywords.line_comment->length;
  } else if (fits(keywords.block_begin.get(), s, room)) {
    kind = kBlockBegin;
    length = keywords.block_begin->length;
  } else if (fits(keywords.block_end.get(), s, room)) {
    kind = kBlockEnd;
    length = keywords.block_end->length;
  } else if (*s == L'\'' && keywords.single_quote) {
    kind = kSingleQuote;
  } else if (*s == L'"' && keywords.double_quote) {
    kind = kDoubleQuote;
  } else {
    return false;
  }
  return true;
}

inline bool is_symbol(wchar_t u) {
  return u < 0x7F && kClasses.of[u] == kSymbol;
}

// The two copies of the comment machine at a place of a line: begun in the
// normal state and begun inside a block comment.
struct Machines {
  uint8_t from_normal = kNormal;
  uint8_t from_block = kInBlockComment;

  void step(uint8_t kind) {
    from_normal = kNext[from_normal][kind];
    from_block = kNext[from_block][kind];
  }
  // The comment bit of the copy that matches the real start (0 normal, 1 in
  // block comment).
  uint8_t bit(uint8_t start) const { return (start ? from_block : from_normal) & 1; }
  uint8_t end_states() const {
    return static_cast<uint8_t>((from_normal == kInBlockComment ? 1 : 0) |
                                (from_block == kInBlockComment ? 2 : 0));
  }
};

// Tokenises the line from column `from` (a place where lex_line itself
// begins a token outside every symbol run; 0 for the whole line), the
// machines being `at` there, and writes the attribute bytes from there on,
// with the comment bits of the start `start`. Returns its end_states.
uint8_t lex_line(Line& line, const KeywordSet& keywords, uint8_t start, uint32_t from,
                 Machines at) {
  const wchar_t* const text = line.text();
  uint8_t* const attrs = line.attrs();
  const uint32_t n = line.length();
  const bool escape = keywords.escape;

  Machines machines = at;
  uint8_t bit = machines.bit(start);

  uint32_t p = from;
  while (p < n) {
    const wchar_t u = text[p];
    uint32_t q = p + 1;  // the sentinel at text[n] ends every run below
    if (u < 0x7F || is_latin_letter(u)) {
      const uint8_t cls = u < 0x7F ? kClasses.of[u] : kClassText;
      if (cls != kSymbol) {
        // A word run goes on over accented Latin letters ("café" is one
        // word for Ctrl+Backspace and whole-word search, not "caf" and "é").
        while ((text[q] < 0x7F && kClasses.of[text[q]] == cls) ||
               (cls == kClassText && (is_latin_letter(text[q]) || is_combining_accent(text[q]))))
          ++q;
        uint8_t bits = cls | bit;
        if (cls == kClassText && keywords.may_be_keyword(text + p, q - p) &&
            keywords.is_keyword(text + p, q - p))
          bits |= kKeywordBit;
        write_token(attrs + p, q - p, bits);
        p = q;
        continue;
      }

      // A symbol run; with escapes a backslash takes the unit after it along,
      // unless the backslash ends the line.
      if (escape && u == L'\\' && q < n) ++q;
      while (text[q] < 0x7F && kClasses.of[text[q]] == kSymbol) {
        q += (escape && text[q] == L'\\' && q + 1 < n) ? 2 : 1;
      }

      // Delimiters and quotes inside it; the other symbols are one token each.
      uint32_t s = p;
      uint32_t lone = p;  // first symbol not yet written
      while (s < q) {
        const wchar_t v = text[s];
        if (v < 128 && keywords.first_chars[v]) {
          uint8_t kind;
          uint32_t length;
          if (!delimiter_at(keywords, text + s, q - s, kind, length)) {
            // The backslash (escapes on) shields the next unit from the scan;
            // at the line end there is none, and s passes q by one.
            s += (v == L'\\' && escape) ? 2 : 1;
            continue;
          }
          for (; lone < s; ++lone)
            attrs[lone] = static_cast<uint8_t>(1 << kRunLengthShift | kClassText | bit);
          const uint8_t before = bit;
          machines.step(kind);
          bit = machines.bit(start);
          write_token(attrs + s, length,
                      static_cast<uint8_t>(4 * kind + 12) | (kind == kBlockEnd ? before : bit));
          s += length;
          lone = s;
          continue;
        }
        ++s;
      }
      for (; lone < q; ++lone)
        attrs[lone] = static_cast<uint8_t>(1 << kRunLengthShift | kClassText | bit);
    } else if (u == kIdeographicSpace) {
      while (text[q] == kIdeographicSpace)
        ++q;
      write_token(attrs + p, q - p, kClassText | bit);
    } else {
      // U+007F itself may begin such a run but never continues one, for it
      // is the sentinel's value; a Latin letter begins a word run.
      while (text[q] > 0x7F && text[q] != kIdeographicSpace && !is_latin_letter(text[q]))
        ++q;
      write_token(attrs + p, q - p, kClassText | bit);
    }
    p = q;
  }
  return machines.end_states();
}

// Tokenises one line and writes its attribute bytes, with the comment bits
// of the start `start` (0 normal, 1 in block comment). Returns its end_states.
uint8_t lex_line(Line& line, const KeywordSet& keywords, uint8_t start) {
  return lex_line(line, keywords, start, 0, Machines());
}

// The first unit from s on (before n) that may change the comment machine,
// looked for sixteen units at a time: they are packed into bytes with
// unsigned saturation (a unit from 0x100 to 0x7FFF gives 0xFF, one of 0x8000
// or above 0x00, and neither byte is a state unit, which are ASCII symbols)
// and each byte is compared with every unit of the set's list. Then eight at
// a time the same way; where fewer are left, the plain loop goes on. A byte
// per unit halves the comparisons of comparing the units themselves, and
// each set's own count of them takes none for unused places: the states of
// every line of 30 MB of C source took 0.040-0.047 s with the units compared
// eight at a time against a list padded to eight, and take 0.023-0.032 s
// (document_bench); they were a quarter of the load of a C file.

// The bits of the bytes of `bytes` that equal one of the kUnits units.
template <uint32_t kUnits>
__attribute__((target("sse2"))) inline unsigned state_bytes(__m128i bytes, const __m128i* units) {
  __m128i hit = _mm_cmpeq_epi8(bytes, units[0]);
  for (uint32_t i = 1; i < kUnits; ++i)
    hit = _mm_or_si128(hit, _mm_cmpeq_epi8(bytes, units[i]));
  return static_cast<unsigned>(_mm_movemask_epi8(hit));
}

template <uint32_t kUnits>
__attribute__((target("sse2"))) uint32_t find_state_unit_sse2(const wchar_t* text, uint32_t s,
                                                              uint32_t n,
                                                              const KeywordSet& keywords) {
  __m128i units[kUnits];
  for (uint32_t i = 0; i < kUnits; ++i)
    units[i] = _mm_set1_epi8(static_cast<char>(keywords.state_units[i]));
  while (n - s >= 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + s));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + s + 8));
    const unsigned mask = state_bytes<kUnits>(_mm_packus_epi16(a, b), units);
    if (mask) return s + static_cast<uint32_t>(__builtin_ctz(mask));
    s += 16;
  }
  if (n - s >= 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + s));
    const unsigned mask = state_bytes<kUnits>(_mm_packus_epi16(a, a), units) & 0xFF;
    if (mask) return s + static_cast<uint32_t>(__builtin_ctz(mask));
    s += 8;
  }
  return s;
}

uint32_t find_state_unit(const wchar_t* text, uint32_t s, uint32_t n, const KeywordSet& keywords) {
  const uint32_t count = keywords.state_unit_count;
  if (count == 0) return n;
  static_assert(KeywordSet::kMaxStateUnits == 8, "a form for each count of the list");
  if (s < n && n - s >= 8 && zevo::sse2_available()) {
    switch (count) {
      case 1:
        s = find_state_unit_sse2<1>(text, s, n, keywords);
        break;
      case 2:
        s = find_state_unit_sse2<2>(text, s, n, keywords);
        break;
      case 3:
        s = find_state_unit_sse2<3>(text, s, n, keywords);
        break;
      case 4:
        s = find_state_unit_sse2<4>(text, s, n, keywords);
        break;
      case 5:
        s = find_state_unit_sse2<5>(text, s, n, keywords);
        break;
      case 6:
        s = find_state_unit_sse2<6>(text, s, n, keywords);
        break;
      case 7:
        s = find_state_unit_sse2<7>(text, s, n, keywords);
        break;
      case KeywordSet::kMaxStateUnits:
        s = find_state_unit_sse2<KeywordSet::kMaxStateUnits>(text, s, n, keywords);
        break;
      default:  // more than the list holds: the plain loop alone
        break;
    }
  }
  while (s < n && !(text[s] < 128 && keywords.state_chars[text[s]]))
    ++s;
  return s;
}

// The comment machines after the first n units of a line (n the length for
// the end_states), as lex_line has them there, without its tokens. Only
// the units that may begin a delimiter, the quotes and the backslash can
// change the comment machine, and lex_line looks at them only inside symbol
// runs: this scan goes from one such symbol to the next, takes the symbol run
// from there (nothing before it in the run is a backslash, so its end comes
// out the same), and inside the run steps exactly as lex_line does. Telling
// where every token ends is what costs in lex_line (a mispredicted branch at
// nearly every token); here most units are passed over by one predictable
// loop. The scan starts at `from`, a place outside every symbol run where the
// machines are `at` (0 and the initial machines for the whole line).
Machines scan_machines(const Line& line, const KeywordSet& keywords, uint32_t n, uint32_t from = 0,
                       Machines at = Machines()) {
  const wchar_t* const text = line.text();
  const bool escape = keywords.escape;
  const bool* const first_chars = keywords.first_chars;

  Machines machines = at;
  uint32_t s = from;
  uint32_t run_end = from;  // end of the symbol run that holds s, while s is inside one
  for (;;) {
    if (s >= run_end) {
      s = find_state_unit(text, s, n, keywords);
      if (s >= n) break;
      uint32_t q = s + 1;
      if (escape && text[s] == L'\\' && q < n) ++q;
      while (is_symbol(text[q]))
        q += (escape && text[q] == L'\\' && q + 1 < n) ? 2 : 1;
      run_end = q;
    }
    const wchar_t v = text[s];
    if (!(v < 128 && first_chars[v])) {
      ++s;
      continue;
    }
    uint8_t kind;
    uint32_t length;
    if (!delimiter_at(keywords, text + s, run_end - s, kind, length)) {
      s += (v == L'\\' && escape) ? 2 : 1;
      continue;
    }
    machines.step(kind);
    s += length;
  }
  return machines;
}

uint8_t scan_states(const Line& line, const KeywordSet& keywords) {
  return scan_machines(line, keywords, line.length()).end_states();
}

// The lines from i on keep their tokens; only their start states follow the
// state `bit` that line i - 1 hands on, until one already starts so. True
// when any start state changed.
bool carry_start_states(zevo::gapbufobj<Line>& lines, uint32_t i, uint8_t bit) {
  const uint32_t count = lines.size();
  if (i >= count || lines[i]->start_state == bit) return false;
  do {
    Line& line = *lines[i];
    line.start_state = bit;
    line.attrs_fixed = 0;
    bit = (line.end_states >> bit) & 1;
  } while (++i < count && lines[i]->start_state != bit);
  return true;
}

template <bool kTokens>
bool reparse_lines(zevo::gapbufobj<Line>& lines, const KeywordSet& keywords, uint32_t first,
                   uint32_t last) {
  const uint32_t count = lines.size();
  if (first >= count) return false;
  if (last >= count) last = count - 1;
  if (first > last) return false;

  uint8_t bit = lines[first]->start_state ? 1 : 0;
  for (uint32_t i = first; i <= last; ++i) {
    Line& line = *lines[i];
    line.start_state = bit;
    line.attrs_fixed = 0;
    // Only a line that has been read has attribute bytes to keep current.
    const bool tokens = kTokens && line.attrs();
    line.tokens_made = tokens;
    line.end_states = tokens ? lex_line(line, keywords, bit) : scan_states(line, keywords);
    bit = (line.end_states >> bit) & 1;
  }
  return carry_start_states(lines, last + 1, bit);
}

// Where a change inside a long line can be tokenised again from: the
// nearest token before `column` that begins a run of spaces or control
// units. lex_line starts such a token only at the head of its loop, outside
// every symbol run, so nothing before it depends on what follows; its state
// there is the comment machines over the units before it. kNotFound when
// none lies within kLookBack units.
constexpr uint32_t kNotFound = 0xFFFFFFFF;
constexpr uint32_t kLookBack = 4096;
uint32_t restart_before(const Line& line, uint32_t column) {
  const uint8_t* const attrs = line.attrs();
  const uint32_t lowest = column > kLookBack ? column - kLookBack : 0;
  for (uint32_t k = column; k-- > lowest;) {
    const uint8_t cls = attrs[k] & kClassMask;
    if (is_token_start(attrs[k]) && (cls == kClassSpace || cls == kClassControl)) return k;
  }
  return kNotFound;
}

}  // namespace

bool reparse(zevo::gapbufobj<Line>& lines, const KeywordSet& keywords, uint32_t first,
             uint32_t last) {
  return reparse_lines<true>(lines, keywords, first, last);
}

bool reparse_states(zevo::gapbufobj<Line>& lines, const KeywordSet& keywords, uint32_t first,
                    uint32_t last) {
  return reparse_lines<false>(lines, keywords, first, last);
}

uint8_t line_end_states(const Line& line, const KeywordSet& keywords) {
  return scan_states(line, keywords);
}

bool reparse_from(zevo::gapbufobj<Line>& lines, const KeywordSet& keywords, uint32_t i,
                  uint32_t column, RestartMemo& memo) {
  // Below this length tokenising the whole line costs less than looking for
  // a place to start from.
  constexpr uint32_t kLongLine = 4096;
  if (i >= lines.size()) return false;
  Line& line = *lines[i];
  // The memo holds while its units are as they were: a change before its
  // column ends it.
  if (memo.line == &line && column < memo.column) memo.line = nullptr;
  const uint32_t restart = line.tokens_made && line.length() >= kLongLine && column <= line.length()
                               ? restart_before(line, column)
                               : kNotFound;
  if (restart == kNotFound) {
    memo.line = nullptr;
    return reparse(lines, keywords, i, i);
  }
  Machines at;
  if (memo.line == &line && memo.column <= restart) {
    Machines known;
    known.from_normal = memo.from_normal;
    known.from_block = memo.from_block;
    at = scan_machines(line, keywords, restart, memo.column, known);
  } else {
    at = scan_machines(line, keywords, restart);
  }
  memo.line = &line;
  memo.column = restart;
  memo.from_normal = at.from_normal;
  memo.from_block = at.from_block;
  const uint8_t start = line.start_state ? 1 : 0;
  line.end_states = lex_line(line, keywords, start, restart, at);
  return carry_start_states(lines, i + 1, (line.end_states >> start) & 1);
}

void make_tokens(Line& line, const KeywordSet& keywords) {
  LUMORA_INVARIANT(line.attrs());
  line.end_states = lex_line(line, keywords, line.start_state);
  line.tokens_made = 1;
  line.attrs_fixed = 1;
}

void fix_attrs(Line& line) {
  LUMORA_INVARIANT(line.tokens_made && line.attrs());
  uint8_t* const attrs = line.attrs();
  const uint32_t n = line.length();
  uint8_t state = line.start_state ? kInBlockComment : kNormal;
  uint8_t bit = line.start_state ? 1 : 0;

  uint32_t p = 0;
  while (p < n) {
    const uint8_t head = attrs[p];
    const uint32_t run = run_length_of(head);
    uint32_t q = p + (run ? run : 1);  // a byte that starts no token stands alone
    if (run == kLongRun) {
      while (q < n && !is_token_start(attrs[q]))
        ++q;
    }
    if (q > n) q = n;

    const uint8_t cls = head & kClassMask;
    if (cls > kClassBlockEnd) {
      state = kNext[state][cls / 4 - 3];
      bit = state & 1;
    }
    for (uint32_t k = p; k < q; ++k)
      attrs[k] = static_cast<uint8_t>((attrs[k] & ~kCommentBit) | bit);
    if (cls == kClassBlockEnd) {
      state = kNext[state][kBlockEnd];
      bit = state & 1;
    }
    p = q;
  }
  line.attrs_fixed = 1;
}

}  // namespace doc
}  // namespace scrivel
