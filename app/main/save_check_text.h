// The texts with which the main window tells what a save would change that
// the user did not touch: characters the target character set cannot hold,
// a file that did not decode exactly, and a mixture of line ends; and the
// status bar's names for them. Window-free: the formats come from the
// string table, in the user's language, and are filled here.
#pragma once

#include "base/string.h"

#include <cstdint>

namespace lumora {

// A character the target cannot hold: its place (from 0) and code point.
struct LostCharacter {
  uint32_t line;
  uint32_t column;
  uint32_t code_point;
};

// The formats of the question before a lossy save, from the string table:
//   head  "%d ... %ls ...": the count of characters and the character set
//   item  "U+%04X ... %ls ... %u ... %u": code point, the character itself,
//         line and column, counted from 1
//   more  "... %d ...": how many there are beyond the listed ones
struct LossFormats {
  const wchar_t* head;
  const wchar_t* item;
  const wchar_t* more;
};

// The head, then one line per listed character (at most `listed` of them),
// then the "more" line when count exceeds what was listed.
zevo::String loss_question(const LossFormats& formats, const wchar_t* charset_name, int count,
                           const LostCharacter* first, int listed);

// "CR", "LF" and "CRLF" for 0, 1 and 2; anything else "".
const wchar_t* line_end_name(int line_end);

// How many line ends of a file a save in `save_line_end` (0 CR, 1 LF, 2 CRLF)
// changes.
uint32_t line_ends_changed(int save_line_end, uint32_t cr, uint32_t lf, uint32_t crlf);

// The status bar's line-end part: the style a save writes, followed by
// "+" and each other style the file holds ("CRLF+LF"), or the style alone.
zevo::String line_end_mixture(int save_line_end, uint32_t cr, uint32_t lf, uint32_t crlf);

// A format of the string table with one "%ls" and optionally, after it, one
// "%u", filled with text and number.
zevo::String fill(const wchar_t* format, const wchar_t* text, uint32_t number = 0);

}  // namespace lumora
