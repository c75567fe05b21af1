// rIso2022 in its five settings: escape sequences, locking and single
// shifts, HZ tildes, the JIS X 0208 to Shift_JIS arithmetic and input cut
// by the end.
#include "base/text/charset_id.h"
#include "tests/base/text/decoders/decoder_test_util.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

using namespace zevo::charset_ids;

using dectest::decode_joined;
using dectest::hex;

// A few characters: U+4E9C (JIS 30 21), half-width katakana A (0xB1),
// U+AC00 (KS X 1001 30 21), U+554A (GB 2312 30 21), U+3042 (JIS 24 22).
const std::wstring kA4E9C = L"\x4E9C";
// Without its high bit 0xB1 is 0x31, the digit "1", so a "1" in the rows below reads as this
// katakana or as a digit, depending on the set in use.
const std::wstring kKanaA = L"\xFF71";
// Shares the pair 30 21, written "0!", with kA4E9C and kHanziA, so the character that comes out
// tells which two-byte set was in force.
const std::wstring kHangulGa = L"\xAC00";
const std::wstring kHanziA = L"\x554A";
const std::wstring kHiraganaA = L"\x3042";

struct Case {
  const char* what;
  int charset;
  // The literals are split after hex escapes because an escape takes in every hex digit that
  // follows it.
  std::string bytes;
  std::wstring text;  // lines joined with "|"
};

void expect_texts(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decode_joined(c.charset, c.bytes), c.text);
  }
}

// Lower bytes read from G0 until SO switches to G1. ESC N takes one character from G2, which is
// two bytes for a two-byte set, while ESC O covers two bytes from G3, hence two katakana before
// the plain "1". An escape's length matters as much as its effect: ESC $ ( ends after three bytes,
// so the D behind it is text, whereas ESC ' J is swallowed whole and leaves katakana in G0.
TEST(Iso2022, JpEscapesDesignate) {
  expect_texts({
      {"JIS X 0208 and back", kCsIso2022Jp,
       "\x1B$B"
       "0!"
       "\x1B(B"
       "A",
       kA4E9C + L"A"},
      {"JIS C 6226 as JIS X 0208", kCsIso2022Jp,
       "\x1B$@"
       "0!",
       kA4E9C},
      {"JIS X 0201 Roman as ASCII", kCsIso2022Jp,
       "\x1B(J"
       "A",
       L"A"},
      {"katakana into G0", kCsIso2022Jp,
       "\x1B(I"
       "1"
       "\x1B(B"
       "1",
       kKanaA + L"1"},
      {"GB 2312 into G0", kCsIso2022Jp,
       "\x1B$A"
       "0!",
       kHanziA},
      {"KS X 1001 into G1, four bytes", kCsIso2022Jp,
       "\x1B$)C"
       "\x0E"
       "0!",
       kHangulGa},
      {"GB 2312 into G1, four bytes", kCsIso2022Jp,
       "\x1B$)A"
       "\x0E"
       "0!",
       kHanziA},
      {"Latin-1 upper half into G2", kCsIso2022Jp,
       "\x1B.A"
       "\x1BN"
       "i"
       "i",
       L"\x00E9i"},
      {"katakana into G2", kCsIso2022Jp,
       "\x1B*I"
       "\x1BN"
       "1"
       "1",
       kKanaA + L"1"},
      {"katakana into G3", kCsIso2022Jp,
       "\x1B+I"
       "\x1BO"
       "1"
       "1"
       "1",
       kKanaA + kKanaA + L"1"},
      {"a two-byte set under a single shift", kCsIso2022Jp,
       "\x1B$*A"
       "\x1BN"
       "0!"
       "0!",
       kHanziA + L"0!"},
      {"JIS X 0212 designation is three bytes", kCsIso2022Jp,
       "\x1B$(D"
       "E",
       L"DE"},
      {"an intermediate below ( designates nothing", kCsIso2022Jp,
       "\x1B(I"
       "\x1B'J"
       "1",
       kKanaA},
      {"an unknown final byte changes nothing", kCsIso2022Jp,
       "\x1B(Z"
       "A",
       L"A"},
      {"ESC ~ is two bytes", kCsIso2022Jp,
       "\x1B~"
       "A",
       L"A"},
  });
}

// Katakana is in G1 without any designation, so SO alone turns "12" into U+FF71 U+FF72. A line end
// does not reset the shift; only SI does here. In the last row CR LF counts once, so the four
// breaks give five lines, the last two empty.
TEST(Iso2022, JpShiftsAndUpperBytes) {
  expect_texts({
      {"SO to katakana until SI", kCsIso2022Jp,
       "A\x0E"
       "12"
       "\x0F"
       "1",
       L"A" + kKanaA +
           L"\xFF72"
           L"1"},
      {"upper bytes are katakana", kCsIso2022Jp, "\xB1\xB2", kKanaA + L"\xFF72"},
      {"the shift state outlives the line", kCsIso2022Jp,
       "\x0E"
       "1\r\n1"
       "\x0F"
       "1",
       kKanaA + L"|" + kKanaA + L"1"},
      {"line ends", kCsIso2022Jp, "A\rB\nC\r\n\n", L"A|B|C||"},
  });
}

// Two rows share one lead byte. For 31 21 the lead is (0x31 - 0x21) / 2 + 0x81 = 0x89 and, the row
// being odd, the trail is 0x21 + 0x1F = 0x40; from cell 0x60 on 0x20 is added, which steps over
// 0x7F. Even rows add 0x7E, so 30 21 ends in 9F. From row 0x5F the lead gains another 0x40, which
// jumps the single-byte katakana range: 0xA0 becomes 0xE0.
TEST(Iso2022, JisX0208RowsAndCellsBecomeShiftJis) {
  // Each JIS pair against the Shift_JIS pair it must turn into, converted by
  // the platform: odd and even rows, cells on both sides of 0x60, the last
  // row below 0x5F and rows above it.
  const struct {
    const char* jis;
    const char* sjis;
  } cases[] = {{"30 21", "88 9F"}, {"31 21", "89 40"}, {"31 5F", "89 7E"}, {"31 60", "89 80"},
               {"31 7E", "89 9E"}, {"30 7E", "88 FC"}, {"5E 7E", "9F FC"}, {"5F 21", "E0 40"},
               {"74 21", "EA 9F"}, {"24 22", "82 A0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.jis);
    std::string sjis = hex(c.sjis);
    // Room for two units, so a pair read as two single-byte characters shows up as a count of 2.
    wchar_t expected[2];
    int n = MultiByteToWideChar(kCsShiftJis, 0, sjis.data(), 2, expected, 2);
    // Must stop the test here, as the comparisons below read expected[0], which a failed
    // conversion leaves unset.
    ASSERT_EQ(n, 1);
    EXPECT_EQ(decode_joined(kCsIso2022Jp, "\x1B$B" + hex(c.jis)), std::wstring(expected, 1));
    // EUC-JP reaches the same set with the high bits set.
    std::string euc = hex(c.jis);
    euc[0] |= 0x80;
    euc[1] |= 0x80;
    EXPECT_EQ(decode_joined(kCsEucJp, euc), std::wstring(expected, 1));
  }
}

// Upper bytes read from G1, here JIS X 0208; 0x8E takes one katakana from G2, and 0x8F takes two
// bytes from G3, which holds ASCII, so B0 A1 loses its high bits and becomes "0!". Designation
// escapes are consumed without changing these sets, but shifts still work.
TEST(Iso2022, EucJpSetsArePreset) {
  expect_texts({
      {"JIS X 0208", kCsEucJp, "\xB0\xA1\xA4\xA2", kA4E9C + kHiraganaA},
      {"half-width katakana, then JIS X 0208 again", kCsEucJp, "\x8E\xB1\xB0\xA1", kKanaA + kA4E9C},
      {"JIS X 0212 gives two ASCII characters", kCsEucJp, "\x8F\xB0\xA1\xB0\xA1", L"0!" + kA4E9C},
      {"designations are skipped", kCsEucJp,
       "\x1B$B"
       "0!"
       "\x1B(I"
       "1",
       L"0!1"},
      {"ESC N acts", kCsEucJp,
       "\x1BN"
       "1"
       "1",
       kKanaA + L"1"},
      {"SO selects JIS X 0208", kCsEucJp,
       "\x0E"
       "0!"
       "\x0F"
       "0!",
       kA4E9C + L"0!"},
      {"lines", kCsEucJp, "\xB0\xA1\r\n\xA4\xA2", kA4E9C + L"|" + kHiraganaA},
  });
}

// In HZ the tilde is resolved from left to right: "~~{" uses up both tildes for one "~" and leaves
// the brace as text, so it must not open a two-byte run.
TEST(Iso2022, KoreanAndChineseSettings) {
  expect_texts({
      {"KR: designation then SO", kCsIso2022Kr,
       "\x1B$)C"
       "\x0E"
       "0!"
       "\x0F"
       "A",
       kHangulGa + L"A"},
      {"KR: the preset set stays", kCsIso2022Kr,
       "\x1B$)A"
       "\x0E"
       "0!",
       kHangulGa},
      {"KR: EUC-KR bytes", kCsIso2022Kr, "\xB0\xA1", kHangulGa},
      {"CN: designation then SO", kCsIso2022Cn,
       "\x1B$)A"
       "\x0E"
       "0!"
       "\x0F"
       "A",
       kHanziA + L"A"},
      {"CN: GB 2312 bytes", kCsIso2022Cn, "\xB0\xA1", kHanziA},
      {"HZ: ~{ and ~}", kCsHz, "A~{0!~}A", L"A" + kHanziA + L"A"},
      {"HZ: ~~ is a tilde", kCsHz, "~~{", L"~{"},
      {"HZ: a ~ before another byte vanishes", kCsHz, "A~xB", L"AxB"},
      {"HZ: a ~ at the very end vanishes", kCsHz, "A~", L"A"},
      {"HZ: GB 2312 bytes", kCsHz, "\xB0\xA1", kHanziA},
      {"a ~ is plain outside HZ", kCsIso2022Cn, "~{", L"~{"},
  });
}

// An unfinished escape or two-byte character yields no text and must not cause a read past the
// end. 8F B0 still gives "0" because G3 holds a single-byte set, for which one byte is a whole
// character.
TEST(Iso2022, InputCutByTheEnd) {
  expect_texts({
      {"ESC at the very end", kCsIso2022Jp, "A\x1B", L"A"},
      {"ESC $ at the end", kCsIso2022Jp, "A\x1B$", L"A"},
      {"ESC ( at the end", kCsIso2022Jp, "A\x1B(", L"A"},
      {"ESC $ ) at the end", kCsIso2022Jp, "A\x1B$)", L"A"},
      {"lone first byte of a JIS pair", kCsIso2022Jp,
       "A\x1B$B"
       "0!"
       "0",
       L"A" + kA4E9C},
      {"lone first byte of an EUC-JP pair", kCsEucJp, "A\xB0", L"A"},
      {"single shift 3 with one byte left", kCsEucJp, "\x8F\xB0", L"0"},
      {"lone first byte, HZ", kCsHz, "~{0", L""},
  });
  // The cut character's byte is consumed and the read ends there.
  EXPECT_EQ(dectest::decode_pieces(kCsEucJp, "A\xB0"),
            (std::vector<dectest::Piece>{{L"A", zevo::kEOF}}));
}

}  // namespace
