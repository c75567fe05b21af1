// A text of the program's string table, in the user's language.
#pragma once

#include "base/string.h"

namespace lumora {

inline zevo::String resource_text(unsigned id) {
  zevo::String text;
  text.load_resource(id);
  return text;
}

}  // namespace lumora
