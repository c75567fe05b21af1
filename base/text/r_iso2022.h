// rIso2022: ISO-2022-JP, EUC-JP, ISO-2022-KR, ISO-2022-CN and HZ through one
// shift-state machine over four designation slots:
//
//   G0..G3  hold a character set code (kAscii ... kGb2312)
//   GL      the slot bytes below 0x80 use; SO picks G1, SI G0, HZ "~{" "~}"
//   GR      the slot bytes of 0x80 and above use (G1)
//   shift   0x8E / ESC N and 0x8F / ESC O take the next character from G2 / G3
//           (kShiftG2, kShiftG3; kNoShift otherwise)
//
// In ISO-2022-JP the escape sequences designate; with the EUC flag (every
// other setting) the designations are preset and the sequences are skipped.
//
// Bad sequences: an escape sequence this machine does not know (or cut by
// the end), a single shift into a slot that holds ASCII (the character set
// it asks for is not there: JIS X 0212 in EUC-JP, any in EUC-KR), an HZ "~"
// before anything but "~", "{" or "}", and characters that are not in their
// set: a byte of 0x80 or above read as ASCII, a katakana byte outside 0x21-
// 0x5F, a two-byte character whose bytes are not both in the same half and
// in 0x21-0x7E there, or cut by the end, or that the code page does not map.
// A single shift that gets no character of its slot is bad too: cut by the
// end, a line end or another shift, or (EUC-JP's 0x8E and 0x8F) followed by a
// byte below 0x80. In EUC-JP, which a save writes as bytes alone, every escape sequence
// and SO or SI is bad as well: the reading skips them and the save has no
// way to write them back.
#pragma once

#include "base/text/decoder.h"

namespace zevo {

class rIso2022 final : public TextFileRPimpl {
 public:
  enum Setting { kIso2022Jp, kEucJp, kIso2022Kr, kIso2022Cn, kHz };
  // Character set codes held in the slots.
  enum Code : uint8_t {
    kAscii = 0,    // also JIS X 0201 Roman
    kLatin1Upper,  // the upper half of ISO 8859-1
    kKatakana,     // JIS X 0201 katakana
    kJisX0208,
    kKsX1001,
    kGb2312,
  };
  // The designation slots G0 to G3: indices into g_.
  enum Slot : int { kG0 = 0, kG1 = 1, kG2 = 2, kG3 = 3 };
  // The single shift in force.
  enum SingleShift : int {
    kNoShift = 1,
    kShiftG2 = 2,  // the next character comes from G2
    kShiftG3 = 3,  // ... from G3
  };

  rIso2022(const uint8_t* begin, const uint8_t* end, Setting setting);

  // At most size / 2 bytes start a character per call; each gives at most 2
  // units, so they always fit.
  size_t read_line(wchar_t* buffer, size_t size) override;
  void rebase(const uint8_t* cur, const uint8_t* end, const uint8_t* soft_end) override;

 private:
  // Decodes the character that starts at cur_ in set code, storing at most
  // room units at out; returns the units stored. *sound is false when the
  // bytes are not a character of that set.
  size_t decode_char(Code code, wchar_t* out, size_t room, bool* sound);
  // Handles the ESC at cur_ and the bytes of its sequence; false when the
  // sequence is not one this machine knows.
  bool escape();
  // Puts code in the slot an intermediate byte names.
  void designate(uint8_t intermediate, Code code);
  // Starts a single shift to kShiftG2 or kShiftG3, whose bytes start at at.
  void single_shift(SingleShift to, const uint8_t* at);
  // Ends the single shift in force, if any, before it got its character: a
  // bad sequence at the shift, which shows after count units.
  void cut_single_shift(size_t count);

  bool euc_;
  bool hz_;
  // EUC-JP: bytes of 0x80 and above after a single shift, and no escape
  // sequence, SO or SI in a sound file.
  bool euc_jp_;
  Code g_[4];
  Slot gl_ = kG0;
  Slot gr_ = kG1;
  SingleShift shift_ = kNoShift;
  // Bytes the single shift still covers: one character of G2 after 0x8E,
  // two bytes of G3 after 0x8F (a JIS X 0212 character is two bytes; with
  // G3 holding ASCII they are two characters).
  int shift_bytes_ = 0;
  // Where the single shift in force starts (0x8E, 0x8F or ESC N / ESC O);
  // moved with the view. Meaningful while shift_ is not kNoShift.
  const uint8_t* shift_at_ = nullptr;
  // The single shift in force came by 0x8E or 0x8F, not by ESC N or ESC O.
  bool shift_by_byte_ = false;
};

}  // namespace zevo
