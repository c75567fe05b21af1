// A text of the string table whose one "%d" is filled with a number, in the
// user's language; for the libraries of every layer that show one.
#pragma once

#include "base/string.h"

#include <cwchar>

namespace lumora {

inline zevo::String resource_number_text(unsigned format_id, int number) {
  zevo::String format;
  format.load_resource(format_id);
  // The longest number is eleven characters ("-2147483648").
  const int room = format.length() + 16;
  zevo::RawString text;
  wchar_t* area = text.reserve_raw(room);
  const int n = std::swprintf(area, static_cast<size_t>(room), format.c_str(), number);
  text.fix_length(n < 0 ? 0 : n);
  return text;
}

}  // namespace lumora
