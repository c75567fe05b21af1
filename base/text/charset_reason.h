// Why the reader reads a file in the character set it chose: the step of
// detection (charset_detect.h) that decided. The values are part of what
// lmconv reports, so they only ever get new ones at the end.
#pragma once

namespace zevo {

enum CharsetReason : int {
  // Nothing else held: the system's ANSI code page. Also for an empty file,
  // and for a file of 4 bytes or fewer that no mark and no UTF-8 decided,
  // read with automatic detection.
  kReasonAnsi = 0,
  // The caller asked for the character set, and no byte-order mark refined
  // it (a UTF-8, UTF-16 or UTF-32 request whose file has no mark is this
  // too: the mark's absence picks the form without one).
  kReasonRequested = 1,
  // The file starts with a byte-order mark or the UTF-8 signature, or is
  // nothing else: found by automatic detection, or refining a request for
  // UTF-8, UTF-16 or UTF-32.
  kReasonByteOrderMark = 2,
  // Escape sequences: the leading ESC $ ) C or ESC $ ) A of ISO-2022-KR and
  // -CN, the "~{" ... "~}" pairs of HZ, or an ESC in 7-bit text
  // (ISO-2022-JP).
  kReasonEscape = 3,
  // Every examined byte is of the UTF-5 alphabet ("0"-"9", "A"-"V").
  kReasonUtf5 = 4,
  // A "coding:" or "coding=" declaration; the reader tells on which line.
  kReasonDeclaration = 5,
  // nkf's guess from the content.
  kReasonGuess = 6,
  // uchardet's guess from the content, the second opinion of automatic
  // detection (second_opinion.h).
  kReasonSecondOpinion = 7,
  // The bytes are valid UTF-8 with at least one multi-byte sequence
  // (utf8_validity.h).
  kReasonValidUtf8 = 8,
  // UTF-8 but for a few invalid sequences, at most one per eight multi-byte
  // ones (utf8_validity.h); the reader marks the text as not exact.
  kReasonDamagedUtf8 = 9,
};

}  // namespace zevo
