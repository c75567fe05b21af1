// Where a text ends once the document has inserted it: the caret after a
// replacement and the shifts of the replace-all's later matches follow from
// it. Window-free.
#pragma once

#include "editor/doc/dpos.h"

#include <cstdint>

namespace lumora {

// The position just after text of n units inserted at `at`. Its line breaks
// (CR LF, CR or LF, as the document reads them) become new lines: each moves
// the end one line down and back to column 0.
scrivel::DPos end_of_inserted(const scrivel::DPos& at, const wchar_t* text, uint32_t n);

}  // namespace lumora
