// The per-unit decoders (rUCS, rUtf32, rUtf5, rUtf7) through make_decoder:
// what each byte sequence gives, U+FEFF dropping, and how lines and full
// buffers are reported.
#include "tests/base/text/decoders/decoder_test_util.h"

#include <gtest/gtest.h>

namespace {

using dectest::decode_lines;
using dectest::decode_pieces;
using dectest::hex;
using dectest::Piece;
using Lines = std::vector<std::wstring>;

struct LinesCase {
  const char* what;
  int charset;
  std::string bytes;
  Lines lines;
};

void expect_lines(const std::vector<LinesCase>& cases) {
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decode_lines(c.charset, c.bytes), c.lines);
  }
}

TEST(UnitDecoders, FixedWidthUnitsGiveTheirCodePoints) {
  expect_lines({
      {"UTF-16LE with mark, CR LF", -4, hex("FF FE 41 00 0D 00 0A 00 42 00"), {L"A", L"B"}},
      {"UTF-16BE with mark, LF", -3, hex("FE FF 00 41 00 0A 00 42"), {L"A", L"B"}},
      {"UTF-16LE without mark", -6, hex("41 00 42 30"), {L"A\x3042"}},
      {"UTF-16BE without mark", -5, hex("00 41 30 42"), {L"A\x3042"}},
      {"UTF-16 of odd length ignores the last byte", -4, hex("41 00 42 00 43"), {L"AB"}},
      {"UTF-16 surrogates pass as they are", -4, hex("3D D8 00 DE"), {L"\xD83D\xDE00"}},
      {"UTF-32BE beyond U+FFFF", -7, hex("00 01 F6 00"), {L"\xD83D\xDE00"}},
      {"UTF-32LE beyond U+FFFF",
       -8,
       hex("00 F6 01 00 41 00 00 00"),
       {L"\xD83D\xDE00"
        L"A"}},
      {"UTF-32BE with mark", -9, hex("00 00 FE FF 00 00 00 41 00 00 00 0D"), {L"A", L""}},
      {"UTF-32 ignores a partial last unit", -10, hex("41 00 00 00 42 00"), {L"A"}},
      {"UTF-32 above U+10FFFF: masked bits",
       -8,
       hex("00 00 11 00 FF FF FF FF"),
       {L"\xD800\xDC00\xDBBF\xDFFF"}},
      {"Latin-1: each byte its code point",
       1252,
       hex("41 80 FF 0D 0A E9"),
       {L"A\x0080\x00FF", L"\x00E9"}},
  });
}

TEST(UnitDecoders, Utf5LeadAndDigitBytes) {
  expect_lines({
      {"two-digit characters", -2, "K1K2", {L"AB"}},
      {"T and Q are CR and LF", -2, "K1TQK2TK3", {L"A", L"B", L"C"}},
      {"four digits", -2, "J042", {L"\x3042"}},
      {"values keep their low 16 bits", -2, "O0041", {L"A"}},
      {"a lead byte below G wraps",
       -2,
       "5K1",
       {L"\xFFEE"
        L"A"}},
      // A raw CR is a byte not above "F": it continues the character as the
      // digit 0x0D - 0x37 (value 0x41 * 16 - 42).
      {"raw CR continues the character", -2, "K1\r", {L"\x03E6"}},
      {"empty", -2, "", {L""}},
  });
}

TEST(UnitDecoders, Utf7GroupsOfOneToEightLetters) {
  // "AEEAQgBD" is the base64 of 00 41 00 42 00 43.
  expect_lines({
      {"1 letter", 65000, "+B-", {L"\x0400"}},
      {"2 letters", 65000, "+AE-", {L"@"}},
      {"3 letters", 65000, "+AEE-", {L"A"}},
      {"4 letters", 65000, "+AEEA-", {L"A"}},
      {"5 letters", 65000, "+AEEAQ-", {L"A"}},
      {"6 letters", 65000, "+AEEAQg-", {L"AB"}},
      {"7 letters", 65000, "+AEEAQgB-", {L"AB"}},
      {"8 letters", 65000, "+AEEAQgBD-", {L"ABC"}},
      {"8 letters then 3", 65000, "+AEEAQgBDAEQ-", {L"ABCD"}},
      {"8 letters at the end", 65000, "+AEEAQgBD", {L"ABC"}},
      {"8 letters, then the dash", 65000, "+AEEAQgBD-x", {L"ABCx"}},
      {"three full units", 65000, "+ZeVnLIqe-", {L"\x65E5\x672C\x8A9E"}},
      {"Hi+AGQAZQ-", 65000, "Hi+AGQAZQ-", {L"Hide"}},
  });
}

TEST(UnitDecoders, Utf7PlusSignsAndRunEnds) {
  expect_lines({
      {"+- is a plus sign", 65000, "a+-b", {L"a+b"}},
      {"only +-", 65000, "+-", {L"+"}},
      {"a + at the very end gives nothing", 65000, "a+", {L"a"}},
      {"a + before a non-letter vanishes", 65000, "+!", {L"!"}},
      {"a non-letter other than - stays", 65000, "+AEE.x", {L"A.x"}},
      {"only one - belongs to the run", 65000, "+AEE--", {L"A-"}},
      {"+ is a letter inside a run", 65000, "+AEE+-", {L"A"}},
      {"a line end ends a run", 65000, "+AEE\r\nB", {L"A", L"B"}},
      {"plain bytes pass unchecked", 65000, "\xE9", {L"\x00E9"}},
  });
  // An empty input and a lone "+" give nothing, at once.
  EXPECT_EQ(decode_pieces(65000, ""), (std::vector<Piece>{{L"", zevo::kEOF}}));
  EXPECT_EQ(decode_pieces(65000, "+"), (std::vector<Piece>{{L"", zevo::kEOF}}));
}

TEST(UnitDecoders, ByteOrderMarksVanishAnywhere) {
  expect_lines({
      {"UTF-16LE", -4, hex("FF FE 41 00 FF FE 42 00 FF FE"), {L"AB"}},
      {"UTF-16BE", -5, hex("FE FF FE FF 00 41 FE FF"), {L"A"}},
      {"UTF-32LE", -8, hex("FF FE 00 00 41 00 00 00 FF FE 00 00"), {L"A"}},
      {"UTF-5", -2, "VEFFK1VEFFK2", {L"AB"}},
      {"UTF-7", 65000, "A+/v8-B", {L"AB"}},
      {"a line of marks only", -4, hex("FF FE 0A 00 FF FE FF FE 0A 00"), {L"", L"", L""}},
  });
  // Dropped marks do not count against the buffer.
  EXPECT_EQ(decode_pieces(-4, hex("41 00 FF FE FF FE 42 00 43 00"), 2),
            (std::vector<Piece>{{L"AB", zevo::kEOB}, {L"C", zevo::kEOF}}));
}

TEST(UnitDecoders, FullBufferThenLineEnd) {
  const std::vector<Piece> at_end{{L"AB", zevo::kEOB}, {L"", zevo::kEOF}};
  const std::vector<Piece> before_cr{{L"AB", zevo::kEOB}, {L"", zevo::kEOL}, {L"C", zevo::kEOF}};
  // The high surrogate fills one buffer, the low one the next.
  const std::vector<Piece> split_pair{
      {L"\xD83D", zevo::kEOB}, {L"\xDE00", zevo::kEOB}, {L"", zevo::kEOF}};
  EXPECT_EQ(decode_pieces(1252, "AB", 2), at_end);
  EXPECT_EQ(decode_pieces(-4, hex("41 00 42 00"), 2), at_end);
  EXPECT_EQ(decode_pieces(-4, hex("41 00 42 00 0D 00 0A 00 43 00"), 2), before_cr);
  EXPECT_EQ(decode_pieces(65000, "+AEEAQg-\r\nC", 2), before_cr);
  EXPECT_EQ(decode_pieces(-2, "K1K2TQK3", 2), before_cr);
  EXPECT_EQ(decode_pieces(-7, hex("00 01 F6 00"), 1), split_pair);
  EXPECT_EQ(decode_pieces(-8, hex("00 F6 01 00 00 F6 01 00"), 3),
            (std::vector<Piece>{{L"\xD83D\xDE00\xD83D", zevo::kEOB}, {L"\xDE00", zevo::kEOF}}));
}

}  // namespace
