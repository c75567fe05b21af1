// The settings file's place: the three cases of the header over a probe, and
// the probe that asks the system.
#include "app/config/settings_place.h"

#include "base/path.h"
#include "base/scoped_handles.h"

#include <windows.h>

#include <string>

namespace lumora {

namespace {

constexpr wchar_t kUserFolderName[] = L"Lumora";
constexpr DWORD kEnvironmentSize = 32768;  // the largest value the system keeps

class SystemProbe : public PlaceProbe {
 public:
  bool exists(const wchar_t* path) const override {
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
  }

  bool file_writable(const wchar_t* path) const override {
    // The attribute first: a process that may write anything (an
    // administrator, or root under Wine) would otherwise open a file that the
    // user made read-only on purpose.
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY))
      return false;
    zevo::AutoCloseFile file(CreateFileW(path, GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
  }

  bool folder_writable(const wchar_t* folder) const override {
    // Making a file is the one answer that holds for every kind of refusal:
    // access lists, a read-only medium, a folder that is a file.
    std::wstring name(folder);
    if (!name.empty() && name.back() != L'\\' && name.back() != L'/') name += L'\\';
    name += L"~lumora-probe-" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    zevo::AutoCloseFile file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                         nullptr));
    return static_cast<bool>(file);
  }
};

zevo::String joined(const wchar_t* dir, const wchar_t* name) {
  zevo::Path path(dir);
  path.ensure_trailing_separator(true);
  path.append(name, lstrlenW(name));
  return path;
}

zevo::String settings_name(const wchar_t* stem) {
  zevo::String name(stem);
  name.append(L".ini", 4);
  return name;
}

}  // namespace

const PlaceProbe& real_place_probe() {
  static const SystemProbe probe;
  return probe;
}

SettingsPlace settings_place(const wchar_t* program_dir, const wchar_t* stem,
                             const wchar_t* user_dir, const PlaceProbe& probe) {
  const zevo::String name = settings_name(stem);
  SettingsPlace place;
  place.file = joined(program_dir, name.c_str());
  const bool beside_exists = probe.exists(place.file.c_str());
  if (beside_exists && probe.file_writable(place.file.c_str())) return place;
  const bool user_known = user_dir && *user_dir;
  if (user_known && (beside_exists || !probe.folder_writable(program_dir))) {
    if (beside_exists) place.seed = place.file;
    const zevo::String folder = joined(user_dir, kUserFolderName);
    place.file = joined(folder.c_str(), name.c_str());
    place.per_user = true;
  }
  return place;
}

SettingsPlace settings_place_of_program() {
  const zevo::Path program_dir(zevo::Path::kProgramDir, true);
  const zevo::Path stem = zevo::Path(zevo::Path::kProgramFile, false).stem();
  std::wstring user_dir(kEnvironmentSize, L'\0');
  const DWORD n = GetEnvironmentVariableW(L"APPDATA", &user_dir[0], kEnvironmentSize);
  user_dir.resize(n < kEnvironmentSize ? n : 0);
  return settings_place(program_dir.c_str(), stem.c_str(), user_dir.c_str(), real_place_probe());
}

bool make_settings_folder(const SettingsPlace& place) {
  if (!place.per_user) return true;
  std::wstring folder(place.file.c_str(), static_cast<size_t>(place.file.length()));
  folder.resize(folder.find_last_of(L"\\/"));
  return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace lumora
