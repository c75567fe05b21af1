// The encoder interface: turns UTF-16 text into the bytes of one character
// set and writes them into a FileW.
//
//   TextFileWPimpl ── wMBCS     code pages, UTF-7, UTF-8
//                 ├── wWest     Latin-1
//                 ├── wUtf5
//                 ├── wUtf16BE / wUtf16LE
//                 ├── wUtf32BE / wUtf32LE
//                 ├── wEucJp / wIsoJp
//                 └── wIso2022  ISO-2022-KR, ISO-2022-CN, HZ
#pragma once

#include "base/file_w.h"
#include "base/object.h"

#include <cstddef>
#include <memory>

namespace zevo {

class TextFileWPimpl : public Object {
 public:
  explicit TextFileWPimpl(FileW& file);
  TextFileWPimpl(const TextFileWPimpl&) = delete;
  TextFileWPimpl& operator=(const TextFileWPimpl&) = delete;

  // Default: write_char for each unit.
  virtual void write(const wchar_t* text, size_t count);
  // Default: the same as write.
  virtual void write_line_end(const wchar_t* text, size_t count);
  // A line and the line end after it (end_count 0 after the last line): one
  // call per line of a save. Default: write, then write_line_end.
  virtual void write_line(const wchar_t* text, size_t count, const wchar_t* end, size_t end_count);
  // Default: nothing.
  virtual void write_char(wchar_t unit);

 protected:
  // The code-page conversion step: WideCharToMultiByte into the work buffer,
  // doubling the buffer while the platform reports it too small. Returns the
  // number of bytes in work_buffer(), 0 when the conversion failed otherwise.
  size_t convert(unsigned codepage, const wchar_t* text, size_t count);
  const char* work_buffer() const { return work_.get(); }

  FileW& file_;  // not owned

 private:
  std::unique_ptr<char[]> work_;
  size_t work_size_;  // starts at 65536 bytes
};

// Builds the encoder for character set identifier charset (never kCsAuto)
// writing into file, which must outlive it.
std::unique_ptr<TextFileWPimpl> make_encoder(int charset, FileW& file);

// Writes the signature or leading escape sequence that a file in charset
// starts with (nothing for most).
void write_leading_bytes(int charset, FileW& file);

}  // namespace zevo
