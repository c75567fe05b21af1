// The program's one number rule, shared by String::to_int and the
// command-line options: an optional leading "-" and decimal digits. Anything
// else (an empty text, a lone "-", any other character) gives 0.
#pragma once

namespace zevo {

int parse_int(const wchar_t* text);

}  // namespace zevo
