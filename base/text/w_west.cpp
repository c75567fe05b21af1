#include "base/text/w_west.h"

#include "base/text/byte_runs.h"

namespace zevo {

namespace {
inline uint8_t latin1_byte(wchar_t unit) {
  return unit < 0x100 ? static_cast<uint8_t>(unit) : '?';
}
}  // namespace

// Units below 256 are the usual case and are narrowed without a test each;
// a piece holding any other unit is narrowed again with the "?" rule.
constexpr size_t kPiece = 4096;

void wWest::write(const wchar_t* text, size_t count) {
  // Straight into the file's buffer, a piece at a time.
  while (count) {
    const uint32_t part = static_cast<uint32_t>(count < kPiece ? count : kPiece);
    uint8_t* p = file_.room(part);
    const unsigned bits = narrow_units(text, part, p);
    if (bits >= 0x100) {
      for (uint32_t i = 0; i < part; ++i)
        p[i] = latin1_byte(text[i]);
    }
    file_.commit(part);
    text += part;
    count -= part;
  }
}

void wWest::write_line(const wchar_t* text, size_t count, const wchar_t* end, size_t end_count) {
  // Lines of C source average 54 units: the calls and the file's buffer
  // bookkeeping of a second piece for the line end cost as much as the
  // narrowing.
  if (count + end_count > kPiece) return TextFileWPimpl::write_line(text, count, end, end_count);
  const uint32_t n = static_cast<uint32_t>(count);
  const uint32_t total = n + static_cast<uint32_t>(end_count);
  uint8_t* p = file_.room(total);
  const unsigned bits = narrow_line_and_end(text, n, end, static_cast<uint32_t>(end_count), p);
  if (bits >= 0x100) {
    for (uint32_t i = 0; i < n; ++i)
      p[i] = latin1_byte(text[i]);
    for (uint32_t i = 0; i < end_count; ++i)
      p[n + i] = latin1_byte(end[i]);
  }
  file_.commit(total);
}

void wWest::write_char(wchar_t unit) {
  file_.write_byte(latin1_byte(unit));
}

}  // namespace zevo
