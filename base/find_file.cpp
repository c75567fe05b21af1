#include "base/find_file.h"

namespace zevo {

bool FindFile::is_dot_entry(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

HANDLE FindFile::first_real(const wchar_t* pattern, WIN32_FIND_DATAW* record) {
  HANDLE search = FindFirstFileW(pattern, record);
  if (search == INVALID_HANDLE_VALUE) return search;
  while (is_dot_entry(record->cFileName)) {
    if (!FindNextFileW(search, record)) {
      FindClose(search);
      return INVALID_HANDLE_VALUE;
    }
  }
  return search;
}

bool FindFile::find_first(const wchar_t* pattern, WIN32_FIND_DATAW* record) {
  HANDLE search = first_real(pattern, record);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

bool FindFile::begin(const wchar_t* pattern) {
  close();
  search_ = first_real(pattern, &first_);
  first_pending_ = search_ != INVALID_HANDLE_VALUE;
  return first_pending_;
}

bool FindFile::next(WIN32_FIND_DATAW* record) {
  if (search_ == INVALID_HANDLE_VALUE) return false;
  if (first_pending_) {
    *record = first_;
    first_pending_ = false;
    return true;
  }
  while (FindNextFileW(search_, record)) {
    if (!is_dot_entry(record->cFileName)) return true;
  }
  return false;
}

void FindFile::close() {
  if (search_ != INVALID_HANDLE_VALUE) FindClose(search_);
  search_ = INVALID_HANDLE_VALUE;
  first_pending_ = true;
}

}  // namespace zevo
