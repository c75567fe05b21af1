/*
 * Finds a string's block through the kernel's resource calls, walks its length-prefixed entries
 * and returns a pointer into that block.
 */
#include "base/string_resource.h"

namespace zevo {

StringResource find_string_resource(HINSTANCE module, unsigned id) {
  id &= 0xFFFF;
  // Id 100 lies in block 7, as entry 4: four entries are skipped below.
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW((id >> 4) + 1), RT_STRING);
  if (!found) return StringResource();
  const DWORD units = SizeofResource(module, found) / sizeof(wchar_t);
  const wchar_t* block = static_cast<const wchar_t*>(LockResource(LoadResource(module, found)));
  if (!block) return StringResource();
  // Steps over the entries before this one, never past the block's end.
  DWORD at = 0;
  for (unsigned skipped = 0; skipped < (id & 15); ++skipped) {
    if (at >= units) return StringResource();
    at += 1 + block[at];
  }
  // Testing at first keeps units - at - 1 from wrapping below zero.
  if (at >= units || block[at] == 0 || block[at] > units - at - 1) return StringResource();
  StringResource entry;
  entry.text = block + at + 1;
  entry.length = block[at];
  return entry;
}

}  // namespace zevo
