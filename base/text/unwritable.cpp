#include "base/text/unwritable.h"

#include "base/cpu_features.h"
#include "base/file_w.h"
#include "base/text/charset_id.h"
#include "base/text/decoder.h"
#include "base/text/encoder.h"
#include "base/text/leading_bytes.h"
#include "base/text/line_break.h"
#include "base/text/surrogates.h"

#include <windows.h>

#include <emmintrin.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace zevo {

namespace {

// Verdicts of a character, written at the end of a line after an "A".
constexpr uint8_t kKept = 1;
constexpr uint8_t kLost = 2;
constexpr uint32_t kCodePoints = kLastCodePoint + 1;
constexpr size_t kInitialBytes = 0x10000;

// Printable ASCII (U+0020-U+007F) and the tab, the units most lines are made of.
inline bool is_printable_unit(unsigned unit) {
  return unit - 0x20u <= 0x5Fu || unit == 0x09;
}

// The fast tests below take the units eight at a time, the last eight
// overlapping those before where the count is no multiple of eight; they
// need count >= 8.

// True when every unit is below 0x80: the bits of all units gathered.
__attribute__((target("sse2"))) bool all_ascii_sse2(const wchar_t* p, size_t count) {
  __m128i bits = _mm_setzero_si128();
  size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    bits = _mm_or_si128(bits, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    bits = _mm_or_si128(bits, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 8)));
  }
  if (i + 8 <= count) {
    bits = _mm_or_si128(bits, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    i += 8;
  }
  if (i < count)
    bits = _mm_or_si128(bits, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + count - 8)));
  const __m128i high = _mm_and_si128(bits, _mm_set1_epi16(static_cast<short>(0xFF80)));
  return _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF;
}

// True when every unit is printable ASCII or a tab: a printable unit becomes
// 0 to 0x5F and a tab 0, anything else more, and what is left above 0x5F is
// gathered.
__attribute__((target("sse2"))) bool all_printable_sse2(const wchar_t* p, size_t count) {
  const __m128i space = _mm_set1_epi16(0x20);
  const __m128i tab = _mm_set1_epi16(0x09);
  const __m128i span = _mm_set1_epi16(0x5F);
  __m128i outside = _mm_setzero_si128();
  auto take = [&](const wchar_t* at) __attribute__((target("sse2"))) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i x = _mm_andnot_si128(_mm_cmpeq_epi16(v, tab), _mm_sub_epi16(v, space));
    outside = _mm_or_si128(outside, _mm_subs_epu16(x, span));
  };
  size_t i = 0;
  for (; i + 8 <= count; i += 8)
    take(p + i);
  if (i < count) take(p + count - 8);
  return _mm_movemask_epi8(_mm_cmpeq_epi16(outside, _mm_setzero_si128())) == 0xFFFF;
}

// The Unicode forms written without a mark whose reading skips one at the
// very start of a file (decoder_factory.cpp).
bool is_unmarked_form(int charset) {
  return charset == kCsUtf8 || charset == kCsUtf16Be || charset == kCsUtf16Le ||
         charset == kCsUtf32Be || charset == kCsUtf32Le;
}

// The identifiers of the program's own encoders (encoder_factory.cpp).
bool is_own_encoding(int charset) {
  switch (charset) {
    case kCsUtf8Sig:
    case kCsUtf5:
    case kCsUtf16BeBom:
    case kCsUtf16LeBom:
    case kCsUtf16Be:
    case kCsUtf16Le:
    case kCsUtf32BeBom:
    case kCsUtf32LeBom:
    case kCsUtf32Be:
    case kCsUtf32Le:
    case kCsEucJp:
    case kCsIso2022Jp:
    case kCsIso2022Kr:
    case kCsIso2022Cn:
    case kCsHz:
      return true;
    default:
      return false;
  }
}

// True for a code page of one or two bytes per character in which every
// unit below 0x80 is the byte of its value: there a character's bytes never
// depend on its neighbours. Not so for UTF-7, the ISO-2022 and HZ code pages
// (escapes and shifts), EBCDIC (other bytes for ASCII) or GB 18030 (four-byte
// sequences), nor for a code page the system does not have.
bool is_plain_code_page(unsigned codepage) {
  CPINFO info;
  if (!GetCPInfo(codepage, &info) || info.MaxCharSize > 2) return false;
  wchar_t units[128];
  char bytes[128];
  for (int i = 0; i < 128; ++i)
    units[i] = static_cast<wchar_t>(i);
  if (WideCharToMultiByte(codepage, 0, units, 128, bytes, 128, nullptr, nullptr) != 128)
    return false;
  for (int i = 0; i < 128; ++i) {
    if (bytes[i] != i) return false;
  }
  return true;
}

// Decodes [begin, end) with the decoder of charset into back, which has
// room for count + 8 units or more. True when the bytes read back as one line
// of exactly the count units of text; *got is how many units came back.
bool reads_back_as(int charset, const uint8_t* begin, const uint8_t* end, const wchar_t* text,
                   size_t count, wchar_t* back, size_t room, size_t* got) {
  const std::unique_ptr<TextFileRPimpl> decoder = make_decoder(charset, begin, end);
  size_t n = 0;
  bool whole = false;
  // Eight units of room at least, so that every decoder gets on with each
  // call (rIso2022 reads half the room in bytes).
  while (room - n >= 8) {
    const uint8_t* from = decoder->position();
    const size_t before = n;
    n += decoder->read_line(back + n, room - n);
    if (decoder->state() != kEOB) {
      // A line end that the text did not have is a change too.
      whole = decoder->state() == kEOF;
      break;
    }
    if (n == before && decoder->position() == from) break;  // nothing more comes
  }
  *got = n;
  return whole && n == count && std::memcmp(back, text, count * sizeof(wchar_t)) == 0;
}

}  // namespace

// Writes text with the character set's own encoder and reads the bytes back
// with its own decoder. The encoder writes into a FileW that is never opened:
// room(n) makes sure n bytes fit in the file's buffer before the text is
// written, so the bytes stay there, from the place room gave before the write
// to the one it gives after. (A full buffer "writes out" to no file, which
// fails harmlessly, and starts again at its beginning.)
class UnwritableProbe : public Object {
 public:
  // The longest line encode() takes: no encoder writes more than eight bytes
  // for a unit (ISO-2022-JP, an escape sequence and two bytes, at most).
  static constexpr size_t kMaxBytesPerUnit = 8;
  static constexpr size_t kMaxUnits = (FileW::kBufferSize - 64) / kMaxBytesPerUnit;

  explicit UnwritableProbe(int charset)
      : charset_(charset), encoder_(make_encoder(charset, sink_)) {}
  UnwritableProbe(const UnwritableProbe&) = delete;
  UnwritableProbe& operator=(const UnwritableProbe&) = delete;

  // The bytes the encoder writes for count units (at most kMaxUnits) in one
  // call, as for a line: [result, *end), valid until the next call.
  const uint8_t* encode(const wchar_t* text, size_t count, const uint8_t** end) {
    const uint8_t* start = sink_.room(static_cast<uint32_t>(kMaxBytesPerUnit * count + 16));
    encoder_->write(text, count);
    *end = sink_.room(0);
    return start;
  }

  // True when the n units (1 to 3) come back as they are. They are written
  // after an "A", as they would stand inside a line: at the very start of a
  // file some decoders take a U+FEFF for a signature.
  bool comes_back(const wchar_t* units, size_t n) {
    wchar_t text[4] = {L'A'};
    if (n > 3) n = 3;
    std::memcpy(text + 1, units, n * sizeof(wchar_t));
    const uint8_t* end;
    const uint8_t* start = encode(text, n + 1, &end);
    wchar_t back[16];
    size_t got;
    return reads_back_as(charset_, start, end, text, n + 1, back, 16, &got);
  }

 private:
  int charset_;
  FileW sink_;  // never opened; see above
  // Writes into sink_, so it is declared after it and goes first.
  const std::unique_ptr<TextFileWPimpl> encoder_;
};

UnwritableCheck::UnwritableCheck(int charset) {
  if (charset <= 0 && !is_own_encoding(charset)) charset = static_cast<int>(GetACP());
  charset_ = charset;
  code_page_encoder_ = charset > 0 && charset != kCsLatin1;
  if (charset == kCsUtf7) {
    by_character_ = false;
  } else if (code_page_encoder_ && charset != kCsUtf8) {
    by_character_ = is_plain_code_page(static_cast<unsigned>(charset));
  }
  pairs_unchecked_ = charset == kCsUtf32BeBom || charset == kCsUtf32Be ||
                     charset == kCsUtf32LeBom || charset == kCsUtf32Le;
  probe_ = std::make_unique<UnwritableProbe>(charset);

  // Which lines are kept whole without a look at their characters: those of
  // ASCII, or at least those of printable ASCII and tabs (ISO-2022 and EUC
  // lose the controls that are their shifts and escapes).
  bool ascii_kept = true;
  bool printable_kept = true;
  for (wchar_t unit = 0; unit < 0x80 && printable_kept; ++unit) {
    if (is_line_break(unit) || probe_->comes_back(&unit, 1)) continue;
    ascii_kept = false;
    if (is_printable_unit(unit)) printable_kept = false;
  }
  plain_ = ascii_kept ? kPlainAscii : printable_kept ? kPlainPrintable : kPlainNone;
  use_sse2_ = sse2_available();
}

UnwritableCheck::~UnwritableCheck() = default;

void UnwritableCheck::check_line(const wchar_t* text, size_t count) {
  if (count > 0 && !is_plain(text, count)) {
    const uint64_t count_before = report_.count;
    const uint32_t listed_before = report_.listed;
    if (by_character_) {
      check_by_character(text, count);
      // A character lost at the end of a line may yet come back before some
      // others (the encoder pairs its one byte with the next character's
      // first, and some pairs read back as the two): the line as a whole
      // has the last word.
      if (report_.count > count_before && line_comes_back(text, count)) {
        report_.count = count_before;
        report_.listed = listed_before;
      }
    } else if (!line_comes_back(text, count)) {
      check_by_character(text, count);
      if (report_.count == count_before) {
        // No character is lost on its own, yet the line does not come back:
        // the first unit that differs stands for the change, so that the
        // line is never passed as kept.
        size_t column = 0;
        while (column + 1 < count && column < units_back_ && units_[column] == text[column])
          ++column;
        add_lost(static_cast<uint32_t>(column), text[column]);
      }
    }
  }
  ++line_;
}

bool UnwritableCheck::is_plain(const wchar_t* text, size_t count) const {
  if (plain_ == kPlainAscii) {
    if (use_sse2_ && count >= 8) return all_ascii_sse2(text, count);
    unsigned bits = 0;
    for (size_t i = 0; i < count; ++i)
      bits |= text[i];
    return bits < 0x80;
  }
  if (plain_ == kPlainPrintable) {
    if (use_sse2_ && count >= 8) return all_printable_sse2(text, count);
    for (size_t i = 0; i < count; ++i) {
      if (!is_printable_unit(text[i])) return false;
    }
    return true;
  }
  return false;
}

void UnwritableCheck::check_by_character(const wchar_t* text, size_t count) {
  size_t i = 0;
  if (line_ == 0 && text[0] == kByteOrderMark && is_unmarked_form(charset_)) {
    // The first bytes of the file would be the mark (EF BB BF, FF FE, ...),
    // which the reader takes for one and skips.
    add_lost(0, kByteOrderMark);
    i = 1;
  }
  while (i < count) {
    const uint32_t unit = text[i];
    uint32_t code_point = unit;
    size_t length = 1;
    bool kept;
    if (is_high_surrogate(unit) && i + 1 < count &&
        (pairs_unchecked_ || is_low_surrogate(text[i + 1]))) {
      length = 2;
      if (is_low_surrogate(text[i + 1])) {
        code_point = combine_surrogates(unit, text[i + 1]);
        kept = keeps(code_point);
      } else {
        // A high surrogate that the encoder pairs with the next unit,
        // whatever it is (UTF-32): the two are one character there.
        kept = probe_->comes_back(text + i, 2);
      }
    } else {
      kept = is_line_break(unit) || keeps(unit);
    }
    if (!kept) add_lost(static_cast<uint32_t>(i), code_point);
    i += length;
  }
}

bool UnwritableCheck::keeps(uint32_t code_point) {
  if (!verdicts_) {
    verdicts_.reset(static_cast<uint8_t*>(std::calloc(kCodePoints, 1)));
    // Without the table every character is asked again: slower, the same verdicts.
  }
  if (verdicts_ && verdicts_[code_point]) return verdicts_[code_point] == kKept;
  bool kept;
  if (code_point < kFirstSupplementary) {
    const wchar_t unit = static_cast<wchar_t>(code_point);
    kept = probe_->comes_back(&unit, 1);
  } else {
    const SurrogatePair pair = split_code_point(code_point);
    const wchar_t units[2] = {pair.high, pair.low};
    kept = probe_->comes_back(units, 2);
  }
  if (verdicts_) verdicts_[code_point] = kept ? kKept : kLost;
  return kept;
}

bool UnwritableCheck::line_comes_back(const wchar_t* text, size_t count) {
  const uint8_t* begin;
  const uint8_t* end;
  if (code_page_encoder_) {
    // The line's bytes as the code-page encoder makes them: one conversion
    // of the whole line (TextFileWPimpl::convert), nothing when it fails.
    if (count > INT_MAX) return false;
    if (!bytes_) {
      bytes_.reset(static_cast<char*>(std::malloc(kInitialBytes)));
      if (!bytes_) return false;
      bytes_size_ = kInitialBytes;
    }
    int n;
    for (;;) {
      n = WideCharToMultiByte(static_cast<unsigned>(charset_), 0, text, static_cast<int>(count),
                              bytes_.get(), static_cast<int>(bytes_size_), nullptr, nullptr);
      if (n > 0 || GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes_size_ > INT_MAX / 2) break;
      MallocArray<char> bigger(static_cast<char*>(std::malloc(bytes_size_ * 2)));
      if (!bigger) return false;
      bytes_ = std::move(bigger);
      bytes_size_ *= 2;
    }
    begin = reinterpret_cast<const uint8_t*>(bytes_.get());
    end = begin + (n > 0 ? n : 0);
  } else {
    // The program's own encoders, through the probe. A longer line is not
    // shown to come back, and its characters' own verdicts stand.
    if (count > UnwritableProbe::kMaxUnits) return false;
    begin = probe_->encode(text, count, &end);
  }

  // More units than the line has are a change already, so the room is the
  // line's length and a little more.
  const size_t room = count + 16;
  if (units_size_ < room) {
    MallocArray<wchar_t> bigger(static_cast<wchar_t*>(std::malloc(room * sizeof(wchar_t))));
    if (!bigger) return false;
    units_ = std::move(bigger);
    units_size_ = room;
  }
  return reads_back_as(charset_, begin, end, text, count, units_.get(), room, &units_back_);
}

void UnwritableCheck::add_lost(uint32_t column, uint32_t code_point) {
  if (report_.listed < UnwritableReport::kListed)
    report_.first[report_.listed++] = {line_, column, code_point};
  ++report_.count;
}

}  // namespace zevo
