// String-table entries of a module's resources, read in place: the lookup
// of LoadStringW through the kernel alone (FindResourceW, LoadResource), so
// that window-free programs read their texts without USER32.
//
//   RT_STRING block id / 16 + 1:  [n0][n0 units][n1][n1 units] ... 16 entries
//
// Each entry is its length in UTF-16 units followed by that many units, not
// terminated; an absent entry has length 0. The block is found for the
// thread's language as FindResourceW finds it, as LoadStringW does.
#pragma once

#include <windows.h>

namespace zevo {

struct StringResource {
  const wchar_t* text = nullptr;  // into the module's mapped resources; not owned
  int length = 0;
};

// Entry id (its low 16 bits, as for LoadStringW) of module; the empty entry
// (null text) when the module has none, or when the block is malformed.
StringResource find_string_resource(HINSTANCE module, unsigned id);

}  // namespace zevo
