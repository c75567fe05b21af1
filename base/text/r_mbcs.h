// rMBCS: any Windows code page, UTF-8 included, a whole line (or as much of
// it as fits) per call: the bytes up to the line end are split into
// characters by the next-character function and handed to the converter in
// one call.
//
// Bad sequences are what the converter refuses with MB_ERR_INVALID_CHARS:
// invalid, overlong and surrogate UTF-8, bytes the code page cannot map, a
// character cut by the end. ASCII runs, which are always sound, are never
// looked at. Two ways, by what each costs:
//
//   UTF-8 (and code pages of more than two bytes per character): the flag
//     rides on the conversion call the line needs anyway, which costs
//     nothing when the text is sound; only the one piece that fails is
//     converted again without it, and searched for the character that failed.
//   Code pages of one or two bytes per character: the flag makes the
//     platform's conversion markedly slower (Wine: Shift_JIS reading by a
//     third), so the scan, which passes every character anyway, looks each
//     one up in a table of verdicts learnt from the platform on first sight.
//
// Code pages that take no flags (the ISO-2022 and UTF-7 code pages among
// them) are not checked.
#pragma once

#include "base/text/decoder.h"

#include <windows.h>

#include <memory>

namespace zevo {

class rMBCS final : public TextFileRPimpl {
 public:
  // Same signatures as CharNextExA and MultiByteToWideChar.
  using NextCharFn = LPSTR(WINAPI*)(WORD codepage, LPCSTR p, DWORD flags);
  using ConvertFn = int(WINAPI*)(UINT codepage, DWORD flags, LPCCH in, int length, LPWSTR out,
                                 int out_size);

  rMBCS(const uint8_t* begin, const uint8_t* end, unsigned codepage, NextCharFn next_char,
        ConvertFn convert);

  // At most size / 2 bytes are scanned per call (plus the rest of a
  // character that starts before that limit), so the units always fit.
  size_t read_line(wchar_t* buffer, size_t size) override;

 private:
  const uint8_t* next_char(const uint8_t* p) const;
  // read_line for text of bytes below 0x80, which the code page turns into
  // the units of the same values: the same result without the converter,
  // and null. When a byte of 0x80 or above comes first, nothing is consumed
  // and the result is that byte: the units of the bytes before it are in the
  // buffer already.
  const uint8_t* read_ascii(wchar_t* buffer, size_t room, size_t* count);
  // read_line for UTF-8 from `known` (a byte of 0x80 or above; the units of
  // the bytes before it are in the buffer already), decoded here: true with
  // the count when every character up to the line end (or the call's limit)
  // is valid UTF-8, which has one decoding, the converter's. False, with
  // nothing consumed, at the first byte that is not: the general path then
  // takes the piece, and finds its bad sequence as before.
  bool read_utf8(wchar_t* buffer, size_t room, const uint8_t* known, size_t* count);
  // The end of a piece read up to p of [cur_, last): past the line end
  // there (kEOL), or at the input's end (kEOF) or the call's limit (kEOB).
  void end_piece(const uint8_t* p, const uint8_t* last);
  // The converter over [from, from + length): checked while checking_, and
  // with what the plain conversion gives in any case. `before` is the count
  // of units the call has stored ahead of out.
  int convert(const uint8_t* from, int length, wchar_t* out, int room, size_t before);
  // Finds the first character of [from, from + length) that the converter
  // refuses and notes it.
  void note_first_refused(const uint8_t* from, int length, size_t before);
  // Whether the code page maps the character [p, q) of one or two bytes,
  // learning it when it is not known yet.
  bool maps(const uint8_t* p, const uint8_t* q);
  // Where in verdicts_ the character [p, q) has its verdict.
  static size_t verdict_index(const uint8_t* p, const uint8_t* q) {
    return q - p == 1 ? p[0] : kSingleVerdicts + (p[0] << 8 | p[1]);
  }

  const unsigned codepage_;
  const NextCharFn next_char_;
  const ConvertFn convert_;
  // The converter turns every byte below 0x80 into the unit of its value,
  // whatever came before (so for the ANSI and OEM code pages and UTF-8; not
  // for EBCDIC or the stateful ISO-2022 code pages).
  bool ascii_is_itself_ = false;
  // UTF-8, read by read_utf8 where it is valid.
  bool utf8_ = false;
  // The conversion call checks (MB_ERR_INVALID_CHARS); see above.
  bool check_by_flag_ = false;
  // For code pages of one or two bytes per character: per single byte, then
  // per byte pair, whether the code page maps it, learnt on first sight;
  // null when the conversion call checks or nothing is checked.
  enum Verdict : uint8_t { kUnknown = 0, kMapped, kRefused };
  static constexpr size_t kSingleVerdicts = 0x100;
  static constexpr size_t kPairVerdicts = 0x10000;
  std::unique_ptr<uint8_t[]> verdicts_;
};

}  // namespace zevo
