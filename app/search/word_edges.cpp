#include "app/search/word_edges.h"

#include "editor/doc/keyword_set.h"

namespace lumora {
namespace {

enum WordRun { kNoWord, kLatinWord, kOtherWord };

constexpr wchar_t kIdeographicSpace = 0x3000;

// The letters of Latin script above U+007F, which French, German, Spanish
// or Vietnamese words hold among ASCII letters ("café", "Việt"): Latin-1's
// and Latin Extended-A's and -B's letters (U+00C0 to U+024F but the signs
// × and ÷), the combining accents and Latin Extended Additional.
bool is_latin_letter(wchar_t u) {
  return (u >= 0x00C0 && u <= 0x024F && u != 0x00D7 && u != 0x00F7) ||
         (u >= 0x0300 && u <= 0x036F) || (u >= 0x1E00 && u <= 0x1EFF);
}

// The lexer's runs, but for the Latin letters: ASCII letters, digits and
// underscore make one kind with them, every other unit above U+007F but
// U+3000 the other. U+007F itself is the line's sentinel value and stands
// alone.
WordRun run_of(wchar_t u) {
  if (u < 0x7F) return u > 0x20 && !scrivel::doc::is_ascii_symbol(u) ? kLatinWord : kNoWord;
  if (u == 0x7F || u == kIdeographicSpace) return kNoWord;
  return is_latin_letter(u) ? kLatinWord : kOtherWord;
}

}  // namespace

bool is_word_edge(const wchar_t* text, uint32_t length, uint32_t at) {
  if (at == 0 || at >= length) return true;
  const WordRun before = run_of(text[at - 1]);
  return before == kNoWord || before != run_of(text[at]);
}

}  // namespace lumora
