// Encoding and line-end detection over the first bytes of a file.
//
//   asked identifier ──(non-zero)──► refined by byte-order marks, or kept
//   asked 0 ──► nkf guess ─► byte-order marks ─► ISO-2022 escapes
//           ─► ESC in 7-bit text ─► UTF-5 alphabet ─► "coding:" declaration
//           ─► the ANSI code page
//
// With the second opinion (second_opinion.h) a Shift_JIS or EUC-JP guess of
// nkf that does not read as Japanese goes on down the chain, and uchardet is
// asked where the chain would end on the ANSI code page or on that guess.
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
