#include "base/text/text_file_w.h"

#include "base/scoped_handles.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace zevo {

namespace {
// Indexed by LineEnd.
const wchar_t* const kLineEnds[] = {L"\r", L"\n", L"\r\n"};
const size_t kLineEndLengths[] = {1, 1, 2};

// A temporary file is "<target's name>.~lm<n>.tmp"; see the header.
const wchar_t kTemporaryMark[] = L".~lm";
const wchar_t kTemporaryEnd[] = L".tmp";
constexpr int kMarkLength = 4;
constexpr int kEndLength = 4;
// Numbers tried for a new temporary file, one for each save of the same file
// that may be running at once (each holds its number until it ends).
constexpr int kMostTemporaries = 1000;
// Digits of a number that the next save takes for one of its own: more than
// kMostTemporaries needs, fewer than a name that only looks like one.
constexpr int kMostDigits = 9;

const wchar_t kLongPrefix[] = L"\\\\?\\";  // \\?\ before a full path
constexpr int kLongPrefixLength = 4;
const wchar_t kLongUncPrefix[] = L"\\\\?\\UNC";  // \\?\UNC\server\share\...
constexpr int kLongUncPrefixLength = 7;

// File names compare as the file system compares them: without case.
bool same_name(const wchar_t* a, const wchar_t* b, int n) {
  return CompareStringOrdinal(a, n, b, n, TRUE) == CSTR_EQUAL;
}

// True when entry is the name of a temporary file of the file called name.
bool is_temporary_of(const wchar_t* entry, const wchar_t* name) {
  const int e = lstrlenW(entry);
  const int n = lstrlenW(name);
  const int digits = e - n - kMarkLength - kEndLength;
  if (digits < 1 || digits > kMostDigits) return false;
  if (!same_name(entry, name, n) || !same_name(entry + n, kTemporaryMark, kMarkLength) ||
      !same_name(entry + e - kEndLength, kTemporaryEnd, kEndLength))
    return false;
  for (int i = n + kMarkLength; i < e - kEndLength; ++i)
    if (entry[i] < L'0' || entry[i] > L'9') return false;
  return true;
}

bool starts_with(const Path& path, const wchar_t* prefix, int length) {
  return path.length() >= length && wcsncmp(path.c_str(), prefix, length) == 0;
}

// A full path in the form that the system takes beyond MAX_PATH characters
// (\\?\C:\... or \\?\UNC\server\...); shorter ones stay as they are.
Path long_form(const Path& full) {
  if (full.length() < MAX_PATH || starts_with(full, kLongPrefix, kLongPrefixLength)) return full;
  Path out;
  if (starts_with(full, L"\\\\", 2)) {
    out.set_text(kLongUncPrefix, kLongUncPrefixLength);
    out.append(full.c_str() + 1, full.length() - 1);
  } else {
    out.set_text(kLongPrefix, kLongPrefixLength);
    out.append(full.c_str(), full.length());
  }
  return out;
}

// The other way: a path from GetFinalPathNameByHandleW without its prefix.
Path short_form(const wchar_t* path, int length) {
  Path out(path, length);
  if (starts_with(out, kLongUncPrefix, kLongUncPrefixLength)) {
    Path unc(L"\\", 1);
    unc.append(path + kLongUncPrefixLength, length - kLongUncPrefixLength);
    return unc;
  }
  if (starts_with(out, kLongPrefix, kLongPrefixLength))
    return Path(path + kLongPrefixLength, length - kLongPrefixLength);
  return out;
}

// What of the old file the new one takes over.
struct OldFile {
  bool found = false;  // its information was read; nothing is taken over otherwise
  DWORD attributes = 0;
  FILETIME created = {};
  std::unique_ptr<uint8_t[]> security;  // self-relative; null where it cannot be read
  DWORD security_size = 0;
};
// The attributes that a file can be given and that belong to the file, not
// to its content: read-only is not among them (such a target is refused).
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr SECURITY_INFORMATION kKeptSecurity =
    OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;

// Opens the target as the replace will need it (writable, and held by no
// one without sharing), so that a file that must not be replaced fails here
// with its reason; reads what the new file takes over; and closes it again
// (Wine renames over no file that is open). ERROR_FILE_NOT_FOUND when there
// is no target any more: then there is nothing to take over.
DWORD read_old_file(const wchar_t* target, OldFile& old) {
  AutoCloseFile file(CreateFileW(target,
                                 GENERIC_WRITE | DELETE | READ_CONTROL | FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return GetLastError();
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileInformationByHandle(file.get(), &info)) {
    // Refused as Windows refuses it, also where the system would let the
    // rename go over it (Wine for the super-user).
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) return ERROR_ACCESS_DENIED;
    old.attributes = info.dwFileAttributes;
    old.created = info.ftCreationTime;
    old.found = true;
  }
  DWORD size = 0;
  GetKernelObjectSecurity(file.get(), kKeptSecurity, nullptr, 0, &size);
  if (size > 0) {
    old.security = std::make_unique<uint8_t[]>(size);
    if (GetKernelObjectSecurity(file.get(), kKeptSecurity, old.security.get(), size, &size)) {
      old.security_size = size;
    } else {
      old.security.reset();
    }
  }
  return ERROR_SUCCESS;
}

// True when the file's security is byte for byte the given one.
bool has_security(const wchar_t* name, const uint8_t* security, DWORD size) {
  DWORD needed = 0;
  GetFileSecurityW(name, kKeptSecurity, nullptr, 0, &needed);
  if (needed != size) return false;
  std::unique_ptr<uint8_t[]> own = std::make_unique<uint8_t[]>(size);
  return GetFileSecurityW(name, kKeptSecurity, own.get(), size, &needed) &&
         std::memcmp(own.get(), security, size) == 0;
}

// Puts what was read of the old file on the new one (still open for writing,
// shared for reading: opening it for its attributes and security does not
// conflict with that), each part as far as the system allows: where it
// refuses one, the new file keeps its own, as a newly created file would.
void take_over(const wchar_t* temporary, const OldFile& old) {
  if (!old.found) return;
  // Set only where the new file did not get the same from its folder (the
  // common case, a file whose rules are all inherited): setting them keeps
  // nothing more there, and Wine, which makes a file's rules from its Unix
  // mode and back, would turn a mode of 644 into 775. Only an administrator
  // may give a file another owner: then the owner and group stay the
  // saver's and the access rules still go over.
  if (old.security && !has_security(temporary, old.security.get(), old.security_size) &&
      !SetFileSecurityW(temporary, kKeptSecurity, old.security.get()))
    SetFileSecurityW(temporary, DACL_SECURITY_INFORMATION, old.security.get());
  {
    AutoCloseFile file(CreateFileW(temporary, FILE_WRITE_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) SetFileTime(file.get(), &old.created, nullptr, nullptr);
  }
  const DWORD attributes = old.attributes & kKeptAttributes;
  SetFileAttributesW(temporary, attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
}
}  // namespace

TextFileW::~TextFileW() {
  close();
}

void TextFileW::fail(DWORD error) {
  if (error_ == ERROR_SUCCESS) error_ = error == ERROR_SUCCESS ? ERROR_GEN_FAILURE : error;
}

bool TextFileW::set_target(const wchar_t* name) {
  wchar_t full[MAX_PATH * 2];
  const DWORD n = GetFullPathNameW(name, MAX_PATH * 2, full, nullptr);
  if (n == 0 || n >= MAX_PATH * 2) {
    fail(n == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  target_ = long_form(Path(full, static_cast<int>(n)));
  // A symbolic link: the file it points to is the one the user saves. A
  // rename over the link would put the new text in place of the link and
  // leave the file it points to as it was.
  const DWORD attributes = GetFileAttributesW(target_.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
      (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return true;
  AutoCloseFile link(CreateFileW(target_.c_str(), FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!link) return true;  // a link to nothing: saved as the link's own name
  wchar_t final_path[MAX_PATH * 2];
  const DWORD m = GetFinalPathNameByHandleW(link.get(), final_path, MAX_PATH * 2,
                                            FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (m > 0 && m < MAX_PATH * 2) target_ = long_form(short_form(final_path, static_cast<int>(m)));
  return true;
}

bool TextFileW::open(const wchar_t* name, Placement placement) {
  if (file_.is_open()) close();
  error_ = ERROR_SUCCESS;
  lines_written_ = 0;
  stopped_ = false;
  temporary_.set_text(L"", 0);
  if (!set_target(name)) return false;
  const DWORD attributes = GetFileAttributesW(target_.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    fail(ERROR_ACCESS_DENIED);  // what creating a file over a folder reports
    return false;
  }

  remove_leftovers();
  if (!open_temporary()) {
    if (placement == kNeverInPlace) return false;
    // The save goes on in place; what stops it now is the target's own reason.
    error_ = ERROR_SUCCESS;
    if (!file_.open(target_.c_str(), true)) {
      fail(file_.error());
      return false;
    }
  }

  // A large text is written and flushed on a worker while it is encoded.
  file_.write_behind();
  encoder_ = make_encoder(charset_, file_);
  write_leading_bytes(charset_, file_);
  return true;
}

void TextFileW::write_line(const wchar_t* text, size_t count, bool is_last_line) {
  if (!encoder_) return;
  if (progress_ && ++lines_written_ % kProgressLines == 0) {
    progress_->advanced(lines_written_);
    if (!in_place() && progress_->stop_requested()) {
      abandon();
      stopped_ = true;
      fail(ERROR_CANCELLED);
      return;
    }
  }
  const int style = is_line_end(line_end_) ? line_end_ : kLineEndCrLf;
  encoder_->write_line(text, count, kLineEnds[style], is_last_line ? 0 : kLineEndLengths[style]);
}

Path TextFileW::target_folder() const {
  Path folder(target_);
  folder.strip_to_directory();
  folder.ensure_trailing_separator(true);
  return folder;
}

Path TextFileW::temporary_name(int n) const {
  Path name = target_folder();
  name.append(target_.file_name(), lstrlenW(target_.file_name()));
  name.append(kTemporaryMark, kMarkLength);
  // Not wsprintfW: that is user32's, and the converter links no window DLL.
  String number;
  number.set_int(n);
  name.append(number.c_str(), number.length());
  name.append(kTemporaryEnd, kEndLength);
  return long_form(name);
}

void TextFileW::remove_leftovers() const {
  const Path folder = target_folder();
  const wchar_t* name = target_.file_name();
  Path pattern(folder);
  pattern.append(name, lstrlenW(name));
  pattern.append(kTemporaryMark, kMarkLength);
  pattern.append(L"*", 1);
  pattern.append(kTemporaryEnd, kEndLength);
  WIN32_FIND_DATAW entry;
  AutoFindClose search(FindFirstFileW(pattern.c_str(), &entry));
  if (!search) return;
  do {
    // The search also matches short 8.3 aliases and looser forms; only the
    // exact form of our own names counts.
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        !is_temporary_of(entry.cFileName, name))
      continue;
    Path leftover(folder);
    leftover.append(entry.cFileName, lstrlenW(entry.cFileName));
    // Fails with a sharing violation, and the file stays, while a running
    // save holds it.
    DeleteFileW(long_form(leftover).c_str());
  } while (FindNextFileW(search.get(), &entry));
}

bool TextFileW::open_temporary() {
  for (int n = 1; n <= kMostTemporaries; ++n) {
    const Path name = temporary_name(n);
    if (file_.open_new(name.c_str())) {
      temporary_ = name;
      return true;
    }
    const DWORD error = file_.error();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      fail(error);
      return false;
    }
  }
  fail(ERROR_FILE_EXISTS);
  return false;
}

bool TextFileW::take_over_target() {
  OldFile old;
  const DWORD found = read_old_file(target_.c_str(), old);
  if (found != ERROR_SUCCESS && found != ERROR_FILE_NOT_FOUND) {
    fail(found);
    return false;
  }
  take_over(temporary_.c_str(), old);
  return true;
}

bool TextFileW::rename_over_target() {
  if (MoveFileExW(temporary_.c_str(), target_.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  fail(GetLastError());
  return false;
}

void TextFileW::discard_temporary() {
  if (temporary_.length() == 0) return;
  DeleteFileW(temporary_.c_str());
  temporary_.set_text(L"", 0);
}

void TextFileW::abandon() {
  if (!file_.is_open()) return;
  encoder_.reset();
  file_.close();
  discard_temporary();
}

bool TextFileW::close() {
  if (!file_.is_open()) return false;
  // The encoder may still hold output (an open shift state); it goes first.
  encoder_.reset();

  bool written = file_.flush_to_disk();
  // While the temporary file is still held open (so that another save of the
  // same file cannot delete it as a leftover), it takes over the old file's
  // attributes, times and security; then only the close and the rename are
  // left.
  const bool replaceable = temporary_.length() == 0 || (written && take_over_target());
  written = file_.close() && written;
  if (!written) fail(file_.error());
  if (temporary_.length() == 0) return written;  // written in place
  if (!written || !replaceable || !rename_over_target()) {
    discard_temporary();
    return false;
  }
  temporary_.set_text(L"", 0);
  return true;
}

}  // namespace zevo
