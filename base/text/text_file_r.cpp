#include "base/text/text_file_r.h"

#include "base/text/charset_detect.h"

namespace zevo {

TextFileR::~TextFileR() {
  delete decoder_;
}

bool TextFileR::open(const wchar_t* name) {
  // The decoder reads the current mapping, which opening replaces.
  delete decoder_;
  decoder_ = nullptr;
  if (!file_.open(name)) return false;
  const uint8_t* begin = file_.base();
  size_t examined = file_.size() < kDetectionBytes ? file_.size() : kDetectionBytes;
  ByteStats stats = scan_bytes(begin, examined);
  line_end_ = stats.line_end;
  no_line_end_ = stats.no_line_end;
  charset_ = detect_charset(asked_, begin, examined, stats);
  decoder_ = make_decoder(charset_, begin, begin + file_.size());
  return true;
}

size_t TextFileR::read_line(wchar_t* buffer, size_t size) {
  return decoder_ ? decoder_->read_line(buffer, size) : 0;
}

}  // namespace zevo
