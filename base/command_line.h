// Interpretation of the program's arguments: the options -c<charset>,
// -l<line> and -r<recovery copy>, the file name (rejoined when an unquoted name was split at
// blanks) and the arguments left over for a new process.
#pragma once

#include "base/argv.h"
#include "base/path.h"

namespace zevo {

struct StartRequest {
  Path file;         // empty: a new empty document
  int charset = 0;   // character set identifier; 0 asks for detection
  int line = -1;     // line to go to; -1 for none
  Path restore;      // a recovery copy to restore (-r"<path>"); empty for none
  String remaining;  // for a new process: each argument quoted, then a space
};

StartRequest interpret_arguments(const Argv& args);

}  // namespace zevo
