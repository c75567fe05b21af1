// What the jump dialog's field asks for: a line of the document, counted
// from 1, and the message for a field that names none. Window-free: the
// message comes from the string table, in the user's language.
#pragma once

#include "base/string.h"

namespace lumora {

// The line (from 1) that text names in a document of line_count lines, or
// 0 when it names none: a text that is not a number (the field takes only
// typed digits, but a paste brings anything), 0, or a number past the last
// line. Spaces around the digits are allowed.
int jump_line(const wchar_t* text, int line_count);

// "Enter a line number from 1 to 1234."
zevo::String jump_range_text(int line_count);

}  // namespace lumora
