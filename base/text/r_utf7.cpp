#include "base/text/r_utf7.h"

namespace zevo {

namespace {
// The 6-bit value of a base64 letter of the standard alphabet, or -1.
int base64_value(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

rUtf7::rUtf7(const uint8_t* begin, const uint8_t* end) : rBasicUTF(begin, end) {
  refill();
}

size_t rUtf7::read_line(wchar_t* buffer, size_t size) {
  const size_t count = split_line(DirectUnits<rUtf7>{*this}, buffer, size);
  // A bad sequence that gave no unit at all ends the text ("+" at the end).
  if (group_bad_ && state_ == kEOF) note_bad_sequence(cur_ - bad_behind_, count);
  return count;
}

void rUtf7::refill() {
  const uint8_t* bad = nullptr;
  decode_group(&bad);
  if (bad && checking_) {
    group_bad_ = true;
    bad_behind_ = static_cast<size_t>(cur_ - bad);
  }
}

void rUtf7::decode_group(const uint8_t** bad) {
  for (;;) {
    if (cur_ >= end_) return;
    const uint8_t* shift = nullptr;  // the "+" that starts base64 in this refill
    if (!in_base64_) {
      if (*cur_ != '+') {
        // Plain bytes pass unchecked, one unit each.
        if (*cur_ >= 0x80 && !*bad) *bad = cur_;
        group_[0] = *cur_++;
        count_ = 1;
        return;
      }
      if (end_ - cur_ >= 2 && cur_[1] == '-') {
        group_[0] = L'+';
        count_ = 1;
        cur_ += 2;
        return;
      }
      in_base64_ = true;
      shift = cur_;
      if (++cur_ == end_) {
        if (!*bad) *bad = shift;
        return;
      }
    }
    const uint8_t* const run = cur_;
    uint32_t x[8] = {};
    int k = 0;
    for (; k < 8 && cur_ < end_; ++k, ++cur_) {
      int v = base64_value(*cur_);
      if (v < 0) break;
      x[k] = static_cast<uint32_t>(v);
    }
    wchar_t a = static_cast<wchar_t>(x[0] << 10 | x[1] << 4 | x[2] >> 2);
    wchar_t b = static_cast<wchar_t>(x[2] << 14 | x[3] << 8 | x[4] << 2 | x[5] >> 4);
    wchar_t c = static_cast<wchar_t>(x[5] << 12 | x[6] << 6 | x[7]);
    if (k == 8) {
      // A full group: the run goes on at the next refill.
      group_[2] = a;
      group_[1] = b;
      group_[0] = c;
      count_ = 3;
      return;
    }
    // A short run ends base64; a "-" right after it belongs to it. Whole
    // units end after 0, 3 or 6 letters, with zero bits left over; no
    // letter at all right after the "+" is no run.
    const bool whole =
        k == 0 ? !shift : (k == 3 && (x[2] & 3) == 0) || (k == 6 && (x[5] & 15) == 0);
    if (!whole && !*bad) *bad = k == 0 ? shift : run;
    in_base64_ = false;
    if (cur_ < end_ && *cur_ == '-') ++cur_;
    if (k >= 6) {
      group_[1] = a;
      group_[0] = b;
      count_ = 2;
      return;
    }
    if (k >= 1) {
      group_[0] = a;
      count_ = 1;
      return;
    }
    // No letters: go on with the byte after the run as plain text.
  }
}

}  // namespace zevo
