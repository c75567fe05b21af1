/*
 * Walks a wildcard search without dot entries: opening a search already yields a match, so begin
 * keeps it in first_ and next hands it out before asking for more.
 */
#include "base/find_file.h"

namespace zevo {

bool FindFile::is_dot_entry(const wchar_t* name) {
  // The tests stop at the terminator; names such as ".a" pass as real.
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

AutoFindClose FindFile::first_real(const wchar_t* pattern, WIN32_FIND_DATAW* record) {
  AutoFindClose search(FindFirstFileW(pattern, record));
  if (!search) return search;
  while (is_dot_entry(record->cFileName)) {
    // The local search closes here, having found nothing but dot entries.
    if (!FindNextFileW(search.get(), record)) return AutoFindClose();
  }
  return search;
}

bool FindFile::find_first(const wchar_t* pattern, WIN32_FIND_DATAW* record) {
  // The search ends with the temporary owner.
  return static_cast<bool>(first_real(pattern, record));
}

bool FindFile::begin(const wchar_t* pattern) {
  close();
  search_ = first_real(pattern, &first_);
  first_pending_ = static_cast<bool>(search_);
  return first_pending_;
}

bool FindFile::next(WIN32_FIND_DATAW* record) {
  if (!search_) return false;
  if (first_pending_) {
    *record = first_;
    first_pending_ = false;
    return true;
  }
  while (FindNextFileW(search_.get(), record)) {
    if (!is_dot_entry(record->cFileName)) return true;
  }
  return false;
}

void FindFile::close() {
  search_.reset();
  // While closed this hands out nothing, because next tests search_ first.
  first_pending_ = true;
}

}  // namespace zevo
