// Reads a text file as UTF-16 lines: maps the file, detects its character
// set and line-end style from the first 16384 bytes, and decodes with the
// matching decoder straight from the mapping.
//
// Loaders call read_line while state() is not kEOF, appending the units to
// the current line and starting a new line after each kEOL; kEOB continues the
// current line.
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
  // charset kCsAuto asks for automatic detection.
  explicit TextFileR(int charset = kCsAuto) : asked_(charset), charset_(charset) {}
  TextFileR(const TextFileR&) = delete;
  TextFileR& operator=(const TextFileR&) = delete;
  ~TextFileR() override;

  // Maps the file, detects and builds the decoder. False only when the file
  // cannot be opened and mapped; detection never fails.
  bool open(const wchar_t* name);

  size_t read_line(wchar_t* buffer, size_t size);
  ReadState state() const { return decoder_ ? decoder_->state() : kEOF; }

  int codepage() const { return charset_; }
  LineEnd line_end() const { return line_end_; }
  bool no_line_end_found() const { return no_line_end_; }
  uint32_t size() const { return file_.size(); }

 private:
  TextFileRPimpl* decoder_ = nullptr;  // owned
  FileR file_;
  int asked_;    // as given at construction
  int charset_;  // in use after open
  LineEnd line_end_ = kLineEndCrLf;
  bool no_line_end_ = true;
};

}  // namespace zevo
