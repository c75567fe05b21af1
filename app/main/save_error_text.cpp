#include "app/main/save_error_text.h"

#include "app/main/resource_text.h"
#include "app/res/resource_ids.h"

#include <cwchar>
#include <vector>

namespace lumora {

namespace {

// The message, then the offer of Save As after a blank line.
zevo::String with_offer(const zevo::String& message) {
  zevo::String text = message;
  const zevo::String offer = resource_text(IDS_SAVE_OFFER);
  text.append(L"\n\n", 2);
  text.append(offer.c_str(), offer.length());
  return text;
}

// A format whose one "%ls" is the file's name, filled.
zevo::String named(unsigned format_id, const wchar_t* name) {
  const zevo::String format = resource_text(format_id);
  std::vector<wchar_t> text(format.length() + std::wcslen(name) + 1);
  std::swprintf(text.data(), text.size(), format.c_str(), name);
  return zevo::String(text.data());
}

unsigned format_of(SaveFailure failure) {
  switch (failure) {
    case SaveFailure::kAccessDenied:
      return IDS_SAVE_DENIED;
    case SaveFailure::kDiskFull:
      return IDS_SAVE_DISK_FULL;
    case SaveFailure::kFolderGone:
      return IDS_SAVE_FOLDER_GONE;
    case SaveFailure::kLocked:
      return IDS_SAVE_LOCKED;
    default:
      return IDS_SAVE_FAILED;
  }
}

}  // namespace

SaveFailure save_failure(DWORD error) {
  switch (error) {
    case ERROR_SUCCESS:
      return SaveFailure::kUnknown;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
      return SaveFailure::kAccessDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return SaveFailure::kDiskFull;
    // The writer creates the file, so a name not found is its folder's:
    // GetTempFileNameW says ERROR_DIRECTORY of a folder that went,
    // CreateFileW ERROR_PATH_NOT_FOUND.
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return SaveFailure::kFolderGone;
    // ReplaceFileW's "the file to be replaced could not be removed" comes
    // of a handle another program keeps without delete sharing.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
      return SaveFailure::kLocked;
    default:
      return SaveFailure::kOther;
  }
}

zevo::String system_error_text(DWORD error) {
  wchar_t text[512];
  // Language 0: the thread's language first, then the user's and the
  // system's, as the system has them.
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           error, 0, text, 512, nullptr);
  while (n > 0 && (text[n - 1] == L'\r' || text[n - 1] == L'\n' || text[n - 1] == L' '))
    --n;
  return zevo::String(text, static_cast<int>(n));
}

zevo::String save_error_text(DWORD error, const wchar_t* name) {
  const SaveFailure failure = save_failure(error);
  if (failure == SaveFailure::kUnknown) return with_offer(resource_text(IDS_SAVE_FAILED));
  if (failure != SaveFailure::kOther) return with_offer(named(format_of(failure), name));
  const zevo::String system = system_error_text(error);
  const zevo::String format =
      resource_text(system.length() > 0 ? IDS_SAVE_SYSTEM_ERROR : IDS_SAVE_ERROR_NUMBER);
  std::vector<wchar_t> text(format.length() + std::wcslen(name) + system.length() + 16);
  if (system.length() > 0) {
    std::swprintf(text.data(), text.size(), format.c_str(), name, system.c_str(),
                  static_cast<unsigned long>(error));
  } else {
    std::swprintf(text.data(), text.size(), format.c_str(), name,
                  static_cast<unsigned long>(error));
  }
  return with_offer(zevo::String(text.data()));
}

zevo::String read_only_text(const wchar_t* name) {
  return named(IDS_READ_ONLY_SAVE, name);
}

}  // namespace lumora
