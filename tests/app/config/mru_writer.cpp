// A second writer of recent files for the config tests:
//   mru_writer SETTINGS PROGRAM_DIR PREFIX COUNT START_EVENT
// waits for the start event, then adds PREFIX1 .. PREFIXCOUNT one by one.
#include "app/config/config_manager.h"

#include <windows.h>

#include <cstdlib>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 6) return 2;
  HANDLE start = OpenEventW(SYNCHRONIZE, FALSE, argv[5]);
  if (!start || WaitForSingleObject(start, 30000) != WAIT_OBJECT_0) return 3;
  CloseHandle(start);
  lumora::ConfigManager cfg(argv[1], argv[2]);
  const int count = _wtoi(argv[4]);
  for (int i = 1; i <= count; ++i)
    cfg.add_mru((std::wstring(argv[3]) + std::to_wstring(i)).c_str());
  return 0;
}
