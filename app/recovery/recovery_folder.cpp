/*
 * Names each copy after its process and finds the copies whose process is gone. parse_copy_name
 * undoes copy_name exactly, and find_orphans relies on this to pass over foreign files: it parses
 * each name, asks process_running, and only then deletes a temporary file or reads a copy.
 * recovery_folder and move_aside both build their folders through make_folders.
 */
#include "app/recovery/recovery_folder.h"

#include "base/scoped_handles.h"
#include "base/win/shell_folder_win.h"

#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <cwchar>

namespace lumora {

namespace {

constexpr const wchar_t* kExtension = L".lmrc";
constexpr const wchar_t* kTempExtension = L".lmrc.tmp";
// "00000F2C-01DB57A9C3E1F200": 8 and 16 hexadecimal digits.
constexpr size_t kStemLength = 8 + 1 + 16;

uint64_t filetime(const FILETIME& t) {
  return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// Takes capitals only, as copy_name writes them, and leaves *value alone on failure. "1F" gives 1
// * 16 + 15 = 31; 16 digits just fill the 64 bits. A terminating zero is no digit, so the loop
// never passes the string's end.
bool hex_digits(const wchar_t* p, size_t n, uint64_t* value) {
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) {
    const wchar_t c = p[i];
    int d;
    if (c >= L'0' && c <= L'9') {
      d = c - L'0';
    } else if (c >= L'A' && c <= L'F') {
      d = c - L'A' + 10;
    } else {
      return false;
    }
    v = (v << 4) | static_cast<uint64_t>(d);
  }
  *value = v;
  return true;
}

bool ends_with(const std::wstring& s, const wchar_t* tail) {
  const size_t n = std::wcslen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

// created stays 0 when the times cannot be had.
ProcessIdentity this_process() {
  ProcessIdentity me;
  me.id = GetCurrentProcessId();
  FILETIME created, exited, kernel, user;
  if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
    me.created = filetime(created);
  return me;
}

bool process_running(const ProcessIdentity& process) {
  zevo::AutoCloseHandle handle(
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process.id)));
  if (!handle) {
    // No such process; or one that this user may not look at, which is then
    // not the user's own program (its copy would be in its user's folder).
    return false;
  }
  DWORD code = 0;
  // An ended process can still be opened while someone holds a handle to it, so opening it proves
  // nothing yet.
  if (GetExitCodeProcess(handle.get(), &code) && code != STILL_ACTIVE) return false;
  FILETIME created, exited, kernel, user;
  // In doubt the process counts as running, which leaves its copy untouched.
  if (!GetProcessTimes(handle.get(), &created, &exited, &kernel, &user)) return true;
  return filetime(created) == process.created;
}

bool make_folders(const std::wstring& folder) {
  if (folder.empty()) return false;
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  // A file of that name is in the way, so only a directory counts as success.
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const size_t cut = folder.find_last_of(L"\\/");
  // Parents are made first: C:\A\B calls for C:\A, where the colon before the separator ends the
  // recursion, so the drive itself is never created.
  if (cut != std::wstring::npos && cut > 0 && folder[cut - 1] != L':' &&
      !make_folders(folder.substr(0, cut)))
    return false;
  // Another process may have made the folder since the look above.
  return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

std::wstring recovery_folder() {
  const zevo::Path local = zevo::shell_folder(CSIDL_LOCAL_APPDATA, false);
  if (local.length() == 0) return std::wstring();
  std::wstring folder(local.c_str(), local.length());
  folder += L"\\Lumora\\Recovery";
  return make_folders(folder) ? folder : std::wstring();
}

// Zeros fill both numbers to full width, so 0xF2C becomes 00000F2C and the stem has 25 characters,
// within the buffer's 32.
std::wstring copy_name(const std::wstring& folder, const ProcessIdentity& process) {
  wchar_t stem[32];
  std::swprintf(stem, 32, L"%08X-%016llX", static_cast<unsigned>(process.id),
                static_cast<unsigned long long>(process.created));
  return folder + L"\\" + stem + kExtension;
}

bool parse_copy_name(const wchar_t* file_name, ProcessIdentity* process) {
  const size_t length = std::wcslen(file_name);
  // The length, 25 + 5 = 30, is tested first, so the fixed positions after it lie inside the
  // string.
  if (length != kStemLength + std::wcslen(kExtension) || file_name[8] != L'-' ||
      std::wcscmp(file_name + kStemLength, kExtension) != 0)
    return false;
  uint64_t id, created;
  if (!hex_digits(file_name, 8, &id) || !hex_digits(file_name + 9, 16, &created)) return false;
  process->id = static_cast<uint32_t>(id);
  process->created = created;
  return true;
}

std::vector<FoundCopy> find_orphans(const std::wstring& folder) {
  std::vector<FoundCopy> found;
  WIN32_FIND_DATAW entry;
  zevo::AutoFindClose search(FindFirstFileW((folder + L"\\*").c_str(), &entry));
  if (!search) return found;
  do {
    // Also passes over the "damaged" subfolder, so copies moved there are not offered again.
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::wstring name = entry.cFileName;
    const bool temporary = ends_with(name, kTempExtension);
    // Drops ".tmp", so that a temporary file parses as the copy it was to become.
    if (temporary) name.resize(name.size() - 4);
    ProcessIdentity process;
    // A running process keeps its temporary file too, since it may be writing it now.
    if (!parse_copy_name(name.c_str(), &process) || process_running(process)) continue;
    const std::wstring path = folder + L"\\" + entry.cFileName;
    if (temporary) {
      DeleteFileW(path.c_str());
      continue;
    }
    FoundCopy copy;
    copy.path = path;
    copy.bytes = (static_cast<uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
    // A copy that does not read is still listed, with the reason in result.
    copy.result = read_copy(path, &copy.header, nullptr);
    found.push_back(std::move(copy));
  } while (FindNextFileW(search.get(), &entry));
  // Copies that did not read have a copy_time of 0 and come first; among equal times the search
  // order stays.
  std::stable_sort(found.begin(), found.end(), [](const FoundCopy& a, const FoundCopy& b) {
    return a.header.copy_time < b.header.copy_time;
  });
  return found;
}

// A copy of the same name already set aside is replaced.
bool move_aside(const std::wstring& folder, const std::wstring& path) {
  const std::wstring aside = folder + L"\\damaged";
  if (!make_folders(aside)) return false;
  const size_t cut = path.find_last_of(L"\\/");
  const std::wstring target = aside + L"\\" + path.substr(cut == std::wstring::npos ? 0 : cut + 1);
  return MoveFileExW(path.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

}  // namespace lumora
