// Writes UTF-16 lines to a file in one character set and line-end style.
//
// Saving never destroys the existing file: the text goes to a new temporary
// file in the target's folder, and only when every byte was written and
// flushed does that file replace the target (keeping the target's
// attributes). On any failure the temporary file is removed and the target is
// untouched. Only where no temporary file can be made in that folder is the
// target written in place; failures are still reported then. The one failure
// that cannot leave the target as it was is a replace that moved the old file
// aside and could then put neither file under the target's name: the old file
// stays under its backup name, and stranded_backup() says where.
//
//   open(target) ─► temp file + encoder + leading bytes
//   write_line ... write_line(last)
//   close() ─► flush to disk ─► replace the target ─► true only if all of it worked
//   abandon() ─► the temp file goes, the target stays as it was
//
// A caller that may yet decide against the save part way (when it finds that
// a line would not be written as it is) opens with kNeverInPlace, so that
// nothing it has written so far can have touched the target.
#pragma once

#include "base/file_w.h"
#include "base/object.h"
#include "base/path.h"
#include "base/text/encoder.h"
#include "base/text/line_end.h"

#include <cstddef>
#include <memory>

namespace zevo {

class TextFileW : public Object {
 public:
  // charset: a character set identifier (not kCsAuto); line_end: a LineEnd, as
  // stored (any other value writes CRLF).
  TextFileW(int charset, int line_end) : charset_(charset), line_end_(line_end) {}
  TextFileW(const TextFileW&) = delete;
  TextFileW& operator=(const TextFileW&) = delete;
  // Completes the file as close does if that has not happened yet.
  ~TextFileW() override;

  enum Placement {
    // A temporary file beside the target, or the target itself where the
    // folder takes no new file.
    kInPlaceIfNeeded,
    // A temporary file only: open fails where none can be made.
    kNeverInPlace,
  };

  // Starts writing the file; false when nothing can be created for it (then
  // nothing is written and the target is untouched).
  bool open(const wchar_t* name, Placement placement = kInPlaceIfNeeded);
  // True while open and writing straight into the target.
  bool in_place() const { return file_.is_open() && temporary_.length() == 0; }
  // Writes the text, followed by the line end unless it is the last line.
  void write_line(const wchar_t* text, size_t count, bool is_last_line);
  // Finishes the file and puts it in place. True only when every byte reached
  // the disk and the target holds the new text.
  bool close();
  // Ends the file without putting it in place: the temporary file is
  // removed and the target keeps its old text. (A file written in place
  // stays as far as it was written; see kNeverInPlace.)
  void abandon();

  int charset() const { return charset_; }
  // The system's error (GetLastError) of the first step that failed since
  // the last open, for telling the user why; ERROR_SUCCESS when none did.
  DWORD error() const { return error_; }
  // The full path under which the old file was left when the last close()
  // could not put it back under the target's name; empty when there is none.
  const Path& stranded_backup() const { return stranded_backup_; }

 private:
  // The target's folder, where the temporary and backup files go, so that
  // replacing the target is a rename within one volume.
  Path target_folder() const;
  // Puts the finished temporary file in place of the existing target.
  bool replace_target();
  void discard_temporary();
  // Keeps the first failure's error: the clean-up after it may set others.
  void note_error(DWORD error) {
    if (error_ == ERROR_SUCCESS) error_ = error;
  }

  FileW file_;
  // Writes into file_, so it goes first (close() ends it before the file in
  // any case: it may still hold output). Null while no file is open.
  std::unique_ptr<TextFileWPimpl> encoder_;
  int charset_;
  int line_end_;
  Path target_;     // full path of the file being saved
  Path temporary_;  // where the text is written; empty when writing in place
  Path stranded_backup_;
  DWORD error_ = ERROR_SUCCESS;
};

}  // namespace zevo
