// Finds the characters that a save in a given character set would not write
// as themselves: those the encoder turns into "?", the code page's default
// character or a best-fit look-alike, drops, or writes so that reading the
// file back in the same character set gives something else. Window-free, so
// that the save path can ask before it writes anything.
//
//   UnwritableCheck check(charset);         // the identifier TextFileW gets
//   check.check_line(text0, n0);             // every line, in order, without
//   check.check_line(text1, n1);             // its line end
//   const UnwritableReport& r = check.report();
//   r.count ... r.first[0 .. r.listed - 1]   // how many, and where the first are
//
// What counts as lost is decided the way a user would find out: a character
// is lost when writing it with the program's encoder and reading the bytes
// back with the program's decoder for the same identifier does not give it
// back. A character is one UTF-16 unit, or a surrogate pair (which counts
// once); a lone surrogate is a character of its own. The verdicts come from
// the encoders and decoders themselves, one character at a time, and are
// remembered for the rest of the check, so no rule of an encoding is written
// twice. In short, per character set:
//
//   code pages (Shift_JIS, GBK, UHC, Big5, the 125x, KOI8, 437, ...)
//           what the code page has no exact code for (best-fit look-alikes
//           and default characters alike), supplementary characters, lone
//           surrogates
//   1252    every unit above U+00FF (written as "?")
//   EUC-JP, ISO-2022-JP   what Shift_JIS cannot hold, and the controls SO,
//           SI and ESC, which the decoder takes for shifts and escapes
//   ISO-2022-KR, -CN, HZ  what EUC-KR or GB 2312 cannot hold (the extensions
//           of UHC and GBK included), SO, SI and ESC
//   UTF-8   lone surrogates; U+FEFF as the very first character of a file
//           without signature (it reads back as the signature)
//   UTF-16, UTF-32   U+FEFF as the very first character of a file without
//           byte-order mark (it reads back as the mark); in UTF-32 also a
//           high surrogate followed by anything but a low one (the encoder
//           takes the two as a pair)
//   UTF-5, UTF-7   nothing: every unit comes back
//
// Lines are numbered from 0 in the order they are given; columns count
// UTF-16 units from 0. CR and LF inside a line are taken as written (the
// document's lines never hold them). A character that garbles the ones after
// it on reading (an ESC or SO, whose shift can reach into the lines below) is
// counted itself; the characters after it, which the encoder does write as
// themselves, are not.
//
// How, and how fast (on 100 MB of C source, about 0.04 s over the whole
// text, half of it merely visiting the lines; done line by line inside the
// save, as Document::save_checked does, it adds nothing that stands out of
// the noise of the write):
//   - a line of ASCII: one pass of SSE2 compares (where the character set
//     writes every ASCII unit as itself; in EUC-JP and the ISO-2022 forms,
//     whose decoders take SO, SI and ESC for shifts and escapes, a line of
//     printable ASCII and tabs);
//   - any other line: each character's verdict is looked up in a table,
//     learnt the first time from the encoder and decoder (a few microseconds
//     per distinct character). Where a character is lost, the line is also
//     written and read back whole, which has the last word: the encodings by
//     way of Shift_JIS, EUC-KR or GB 2312 pair a lone byte of the lead-byte
//     range (U+0080, or U+20AC in HZ) with the next character's first byte,
//     and some such pairs read back as the two. (Lines of more than about
//     8,000 units, written by the program's own encoders, keep the
//     characters' verdicts.)
//   - UTF-7 and the code pages whose bytes depend on what came before
//     (ISO-2022 and EBCDIC code pages, GB 18030, a code page the system does
//     not have): every line that is not plain ASCII is converted there and
//     back first, and looked at character by character only when it differs.
#pragma once

#include "base/object.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace zevo {

class UnwritableProbe;

// An array from the C library's allocator (malloc, calloc), released with
// free: the check asks for its large blocks without an exception, and takes
// the 1.1 MB verdict table zeroed from calloc.
struct FreeBlock {
  void operator()(void* block) const { std::free(block); }
};
template <class T>
using MallocArray = std::unique_ptr<T[], FreeBlock>;

// One character that would be lost.
struct UnwritableChar {
  uint32_t line;        // from 0
  uint32_t column;      // from 0, in UTF-16 units
  uint32_t code_point;  // a pair's code point; a lone surrogate's own value
};

struct UnwritableReport {
  static constexpr uint32_t kListed = 5;
  // Every lost character of the text.
  uint64_t count = 0;
  // first[0 .. listed - 1]: the first lost characters in text order;
  // listed is count, or kListed when there are more.
  uint32_t listed = 0;
  UnwritableChar first[kListed] = {};
};

class UnwritableCheck : public Object {
 public:
  // charset: the identifier a TextFileW would write with. An identifier of
  // none of the program's own encodings that is not a code page (0 or an
  // unknown negative value) is checked as the ANSI code page, which is what
  // the writer then uses.
  explicit UnwritableCheck(int charset);
  UnwritableCheck(const UnwritableCheck&) = delete;
  UnwritableCheck& operator=(const UnwritableCheck&) = delete;
  // Out of line, where UnwritableProbe is complete.
  ~UnwritableCheck() override;

  // Checks the next line: count units of text, without its line end.
  void check_line(const wchar_t* text, size_t count);

  // What the lines so far would lose.
  const UnwritableReport& report() const { return report_; }

 private:
  // True for a line of the kind that plain_ says is kept whole.
  bool is_plain(const wchar_t* text, size_t count) const;
  // Looks up (and learns) the verdict of every character of the line.
  void check_by_character(const wchar_t* text, size_t count);
  // True when the line, written as the writer writes it and read back, is
  // itself.
  bool line_comes_back(const wchar_t* text, size_t count);
  // True when the code point (a BMP unit or a pair's code point) is written
  // as itself at the end of a line; asks the probe the first time.
  bool keeps(uint32_t code_point);
  void add_lost(uint32_t column, uint32_t code_point);

  int charset_;
  // The writer's encoder for charset is the code-page one (wMBCS).
  bool code_page_encoder_ = false;
  // A character's bytes depend on it alone (or, for a lone lead-range byte,
  // on the next character too): verdicts per character hold, and a line
  // with a lost one is confirmed whole. Otherwise lines go there and back as
  // a whole first.
  bool by_character_ = true;
  // The encoder takes a high surrogate and whatever unit follows it as one
  // pair (UTF-32).
  bool pairs_unchecked_ = false;
  // The lines kept whole, known without a look at each character: those of
  // units below 0x80, those of printable ASCII and tabs, or none.
  enum Plain { kPlainNone, kPlainAscii, kPlainPrintable };
  Plain plain_ = kPlainNone;
  bool use_sse2_ = false;
  std::unique_ptr<UnwritableProbe> probe_;
  // One per code point up to U+10FFFF: 0 not asked yet, else its verdict.
  // Made on the first line that needs it.
  MallocArray<uint8_t> verdicts_;
  // For the checks a line at a time: the line's bytes and its units read back.
  MallocArray<char> bytes_;
  size_t bytes_size_ = 0;
  MallocArray<wchar_t> units_;
  size_t units_size_ = 0;
  size_t units_back_ = 0;  // how many units the last line read back as
  uint32_t line_ = 0;
  UnwritableReport report_;
};

}  // namespace zevo
