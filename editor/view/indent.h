// How Enter and Tab edit, per document type, and the arithmetic of
// indentation on one line's units: what Enter carries to the new line, how
// many spaces reach the next tab stop, and what one unindent removes. Window
// free, so that tests check it on plain strings.
//
//   "\t  if (x) {|"   Enter, keeping the indent  ->  "\t  if (x) {" / "\t  |"
//   "ab|"  Tab with spaces, tab step 4            ->  "ab  |"  (to letter 4)
//   "      x"  unindent, tab step 4               ->  "  x"    (4 spaces go)
#pragma once

#include <cstdint>

namespace scrivel {
namespace view {

struct EditRules {
  // Enter starts the new line with the spaces and tabs that begin the line
  // it splits, as far as they stand before the caret.
  bool keep_indent = true;
  // Tab types spaces up to the next tab stop instead of a tab, and an
  // indent of selected lines is tab_step spaces.
  bool spaces_for_tab = false;
  // Letters from one tab stop to the next; <= 0 is taken as 1, as the view
  // draws it.
  int tab_step = 4;
};

// The spaces and tabs that begin units[0 .. n): their count.
uint32_t leading_blanks(const wchar_t* units, uint32_t n);

// The letters before column of a line: a tab reaches the next multiple of
// tab_step, a unit of the half-width ranges (ASCII, half-width katakana)
// counts 1 and every other character 2 (a surrogate pair is one character),
// as a fixed-pitch font shows them.
uint32_t letters_before(const wchar_t* units, uint32_t column, int tab_step);

// The spaces a Tab types at column to reach the next tab stop: 1 ..
// tab_step.
uint32_t spaces_to_tab_stop(const wchar_t* units, uint32_t column, int tab_step);

// The units one unindent removes from the start of units[0 .. n): one tab,
// or the spaces there up to tab_step of them; 0 when the line begins with
// neither.
uint32_t unindent_length(const wchar_t* units, uint32_t n, int tab_step);

}  // namespace view
}  // namespace scrivel
