#include "base/text/text_file_r.h"

#include "base/text/charset_detect.h"

namespace zevo {

static_assert(TextFileR::kViewBytes % FileR::kViewAlignment == 0, "views start on boundaries");
static_assert(TextFileR::kViewMargin + FileR::kViewAlignment < TextFileR::kViewBytes,
              "a moved view always brings new bytes");
static_assert(TextFileR::kPieceLimit / 2 + 64 < TextFileR::kViewMargin,
              "a call decodes at most half as many bytes as it may return units, plus a character");

TextFileR::~TextFileR() = default;

bool TextFileR::open(const wchar_t* name) {
  // The decoder reads the current mapping, which opening replaces.
  decoder_.reset();
  failed_ = false;
  line_ = column_ = 0;
  has_bad_ = false;
  first_bad_ = BadSequence();
  if (!file_.open(name, kViewBytes)) return false;
  const uint8_t* begin = file_.base();
  size_t examined = file_.view_size() < kDetectionBytes ? file_.view_size() : kDetectionBytes;
  ByteStats stats = scan_bytes(begin, examined);
  line_end_ = stats.line_end;
  no_line_end_ = stats.no_line_end;
  const CharsetChoice choice = choose_charset(asked_, begin, examined, stats, detection_);
  charset_ = choice.charset;
  reason_ = choice.reason;
  reason_line_ = choice.line;
  // UTF-5 writes its line ends as letters, which the byte scan does not see.
  if (charset_ == kCsUtf5) {
    const LineEndCounts ends = utf5_line_ends(begin, examined);
    no_line_end_ = !has_line_ends(ends);
    line_end_ = line_end_style(ends);
  }
  const uint8_t* end = begin + file_.view_size();
  decoder_ = make_decoder(charset_, begin, end);
  if (checks_ == kSkipForMeasuring) decoder_->stop_checking();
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
  if (progress_) progress_->advanced(at);
  return true;
}

size_t TextFileR::read_line(wchar_t* buffer, size_t size) {
  if (!decoder_ || failed_) return 0;
  size_t n;
  if (file_.view_reaches_end()) {
    n = decoder_->read_line(buffer, size);
  } else {
    const uint8_t* soft_end = file_.base() + file_.view_size() - kViewMargin;
    if (decoder_->position() >= soft_end && !move_view()) {
      failed_ = true;
      return 0;
    }
    n = decoder_->read_line(buffer, size < kPieceLimit ? size : kPieceLimit);
  }
  follow_read(n);
  return n;
}

void TextFileR::follow_read(size_t n) {
  const uint8_t* at;
  size_t unit;
  // The pointer is into the current view: it becomes an offset before the
  // view moves on.
  if (decoder_->take_bad_sequence(&at, &unit)) {
    has_bad_ = true;
    first_bad_.byte = file_.view_offset() + static_cast<uint64_t>(at - file_.base());
    first_bad_.line = line_;
    first_bad_.column = column_ + static_cast<uint32_t>(unit);
  }
  if (decoder_->state() == kEOL) {
    ++line_;
    column_ = 0;
  } else {
    column_ += static_cast<uint32_t>(n);
  }
}

const LineEndCounts& TextFileR::line_end_counts() const {
  static const LineEndCounts kNone;
  return decoder_ ? decoder_->line_end_counts() : kNone;
}

ReadFindings TextFileR::findings() const {
  ReadFindings f;
  f.read_to_end = decoder_ && !failed_ && decoder_->state() == kEOF;
  f.exact = exact();
  f.first_bad = first_bad_;
  f.line_ends = line_end_counts();
  f.reason = reason_;
  f.reason_line = reason_line_;
  return f;
}

}  // namespace zevo
