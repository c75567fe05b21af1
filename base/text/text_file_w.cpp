#include "base/text/text_file_w.h"

#include <windows.h>

namespace zevo {

namespace {
// Indexed by LineEnd.
const wchar_t* const kLineEnds[] = {L"\r", L"\n", L"\r\n"};
const size_t kLineEndLengths[] = {1, 1, 2};

bool exists(const wchar_t* name) {
  return GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES;
}
}  // namespace

TextFileW::~TextFileW() {
  close();
}

bool TextFileW::open(const wchar_t* name, Placement placement) {
  if (file_.is_open()) close();
  stranded_backup_.set_text(L"", 0);
  error_ = ERROR_SUCCESS;

  wchar_t full[MAX_PATH * 2];
  DWORD n = GetFullPathNameW(name, MAX_PATH * 2, full, nullptr);
  if (n == 0 || n >= MAX_PATH * 2) {
    note_error(n == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  target_.set_text(full, static_cast<int>(n));
  DWORD attributes = GetFileAttributesW(full);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    note_error(ERROR_ACCESS_DENIED);  // what opening a folder as a file gives
    return false;
  }

  wchar_t temporary[MAX_PATH + 1];
  temporary_.set_text(L"", 0);
  // Why no temporary file could be made; it counts only when writing in
  // place fails too (a folder gone gives ERROR_DIRECTORY here).
  DWORD temporary_error = ERROR_FILENAME_EXCED_RANGE;
  // GetTempFileNameW takes a folder of at most MAX_PATH - 14 characters, so
  // that the name it writes fits in MAX_PATH (not every implementation
  // checks); a longer one has no room for a temporary file.
  const Path folder = target_folder();
  if (folder.length() <= MAX_PATH - 14) {
    if (!GetTempFileNameW(folder.c_str(), L"lmr", 0, temporary)) {
      temporary_error = GetLastError();
    } else if (file_.open(temporary, true)) {
      temporary_.set_text(temporary);
    } else {
      // GetTempFileNameW has created the file; it goes again.
      temporary_error = GetLastError();
      DeleteFileW(temporary);
    }
  }
  if (temporary_.length() == 0 &&
      (placement == kNeverInPlace || !file_.open(target_.c_str(), true))) {
    note_error(temporary_error);
    return false;
  }

  encoder_ = make_encoder(charset_, file_);
  write_leading_bytes(charset_, file_);
  return true;
}

void TextFileW::write_line(const wchar_t* text, size_t count, bool is_last_line) {
  if (!encoder_) return;
  encoder_->write(text, count);
  if (!is_last_line) {
    int style = is_line_end(line_end_) ? line_end_ : kLineEndCrLf;
    encoder_->write_line_end(kLineEnds[style], kLineEndLengths[style]);
  }
}

Path TextFileW::target_folder() const {
  Path folder(target_);
  folder.strip_to_directory();
  return folder;
}

bool TextFileW::replace_target() {
  DWORD attributes = GetFileAttributesW(target_.c_str());
  // ReplaceFileW keeps the old file under a backup name of ours until it has
  // succeeded, so that no step of it can leave the folder without the old text
  // and no stray file of its own behind.
  wchar_t backup[MAX_PATH + 1];
  if (!GetTempFileNameW(target_folder().c_str(), L"lmb", 0, backup)) {
    note_error(GetLastError());
    return false;
  }
  DeleteFileW(backup);

  bool replaced = ReplaceFileW(target_.c_str(), temporary_.c_str(), backup,
                               REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != FALSE;
  DWORD error = replaced ? ERROR_SUCCESS : GetLastError();
  note_error(error);
  if (replaced) {
    DeleteFileW(backup);
    // Some implementations drop the attributes (hidden, system, ...); put them back.
    if (GetFileAttributesW(target_.c_str()) != attributes)
      SetFileAttributesW(target_.c_str(), attributes);
    return true;
  }
  if (!exists(backup)) return false;
  // ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 says that the old file now lives under
  // the backup name, even when something else answers to the target's name
  // (then the backup is the only copy of the old text and must not be
  // deleted). Any other failure left the old file where it was, and a backup
  // beside it is a copy.
  if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 && exists(target_.c_str())) {
    DeleteFileW(backup);
    return false;
  }
  // Moving it back never replaces: whatever holds the name now is not ours.
  if (!MoveFileExW(backup, target_.c_str(), MOVEFILE_WRITE_THROUGH))
    stranded_backup_.set_text(backup);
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
  written = file_.close() && written;
  if (!written) note_error(file_.error());
  if (temporary_.length() == 0) return written;  // written in place
  if (!written) {
    discard_temporary();
    return false;
  }

  bool placed = exists(target_.c_str())
                    ? replace_target()
                    : MoveFileExW(temporary_.c_str(), target_.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
  if (!placed) note_error(GetLastError());
  if (placed) {
    temporary_.set_text(L"", 0);
  } else {
    discard_temporary();
  }
  return placed;
}

}  // namespace zevo
