// What a file is on disk beyond its name: whether it is there, its size, its
// last-write time, its identity (volume and file index, which a rename keeps
// and a replacement by another file changes) and whether it is read-only.
// Taken when a file is loaded and after each save, and compared later to see
// whether something outside the program changed, replaced or removed it.
#pragma once

#include <cstdint>

namespace zevo {

struct FileStamp {
  bool exists = false;
  bool read_only = false;  // FILE_ATTRIBUTE_READONLY
  uint64_t size = 0;
  uint64_t write_time = 0;  // FILETIME, 100 ns since 1601
  uint32_t volume = 0;      // volume serial number
  uint64_t file_index = 0;  // the file's number on its volume
};

// The stamp of the file at name now; exists false when there is no such
// file (or it cannot be opened for its attributes).
FileStamp file_stamp(const wchar_t* name);

// True when b is a different state of the file than a: it appeared, went,
// or changed in size, time or identity. The read-only flag alone is no
// change of content.
bool content_changed(const FileStamp& a, const FileStamp& b);

}  // namespace zevo
