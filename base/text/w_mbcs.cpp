#include "base/text/w_mbcs.h"

#include "base/text/byte_runs.h"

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
  }
  size_t n = convert(codepage_, text, count);
  if (n) file_.write(work_buffer(), static_cast<uint32_t>(n));
}

void wMBCS::write_line(const wchar_t* text, size_t count, const wchar_t* end, size_t end_count) {
  if (ascii_is_itself_ && count + end_count <= kAsciiPiece) {
    const uint32_t n = static_cast<uint32_t>(count);
    const uint32_t total = n + static_cast<uint32_t>(end_count);
    uint8_t* p = file_.room(total);
    unsigned bits = narrow_units(text, n, p);
    for (uint32_t i = 0; i < end_count; ++i) {
      bits |= end[i];
      p[n + i] = static_cast<uint8_t>(end[i]);
    }
    if (bits < 0x80) {
      file_.commit(total);
      return;
    }
    // Nothing is committed: the converter takes the line, and the line end
    // (ASCII) comes after it.
    const size_t bytes = convert(codepage_, text, count);
    if (bytes) file_.write(work_buffer(), static_cast<uint32_t>(bytes));
    if (end_count) write_line_end(end, end_count);
    return;
  }
  TextFileWPimpl::write_line(text, count, end, end_count);
}

}  // namespace zevo
