#include "base/text/text_file_r.h"

#include "base/text/charset_detect.h"
#include "base/text/utf8_convert.h"

namespace zevo {

static_assert(TextFileR::kViewBytes % FileR::kViewAlignment == 0 &&
                  TextFileR::kWideViewBytes % FileR::kViewAlignment == 0,
              "views start on boundaries");
static_assert(TextFileR::kViewMargin + FileR::kViewAlignment < TextFileR::kViewBytes &&
                  TextFileR::kViewBytes <= TextFileR::kWideViewBytes,
              "a moved view always brings new bytes");
static_assert(TextFileR::kPieceLimit / 2 + 64 < TextFileR::kViewMargin,
              "a call decodes at most half as many bytes as it may return units, plus a character");

TextFileR::~TextFileR() = default;

bool TextFileR::open(const wchar_t* name) {
  // The decoder reads the current mapping, which opening replaces.
  decoder_.reset();
  failed_ = false;
  place_ = ReadPlace();
  unsplit_until_ = 0;
  if (!file_.open(name, view_bytes_)) return false;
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
  splittable_ = make_part_decoder(charset_, begin, begin) != nullptr;
  utf8_ = charset_ == kCsUtf8 || charset_ == kCsUtf8Sig;
  return true;
}

bool TextFileR::move_view() {
  const uint64_t at = file_.view_offset() + (decoder_->position() - file_.base());
  const uint64_t offset = at / FileR::kViewAlignment * FileR::kViewAlignment;
  if (!file_.move_view(offset)) return false;
  decoder_->rebase(file_.base() + (at - offset), view_end(), soft_end());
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
  place_.follow(*decoder_, file_.base(), file_.view_offset(), n);
  return n;
}

namespace {

// Whether a part may end after the LF at lf (lf > from, from the start of a
// line): in UTF-8, a lead byte before it whose character would reach over
// it may make it a byte of a damaged character, not a line end; so a lead
// byte that could is enough to refuse it.
bool ends_part(const uint8_t* from, const uint8_t* lf, bool utf8) {
  if (!utf8) return true;
  const uint8_t* p = lf - kLongestUtf8 + 1 > from ? lf - kLongestUtf8 + 1 : from;
  for (; p < lf; ++p) {
    if (utf8_lead_length(*p) > lf - p) return false;
  }
  return true;
}

// The last LF in [from, to) that may end a part, or null.
const uint8_t* last_part_end(const uint8_t* from, const uint8_t* to, bool utf8) {
  for (const uint8_t* p = to; p-- > from;) {
    if (*p == kLf && ends_part(from, p, utf8)) return p;
  }
  return nullptr;
}

}  // namespace

size_t TextFileR::take_parts(TextPart* parts, size_t most) {
  if (!splittable_ || !decoder_ || failed_ || decoder_->state() != kEOL || most == 0) return 0;
  const uint8_t* const from = decoder_->position();
  const uint8_t* const limit = soft_end();
  const uint64_t from_offset = file_.view_offset() + static_cast<uint64_t>(from - file_.base());
  if (from >= limit || from_offset < unsplit_until_) return 0;
  const size_t bytes = static_cast<size_t>(limit - from);
  if (bytes < 2 * kMinPartBytes) return 0;
  size_t wanted = bytes / kMinPartBytes;
  if (wanted > most) wanted = most;
  // Each part ends at the last LF before its share's end; a share without
  // one goes to the next part.
  const uint8_t* begin = from;
  size_t count = 0;
  for (size_t k = 1; k <= wanted; ++k) {
    const uint8_t* share_end = k == wanted ? limit : from + bytes / wanted * k;
    const uint8_t* lf = share_end > begin ? last_part_end(begin, share_end, utf8_) : nullptr;
    if (!lf) continue;
    TextPart& part = parts[count++];
    part.decoder_ = make_part_decoder(charset_, begin, lf + 1);
    // Once the first bad sequence is known nothing more is looked for.
    if (place_.has_bad || checks_ == kSkipForMeasuring) part.decoder_->stop_checking();
    part.base_ = file_.base();
    part.base_offset_ = file_.view_offset();
    part.size_ = static_cast<size_t>(lf + 1 - begin);
    part.place_ = ReadPlace();
    begin = lf + 1;
  }
  if (count == 0) {
    // No line ends here: a line longer than the rest of the view.
    unsplit_until_ = file_.view_offset() + static_cast<uint64_t>(limit - file_.base());
    return 0;
  }
  decoder_->rebase(begin, view_end(), soft_end());
  return count;
}

void TextFileR::finish_parts(TextPart* parts, size_t count) {
  for (size_t k = 0; k < count; ++k) {
    TextPart& part = parts[k];
    decoder_->add_line_ends(part.decoder_->line_end_counts());
    if (!place_.has_bad && part.place_.has_bad) {
      place_.has_bad = true;
      place_.first_bad = part.place_.first_bad;
      place_.first_bad.line += place_.line;
      // The first is found: the rest of the file is read without looking.
      decoder_->stop_checking();
    }
    place_.line += part.place_.line;
    place_.column = 0;
    part.decoder_.reset();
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
  f.first_bad = place_.first_bad;
  f.line_ends = line_end_counts();
  f.reason = reason_;
  f.reason_line = reason_line_;
  return f;
}

}  // namespace zevo
