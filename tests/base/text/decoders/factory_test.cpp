// make_decoder: which decoder, with which settings, each identifier gets,
// seen through what it makes of bytes that the candidates read differently.
#include "tests/base/text/decoders/decoder_test_util.h"

#include <gtest/gtest.h>

namespace {

using dectest::decode_joined;
using dectest::hex;

TEST(MakeDecoder, EachIdentifierGetsItsDecoder) {
  const struct {
    int charset;
    std::string bytes;
    std::wstring text;
  } cases[] = {
      {1252, "\x80\xE9", L"\x0080\x00E9"},  // Latin-1, not the code page's euro sign
      {65000, "+ZeVnLIqe-", L"\x65E5\x672C\x8A9E"},
      {-2, "K1J042", L"A\x3042"},
      {-3, hex("FE FF 00 41 00"), L"A"},  // big-endian, end rounded down
      {-5, hex("00 41 30 42"), L"A\x3042"},
      {-4, hex("FF FE 41 00 42"), L"A"},
      {-6, hex("41 00 42 30"), L"A\x3042"},
      {-7, hex("00 00 FE FF 00 01 F6 00 00"), L"\xD83D\xDE00"},
      {-9, hex("00 01 F6 00 00 00 00 41"),
       L"\xD83D\xDE00"
       L"A"},
      {-8, hex("FF FE 00 00 00 F6 01 00 41"), L"\xD83D\xDE00"},
      {-10, hex("00 F6 01 00 41 00 00 00"),
       L"\xD83D\xDE00"
       L"A"},
      {-933,
       "\xB1"
       "\x1B$B"
       "0!",
       L"\xFF71\x4E9C"},
      {-932,
       "\xB0\xA1"
       "\x8E\xB1",
       L"\x4E9C\xFF71"},
      {-950,
       "\xB0\xA1"
       "\x1B$)A"
       "\x0E"
       "0!",
       L"\xAC00\xAC00"},
      {-936,
       "\xB0\xA1"
       "~{",
       L"\x554A~{"},
      {-937,
       "\xB0\xA1"
       "~~",
       L"\x554A~"},
      {-65001, "\xEF\xBB\xBF\xC3\xA9", L"\x00E9"},
      {65001, "\xEF\xBB\xBF\xC3\xA9", L"\x00E9"},
      {932, "\x82\xA0", L"\x3042"},
      {949, "\xB0\xA1", L"\xAC00"},
      {936, "\xB0\xA1", L"\x554A"},
      {950, "\xA4\x40", L"\x4E00"},
      {437, "\x80", L"\x00C7"},
      {1250, "\x8A", L"\x0160"},
      {1251, "\xC0", L"\x0410"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.charset);
    EXPECT_EQ(decode_joined(c.charset, c.bytes), c.text);
  }
}

}  // namespace
