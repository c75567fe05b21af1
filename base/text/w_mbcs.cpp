#include "base/text/w_mbcs.h"

#include "base/text/byte_runs.h"
#include "base/text/charset_id.h"
#include "base/text/surrogates.h"

#include <windows.h>

namespace zevo {

namespace {
// Text narrowed by hand goes into the file's buffer in pieces of this many
// units.
constexpr uint32_t kAsciiPiece = 4096;
}  // namespace

wMBCS::wMBCS(FileW& file, unsigned codepage) : TextFileWPimpl(file), codepage_(codepage) {
  wchar_t units[128];
  char bytes[128];
  for (int i = 0; i < 128; ++i)
    units[i] = static_cast<wchar_t>(i);
  if (WideCharToMultiByte(codepage_, 0, units, 128, bytes, 128, nullptr, nullptr) != 128) return;
  for (int i = 0; i < 128; ++i) {
    if (bytes[i] != i) return;
  }
  ascii_is_itself_ = true;
}

// Lines of ASCII alone, the most common, are narrowed by hand: the
// converter costs a call per line and per line end, about as much as the
// conversion itself. A piece with any other unit goes to the converter with
// the rest of the text, so the bytes are always the converter's.
void wMBCS::write(const wchar_t* text, size_t count) {
  if (ascii_is_itself_) {
    // Narrowed in one pass that also gathers every unit's bits: if any is
    // 0x80 or above, the piece is never committed and the converter takes
    // the whole text instead.
    size_t done = 0;
    while (done < count) {
      const uint32_t n =
          count - done < kAsciiPiece ? static_cast<uint32_t>(count - done) : kAsciiPiece;
      const unsigned bits = narrow_units(text + done, n, file_.room(n));
      if (bits >= 0x80) break;
      file_.commit(n);
      done += n;
    }
    if (done == count) return;
    // Pieces already committed are ASCII, and ASCII converts to itself:
    // the converter goes on from there.
    text += done;
    count -= done;
    if (codepage_ == kCsUtf8) {
      done = write_utf8(text, count);
      if (done == count) return;
      text += done;
      count -= done;
    }
  }
  size_t n = convert(codepage_, text, count);
  if (n) file_.write(work_buffer(), static_cast<uint32_t>(n));
}

// UTF-16 without lone surrogates has one UTF-8 form, the converter's, and
// encoding it here spares the converter's call per line (Wine: UTF-8 of
// mixed Japanese and ASCII text written at about 110-130 MB/s). Pieces of at
// most kAsciiPiece units go straight into the file's buffer, three bytes a
// unit at most; a piece with a lone surrogate is not committed, and the
// converter takes the text from it on, as it took all of it before.
size_t wMBCS::write_utf8(const wchar_t* text, size_t count) {
  size_t done = 0;
  while (done < count) {
    size_t n = count - done < kAsciiPiece ? count - done : kAsciiPiece;
    // A pair is not cut between pieces: the high half waits for the next.
    if (done + n < count && is_high_surrogate(text[done + n - 1])) --n;
    const wchar_t* const in = text + done;
    uint8_t* const start = file_.room(static_cast<uint32_t>(3 * n));
    uint8_t* out = start;
    for (size_t i = 0; i < n; ++i) {
      const uint32_t u = in[i];
      if (u < 0x80) {
        *out++ = static_cast<uint8_t>(u);
      } else if (u < 0x800) {
        *out++ = static_cast<uint8_t>(0xC0 | u >> 6);
        *out++ = static_cast<uint8_t>(0x80 | (u & 0x3F));
      } else if (!is_surrogate(u)) {
        *out++ = static_cast<uint8_t>(0xE0 | u >> 12);
        *out++ = static_cast<uint8_t>(0x80 | (u >> 6 & 0x3F));
        *out++ = static_cast<uint8_t>(0x80 | (u & 0x3F));
      } else if (is_high_surrogate(u) && i + 1 < n && is_low_surrogate(in[i + 1])) {
        const uint32_t v = 0x10000 + ((u - 0xD800) << 10) + (in[i + 1] - 0xDC00);
        *out++ = static_cast<uint8_t>(0xF0 | v >> 18);
        *out++ = static_cast<uint8_t>(0x80 | (v >> 12 & 0x3F));
        *out++ = static_cast<uint8_t>(0x80 | (v >> 6 & 0x3F));
        *out++ = static_cast<uint8_t>(0x80 | (v & 0x3F));
        ++i;
      } else {
        return done;  // a lone surrogate: the converter's rule for it
      }
    }
    file_.commit(static_cast<uint32_t>(out - start));
    done += n;
  }
  return done;
}

void wMBCS::write_line(const wchar_t* text, size_t count, const wchar_t* end, size_t end_count) {
  if (ascii_is_itself_ && count + end_count <= kAsciiPiece) {
    const uint32_t n = static_cast<uint32_t>(count);
    const uint32_t total = n + static_cast<uint32_t>(end_count);
    uint8_t* p = file_.room(total);
    const unsigned bits = narrow_line_and_end(text, n, end, static_cast<uint32_t>(end_count), p);
    if (bits < 0x80) {
      file_.commit(total);
      return;
    }
    // Nothing is committed: UTF-8 or the converter takes the line, and the
    // line end (ASCII) comes after it.
    const size_t done = codepage_ == kCsUtf8 ? write_utf8(text, count) : 0;
    const size_t bytes = done < count ? convert(codepage_, text + done, count - done) : 0;
    if (bytes) file_.write(work_buffer(), static_cast<uint32_t>(bytes));
    if (end_count) write_line_end(end, end_count);
    return;
  }
  TextFileWPimpl::write_line(text, count, end, end_count);
}

}  // namespace zevo
