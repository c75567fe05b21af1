// A program whose settings go where the program's own would, for the
// settings place tests:
//   place_writer PATH
// run from a folder of the test's making, chooses its settings file as the
// program does (its own folder, its stem, %APPDATA%), adds PATH to the
// recent files and saves the settings (the destruction saves them once
// more). Exits 0 when every write reached the file, 1 when one was told to
// have failed.
#include "app/config/config_manager.h"
#include "app/config/settings_place.h"
#include "base/path.h"

#include <windows.h>

namespace {
bool told = false;
}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  const lumora::SettingsPlace place = lumora::settings_place_of_program();
  lumora::make_settings_folder(place);
  const zevo::Path program_dir(zevo::Path::kProgramDir, true);
  {
    lumora::ConfigManager cfg(place.file.c_str(), program_dir.c_str(), L"(default)",
                              lumora::kStandardLogPixelsY, place.seed.c_str());
    cfg.set_write_failed([](const wchar_t*) { told = true; });
    cfg.add_mru(argv[1]);
    cfg.save_ini();
  }
  return told ? 1 : 0;
}
