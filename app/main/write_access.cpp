#include "app/main/write_access.h"

#include "base/scoped_handles.h"

namespace lumora {

DWORD write_probe(const wchar_t* name) {
  // OPEN_EXISTING never creates or truncates, and nothing is written, so
  // neither the bytes nor the write time change (a handle that wrote
  // nothing sets no time at its close). Every sharing is allowed so that
  // only another program's own sharing can refuse the open, and the handle
  // closes at once: for those few microseconds a program opening the file
  // without write sharing would be refused.
  zevo::AutoCloseFile file(CreateFileW(name, GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file ? ERROR_SUCCESS : GetLastError();
}

bool counts_as_read_only(const zevo::FileStamp& stamp, DWORD probe_error) {
  if (!stamp.exists) return false;
  if (stamp.read_only) return true;
  // A write-protected medium refuses as a missing permission does.
  return probe_error == ERROR_ACCESS_DENIED || probe_error == ERROR_WRITE_PROTECT;
}

bool read_only_file(const zevo::FileStamp& stamp, const wchar_t* name) {
  if (!stamp.exists) return false;
  return counts_as_read_only(stamp, stamp.read_only ? ERROR_SUCCESS : write_probe(name));
}

}  // namespace lumora
