// Starts another process of this program: its short path (no blanks, so no
// quotes needed), a space and the argument text.
#include "base/app.h"

#include "base/path.h"

namespace zevo {

void launch_new_process(const String& arguments) {
  Path program(Path::kProgramFile, false);
  program.to_short_form();

  RawString command_line;
  command_line.set_text(program.c_str(), program.length());
  command_line.append(L' ');
  command_line.append(arguments.c_str(), arguments.length());
  // CreateProcessW may write into the command line, so it needs its own copy.
  wchar_t* writable = command_line.reserve_raw(command_line.length() + 1);

  STARTUPINFOW startup;
  GetStartupInfoW(&startup);
  PROCESS_INFORMATION process = {};
  if (CreateProcessW(nullptr, writable, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                     nullptr, &startup, &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

}  // namespace zevo
