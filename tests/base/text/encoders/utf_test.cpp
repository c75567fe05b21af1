// The encoders with an exact rule of their own: UTF-16, UTF-32, UTF-5 and
// Latin-1.
#include "base/text/charset_id.h"
#include "tests/base/text/encoders/encode_support.h"

#include <gtest/gtest.h>

namespace {

using namespace zevo::charset_ids;

using lumora_test::EncodeRun;
using lumora_test::hex;
using lumora_test::to_hex;

// The signature goes out once, before the first line, and CR and LF each become a full two-byte
// unit. The two expected strings hold the same units with the bytes of each swapped.
TEST(Utf16Encoder, LinesWithSignatureAndCrLf) {
  EncodeRun run;
  EXPECT_EQ(to_hex(run.file(kCsUtf16BeBom, {{L"A"}, {L"\r\n", true}, {L"B"}})),
            to_hex(hex("FE FF 00 41 00 0D 00 0A 00 42")));
  EXPECT_EQ(to_hex(run.file(kCsUtf16LeBom, {{L"A"}, {L"\r\n", true}, {L"B"}})),
            to_hex(hex("FF FE 41 00 0D 00 0A 00 42 00")));
}

TEST(Utf16Encoder, UnitsGoOutAsTheyAreLoneSurrogatesIncluded) {
  EncodeRun run;
  // The text mixes a low surrogate without a partner, a proper pair, 0xFFFF, a zero and a high
  // surrogate at the very end. An encoder that checked pairs or stopped at a zero would fail here.
  const std::wstring text = {0xDC00, L'x', 0xD83D, 0xDE00, 0xFFFF, 0x0000, 0xD800};
  EXPECT_EQ(to_hex(run.body_of(kCsUtf16Be, text)),
            to_hex(hex("DC 00 00 78 D8 3D DE 00 FF FF 00 00 D8 00")));
  EXPECT_EQ(to_hex(run.body_of(kCsUtf16Le, text)),
            to_hex(hex("00 DC 78 00 3D D8 00 DE FF FF 00 00 00 D8")));
}

struct Utf32Case {
  // Each string is handed over as one encoder call, so the split into strings decides which
  // surrogates can meet.
  std::vector<std::wstring> calls;
  const char* le;  // hex, UTF-32LE
};

// A joined pair is 0x10000 + high part * 0x400 + low part, with ten bits from each unit: D83D DE00
// gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The same sum over an unchecked second unit turns D800
// and 'A' into 0x10041.
TEST(Utf32Encoder, PairsAreCombinedWithinOneCallOnly) {
  const Utf32Case cases[] = {
      {{L"\U0001F600"}, "00 F6 01 00"},
      {{L"A\U0010FFFF"}, "41 00 00 00 FF FF 10 00"},
      {{{0xD800}}, "00 D8 00 00"},                        // high surrogate as the last unit
      {{{0xDC00, L'a'}}, "00 DC 00 00 61 00 00 00"},      // low surrogate alone
      {{{0xD83D}, {0xDE00}}, "3D D8 00 00 00 DE 00 00"},  // a pair split between calls
      {{{0xD800, L'A'}}, "41 00 01 00"},  // the unit after a high surrogate is taken unchecked
      {{{0xDBFF, 0xDBFF, 0xDC00}}, "FF FF 10 00 00 DC 00 00"},
      {{L""}, ""},
  };
  EncodeRun run;
  for (const Utf32Case& c : cases) {
    std::vector<lumora_test::EncoderCall> calls;
    for (const std::wstring& text : c.calls)
      calls.push_back({text});
    std::string le = hex(c.le);
    std::string be;
    // The big-endian expectation is the little-endian one with every group of four bytes reversed;
    // an empty string skips the loop and stays empty.
    for (size_t i = 0; i + 4 <= le.size(); i += 4)
      be += {le[i + 3], le[i + 2], le[i + 1], le[i]};
    SCOPED_TRACE(c.le);
    EXPECT_EQ(to_hex(run.body(kCsUtf32Le, calls)), to_hex(le));
    EXPECT_EQ(to_hex(run.body(kCsUtf32Be, calls)), to_hex(be));
  }
  EXPECT_EQ(to_hex(run.file(kCsUtf32LeBom, {{L"\U0001F600"}})),
            to_hex(hex("FF FE 00 00 00 F6 01 00")));
  EXPECT_EQ(to_hex(run.file(kCsUtf32BeBom, {{L"\U0001F600"}})),
            to_hex(hex("00 00 FE FF 00 01 F6 00")));
}

struct UnitCase {
  wchar_t unit;
  // Plain characters in the UTF-5 test, but hex digits in the Latin-1 test, which passes them
  // through hex() first.
  const char* bytes;
};

// The first digit of a unit is written as a letter from G (0) to V (15), the rest as ordinary hex
// digits, and leading zeros are dropped. 0x4E9C starts with 4, so it becomes K followed by E9C;
// zero itself keeps one digit, G.
TEST(Utf5Encoder, EachUnitByItsMostSignificantDigitGroup) {
  const UnitCase cases[] = {
      {0x0000, "G"},    {0x000A, "Q"},    {0x000F, "V"},    {0x0010, "H0"},  {0x00E9, "U9"},
      {0x00FF, "VF"},   {0x0100, "H00"},  {0x0ABC, "QBC"},  {0x0FFF, "VFF"}, {0x1000, "H000"},
      {0x4E9C, "KE9C"}, {0xD83D, "T83D"}, {0xFFFF, "VFFF"},
  };
  EncodeRun run;
  std::wstring all;
  std::string all_bytes;
  for (const UnitCase& c : cases) {
    const std::string expected = c.bytes;
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(run.body_of(kCsUtf5, std::wstring(1, c.unit)), expected);
    EXPECT_EQ(run.body_by_char(kCsUtf5, std::wstring(1, c.unit)), expected);
    // The units are also encoded as one run without separators, which stays readable because only
    // the first digit of a unit is a letter from G to V.
    all += c.unit;
    all_bytes += expected;
  }
  EXPECT_EQ(run.body_of(kCsUtf5, all), all_bytes);
  EXPECT_EQ(run.file(kCsUtf5, {{L"A"}, {L"\r\n", true}}), "K1TQ");  // no leading bytes
}

// The mapping is strictly by value: 0x80 stays the byte 80, and the euro sign 0x20AC becomes a
// question mark although Windows-1252 has a byte for it.
TEST(Latin1Encoder, UnitsBelow256AsBytesOthersAsQuestionMark) {
  const UnitCase cases[] = {
      {0x00E9, "E9"}, {0x0100, "3F"}, {0x0000, "00"}, {0x0080, "80"},
      {0x00FF, "FF"}, {0x20AC, "3F"}, {0xD800, "3F"}, {0xFFFF, "3F"},
  };
  EncodeRun run;
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(to_hex(run.body_of(kCsLatin1, std::wstring(1, c.unit))), to_hex(hex(c.bytes)));
    EXPECT_EQ(to_hex(run.body_by_char(kCsLatin1, std::wstring(1, c.unit))), to_hex(hex(c.bytes)));
  }
  EXPECT_EQ(run.file(kCsLatin1, {{L"caf\u00E9"}, {L"\n", true}}), "caf\xE9\n");
}

TEST(Utf16Encoder, BigEndianUnitByUnitGivesTheSameBytes) {
  EncodeRun run;
  // The pair D83D DE00 is cut apart here, which is harmless in UTF-16 because no unit's bytes
  // depend on its neighbour.
  const std::wstring text = {L'A', 0xD83D, 0xDE00, 0x00E9, 0xDC00};
  EXPECT_EQ(to_hex(run.body_by_char(kCsUtf16Be, text)),
            to_hex(hex("00 41 D8 3D DE 00 00 E9 DC 00")));
}

}  // namespace
