#include "base/text/text_file_r.h"

#include "base/text/charset_detect.h"

namespace zevo {

static_assert(TextFileR::kViewBytes % FileR::kViewAlignment == 0, "views start on boundaries");
static_assert(TextFileR::kViewMargin + FileR::kViewAlignment < TextFileR::kViewBytes,
              "a moved view always brings new bytes");
static_assert(TextFileR::kPieceLimit / 2 + 64 < TextFileR::kViewMargin,
              "a call decodes at most half as many bytes as it may return units, plus a character");

TextFileR::~TextFileR() {
  delete decoder_;
}

bool TextFileR::open(const wchar_t* name) {
  // The decoder reads the current mapping, which opening replaces.
  delete decoder_;
  decoder_ = nullptr;
  failed_ = false;
  if (!file_.open(name, kViewBytes)) return false;
  const uint8_t* begin = file_.base();
  size_t examined = file_.view_size() < kDetectionBytes ? file_.view_size() : kDetectionBytes;
  ByteStats stats = scan_bytes(begin, examined);
  line_end_ = stats.line_end;
  no_line_end_ = stats.no_line_end;
  charset_ = detect_charset(asked_, begin, examined, stats);
  const uint8_t* end = begin + file_.view_size();
  decoder_ = make_decoder(charset_, begin, end);
  if (!file_.view_reaches_end()) decoder_->rebase(decoder_->position(), end, end - kViewMargin);
  return true;
}

bool TextFileR::move_view() {
  const uint64_t at = file_.view_offset() + (decoder_->position() - file_.base());
  const uint64_t offset = at / FileR::kViewAlignment * FileR::kViewAlignment;
  if (!file_.move_view(offset)) return false;
  const uint8_t* end = file_.base() + file_.view_size();
  decoder_->rebase(file_.base() + (at - offset), end,
                   file_.view_reaches_end() ? end : end - kViewMargin);
  return true;
}

size_t TextFileR::read_line(wchar_t* buffer, size_t size) {
  if (!decoder_ || failed_) return 0;
  if (file_.view_reaches_end()) return decoder_->read_line(buffer, size);
  const uint8_t* soft_end = file_.base() + file_.view_size() - kViewMargin;
  if (decoder_->position() >= soft_end && !move_view()) {
    failed_ = true;
    return 0;
  }
  return decoder_->read_line(buffer, size < kPieceLimit ? size : kPieceLimit);
}

}  // namespace zevo
