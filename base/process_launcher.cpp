// Starts other processes: one CreateProcessW for the whole program, with the
// writable copy of the command line it needs and both of its handles owned
// and closed here, and on it the start of another process of this program
// (its short path, no blanks and so no quotes needed, a space and the
// argument text).
#include "base/app.h"

#include "base/path.h"
#include "base/scoped_handles.h"
#include "base/string.h"

#include <vector>

namespace zevo {

bool start_process(const String& command_line, StartupInfoFrom from) {
  // CreateProcessW may write into the command line, so it needs its own copy,
  // terminator included.
  const wchar_t* text = command_line.c_str();
  std::vector<wchar_t> writable(text, text + command_line.length() + 1);

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  if (from == StartupInfoFrom::kThisProcess) GetStartupInfoW(&startup);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                      nullptr, nullptr, &startup, &process)) {
    return false;
  }
  // Nothing here waits for the process: both handles go at once.
  AutoCloseHandle thread(process.hThread);
  AutoCloseHandle started(process.hProcess);
  return true;
}

void launch_new_process(const String& arguments) {
  Path program(Path::kProgramFile, false);
  program.to_short_form();

  String command_line;
  command_line.append(program.c_str(), program.length());
  command_line.append(L' ');
  command_line.append(arguments.c_str(), arguments.length());
  start_process(command_line, StartupInfoFrom::kThisProcess);
}

}  // namespace zevo
