// Helper process of the named-mutex tests:
//
//   mutex_holder <mutex name> <marker file> <waiting event> [abandon]
//
// Sets the named event <waiting event> just before taking the mutex, creates
// <marker file> once it holds it, and exits: normally (the Mutex lets go) or,
// with "abandon", ending the process while still holding it.
// Exit codes: 0 done, 1 bad arguments, 2 the mutex could not be created,
// 3 the marker file could not be created.
#include "base/mutex.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>

namespace {
bool create_marker(const wchar_t* path) {
  HANDLE file =
      CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

int hold(const wchar_t* name, const wchar_t* marker, const wchar_t* waiting, bool abandon) {
  HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, waiting);
  if (event) {
    SetEvent(event);
    CloseHandle(event);
  }
  zevo::Mutex mutex(name);
  if (!mutex.handle()) return 2;
  if (!create_marker(marker)) return 3;
  if (abandon) ExitProcess(0);  // still holding: the system marks the mutex abandoned
  return 0;
}
}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 4) return 1;
  bool abandon = argc > 4 && std::wcscmp(argv[4], L"abandon") == 0;
  int result = hold(argv[1], argv[2], argv[3], abandon);
  LocalFree(argv);
  return result;
}
