// The step of CharNextExA for the code-page decoder, from the code page's
// lead-byte ranges (GetCPInfo) read once: the same answer as CharNextExA (a
// lead byte followed by a non-zero byte is a two-byte character, any other
// byte one), without a call into the system per lead byte. Japanese text is
// mostly lead bytes, and those calls made Shift_JIS reading several times
// slower than the conversion itself.
//
// The tables are shared by every decoder on every thread: one per code page,
// built on its first use (under a lock) and never changed after, so that a
// table once found is read without one.
#pragma once

#include <windows.h>

namespace zevo {

struct LeadByteTable {
  unsigned codepage;
  bool lead[256];  // lead[b]: b starts a two-byte character
};

// The process's table of codepage, built on the first call from any thread
// and kept for the process (a code page's lead bytes do not change while it
// runs). A code page the system does not have gets a table without lead
// bytes.
const LeadByteTable& lead_byte_table(unsigned codepage);

// Same signature as CharNextExA; flags are ignored, as CharNextExA ignores them.
LPSTR WINAPI dbcs_char_next(WORD codepage, LPCSTR p, DWORD flags);

}  // namespace zevo
