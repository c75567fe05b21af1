#include "base/text/hz_escapes.h"

namespace zevo {

namespace {

// The rows of GB2312 that hold characters, as HZ writes their first byte:
// 1-9 symbols, kana, Greek, Cyrillic; 16-87 hanzi. Rows 10-15 and 88-94 are
// empty.
bool is_gb2312_row(uint8_t b) {
  return (b >= 0x21 && b <= 0x29) || (b >= 0x30 && b <= 0x77);
}

bool is_gb2312_cell(uint8_t b) {
  return b >= 0x21 && b <= 0x7E;
}

}  // namespace

bool reads_as_hz(const uint8_t* data, size_t n, bool more_follows) {
  bool in_pair = false;
  bool any_character = false;
  size_t i = 0;
  while (i < n) {
    const uint8_t b = data[i];
    if (b >= 0x80) return false;
    if (!in_pair) {
      if (b != '~') {
        ++i;
        continue;
      }
      if (i + 1 == n) return more_follows && any_character;
      if (data[i + 1] == '{') {
        in_pair = true;
      } else if (data[i + 1] != '~') {
        return false;
      }
      i += 2;
      continue;
    }
    if (b == '~') {
      if (i + 1 == n) return more_follows && any_character;
      if (data[i + 1] != '}') return false;
      in_pair = false;
      i += 2;
      continue;
    }
    if (i + 1 == n) return more_follows && any_character;
    if (!is_gb2312_row(b) || !is_gb2312_cell(data[i + 1])) return false;
    any_character = true;
    i += 2;
  }
  return any_character && (!in_pair || more_follows);
}

}  // namespace zevo
