// Why a save did not happen, in the words the user is told: the system's
// error of the failed write (TextFileW::error) sorted into the few causes a
// user can act on, each with its own text, and the system's own text with
// its number for the rest; and the refusal to save over a read-only file.
// Every text ends by offering Save As, since the document still holds the
// work. Window-free: the formats come from the string table, in the user's
// language.
#pragma once

#include "base/string.h"

#include <windows.h>

namespace lumora {

enum class SaveFailure {
  kUnknown,       // no error was reported
  kAccessDenied,  // this user may not write the file or its folder
  kDiskFull,      // no room for the text
  kFolderGone,    // the folder (or the drive) is not there any more
  kLocked,        // another program holds the file
  kOther,         // anything else: the system's text says
};

SaveFailure save_failure(DWORD error);

// The message for a save of the file at name that failed with error, the
// offer of Save As after it.
zevo::String save_error_text(DWORD error, const wchar_t* name);

// The question before a save over the read-only file at name: it is not
// written; Save As is the way out.
zevo::String read_only_text(const wchar_t* name);

// The system's own text for error (FormatMessageW, in the user's language
// where the system has it), without its closing line end; empty when the
// system has none.
zevo::String system_error_text(DWORD error);

}  // namespace lumora
