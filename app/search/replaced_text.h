// What Replace All says when it is done: "Replaced 5 occurrences.", with one
// in the singular ("Replaced 1 occurrence."). Window-free: the texts come
// from the string table, in the user's language.
#pragma once

#include "base/string.h"

namespace lumora {

zevo::String replaced_text(int count);

}  // namespace lumora
