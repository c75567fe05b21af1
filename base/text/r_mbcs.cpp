#include "base/text/r_mbcs.h"

#include "base/text/byte_runs.h"
#include "base/text/charset_id.h"
#include "base/text/line_break.h"

#include <climits>
#include <memory>

namespace zevo {

rMBCS::rMBCS(const uint8_t* begin, const uint8_t* end, unsigned codepage, NextCharFn next_char,
             ConvertFn convert)
    : TextFileRPimpl(begin, end), codepage_(codepage), next_char_(next_char), convert_(convert) {
  char ascii[128];
  wchar_t units[128];
  for (int i = 0; i < 128; ++i)
    ascii[i] = static_cast<char>(i);
  CPINFO info;
  const bool narrow = codepage_ != kCsUtf8 && GetCPInfo(codepage_, &info) && info.MaxCharSize <= 2;
  // How bad sequences are found. Code pages that refuse the flag cannot be
  // checked.
  if (convert_(codepage_, MB_ERR_INVALID_CHARS, ascii, 1, units, 1) != 1 &&
      GetLastError() == ERROR_INVALID_FLAGS) {
    checking_ = false;
  } else if (narrow) {
    verdicts_ =
        std::make_unique<uint8_t[]>(kSingleVerdicts + (info.MaxCharSize == 2 ? kPairVerdicts : 0));
  } else {
    check_by_flag_ = true;
  }
  // Only where a byte below 0x80 always stands for itself: UTF-8 and the
  // code pages of one or two bytes per character. In the ISO-2022 and HZ code
  // pages an escape sequence makes the same bytes mean other characters.
  if (codepage_ != kCsUtf8 && !narrow) return;
  if (convert_(codepage_, 0, ascii, 128, units, 128) != 128) return;
  for (int i = 0; i < 128; ++i) {
    if (units[i] != i) return;
  }
  ascii_is_itself_ = true;
  utf8_ = codepage_ == kCsUtf8;
}

bool rMBCS::maps(const uint8_t* p, const uint8_t* q) {
  uint8_t& verdict = verdicts_[verdict_index(p, q)];
  if (verdict == kUnknown) {
    wchar_t units[4];
    verdict = convert_(codepage_, MB_ERR_INVALID_CHARS, reinterpret_cast<LPCCH>(p),
                       static_cast<int>(q - p), units, 4) > 0
                  ? kMapped
                  : kRefused;
  }
  return verdict == kMapped;
}

// Most lines of most files are ASCII; one pass widens them while looking for
// the line end, where the general path scans them and then has the
// converter read them again (a call per line that costs as much as the
// conversion itself). The chunks and states are those of the general path.
void rMBCS::end_piece(const uint8_t* p, const uint8_t* last) {
  if (p < last) {
    state_ = kEOL;
    p += take_line_break(p);
  } else {
    state_ = last == end_ ? kEOF : kEOB;
  }
  cur_ = p;
}

const uint8_t* rMBCS::read_ascii(wchar_t* buffer, size_t room, size_t* count) {
  const uint8_t* const start = cur_;
  const uint8_t* const last =
      static_cast<size_t>(end_ - start) > room / 2 ? start + room / 2 : end_;
  const uint8_t* p = widen_to_break<true>(start, last, buffer);
  if (p < last && *p >= 0x80) return p;
  *count = static_cast<size_t>(p - start);
  end_piece(p, last);
  return nullptr;
}

// UTF-8 text that is not ASCII: the scan by the next-character function and
// the converter's call per line read it at a third of the converter's own
// speed (Wine: 100 against 300 MB/s on mixed Japanese and ASCII text), as
// every character costs a call of the scan. Valid UTF-8 has one decoding, so
// decoding it here gives the converter's units; anything else goes back to
// the general path. The limit and the states are those of the general path:
// at most room / 2 bytes, a character that begins before the limit taken
// whole.
bool rMBCS::read_utf8(wchar_t* buffer, size_t room, const uint8_t* known, size_t* count) {
  const uint8_t* const start = cur_;
  const uint8_t* const last =
      static_cast<size_t>(end_ - start) > room / 2 ? start + room / 2 : end_;
  // Each character gives at most as many units as it has bytes, and the
  // last may pass the limit by three: a buffer of 8 units holds it all.
  if (room < 8) return false;
  wchar_t* out = buffer + (known - start);
  const uint8_t* p = known;
  while (p < last) {
    const uint8_t b = *p;
    if (b < 0x80) {
      if (is_line_break(b)) break;
      const uint8_t* q = widen_to_break<true>(p, last, out);
      out += q - p;
      p = q;
      continue;
    }
    const ptrdiff_t left = end_ - p;
    if (b >= 0xC2 && b < 0xE0) {
      if (left < 2 || (p[1] & 0xC0) != 0x80) return false;
      *out++ = static_cast<wchar_t>((b & 0x1F) << 6 | (p[1] & 0x3F));
      p += 2;
    } else if (b >= 0xE0 && b < 0xF0) {
      if (left < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return false;
      const uint32_t v = (b & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
      if (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF)) return false;  // overlong, surrogate
      *out++ = static_cast<wchar_t>(v);
      p += 3;
    } else if (b >= 0xF0 && b < 0xF5) {
      if (left < 4 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80)
        return false;
      const uint32_t v =
          (b & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
      if (v < 0x10000 || v > 0x10FFFF) return false;  // overlong, beyond Unicode
      *out++ = static_cast<wchar_t>(0xD800 + ((v - 0x10000) >> 10));
      *out++ = static_cast<wchar_t>(0xDC00 + ((v - 0x10000) & 0x3FF));
      p += 4;
    } else {
      return false;  // a stray following byte, an overlong lead, 0xF5 and above
    }
  }
  *count = static_cast<size_t>(out - buffer);
  end_piece(p, last);
  return true;
}

int rMBCS::convert(const uint8_t* from, int length, wchar_t* out, int room, size_t before) {
  const LPCCH in = reinterpret_cast<LPCCH>(from);
  if (checking_ && check_by_flag_) {
    const int units = convert_(codepage_, MB_ERR_INVALID_CHARS, in, length, out, room);
    if (units > 0) return units;
    if (GetLastError() == ERROR_NO_UNICODE_TRANSLATION) note_first_refused(from, length, before);
    // Any other failure (a buffer too small) the plain call meets as well.
  }
  return convert_(codepage_, 0, in, length, out, room);
}

// Character by character, as the scan splits them: each is converted on its
// own (the code pages read here carry no state from one character to the
// next). Found at most once per file, so the cost does not matter.
void rMBCS::note_first_refused(const uint8_t* from, int length, size_t before) {
  const uint8_t* const end = from + length;
  wchar_t units[16];
  for (const uint8_t* p = from; p < end;) {
    const uint8_t* q = *p < 0x80 ? p + 1 : next_char(p);
    if (q > end) q = end;
    if (convert_(codepage_, MB_ERR_INVALID_CHARS, reinterpret_cast<LPCCH>(p),
                 static_cast<int>(q - p), units, 16) <= 0 &&
        GetLastError() == ERROR_NO_UNICODE_TRANSLATION) {
      // Where it shows: after the units of the sound characters before it.
      const int ahead = p > from ? convert_(codepage_, 0, reinterpret_cast<LPCCH>(from),
                                            static_cast<int>(p - from), nullptr, 0)
                                 : 0;
      note_bad_sequence(p, before + static_cast<size_t>(ahead > 0 ? ahead : 0));
      return;
    }
    p = q;
  }
  // Refused as a whole but not character by character: the piece it is.
  note_bad_sequence(from, before);
}

// The end of the character that starts at p (a byte of 0x80 or above), never
// beyond the end of the input. The next-character functions know nothing of
// that end (CharNextExA reads the byte after a lead byte), so a lead byte in
// the last place is not handed to them: its character is cut at the end
// anyway.
const uint8_t* rMBCS::next_char(const uint8_t* p) const {
  if (end_ - p < 2) return end_;
  const uint8_t* q = reinterpret_cast<const uint8_t*>(
      next_char_(static_cast<WORD>(codepage_), reinterpret_cast<LPCSTR>(p), 0));
  if (q <= p) return p + 1;
  return q < end_ ? q : end_;
}

size_t rMBCS::read_line(wchar_t* buffer, size_t size) {
  const size_t room = size < INT_MAX ? size : INT_MAX;
  // The bytes before `known` are ASCII and already in the buffer as units.
  const uint8_t* known = cur_;
  if (ascii_is_itself_) {
    size_t ascii_units;
    known = read_ascii(buffer, room, &ascii_units);
    if (!known) return ascii_units;
    if (utf8_ && read_utf8(buffer, room, known, &ascii_units)) return ascii_units;
  }
  const uint8_t* const start = cur_;
  const uint8_t* const last =
      static_cast<size_t>(end_ - start) > room / 2 ? start + room / 2 : end_;
  state_ = last == end_ ? kEOF : kEOB;

  const uint8_t* p = known;  // the scan would pass the ASCII bytes one by one
  // The verdicts while no bad sequence has been found; then the first
  // character the code page does not map.
  const uint8_t* verdicts = checking_ ? verdicts_.get() : nullptr;
  const uint8_t* refused = nullptr;
  while (p < last) {
    if (is_line_break(*p)) {
      state_ = kEOL;
      break;
    }
    const uint8_t* q;
    if (*p < 0x80) {
      q = p + 1;
    } else {
      q = next_char(p);
      // (A character that does not fit below is taken again by a later call;
      // only one before the end of what this call takes is noted.)
      if (verdicts && verdicts[verdict_index(p, q)] != kMapped && !maps(p, q)) {
        refused = p;
        verdicts = nullptr;
      }
    }
    // In a buffer of a few units a long character after others could bring
    // the bytes (and so the units) beyond its size: it waits for the next
    // call. From about 12 units on this never happens.
    if (static_cast<size_t>(q - start) > room && p > start) {
      state_ = kEOB;
      break;
    }
    p = q;
  }

  int length = static_cast<int>(p - start);
  size_t count = 0;
  if (known > start) {
    // ASCII converts to itself and leaves the converter as it found it, so
    // the rest converts on its own behind the units already there.
    const size_t ascii = static_cast<size_t>(known - start);
    const int units = convert(known, static_cast<int>(p - known), buffer + ascii,
                              static_cast<int>(room - ascii), ascii);
    if (units > 0) {
      count = ascii + static_cast<size_t>(units);
      length = 0;  // done
    }
    // Otherwise the whole of it goes to the converter as below.
  }
  if (length > 0 && count == 0) {
    int units = convert(start, length, buffer, static_cast<int>(room), 0);
    if (units == 0 && static_cast<size_t>(length) > room) {
      // One malformed character gives more units than a tiny buffer holds:
      // its lead byte goes alone, the bytes after it come in the next calls.
      length = 1;
      p = start + 1;
      state_ = kEOB;
      units = convert(start, 1, buffer, static_cast<int>(room), 0);
    }
    count = units > 0 ? static_cast<size_t>(units) : 0;
  }

  // Where it shows: after the units of the characters before it. (A tiny
  // buffer may have taken less than was scanned; the rest comes again.)
  if (refused && refused < p) {
    const int ahead = refused > start ? convert_(codepage_, 0, reinterpret_cast<LPCCH>(start),
                                                 static_cast<int>(refused - start), nullptr, 0)
                                      : 0;
    note_bad_sequence(refused, static_cast<size_t>(ahead > 0 ? ahead : 0));
  }
  if (state_ == kEOL) p += take_line_break(p);
  cur_ = p;
  return count;
}

}  // namespace zevo
