// The filter block of the platform's file dialogs: pairs of a description
// and a pattern list, each text ended by its zero unit, the whole block by
// one more.
//
//   {"Text Files", "*.txt"}  ->  T e x t   F i l e s 0 * . t x t 0 0
#pragma once

#include "base/string.h"

namespace lumora {

// Joins count texts into one block. The block's own terminating zero is the
// final one, so c_str() is the block; no texts give a block of one zero unit.
zevo::String make_filter_block(const wchar_t* const* texts, int count);

}  // namespace lumora
