#include "app/search/word_edges.h"

#include "editor/doc/keyword_set.h"

namespace lumora {
namespace {

enum WordRun { kNoWord, kLatinWord, kOtherWord };

constexpr wchar_t kIdeographicSpace = 0x3000;

// The lexer's runs: ASCII letters, digits, underscore and the accented
// Latin letters make one kind, every other unit above U+007F but U+3000 the
// other (a combining accent joins either). U+007F itself is the line's
// sentinel value and stands alone.
WordRun run_of(wchar_t u) {
  if (u < 0x7F) return u > 0x20 && !scrivel::doc::is_ascii_symbol(u) ? kLatinWord : kNoWord;
  if (u == 0x7F || u == kIdeographicSpace) return kNoWord;
  return scrivel::doc::is_latin_letter(u) ? kLatinWord : kOtherWord;
}

}  // namespace

bool is_word_edge(const wchar_t* text, uint32_t length, uint32_t at) {
  if (at == 0 || at >= length) return true;
  const WordRun before = run_of(text[at - 1]);
  if (before == kNoWord) return true;
  // A combining accent goes with the letter before it.
  return !scrivel::doc::is_combining_accent(text[at]) && before != run_of(text[at]);
}

}  // namespace lumora
