#include "base/argv.h"

#include <windows.h>

namespace zevo {

Argv::Argv(const wchar_t* command_line) : args_(20) {
  int length = lstrlenW(command_line);
  buffer_ = std::make_unique<wchar_t[]>(length + 1);
  CopyMemory(buffer_.get(), command_line, 2 * (length + 1));

  wchar_t* p = buffer_.get();
  for (;;) {
    while (*p == L' ')
      ++p;
    if (!*p) break;
    wchar_t terminator = L' ';
    if (*p == L'"') {
      ++p;
      terminator = L'"';
    }
    if (!*p) break;  // a lone opening quote at the very end adds nothing
    args_.add(p);
    while (*p && *p != terminator)
      ++p;
    if (!*p) break;
    *p++ = L'\0';
  }
}

}  // namespace zevo
