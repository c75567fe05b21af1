// The replacement template of a regular-expression replace: "$$" is one "$",
// "$&" and "$0" the whole match, "$1" to "$9" a group; every other unit,
// a "$" before any other character and a "$" at the very end are copied.
#pragma once

#include "base/string.h"

#include <oniguruma.h>

namespace lumora {

// Appends the expansion of the zero-terminated `pattern` to `out`. `line` is
// the text the match was found in and `region` the match's groups in byte
// offsets from the line's start (RSearch::region()). A group that did not
// take part in the match, or a number beyond the expression's groups, gives
// nothing.
void expand_replacement(const wchar_t* pattern, const wchar_t* line, const OnigRegion& region,
                        zevo::String& out);

}  // namespace lumora
