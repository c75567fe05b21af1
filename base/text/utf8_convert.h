// The program's own UTF-8 functions, for systems whose code-page functions
// know no UTF-8 (Windows 95). They share the signatures of CharNextExA and
// MultiByteToWideChar so that rMBCS can take either.
#pragma once

#include <windows.h>

namespace zevo {

// The bytes of the character whose lead byte is lead, by that byte alone:
// 0xC0-0xDF span 2 bytes, 0xE0-0xEF 3, 0xF0-0xF7 4, 0xF8-0xFB 5, 0xFC-0xFD 6,
// anything else 1.
int utf8_lead_length(unsigned char lead);
// The longest character utf8_lead_length gives.
constexpr int kLongestUtf8 = 6;

// The byte after the character that starts at p, by its lead byte alone:
// 0xC0-0xDF span 2 bytes, 0xE0-0xEF 3, 0xF0-0xF7 4, 0xF8-0xFB 5, 0xFC-0xFD 6,
// anything else 1. Reads only *p, so p may be the last byte of the input.
// The code page and flags are ignored.
LPSTR WINAPI utf8_char_next(WORD codepage, LPCSTR p, DWORD flags);

// UTF-8 to UTF-16 without validation: per character (length as in
// utf8_char_next) the lead byte gives its low 7, 5, 4, 3, 2 or 1 bits for
// lengths 1 to 6, each following byte its low 6 bits; a value above U+FFFF
// becomes a surrogate pair. A character cut by the end of the input gives the
// bits gathered so far. Like MultiByteToWideChar: length -1 measures a
// terminated text (the terminator included), out_size 0 returns the units
// needed, and too small an out_size returns 0 with ERROR_INSUFFICIENT_BUFFER.
// With MB_ERR_INVALID_CHARS in flags, input that is not strict UTF-8 (a
// stray or missing following byte, an overlong form, a surrogate, a value
// beyond U+10FFFF, a character cut by the end) returns 0 with
// ERROR_NO_UNICODE_TRANSLATION, as MultiByteToWideChar does. The code page
// and the other flags are ignored.
int WINAPI utf8_to_utf16(UINT codepage, DWORD flags, LPCCH in, int length, LPWSTR out,
                         int out_size);

}  // namespace zevo
