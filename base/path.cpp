// Paths: well-known folders, separators, short and long forms, name parts.
#include "base/path.h"

#include <windows.h>

namespace zevo {

namespace {
constexpr int kMaxPath = 260;

// Returns the index of the last separator in text, or -1.
int last_separator(const wchar_t* text, int length) {
  // An empty text starts at -1 and skips the loop. Callers add 1 to the result, so "none" becomes
  // index 0, the start of the text.
  for (int i = length - 1; i >= 0; --i)
    if (Path::is_separator(text[i])) return i;
  return -1;
}

const wchar_t* find_first(const wchar_t* text, wchar_t c) {
  for (; *text; ++text)
    if (*text == c) return text;
  return nullptr;
}

const wchar_t* find_last(const wchar_t* text, wchar_t c) {
  const wchar_t* found = nullptr;
  for (; *text; ++text)
    if (*text == c) found = text;
  return found;
}
}  // namespace

Path::Path(int folder, bool trailing_separator) {
  wchar_t buffer[kMaxPath + 1];
  buffer[0] = L'\0';
  switch (folder) {
    case kWindowsDir:
      GetWindowsDirectoryW(buffer, kMaxPath);
      break;
    case kSystemDir:
      GetSystemDirectoryW(buffer, kMaxPath);
      break;
    case kTempDir:
      GetTempPathW(kMaxPath, buffer);
      break;
    case kProgramDir:
    case kProgramFile: {
      DWORD n = GetModuleFileNameW(nullptr, buffer, kMaxPath);
      // A path that does not fit returns n equal to kMaxPath, so the zero then goes into the
      // buffer's extra last slot. A failed call returns 0 and gives the empty text.
      buffer[n < kMaxPath ? n : kMaxPath] = L'\0';
      break;
    }
    case kCurrentDir:
      GetCurrentDirectoryW(kMaxPath, buffer);
      break;
    default:
      break;  // not a folder of ours: the empty text
  }
  buffer[kMaxPath] = L'\0';
  set_text(buffer);
  if (folder == kProgramFile) return;
  // Stripping leaves a separator at the end, so it must come before the call that keeps or removes
  // it.
  if (folder == kProgramDir) strip_to_directory();
  ensure_trailing_separator(trailing_separator);
}

// Only ever shortens: a new_length at or beyond the current length changes nothing, and zero or
// less empties the text.
void Path::cut_at(int new_length) {
  if (new_length <= 0) {
    set_text(L"", 0);
  } else if (new_length < length()) {
    trim_right(length() - new_length);
  }
}

void Path::ensure_trailing_separator(bool add) {
  int n = length();
  if (n == 0) return;
  bool ends_with_separator = is_separator(c_str()[n - 1]);
  if (ends_with_separator && !add) {
    trim_right(1);
  } else if (!ends_with_separator && add) {
    append(L'\\');
  }
}

void Path::strip_to_directory() {
  cut_at(last_separator(c_str(), length()) + 1);
}

void Path::strip_to_root() {
  int n = length();
  if (n <= 2) return;
  const wchar_t* text = c_str();
  // Starting at 2 steps over a drive's letter and colon or the leading "\\" of a share. D:\a\b has
  // its separator at 2 and keeps 3 characters. Without a later separator the text stays whole.
  for (int i = 2; i < n; ++i) {
    if (is_separator(text[i])) {
      cut_at(i + 1);
      return;
    }
  }
}

void Path::to_short_form() {
  int capacity = length() + 1;
  wchar_t* area = reserve_keeping(capacity);
  // GetShortPathNameW may convert in place (same buffer in and out).
  DWORD n = GetShortPathNameW(area, area, static_cast<DWORD>(capacity));
  // When the result does not fit, the call returns the size it needs, which is at least capacity,
  // and on failure 0. The length is updated only for a result that was really written.
  if (n > 0 && n < static_cast<DWORD>(capacity)) set_length(static_cast<int>(n));
}

void Path::to_long_form() {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  FindClose(search);
  constexpr int kBuffer = 520;
  wchar_t buffer[kBuffer];
  int dir_length = last_separator(c_str(), length()) + 1;
  int name_length = lstrlenW(found.cFileName);
  // With >= one unit stays free for the terminating zero, so at most 519 characters pass. A longer
  // result leaves the path as it was.
  if (dir_length + name_length >= kBuffer) return;
  // CopyMemory counts bytes, hence the factor 2 for UTF-16 units.
  CopyMemory(buffer, c_str(), 2 * dir_length);
  CopyMemory(buffer + dir_length, found.cFileName, 2 * (name_length + 1));
  set_text(buffer, dir_length + name_length);
}

String Path::compacted(int width) const {
  using CompactFn = BOOL(WINAPI*)(LPWSTR, LPCWSTR, UINT, DWORD);
  HMODULE shlwapi = LoadLibraryW(L"shlwapi.dll");
  if (!shlwapi) return *this;
  auto compact = reinterpret_cast<CompactFn>(
      reinterpret_cast<void*>(GetProcAddress(shlwapi, "PathCompactPathExW")));
  String result(*this);
  if (compact && width >= 0) {
    RawString shortened;
    wchar_t* area = shortened.reserve_raw(width + 2);
    area[0] = L'\0';
    // The size passed includes the terminating zero: a width of 10 passes 11, within the 12 units
    // reserved. The call reports only success, so fix_length measures the text.
    if (compact(area, c_str(), static_cast<UINT>(width + 1), 0)) {
      shortened.fix_length();
      result = shortened;
    }
  }
  FreeLibrary(shlwapi);
  return result;
}

const wchar_t* Path::file_name() const {
  // Points into this path's own buffer, so it must not be used after the text changes. A path
  // ending in a separator gives an empty name.
  return c_str() + last_separator(c_str(), length()) + 1;
}

const wchar_t* Path::extension() const {
  const wchar_t* name = file_name();
  const wchar_t* dot = find_last(name, L'.');
  // Without a dot the result is the terminating zero, an empty text and never null. Searching from
  // the file name keeps dots in folder names out.
  return dot ? dot + 1 : c_str() + length();
}

const wchar_t* Path::full_extension() const {
  const wchar_t* name = file_name();
  const wchar_t* dot = find_first(name, L'.');
  return dot ? dot + 1 : c_str() + length();
}

Path Path::stem() const {
  const wchar_t* name = file_name();
  const wchar_t* dot = find_last(name, L'.');
  // For x.tar.gz the last dot is at 5, giving x.tar, while full_stem stops at 1 and gives x. A
  // name whose only dot comes first gives the empty path.
  return dot ? Path(name, static_cast<int>(dot - name)) : Path(name);
}

Path Path::full_stem() const {
  const wchar_t* name = file_name();
  const wchar_t* dot = find_first(name, L'.');
  return dot ? Path(name, static_cast<int>(dot - name)) : Path(name);
}

}  // namespace zevo
