#include "base/command_line.h"

#include "base/number.h"

#include <windows.h>

namespace zevo {

namespace {
// A name that does not exist reads as all ones, which includes the directory
// bit: such a name may be the first piece of a name split at blanks.
bool may_be_split(const String& name) {
  return (GetFileAttributesW(name.c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
}  // namespace

StartRequest interpret_arguments(const Argv& args) {
  StartRequest request;
  unsigned i = 1;
  for (; i < args.size() && args[i][0] == L'-'; ++i) {
    const wchar_t* option = args[i];
    if (option[1] == L'c') {
      request.charset = parse_int(option + 2);
    } else if (option[1] == L'l') {
      request.line = parse_int(option + 2);
    } else if (option[1] == L'r') {
      // The rest of the argument, blanks and all: the start-up quotes it
      // whole ("-rC:\Users\A B\...\x.lmrc").
      request.restore.set_text(option + 2);
    }
  }
  if (i >= args.size()) return request;

  request.file.set_text(args[i]);
  unsigned next = i + 1;
  if (may_be_split(request.file)) {
    Path joined = request.file;
    for (unsigned j = i + 1; j < args.size(); ++j) {
      joined.append(L' ');
      joined.append(args[j], lstrlenW(args[j]));
      if (!may_be_split(joined)) {
        request.file = joined;
        next = j + 1;
        break;
      }
    }
  }

  for (unsigned j = next; j < args.size(); ++j) {
    request.remaining.append(L'"');
    request.remaining.append(args[j], lstrlenW(args[j]));
    request.remaining.append(L"\" ", 2);
  }
  return request;
}

}  // namespace zevo
