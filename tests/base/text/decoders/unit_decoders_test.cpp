// The per-unit decoders (rUCS, rUtf32, rUtf5, rUtf7) through make_decoder:
// what each byte sequence gives, the mark at the start, and how lines and full
// buffers are reported.
#include "base/text/charset_id.h"
#include "tests/base/text/decoders/decoder_test_util.h"

#include <gtest/gtest.h>

namespace {

using namespace zevo::charset_ids;

using dectest::decode_lines;
using dectest::decode_pieces;
using dectest::hex;
using dectest::Piece;
using Lines = std::vector<std::wstring>;

// One input and the lines it must give. Empty input still makes one empty line, and a line end at
// the very end leaves an empty last one.
struct LinesCase {
  const char* what;
  int charset;
  // A plain literal fills this only up to its first zero byte, so inputs that hold 00 are written
  // through hex().
  std::string bytes;
  Lines lines;
};

void expect_lines(const std::vector<LinesCase>& cases) {
  for (const LinesCase& c : cases) {
    // Names the case in a failure message; EXPECT_EQ then lets the remaining cases run.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decode_lines(c.charset, c.bytes), c.lines);
  }
}

// The identifier settles width and byte order, not whether a mark is there: the Bom forms also
// read input without one, and kCsUtf32Be skips the one it finds.
TEST(UnitDecoders, FixedWidthUnitsGiveTheirCodePoints) {
  // Above U+FFFF the pair is 0xD800 plus ten bits of (value - 0x10000) >> 10, then 0xDC00 plus the
  // low ten bits. 0x110000 leaves 0x100000, whose bit above the twenty is masked off, giving D800
  // DC00; 0xFFFFFFFF leaves 0xFFFEFFFF, giving DBBF DFFF.
  expect_lines({
      {"UTF-16LE with mark, CR LF",
       kCsUtf16LeBom,
       hex("FF FE 41 00 0D 00 0A 00 42 00"),
       {L"A", L"B"}},
      {"UTF-16BE with mark, LF", kCsUtf16BeBom, hex("FE FF 00 41 00 0A 00 42"), {L"A", L"B"}},
      {"UTF-16LE without mark", kCsUtf16Le, hex("41 00 42 30"), {L"A\x3042"}},
      {"UTF-16BE without mark", kCsUtf16Be, hex("00 41 30 42"), {L"A\x3042"}},
      {"UTF-16 of odd length ignores the last byte", kCsUtf16LeBom, hex("41 00 42 00 43"), {L"AB"}},
      {"UTF-16 surrogates pass as they are", kCsUtf16LeBom, hex("3D D8 00 DE"), {L"\xD83D\xDE00"}},
      {"UTF-32BE beyond U+FFFF", kCsUtf32BeBom, hex("00 01 F6 00"), {L"\xD83D\xDE00"}},
      {"UTF-32LE beyond U+FFFF",
       kCsUtf32LeBom,
       hex("00 F6 01 00 41 00 00 00"),
       {L"\xD83D\xDE00"
        L"A"}},
      {"UTF-32BE with mark", kCsUtf32Be, hex("00 00 FE FF 00 00 00 41 00 00 00 0D"), {L"A", L""}},
      {"UTF-32 ignores a partial last unit", kCsUtf32Le, hex("41 00 00 00 42 00"), {L"A"}},
      {"UTF-32 above U+10FFFF: masked bits",
       kCsUtf32LeBom,
       hex("00 00 11 00 FF FF FF FF"),
       {L"\xD800\xDC00\xDBBF\xDFFF"}},
      {"Latin-1: each byte its code point",
       kCsLatin1,
       hex("41 80 FF 0D 0A E9"),
       {L"A\x0080\x00FF", L"\x00E9"}},
  });
}

// A lead byte counts from G and each digit after it adds four bits: K is 4, so K1 is 0x41. O0041
// is 0x80041 and keeps 0x0041; 5 lies 0x12 below G, which wraps to 0xFFEE. TQ is one line end, and
// so is a T by itself.
TEST(UnitDecoders, Utf5LeadAndDigitBytes) {
  expect_lines({
      {"two-digit characters", kCsUtf5, "K1K2", {L"AB"}},
      {"T and Q are CR and LF", kCsUtf5, "K1TQK2TK3", {L"A", L"B", L"C"}},
      {"four digits", kCsUtf5, "J042", {L"\x3042"}},
      {"values keep their low 16 bits", kCsUtf5, "O0041", {L"A"}},
      {"a lead byte below G wraps",
       kCsUtf5,
       "5K1",
       {L"\xFFEE"
        L"A"}},
      // A raw CR is a byte not above "F": it continues the character as the
      // digit 0x0D - 0x37 (value 0x41 * 16 - 42).
      {"raw CR continues the character", kCsUtf5, "K1\r", {L"\x03E6"}},
      {"empty", kCsUtf5, "", {L""}},
  });
}

// Each letter carries six bits, so eight letters make exactly three 16-bit units. Three to seven
// letters give the whole units they hold and drop the rest: six are 36 bits, two units and four
// spare bits. One or two letters cannot fill a unit but still give one, padded with zero bits: B
// is 1, and 1 << 10 is 0x0400.
TEST(UnitDecoders, Utf7GroupsOfOneToEightLetters) {
  // "AEEAQgBD" is the base64 of 00 41 00 42 00 43.
  expect_lines({
      {"1 letter", kCsUtf7, "+B-", {L"\x0400"}},
      {"2 letters", kCsUtf7, "+AE-", {L"@"}},
      {"3 letters", kCsUtf7, "+AEE-", {L"A"}},
      {"4 letters", kCsUtf7, "+AEEA-", {L"A"}},
      {"5 letters", kCsUtf7, "+AEEAQ-", {L"A"}},
      {"6 letters", kCsUtf7, "+AEEAQg-", {L"AB"}},
      {"7 letters", kCsUtf7, "+AEEAQgB-", {L"AB"}},
      {"8 letters", kCsUtf7, "+AEEAQgBD-", {L"ABC"}},
      {"8 letters then 3", kCsUtf7, "+AEEAQgBDAEQ-", {L"ABCD"}},
      {"8 letters at the end", kCsUtf7, "+AEEAQgBD", {L"ABC"}},
      {"8 letters, then the dash", kCsUtf7, "+AEEAQgBD-x", {L"ABCx"}},
      {"three full units", kCsUtf7, "+ZeVnLIqe-", {L"\x65E5\x672C\x8A9E"}},
      {"Hi+AGQAZQ-", kCsUtf7, "Hi+AGQAZQ-", {L"Hide"}},
  });
}

// The dash that ends a run is swallowed, and +- alone turns into a plus. Another ending byte is
// read again as ordinary text, so the CR LF after +AEE still breaks the line. In AEE+ the plus is
// a fourth letter, and the eight bits past the first unit are dropped.
TEST(UnitDecoders, Utf7PlusSignsAndRunEnds) {
  expect_lines({
      {"+- is a plus sign", kCsUtf7, "a+-b", {L"a+b"}},
      {"only +-", kCsUtf7, "+-", {L"+"}},
      {"a + at the very end gives nothing", kCsUtf7, "a+", {L"a"}},
      {"a + before a non-letter vanishes", kCsUtf7, "+!", {L"!"}},
      {"a non-letter other than - stays", kCsUtf7, "+AEE.x", {L"A.x"}},
      {"only one - belongs to the run", kCsUtf7, "+AEE--", {L"A-"}},
      {"+ is a letter inside a run", kCsUtf7, "+AEE+-", {L"A"}},
      {"a line end ends a run", kCsUtf7, "+AEE\r\nB", {L"A", L"B"}},
      {"plain bytes pass unchecked", kCsUtf7, "\xE9", {L"\x00E9"}},
  });
  // An empty input and a lone "+" give nothing, at once.
  EXPECT_EQ(decode_pieces(kCsUtf7, ""), (std::vector<Piece>{{L"", zevo::kEOF}}));
  EXPECT_EQ(decode_pieces(kCsUtf7, "+"), (std::vector<Piece>{{L"", zevo::kEOF}}));
}

// Only the mark at the very start of the file is not text; a U+FEFF after it,
// or in the middle, is a character, in every form (UTF-7 and UTF-5 have no
// mark: every U+FEFF is text there).
TEST(UnitDecoders, OnlyTheMarkAtTheStartIsSkipped) {
  // V is 15 above G, so VEFF is 0xFEFF; /v8 is 63, 47, 60, whose first 16 bits are FEFF too. Some
  // literals are split because a hex escape takes in every hex digit after it, so a following A or
  // B would join it.
  expect_lines({
      {"UTF-16LE",
       kCsUtf16LeBom,
       hex("FF FE 41 00 FF FE 42 00 FF FE"),
       {L"A\xFEFF"
        L"B\xFEFF"}},
      {"UTF-16BE asked without mark",
       kCsUtf16Be,
       hex("FE FF FE FF 00 41 FE FF"),
       {L"\xFEFF"
        L"A\xFEFF"}},
      {"UTF-32LE", kCsUtf32LeBom, hex("FF FE 00 00 41 00 00 00 FF FE 00 00"), {L"A\xFEFF"}},
      {"UTF-32BE after the mark", kCsUtf32BeBom, hex("00 00 FE FF 00 00 FE FF"), {L"\xFEFF"}},
      {"UTF-5",
       kCsUtf5,
       "VEFFK1VEFFK2",
       {L"\xFEFF"
        L"A\xFEFF"
        L"B"}},
      {"UTF-7",
       kCsUtf7,
       "A+/v8-B",
       {L"A\xFEFF"
        L"B"}},
      {"a line of marks only",
       kCsUtf16LeBom,
       hex("FF FE 0A 00 FF FE FF FE 0A 00"),
       {L"", L"\xFEFF\xFEFF", L""}},
  });
  // Each U+FEFF counts against the buffer like any unit.
  EXPECT_EQ(decode_pieces(kCsUtf16LeBom, hex("41 00 FF FE FF FE 42 00 43 00"), 2),
            (std::vector<Piece>{{L"A\xFEFF", zevo::kEOB},
                                {L"\xFEFF"
                                 L"B",
                                 zevo::kEOB},
                                {L"C", zevo::kEOF}}));
}

// Filling the buffer ends a piece with kEOB even if the line or the input ends right there; the
// next piece, then empty, reports that end.
TEST(UnitDecoders, FullBufferThenLineEnd) {
  const std::vector<Piece> at_end{{L"AB", zevo::kEOB}, {L"", zevo::kEOF}};
  // The empty kEOL piece closes the line AB; it is not a blank line.
  const std::vector<Piece> before_cr{{L"AB", zevo::kEOB}, {L"", zevo::kEOL}, {L"C", zevo::kEOF}};
  // The high surrogate fills one buffer, the low one the next.
  const std::vector<Piece> split_pair{
      {L"\xD83D", zevo::kEOB}, {L"\xDE00", zevo::kEOB}, {L"", zevo::kEOF}};
  EXPECT_EQ(decode_pieces(kCsLatin1, "AB", 2), at_end);
  EXPECT_EQ(decode_pieces(kCsUtf16LeBom, hex("41 00 42 00"), 2), at_end);
  EXPECT_EQ(decode_pieces(kCsUtf16LeBom, hex("41 00 42 00 0D 00 0A 00 43 00"), 2), before_cr);
  // The closing dash comes after the unit that fills the buffer and must still not show up as text
  // in the next piece.
  EXPECT_EQ(decode_pieces(kCsUtf7, "+AEEAQg-\r\nC", 2), before_cr);
  EXPECT_EQ(decode_pieces(kCsUtf5, "K1K2TQK3", 2), before_cr);
  // 0x1F600 - 0x10000 is 0xF600, so the halves are 0xD800 + 0x3D and 0xDC00 + 0x200. The low one
  // has to survive until the next call.
  EXPECT_EQ(decode_pieces(kCsUtf32BeBom, hex("00 01 F6 00"), 1), split_pair);
  // Four units against a buffer of three: the second pair is cut in half, and the last piece, not
  // full, reaches kEOF itself.
  EXPECT_EQ(decode_pieces(kCsUtf32LeBom, hex("00 F6 01 00 00 F6 01 00"), 3),
            (std::vector<Piece>{{L"\xD83D\xDE00\xD83D", zevo::kEOB}, {L"\xDE00", zevo::kEOF}}));
}

}  // namespace
