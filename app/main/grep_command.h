// The command line of the external grep program, from the "GrepExe"
// template with its placeholders:
//   %1, %D  the folder of the current file (or the current folder)
//   %F      the current file's full path (empty when untitled)
//   %N      the current file's name
//   %%      one "%"
// A "%" before any other character is dropped and that character copied; a
// "%" at the end is dropped.
//
// A value stands for exactly one argument of the command line, read the way
// the C runtime splits it (CommandLineToArgvW): outside the template's own
// quotes it is quoted when it holds a blank, a tab or a quote, or is empty,
// with the backslashes before a quote doubled; inside the template's quotes
// it is put as it is, except that backslashes that end it right before the
// template's closing quote are doubled, so that a folder's trailing "\"
// never escapes the quote. A file name that begins with "-" is given as
// ".\-name", so that the program reads it as a file and not as an option.
#pragma once

#include "base/string.h"

namespace lumora {

struct GrepValues {
  const wchar_t* directory;  // %1 and %D
  const wchar_t* file_path;  // %F
  const wchar_t* file_name;  // %N
};

zevo::String grep_command_line(const wchar_t* command_template, const GrepValues& values);

}  // namespace lumora
