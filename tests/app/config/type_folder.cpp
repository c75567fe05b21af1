/*
 * Builds paths under the compile-time LUMORA_TYPE_DIR, and reads or lists files for the tests.
 */
#include "tests/app/config/type_folder.h"

#include "base/file_r.h"

#include <windows.h>

#include <algorithm>

namespace lumora_test {

std::wstring type_file(const std::wstring& name) {
  const char* dir = LUMORA_TYPE_DIR;
  // Widens char by char, which is right only for an ASCII directory.
  return std::wstring(dir, dir + std::char_traits<char>::length(dir)) + L"/" + name;
}

bool read_bytes(const std::wstring& path, std::string& bytes) {
  zevo::FileR file;
  if (!file.open(path.c_str())) return false;
  bytes.assign(reinterpret_cast<const char*>(file.base()), file.size());
  return true;
}

std::vector<std::wstring> type_files_with(const std::wstring& extension) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW(type_file(L"*" + extension).c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    // The search ignores case and this comparison does not: for L".kwd", "a.KWD" is found but
    // dropped. A file named just ".kwd" is dropped too.
    if (name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
      names.push_back(name);
  } while (FindNextFileW(h, &found));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace lumora_test
