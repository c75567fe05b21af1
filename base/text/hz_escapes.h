// Whether 7-bit text is HZ (RFC 1843): GB2312 characters between "~{" and
// "~}", their two bytes each with the high bit cleared. A certain step of
// automatic detection (charset_detect.h), so it holds only where the text
// could hardly be anything else:
//
//   - every byte is below 0x80;
//   - every "~" outside a pair is "~~" (a tilde) or opens a pair with "~{";
//   - inside a pair come two bytes per character, each 0x21-0x7E, the first
//     in the rows of GB2312 that hold characters (0x21-0x29 symbols,
//     0x30-0x77 hanzi), until "~}"; a line end, a space or an odd byte
//     before it spoils the pair;
//   - at least one pair holds a character, and every pair is closed (a pair
//     cut by the end of the bytes counts when more of the file follows).
//
// Ordinary ASCII with a "~{" fails on the space, the line end, the odd byte
// or the missing "~}" that comes with it; text with a "~" of its own fails
// on the "~" outside a pair.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zevo {

bool reads_as_hz(const uint8_t* data, size_t n, bool more_follows);

}  // namespace zevo
