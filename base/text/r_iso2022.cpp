#include "base/text/r_iso2022.h"

#include "base/text/charset_id.h"
#include "base/text/conversion_cache.h"
#include "base/text/line_break.h"

#include <windows.h>

namespace zevo {

namespace {

struct SettingInfo {
  bool euc;
  bool hz;
  rIso2022::Code g[4];
};

const SettingInfo kSettings[] = {
    // kIso2022Jp: bytes of 0x80 and above, and SO, give JIS X 0201 katakana.
    {false, false, {rIso2022::kAscii, rIso2022::kKatakana, rIso2022::kAscii, rIso2022::kAscii}},
    // kEucJp: G3 holds ASCII, so JIS X 0212 comes out as two ASCII characters.
    {true, false, {rIso2022::kAscii, rIso2022::kJisX0208, rIso2022::kKatakana, rIso2022::kAscii}},
    {true, false, {rIso2022::kAscii, rIso2022::kKsX1001, rIso2022::kAscii, rIso2022::kAscii}},
    {true, false, {rIso2022::kAscii, rIso2022::kGb2312, rIso2022::kAscii, rIso2022::kAscii}},
    {true, true, {rIso2022::kAscii, rIso2022::kGb2312, rIso2022::kAscii, rIso2022::kAscii}},
};

const uint8_t kEsc = 0x1B;
const uint8_t kSO = 0x0E;
const uint8_t kSI = 0x0F;
const uint8_t kSS2 = 0x8E;
const uint8_t kSS3 = 0x8F;

// The slot a single shift takes its character from.
rIso2022::Slot slot_of(rIso2022::SingleShift shift) {
  return shift == rIso2022::kShiftG2 ? rIso2022::kG2 : rIso2022::kG3;
}

bool is_double_byte(rIso2022::Code code) {
  return code >= rIso2022::kJisX0208;
}

size_t convert_by_platform(unsigned codepage, const uint8_t* bytes, int length, wchar_t* out,
                           size_t room) {
  int units = MultiByteToWideChar(codepage, MB_PRECOMPOSED, reinterpret_cast<LPCCH>(bytes), length,
                                  out, static_cast<int>(room));
  return units > 0 ? static_cast<size_t>(units) : 0;
}

// Sequences of one or two bytes with room for two units (as every caller
// converts) come from the cache of their code page; anything else goes to
// the platform. *mapped tells whether the code page maps the bytes.
size_t convert(unsigned codepage, const uint8_t* bytes, int length, wchar_t* out, size_t room,
               bool* mapped) {
  ConversionCache* cache = conversion_cache_of(codepage);
  if (!cache || length < 1 || length > 2) {
    wchar_t units[2];
    *mapped = MultiByteToWideChar(codepage, MB_PRECOMPOSED | MB_ERR_INVALID_CHARS,
                                  reinterpret_cast<LPCCH>(bytes), length, units, 2) > 0;
    return convert_by_platform(codepage, bytes, length, out, room);
  }
  return cache->convert(bytes, length, out, room, mapped);
}

// A byte of a 94-character set: 0x21-0x7E in its half.
bool is_graphic(uint8_t b) {
  const uint8_t low = b & 0x7F;
  return low >= 0x21 && low <= 0x7E;
}

}  // namespace

rIso2022::rIso2022(const uint8_t* begin, const uint8_t* end, Setting setting)
    : TextFileRPimpl(begin, end),
      euc_(kSettings[setting].euc),
      hz_(kSettings[setting].hz),
      euc_jp_(setting == kEucJp),
      g_{kSettings[setting].g[0], kSettings[setting].g[1], kSettings[setting].g[2],
         kSettings[setting].g[3]} {}

size_t rIso2022::read_line(wchar_t* buffer, size_t size) {
  const uint8_t* const last = static_cast<size_t>(end_ - cur_) > size / 2 ? cur_ + size / 2 : end_;
  state_ = last == end_ ? kEOF : kEOB;
  size_t count = 0;
  while (cur_ < last) {
    const uint8_t c = *cur_;
    if (is_line_break(c)) {
      cut_single_shift(count);
      state_ = kEOL;
      cur_ += take_line_break(cur_);
      return count;
    }
    if (c == kSO || c == kSI) {
      if (euc_jp_) note_bad_sequence(cur_, count);
      gl_ = c == kSO ? kG1 : kG0;
      ++cur_;
      continue;
    }
    if (c == kSS2 || c == kSS3) {
      cut_single_shift(count);
      single_shift(c == kSS2 ? kShiftG2 : kShiftG3, cur_);
      shift_by_byte_ = true;
      if (g_[slot_of(shift_)] == kAscii) note_bad_sequence(cur_, count);
      ++cur_;
      continue;
    }
    if (c == kEsc) {
      const uint8_t* const at = cur_;
      cut_single_shift(count);
      if (!escape() || euc_jp_) note_bad_sequence(at, count);
      continue;
    }
    const uint8_t* const at = cur_;
    bool sound = true;
    if (c == '~' && hz_) {
      if (end_ - cur_ < 2) {
        note_bad_sequence(at, count);
        ++cur_;  // a lone "~" at the very end
        continue;
      }
      if (cur_[1] == '{' || cur_[1] == '}') {
        gl_ = cur_[1] == '{' ? kG1 : kG0;
        cur_ += 2;
        continue;
      }
      // "~~" is a "~"; before any other byte the "~" just vanishes. The next
      // byte is a character whatever it is.
      sound = cur_[1] == '~';
      ++cur_;
    }
    // EUC-JP's 0x8E and 0x8F take their character from the upper half only.
    if (euc_jp_ && shift_by_byte_ && *cur_ < 0x80) cut_single_shift(count);
    const Slot slot = shift_ != kNoShift ? slot_of(shift_) : (*cur_ >= 0x80 ? gr_ : gl_);
    const Code code = g_[slot];
    const size_t room = size - count < 2 ? size - count : 2;
    bool in_set = true;
    const size_t units = decode_char(code, buffer + count, room, &in_set);
    if (!(sound && in_set)) note_bad_sequence(at, count);
    count += units;
    if (shift_ != kNoShift) {
      shift_bytes_ -= is_double_byte(code) ? 2 : 1;
      if (shift_bytes_ <= 0) shift_ = kNoShift;
    }
  }
  // A lone 0x8E (or 0x8F and one byte) in the last place.
  if (cur_ == end_) cut_single_shift(count);
  return count;
}

void rIso2022::rebase(const uint8_t* cur, const uint8_t* end, const uint8_t* soft_end) {
  if (shift_ != kNoShift) shift_at_ = cur - (cur_ - shift_at_);
  TextFileRPimpl::rebase(cur, end, soft_end);
}

void rIso2022::single_shift(SingleShift to, const uint8_t* at) {
  shift_ = to;
  shift_bytes_ = to == kShiftG2 ? 1 : 2;
  shift_at_ = at;
  shift_by_byte_ = false;
}

void rIso2022::cut_single_shift(size_t count) {
  if (shift_ == kNoShift) return;
  note_bad_sequence(shift_at_, count);
  shift_ = kNoShift;
  shift_bytes_ = 0;
}

size_t rIso2022::decode_char(Code code, wchar_t* out, size_t room, bool* sound) {
  const uint8_t c = *cur_;
  if (!is_double_byte(code)) {
    ++cur_;
    if (code == kAscii) {
      *sound = c < 0x80;
      if (room == 0) return 0;
      *out = static_cast<wchar_t>(c & 0x7F);
      return 1;
    }
    if (code == kLatin1Upper) {
      *sound = (c & 0x7F) >= 0x20;
      if (room == 0) return 0;
      *out = static_cast<wchar_t>(c | 0x80);
      return 1;
    }
    const uint8_t low = c & 0x7F;
    *sound = low >= 0x21 && low <= 0x5F;
    if (room == 0) return 0;
    const uint8_t byte = c | 0x80;
    bool mapped;
    const size_t units = convert(kCsShiftJis, &byte, 1, out, room, &mapped);
    *sound = *sound && mapped;
    return units;
  }

  // A two-byte character whose second byte would lie beyond the end of the
  // input: the lone first byte is dropped rather than read past the end.
  if (end_ - cur_ < 2) {
    cur_ = end_;
    *sound = false;
    return 0;
  }
  const uint8_t d = cur_[1];
  cur_ += 2;
  const bool well_formed = is_graphic(c) && is_graphic(d) && ((c ^ d) & 0x80) == 0;
  bool mapped;
  size_t units;
  uint8_t bytes[2];
  if (code == kJisX0208) {
    // Row and cell to Shift_JIS: two rows share one lead byte, odd rows take
    // the lower trail bytes (skipping 0x7F), even rows the upper ones.
    const int row = (c & 0x7F) - 0x20;
    const int cell = d & 0x7F;
    bytes[0] = static_cast<uint8_t>(((row + 1) >> 1) + (row <= 0x3E ? 0x80 : 0xC0));
    if (row & 1)
      bytes[1] = static_cast<uint8_t>(cell + (cell < 0x60 ? 0x1F : 0x20));
    else
      bytes[1] = static_cast<uint8_t>(cell + 0x7E);
    units = convert(kCsShiftJis, bytes, 2, out, room, &mapped);
  } else {
    bytes[0] = c | 0x80;
    bytes[1] = d | 0x80;
    units = convert(code == kKsX1001 ? kCsEucKr : kCsGb2312, bytes, 2, out, room, &mapped);
  }
  *sound = well_formed && mapped;
  return units;
}

namespace {
// "(" to "+": the intermediate bytes that name G0 to G3 for a 94-character
// set.
bool names_a_slot(uint8_t intermediate) {
  return intermediate >= 0x28 && intermediate <= 0x2B;
}
}  // namespace

bool rIso2022::escape() {
  const ptrdiff_t left = end_ - cur_;
  if (left < 2) {
    ++cur_;  // an ESC at the very end
    return false;
  }
  const uint8_t i1 = cur_[1];
  if (i1 == '~' || i1 == 'N' || i1 == 'O') {
    // These act with or without the EUC flag.
    cur_ += 2;
    if (i1 == '~') {
      gr_ = kG1;
      return true;
    }
    single_shift(i1 == 'N' ? kShiftG2 : kShiftG3, cur_ - 2);
    return g_[slot_of(shift_)] != kAscii;
  }
  // ESC I1 F, or ESC "$" I2 F for the four-byte designations of GB 2312 and
  // KS X 1001. A sequence cut by the end is skipped to the end.
  if (left < 3) {
    cur_ = end_;
    return false;
  }
  const uint8_t f = cur_[2];
  if (i1 == '$' && f != 0x40 && f != 'A' && f != 'B') {
    if (left < 4) {
      cur_ = end_;
      return false;
    }
    const uint8_t f4 = cur_[3];
    if (f4 == 'A' || f4 == 'C') {
      if (!euc_) designate(f, f4 == 'A' ? kGb2312 : kKsX1001);
      cur_ += 4;
      return names_a_slot(f);
    }
    // Any other ESC "$" I2 (JIS X 0212 "D" among them) is three bytes long;
    // its final byte stays a character.
    cur_ += 3;
    return false;
  }
  cur_ += 3;
  // The sequences this machine knows, in both modes (with the EUC flag they
  // are skipped, the designations being preset).
  const bool known = i1 == '$' || ((f == 'J' || f == 'I') && names_a_slot(i1)) ||
                     (i1 == '(' && f == 'B') || (i1 == '.' && f == 'A');
  if (!euc_) {
    if (i1 == '$') {
      g_[kG0] = f == 'A' ? kGb2312 : kJisX0208;
    } else if (f == 'J') {
      designate(i1, kAscii);
    } else if (f == 'I') {
      designate(i1, kKatakana);
    } else if (i1 == '(' && f == 'B') {
      g_[kG0] = kAscii;
    } else if (i1 == '.' && f == 'A') {
      g_[kG2] = kLatin1Upper;
    }
  }
  return known;
}

// "(" to "+" name G0 to G3 (and so on, modulo 4); an intermediate byte below
// "(" designates nothing.
void rIso2022::designate(uint8_t intermediate, Code code) {
  if (intermediate < 0x28) return;
  g_[(intermediate - 0x28) % 4] = code;
}

}  // namespace zevo
