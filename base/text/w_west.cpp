#include "base/text/w_west.h"

#include "base/text/w_byte_sink.h"

namespace zevo {

namespace {
inline uint8_t latin1_byte(wchar_t unit) {
  return unit < 0x100 ? static_cast<uint8_t>(unit) : '?';
}
}  // namespace

void wWest::write(const wchar_t* text, size_t count) {
  ByteSink sink(file_);
  while (count) {
    size_t part = count < ByteSink::kSize ? count : ByteSink::kSize;
    uint8_t* p = sink.room(part);
    for (size_t i = 0; i < part; ++i)
      p[i] = latin1_byte(text[i]);
    sink.commit(p + part);
    text += part;
    count -= part;
  }
}

void wWest::write_char(wchar_t unit) {
  file_.write_byte(latin1_byte(unit));
}

}  // namespace zevo
