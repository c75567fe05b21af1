// Encoding and line-end detection over the first bytes of a file. The
// character set comes from the first step of the chain that holds:
//
//   step               holds when                                   gives           reason
//   -----------------  -------------------------------------------  --------------  -------------
//   asked for          the identifier is not kCsAuto; a UTF-8, -16  the marked      mark or
//                      or -32 request is refined by the form's mark  form or itself  requested
//   no bytes           the file is empty                            ANSI code page  ANSI
//   byte-order mark    EF BB BF, 00 00 FE FF, FF FE 00 00, FE FF,   the mark's      mark
//                      FF FE first (the whole file may be the mark)  form
//   ISO-2022 escapes   ESC $ ) C or ESC $ ) A first, 949 or 936 on   ISO-2022-KR/CN  escape
//   HZ escapes         "~{" ... "~}" pairs of GB2312 in 7-bit text,  HZ              escape
//                      936 on (hz_escapes.h)
//   valid UTF-8        a multi-byte sequence, no invalid one; under  UTF-8N          valid UTF-8
//                      932 a Japanese look-alike of fewer than 5
//                      is left to the guess (utf8_validity.cpp)
//   damaged UTF-8      at most 1 invalid sequence per 4 multi-byte,  UTF-8N          damaged UTF-8
//                      and not readable as Shift_JIS or EUC-JP
//   -- a file of 4 bytes or fewer goes no further: the ANSI code page, reason ANSI --
//   nkf's guess        Shift_JIS, EUC-JP, ISO-2022-JP or UTF-8       nkf's           guess
//   ESC in 7-bit text  an ESC, no byte of 0x80 or above, 932 on      ISO-2022-JP     escape
//   UTF-5 alphabet     every byte "0"-"9" or "A"-"V"                 UTF-5           UTF-5
//   declaration        "coding:" in the first line (two after "#!")  the declared    declaration
//   second opinion     where the chain would end on a doubted guess  uchardet's, or  second opinion
//                      or ANSI: uchardet's answer where it reads as  the reading
//                      text, else a reading of our own (Korean 949   that holds
//                      or Johab, Western words, Chinese GB2312 or
//                      Big5; second_opinion.cpp)
//   nothing else                                                     ANSI code page  ANSI
//
// The steps above nkf's guess are certain: neither nkf nor uchardet
// overrules them. With the second opinion (second_opinion.h) a Shift_JIS or
// EUC-JP guess of nkf that does not read as Japanese goes on down the
// chain and is the answer only where nothing below it holds.
#pragma once

#include "base/text/charset_reason.h"
#include "base/text/line_end.h"

#include <cstddef>
#include <cstdint>

namespace zevo {

// How many leading bytes of a file detection examines.
constexpr size_t kDetectionBytes = 16384;

struct ByteStats {
  LineEnd line_end = kLineEndCrLf;
  bool no_line_end = true;  // neither CR nor LF among the bytes
  bool has_high_byte = false;
  bool has_escape = false;
  bool all_utf5 = true;  // every byte is "0"-"9" or "A"-"V"
};

ByteStats scan_bytes(const uint8_t* data, size_t n);

// The line ends among n bytes of UTF-5, where they are characters of their
// own ("T" for CR, "Q" for LF, each without digits after it), never the
// bytes scan_bytes looks for.
LineEndCounts utf5_line_ends(const uint8_t* data, size_t n);

// A character set and the step of detection that chose it.
struct CharsetChoice {
  int charset;
  CharsetReason reason;
  uint32_t line;  // kReasonDeclaration: the line of the declaration, from 0
};

// What automatic detection may consult. Each reader is given its own
// (TextFileR's constructor): the main window passes the settings' choice,
// lmconv its -u option.
struct DetectionOptions {
  bool second_opinion = true;  // ask uchardet too (second_opinion.h)
  int ansi_code_page = 0;      // the fallback and the locale of the rule; 0: GetACP()
};

// The character set to read the bytes as: `asked` refined by its byte-order
// mark tests, or, for kCsAuto (charset_id.h), the automatic chain; and why.
CharsetChoice choose_charset(int asked, const uint8_t* data, size_t n, const ByteStats& stats,
                             const DetectionOptions& options);

// The name of a "coding" declaration in the first line (the first two lines
// after "#!"), lower-cased, at most 255 bytes; empty when there is none.
// name must hold 256 bytes. Returns the line the name is on (0 or 1; 0 when
// there is none).
uint32_t find_coding_declaration(const uint8_t* data, size_t n, char* name);

// The identifier for a declared name, or kCsAuto when the name is not known.
int charset_of_declaration(const char* name);
// The identifier for an encoding name as nkf reports it, or kCsAuto when not
// known.
int charset_of_nkf_name(const char* name);

// nkf's guess of the bytes' encoding, written into name (256 bytes,
// terminated); false when nkf names nothing.
bool nkf_guess(const uint8_t* data, size_t n, char* name);

}  // namespace zevo
