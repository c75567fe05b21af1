// The per-user folder of recovery copies, one copy per process, named for
// the process that writes it:
//
//   %LOCALAPPDATA%\Lumora\Recovery  (the folder)
//       00000F2C-01DB57A9C3E1F200.lmrc      process id, creation time (hex)
//       00000F2C-01DB57A9C3E1F200.lmrc.tmp  a copy being written
//       damaged\...                         copies that did not read, kept
//
// Local, not roaming (%APPDATA%): a copy is as big as its document (200 MB
// for a 100 MB file) and names a process of this machine, which a roaming
// profile would carry to another one where it means nothing.
//
// A process is known by its id and its creation time together: Windows
// reuses an id as soon as its process has ended, so a copy whose id now
// belongs to another process is still a copy of a process that is gone.
#pragma once

#include "app/recovery/recovery_copy.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumora {

struct ProcessIdentity {
  uint32_t id = 0;
  uint64_t created = 0;  // FILETIME
};

// This process.
ProcessIdentity this_process();
// True while the process with this id and creation time runs.
bool process_running(const ProcessIdentity& process);

// The folder (without a trailing separator), made with its parents when
// missing; empty when there is no such folder and none can be made.
std::wstring recovery_folder();
// Makes folder and its missing parents; true when it exists afterwards.
bool make_folders(const std::wstring& folder);

// The copy's file name for process in folder.
std::wstring copy_name(const std::wstring& folder, const ProcessIdentity& process);
// The process a copy's file name (without its folder) names; false when the
// name is not one that copy_name makes.
bool parse_copy_name(const wchar_t* file_name, ProcessIdentity* process);

// A copy of a process that has ended, as the start-up finds it.
struct FoundCopy {
  std::wstring path;
  CopyRead result = CopyRead::kUnreadable;
  CopyHeader header;   // valid when result is kRead
  uint64_t bytes = 0;  // the file's size
};

// The copies in folder whose process is not running, each read and checked
// (the text itself only for its checksum), in the order of their copy time.
// Copies of running processes are not opened at all, and a dead process's
// left-over temporary file (a write that never reached its rename) is
// deleted: the copy it was to replace, if any, is whole.
std::vector<FoundCopy> find_orphans(const std::wstring& folder);

// Moves the copy at path into folder's "damaged" subfolder (made when
// missing), under its own name; true when it is there.
bool move_aside(const std::wstring& folder, const std::wstring& path);

}  // namespace lumora
