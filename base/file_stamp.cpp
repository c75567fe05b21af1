/*
 * Reads a file's attributes through a short-lived handle into a stamp and compares two stamps; any
 * failure returns the defaults, so exists stays false.
 */
#include "base/file_stamp.h"

#include "base/scoped_handles.h"

#include <windows.h>

namespace zevo {

namespace {
// The cast comes before the shift, since shifting a 32-bit value by 32 is undefined: high 1 and
// low 5 give 4,294,967,301.
uint64_t join(DWORD high, DWORD low) {
  return (static_cast<uint64_t>(high) << 32) | low;
}
}  // namespace

FileStamp file_stamp(const wchar_t* name) {
  FileStamp stamp;
  // No access asked beyond the attributes, and every sharing allowed: a file
  // another program holds open, even for writing, still gives its stamp.
  AutoCloseFile file(CreateFileW(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!file || !GetFileInformationByHandle(file.get(), &info)) return stamp;
  // FILE_FLAG_BACKUP_SEMANTICS lets directories open too, so they are turned away here.
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return stamp;
  stamp.exists = true;
  stamp.read_only = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  stamp.size = join(info.nFileSizeHigh, info.nFileSizeLow);
  stamp.write_time = join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
  stamp.volume = info.dwVolumeSerialNumber;
  stamp.file_index = join(info.nFileIndexHigh, info.nFileIndexLow);
  return stamp;
}

bool content_changed(const FileStamp& a, const FileStamp& b) {
  if (a.exists != b.exists) return true;
  // Two missing files count as unchanged; their other fields are not compared.
  if (!a.exists) return false;
  return a.size != b.size || a.write_time != b.write_time || a.volume != b.volume ||
         a.file_index != b.file_index;
}

}  // namespace zevo
