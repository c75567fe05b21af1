// The shell's special folders (CSIDL values: the application-data folder,
// the desktop, ...), which only the shell can name, so they live in the
// window layer beside the other shell and COM calls.
#pragma once

#include "base/path.h"

namespace zevo {

// The folder csidl names, with a trailing separator as trailing_separator
// asks (Path::ensure_trailing_separator); the empty text when the shell
// cannot name it.
Path shell_folder(int csidl, bool trailing_separator);

}  // namespace zevo
