// Why the reader reads a file in the character set it chose: the step of
// detection (charset_detect.h) that decided. The values are part of what
// lmconv reports, so they only ever get new ones at the end.
#pragma once

namespace zevo {

enum CharsetReason : int {
  // Nothing else held: the system's ANSI code page. Also for a file of 4
  // bytes or fewer read with automatic detection.
  kReasonAnsi = 0,
  // The caller asked for the character set, and no byte-order mark refined
  // it (a UTF-8, UTF-16 or UTF-32 request whose file has no mark is this
  // too: the mark's absence picks the form without one).
  kReasonRequested = 1,
  // The file starts with a byte-order mark or the UTF-8 signature: found by
  // automatic detection, or refining a request for UTF-8, UTF-16 or UTF-32,
  // or confirming nkf's guess of UTF-8.
  kReasonByteOrderMark = 2,
  // ISO-2022 escape sequences: the leading ESC $ ) C or ESC $ ) A of
  // ISO-2022-KR and -CN, or an ESC in 7-bit text (ISO-2022-JP).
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
};

}  // namespace zevo
