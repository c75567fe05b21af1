/*
 * Creates a uniquely named folder per object, and its destructor deletes the tree depth first. The
 * member functions join relative names to the folder's path before calling Win32, and report
 * failure through false or an empty result instead of throwing. Reading goes through the free
 * function, which also serves paths outside the folder.
 */
#include "tests/support/temp_dir.h"

#include <algorithm>

namespace lumora_test {

namespace {
void remove_tree(const std::wstring& dir) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((dir + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = found.cFileName;
      // Following these two entries would recurse into the same folder again or climb into its
      // parent.
      if (name == L"." || name == L"..") continue;
      std::wstring full = dir + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        remove_tree(full);
      } else {
        // DeleteFileW refuses a read-only file, so the attribute is cleared first.
        SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(full.c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  // Removal works only on an empty folder, so it comes after the loop, and after the search handle
  // on the folder is closed.
  RemoveDirectoryW(dir.c_str());
}
}  // namespace

std::vector<std::wstring> folder_entries(const std::wstring& folder) {
  std::vector<std::wstring> found;
  WIN32_FIND_DATAW record;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &record);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    std::wstring name = record.cFileName;
    if (name != L"." && name != L"..") found.push_back(name);
  } while (FindNextFileW(search, &record));
  FindClose(search);
  std::sort(found.begin(), found.end());
  return found;
}

TempDir::TempDir() {
  wchar_t base[MAX_PATH + 1];
  GetTempPathW(MAX_PATH, base);
  // Shared by all objects in the process, so two alive at once get different names; a name already
  // taken on disk just moves on to the next number.
  static unsigned serial = 0;
  for (;;) {
    path_ = std::wstring(base) + L"lumora-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++serial);
    if (CreateDirectoryW(path_.c_str(), nullptr)) break;
  }
}

TempDir::~TempDir() {
  remove_tree(path_);
}

bool TempDir::write_file(const std::wstring& relative, const std::string& bytes) const {
  HANDLE file = CreateFileW((*this / relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == bytes.size();
}

std::string read_file_bytes(const std::wstring& name) {
  // Sharing write access lets a file be read while another handle still has it open for writing.
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  std::string bytes;
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
    bytes.append(chunk, got);
  CloseHandle(file);
  return bytes;
}

std::string TempDir::read_file(const std::wstring& relative) const {
  // A colon in second place (C:\a.txt) or a leading backslash marks an absolute path; a
  // one-character name counts as relative.
  bool absolute = relative.size() > 1 && (relative[1] == L':' || relative[0] == L'\\');
  return read_file_bytes(absolute ? relative : *this / relative);
}

bool TempDir::make_dir(const std::wstring& relative) const {
  return CreateDirectoryW((*this / relative).c_str(), nullptr) != FALSE;
}

}  // namespace lumora_test
