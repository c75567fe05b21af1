// The one form of a path the program opens and records: the platform's full
// path of what the user gave, so that "/x/a.txt", "C:a.txt" and "a.txt" name
// the same file they would in a command prompt, and the recent-files list
// holds each file once.
#pragma once

#include "base/path.h"

namespace lumora {

// GetFullPathNameW of path, against the current directory; path itself when
// the platform cannot make it full (an empty path stays empty).
zevo::Path full_path(const wchar_t* path);

}  // namespace lumora
