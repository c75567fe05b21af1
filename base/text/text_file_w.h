// Writes UTF-16 lines to a file in one character set and line-end style.
//
// Saving never destroys the existing file, and a kill at any moment of it
// leaves under the file's name either the old text or the new one: the text
// goes to a new temporary file in the target's folder, and only when every
// byte was written and flushed does one rename that replaces put it under
// the target's name (MoveFileExW with MOVEFILE_REPLACE_EXISTING, one
// rename(2) under Wine and an atomic replace on NTFS; there is no moment in
// which the name holds nothing). Before the rename the temporary file takes
// the old file's attributes, creation time and security, as far as the
// system lets them be read and set. On any failure the temporary file is
// removed and the target is untouched.
//
// The temporary file is named after the target, "<name>.~lm<n>.tmp" (n = 1,
// 2, ...), so that the next save of the same file knows the ones a killed save
// left: it deletes those that no process still holds open (a running save
// holds its own open without delete sharing) and touches nothing else.
//
// Only where no temporary file can be made in that folder (it takes no new
// file, or the name is too long for the suffix) is the target written in
// place; failures are still reported then, but a kill during such a save
// leaves the file cut where the writing was.
//
// A target that is a symbolic link is saved through the link (the link
// stays; the file it points to gets the new text), as a user who saves "the
// file" expects. (Wine 8 shows a Unix symbolic link as the file it points
// to, so there the link itself is replaced by the new file.) A file with
// several hard links gets a new file under the saved name only: a rename
// replaces one name, so its other names keep the old text, as they did with
// ReplaceFileW.
//
//   open(target) ─► old leftovers go ─► temp file + encoder + leading bytes
//   write_line ... write_line(last)
//   close() ─► flush to disk ─► old file's attributes, times, security onto
//              the temp file (still open) ─► close it ─► rename over the
//              target ─► true only if all of it worked
//   abandon() ─► the temp file goes, the target stays as it was
//
// A caller that may yet decide against the save part way (when it finds that
// a line would not be written as it is) opens with kNeverInPlace, so that
// nothing it has written so far can have touched the target.
#pragma once

#include "base/file_w.h"
#include "base/object.h"
#include "base/path.h"
#include "base/progress_observer.h"
#include "base/text/encoder.h"
#include "base/text/line_end.h"

#include <cstddef>
#include <cstdint>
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
  // observer (not owned; null: none) hears the lines written so far since
  // open, every kProgressLines lines. When it then asks to stop, a file
  // written to a temporary file is abandoned there (the target keeps its old
  // text, and the lines after it are not written); a file written in place
  // goes on to the end, since stopping would leave the target cut.
  void set_progress(ProgressObserver* observer) { progress_ = observer; }
  // 16,384 lines are about 0.8 MB of C source: a 100 MB file is told of 120
  // times, and a line costs one count more.
  static constexpr uint64_t kProgressLines = 16384;
  // Finishes the file and puts it in place. True only when every byte reached
  // the disk and the target holds the new text.
  bool close();
  // Ends the file without putting it in place: the temporary file is
  // removed and the target keeps its old text. (A file written in place
  // stays as far as it was written; see kNeverInPlace.)
  void abandon();

  // The observer stopped the last save: nothing reached the target, and
  // error() is ERROR_CANCELLED.
  bool stopped() const { return stopped_; }

  int charset() const { return charset_; }
  // The system's error of the step at which the last save stopped (the first
  // that failed: ERROR_PATH_NOT_FOUND for a missing folder, ERROR_ACCESS_DENIED
  // for a read-only target or a folder, ERROR_SHARING_VIOLATION for a target
  // another program holds open, ERROR_DISK_FULL, ...); ERROR_SUCCESS when it
  // succeeded or is still going on.
  DWORD error() const { return error_; }

 private:
  // Sets target_ to the full path of name, through a symbolic link.
  bool set_target(const wchar_t* name);
  // The target's folder with a trailing separator, where the temporary files
  // go, so that replacing the target is a rename within one volume.
  Path target_folder() const;
  // The temporary file of number n.
  Path temporary_name(int n) const;
  // Deletes the temporary files of earlier saves of the target that no one
  // holds open.
  void remove_leftovers() const;
  // Creates a temporary file beside the target and opens file_ on it.
  bool open_temporary();
  // Checks that the target may be replaced (false with the reason when not)
  // and puts what of it the new file keeps on the temporary file.
  bool take_over_target();
  // Puts the closed temporary file under the target's name.
  bool rename_over_target();
  void discard_temporary();
  // Remembers the reason of the first failed step.
  void fail(DWORD error);

  FileW file_;
  // Writes into file_, so it goes first (close() ends it before the file in
  // any case: it may still hold output). Null while no file is open.
  std::unique_ptr<TextFileWPimpl> encoder_;
  int charset_;
  int line_end_;
  Path target_;     // full path of the file being saved
  Path temporary_;  // where the text is written; empty when writing in place
  DWORD error_ = ERROR_SUCCESS;
  ProgressObserver* progress_ = nullptr;  // not owned
  uint64_t lines_written_ = 0;            // since open, counted only for progress_
  bool stopped_ = false;                  // since open
};

}  // namespace zevo
