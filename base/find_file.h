// Enumerates the entries that match a wildcard pattern, without "." and "..".
#pragma once

#include "base/object.h"
#include "base/scoped_handles.h"

#include <windows.h>

namespace zevo {

class FindFile : public Object {
 public:
  FindFile() = default;
  FindFile(const FindFile&) = delete;
  FindFile& operator=(const FindFile&) = delete;
  ~FindFile() override { close(); }

  // Whether anything other than "." and ".." matches; the record receives the
  // first such entry. No search stays open.
  static bool find_first(const wchar_t* pattern, WIN32_FIND_DATAW* record);

  // Starts a new search and keeps its first match pending; false (and closed)
  // when nothing matches.
  bool begin(const wchar_t* pattern);
  // Hands out the pending first match, then each further one; false when the
  // search is closed or exhausted.
  bool next(WIN32_FIND_DATAW* record);
  void close();

 private:
  static bool is_dot_entry(const wchar_t* name);
  // FindFirstFileW / FindNextFileW until a match that is not "." or "..";
  // empty when there is none.
  static AutoFindClose first_real(const wchar_t* pattern, WIN32_FIND_DATAW* record);

  AutoFindClose search_;  // empty while closed
  bool first_pending_ = true;
  WIN32_FIND_DATAW first_ = {};
};

}  // namespace zevo
