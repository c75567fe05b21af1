// Whether the open file may be written under its name: its read-only
// attribute, or a probe that asks the system for write access without
// writing. Taken with the stamp after the load and each save, and again at
// each save, since either can change while the file is open.
#pragma once

#include "base/file_stamp.h"

#include <windows.h>

namespace lumora {

// ERROR_SUCCESS when the file at name opens for writing now, else the
// system's error of that open (ERROR_ACCESS_DENIED: this user may not write
// it; ERROR_SHARING_VIOLATION: another program holds it).
DWORD write_probe(const wchar_t* name);

// A file that exists counts as read-only when its attribute says so or the
// probe was refused access. Another program holding it (a sharing or lock
// violation) is not: that passes, and the save says "locked" if it still is.
bool counts_as_read_only(const zevo::FileStamp& stamp, DWORD probe_error);

// Both, for the file at name whose stamp was just taken.
bool read_only_file(const zevo::FileStamp& stamp, const wchar_t* name);

}  // namespace lumora
