// Joins texts into a file dialog's filter block.
#include "app/dialogs/filter_block.h"

#include <cwchar>

namespace lumora {

zevo::String make_filter_block(const wchar_t* const* texts, int count) {
  zevo::String block;
  for (int i = 0; i < count; ++i) {
    // With its own zero unit; the String's terminator ends the block.
    block.append(texts[i], static_cast<int>(std::wcslen(texts[i])) + 1);
  }
  return block;
}

}  // namespace lumora
