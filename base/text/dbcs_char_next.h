// The step of CharNextExA for the code-page decoder, from the code page's
// lead-byte ranges (GetCPInfo) read once: the same answer as CharNextExA (a
// lead byte followed by a non-zero byte is a two-byte character, any other
// byte one), without a call into the system per lead byte. Japanese text is
// mostly lead bytes, and those calls made Shift_JIS reading several times
// slower than the conversion itself.
#pragma once

#include <windows.h>

namespace zevo {

// Same signature as CharNextExA; flags are ignored, as CharNextExA ignores them.
LPSTR WINAPI dbcs_char_next(WORD codepage, LPCSTR p, DWORD flags);

}  // namespace zevo
