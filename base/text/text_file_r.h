// Reads a text file as UTF-16 lines: maps the file, detects its character
// set and line-end style from the first 16384 bytes, and decodes with the
// matching decoder straight from the mapping.
//
// Loaders call read_line while state() is not kEOF, appending the units to
// the current line and starting a new line after each kEOL; kEOB continues the
// current line.
//
// A file larger than one view (kViewBytes) is read through a view that moves
// along the file: before each call the view is moved on when the decoder has
// come within kViewMargin bytes of its end, and a call on such a view takes
// at most kPieceLimit units, so that it never needs a byte beyond the view.
//
//   file:   [.................................................]
//   view:          [=========================|margin]
//                   ^view offset   decoder ^  ^soft end
#pragma once

#include "base/file_r.h"
#include "base/object.h"
#include "base/text/charset_id.h"
#include "base/text/decoder.h"
#include "base/text/line_end.h"

#include <cstddef>
#include <cstdint>

namespace zevo {

class TextFileR : public Object {
 public:
  // 4 MB views keep the mapped pages a small part of what a large file
  // costs (its lines take 3 bytes per character) and are moved seldom
  // enough that the moves do not show beside decoding.
  static constexpr uint32_t kViewBytes = 4 * 1024 * 1024;
  static constexpr uint32_t kViewMargin = 64 * 1024;
  static constexpr size_t kPieceLimit = 16384;

  // charset kCsAuto asks for automatic detection.
  explicit TextFileR(int charset = kCsAuto) : asked_(charset), charset_(charset) {}
  TextFileR(const TextFileR&) = delete;
  TextFileR& operator=(const TextFileR&) = delete;
  ~TextFileR() override;

  // Maps the file, detects and builds the decoder. False only when the file
  // cannot be opened and mapped; detection never fails.
  bool open(const wchar_t* name);

  size_t read_line(wchar_t* buffer, size_t size);
  // kEOF also when a view of a large file could not be mapped (failed()).
  ReadState state() const { return failed_ ? kEOF : decoder_ ? decoder_->state() : kEOF; }
  // True when reading stopped early because a view could not be mapped: what
  // was read is not the whole file.
  bool failed() const { return failed_; }

  int codepage() const { return charset_; }
  LineEnd line_end() const { return line_end_; }
  bool no_line_end_found() const { return no_line_end_; }
  uint32_t size() const { return file_.size(); }

 private:
  // Moves the view so that the decoder's next byte is in its first
  // kViewAlignment bytes; false when it cannot be mapped.
  bool move_view();

  TextFileRPimpl* decoder_ = nullptr;  // owned
  FileR file_;
  int asked_;    // as given at construction
  int charset_;  // in use after open
  LineEnd line_end_ = kLineEndCrLf;
  bool no_line_end_ = true;
  bool failed_ = false;
};

}  // namespace zevo
