// EUC-JP and ISO-2022-JP: both go through code page 932 and the Shift_JIS to
// JIS X 0208 rule.
#include "base/text/charset_id.h"
#include "tests/base/text/encoders/encode_support.h"

#include <gtest/gtest.h>

namespace {

using lumora_test::EncoderCall;
using lumora_test::EncodeRun;
using lumora_test::hex;
using lumora_test::to_hex;

struct JapaneseCase {
  std::vector<EncoderCall> calls;
  const char* euc;  // hex
  const char* jis;  // hex, ISO-2022-JP without the leading bytes
};

// ESC ( B = 1B 28 42, ESC ( I = 1B 28 49, ESC $ B = 1B 24 42.
const JapaneseCase kCases[] = {
    {{{L"A"}}, "41", "41"},
    {{{L""}}, "", ""},
    {{{L"\uFF71"}}, "8E B1", "1B 28 49 31 1B 28 42"},                 // half-width katakana
    {{{L"\uFF71\uFF72"}}, "8E B1 8E B2", "1B 28 49 31 32 1B 28 42"},  // one escape per run
    {{{L"\u4E9C"}}, "B0 A1", "1B 24 42 30 21 1B 28 42"},
    {{{L"\u4E9C\u5516"}}, "B0 A1 B0 A2", "1B 24 42 30 21 30 22 1B 28 42"},
    {{{L"\u4E9CA"}}, "B0 A1 41", "1B 24 42 30 21 1B 28 42 41"},
    {{{L"A\uFF71\u4E9CB"}}, "41 8E B1 B0 A1 42", "41 1B 28 49 31 1B 24 42 30 21 1B 28 42 42"},
    {{{L"\u3042"}}, "A4 A2", "1B 24 42 24 22 1B 28 42"},  // hiragana a
    // Code page 932 writes these as IBM extensions or NEC specials; they come
    // out as their JIS X 0208 duplicates.
    {{{L"\u2170"}}, "FC F1", "1B 24 42 7C 71 1B 28 42"},  // small roman numeral one
    {{{L"\u2160"}}, "AD B5", "1B 24 42 2D 35 1B 28 42"},  // roman numeral one
    {{{L"\uFFE2"}}, "A2 CC", "1B 24 42 22 4C 1B 28 42"},  // not sign
    {{{L"\u2235"}}, "A2 E8", "1B 24 42 22 68 1B 28 42"},  // because
    {{{L"\u7E8A"}}, "F9 A1", "1B 24 42 79 21 1B 28 42"},  // first IBM extension kanji
    // Each call starts and ends in ASCII mode.
    {{{L"\u4E9C"}, {L"\u4E9C"}}, "B0 A1 B0 A1", "1B 24 42 30 21 1B 28 42 1B 24 42 30 21 1B 28 42"},
    {{{L"\u4E9C"}, {L"\r\n", true}}, "B0 A1 0D 0A", "1B 24 42 30 21 1B 28 42 0D 0A"},
    // U+0080 is a single byte 0x80 in code page 932; as the last byte it has
    // no trail byte and is dropped, even with older bytes behind it in the
    // conversion buffer.
    {{{L"\u4E9C\u0080"}}, "B0 A1", "1B 24 42 30 21 1B 28 42"},
    {{{L"\u4E9C\u4E9C"}, {L"\u0080"}}, "B0 A1 B0 A1", "1B 24 42 30 21 30 21 1B 28 42"},
};

TEST(JapaneseEncoders, EucAndIso2022JpByCase) {
  EncodeRun run;
  for (const JapaneseCase& c : kCases) {
    SCOPED_TRACE(c.euc);
    EXPECT_EQ(to_hex(run.body(zevo::kCsEucJp, c.calls)), to_hex(hex(c.euc)));
    EXPECT_EQ(to_hex(run.body(zevo::kCsIso2022Jp, c.calls)), to_hex(hex(c.jis)));
  }
}

TEST(JapaneseEncoders, Iso2022JpFileEscapesEveryLine) {
  EncodeRun run;
  const std::vector<EncoderCall> lines = {
      {L"\uFF71\u4E9C"}, {L"\r\n", true}, {L"\uFF71\u4E9C"}, {L"\r\n", true}, {L"a"}};
  EXPECT_EQ(to_hex(run.file(zevo::kCsIso2022Jp, lines)),
            to_hex(hex("1B 28 42"
                       "1B 28 49 31 1B 24 42 30 21 1B 28 42 0D 0A"
                       "1B 28 49 31 1B 24 42 30 21 1B 28 42 0D 0A"
                       "61")));
  EXPECT_EQ(to_hex(run.file(zevo::kCsEucJp, lines)),
            to_hex(hex("8E B1 B0 A1 0D 0A 8E B1 B0 A1 0D 0A 61")));
}

}  // namespace
