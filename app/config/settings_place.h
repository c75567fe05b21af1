// Where the settings file (and with it the recent files) lives, decided once
// at start-up:
//  1. beside the program (its stem + ".ini") when that file exists and can be
//     written: a portable copy keeps its settings with it, wherever it runs;
//  2. else in the user's own folder (%APPDATA%\Lumora\<stem>.ini) when the
//     program's folder cannot be written (Program Files) or the file beside
//     the program exists but cannot be written; such a file beside the
//     program (an administrator's defaults) is the starting point of a
//     per-user file that does not exist yet: its content is copied once,
//     and the user's own file goes on from there;
//  3. else beside the program, where a first run in a folder it may write
//     creates it.
// Without a user's folder (no APPDATA) there is nowhere else: beside the
// program.
//
// Every process of the program comes to the same answer, so that they share
// one settings file and one recent-files list: the answer depends only on
// whether the file beside the program exists and can be written and whether
// the program's folder can be written, and no process changes either in a
// way that changes the answer (a first run that creates the file beside the
// program moves case 3 to case 1, the same place; a per-user file is never
// created beside the program). The folder's probe file is named after the
// process, so that two processes probing at the same moment never take each
// other's file for a folder that cannot be written.
#pragma once

#include "base/string.h"

namespace lumora {

// The questions the choice asks of the file system; the program's answers
// come from real_place_probe(), a test's from its own table.
class PlaceProbe {
 public:
  virtual ~PlaceProbe() = default;
  virtual bool exists(const wchar_t* path) const = 0;
  // An existing file that is not read-only and opens for writing.
  virtual bool file_writable(const wchar_t* path) const = 0;
  // A new file can be made in the folder.
  virtual bool folder_writable(const wchar_t* folder) const = 0;
};

// Asks the system: a file opened for writing (and nothing written), a
// temporary file made in the folder and deleted on closing.
const PlaceProbe& real_place_probe();

struct SettingsPlace {
  zevo::String file;  // the settings file read and written
  // Copied into file when file does not exist yet; empty: the program's
  // default settings file is written there instead.
  zevo::String seed;
  bool per_user = false;  // file is in the user's folder
};

// The place for a program in program_dir (with or without a trailing
// separator) named stem, with the user's application data folder user_dir
// (empty when unknown).
SettingsPlace settings_place(const wchar_t* program_dir, const wchar_t* stem,
                             const wchar_t* user_dir, const PlaceProbe& probe);

// The place of this program: its own folder and stem, %APPDATA%, the real
// probe.
SettingsPlace settings_place_of_program();

// Makes the folder of a per-user file when it is missing. False when it
// cannot be made.
bool make_settings_folder(const SettingsPlace& place);

}  // namespace lumora
