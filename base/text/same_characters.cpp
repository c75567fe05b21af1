#include "base/text/same_characters.h"

#include <windows.h>

namespace zevo {

namespace {

// The character a single byte is in a code page; 0xFFFF where it is none.
wchar_t read_byte(unsigned code_page, uint8_t b) {
  wchar_t c;
  const char byte = static_cast<char>(b);
  if (MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, &byte, 1, &c, 1) != 1) return 0xFFFF;
  return c;
}

}  // namespace

bool reads_same_characters(unsigned a, unsigned b, const uint8_t* data, size_t n, uint8_t first) {
  bool seen[256] = {};
  for (size_t i = 0; i < n; ++i)
    if (data[i] >= first) seen[data[i]] = true;
  for (unsigned byte = first; byte <= 0xFF; ++byte)
    if (seen[byte] &&
        read_byte(a, static_cast<uint8_t>(byte)) != read_byte(b, static_cast<uint8_t>(byte)))
      return false;
  return true;
}

}  // namespace zevo
