// make_decoder: which decoder, with which settings, each identifier gets,
// seen through what it makes of bytes that the candidates read differently.
#include "base/text/charset_id.h"
#include "tests/base/text/decoders/decoder_test_util.h"

#include <gtest/gtest.h>

namespace {

using namespace zevo::charset_ids;

using dectest::decode_joined;
using dectest::hex;

// The same bytes recur across rows so that a wrong decoder or wrong preset shows: B0 A1 must give
// U+4E9C for EUC-JP, U+AC00 for the Korean settings and U+554A for the Chinese ones. In the
// ISO-2022-KR row the pair comes out as U+AC00 both before and after an escape naming another set,
// so that escape must not replace the preset.
TEST(MakeDecoder, EachIdentifierGetsItsDecoder) {
  const struct {
    int charset;
    // Rows with NUL bytes go through hex(), since a std::string built from a plain literal stops
    // at the first NUL.
    std::string bytes;
    // UTF-16 units: U+1F600 less 0x10000 is 0xF600, whose upper and lower ten bits, 0x3D and
    // 0x200, give D83D DE00.
    std::wstring text;
  } cases[] = {
      {kCsLatin1, "\x80\xE9", L"\x0080\x00E9"},  // Latin-1, not the code page's euro sign
      {kCsUtf7, "+ZeVnLIqe-", L"\x65E5\x672C\x8A9E"},
      {kCsUtf5, "K1J042", L"A\x3042"},
      {kCsUtf16BeBom, hex("FE FF 00 41 00"), L"A"},  // big-endian, end rounded down
      {kCsUtf16Be, hex("00 41 30 42"), L"A\x3042"},
      {kCsUtf16LeBom, hex("FF FE 41 00 42"), L"A"},
      {kCsUtf16Le, hex("41 00 42 30"), L"A\x3042"},
      {kCsUtf32BeBom, hex("00 00 FE FF 00 01 F6 00 00"), L"\xD83D\xDE00"},
      {kCsUtf32Be, hex("00 01 F6 00 00 00 00 41"),
       L"\xD83D\xDE00"
       L"A"},
      {kCsUtf32LeBom, hex("FF FE 00 00 00 F6 01 00 41"), L"\xD83D\xDE00"},
      {kCsUtf32Le, hex("00 F6 01 00 41 00 00 00"),
       L"\xD83D\xDE00"
       L"A"},
      {kCsIso2022Jp,
       "\xB1"
       "\x1B$B"
       "0!",
       L"\xFF71\x4E9C"},
      {kCsEucJp,
       "\xB0\xA1"
       "\x8E\xB1",
       L"\x4E9C\xFF71"},
      {kCsIso2022Kr,
       "\xB0\xA1"
       "\x1B$)A"
       "\x0E"
       "0!",
       L"\xAC00\xAC00"},
      {kCsIso2022Cn,
       "\xB0\xA1"
       "~{",
       L"\x554A~{"},
      {kCsHz,
       "\xB0\xA1"
       "~~",
       L"\x554A~"},
      {kCsUtf8Sig, "\xEF\xBB\xBF\xC3\xA9", L"\x00E9"},
      {kCsUtf8, "\xEF\xBB\xBF\xC3\xA9", L"\x00E9"},
      {kCsShiftJis, "\x82\xA0", L"\x3042"},
      {kCsEucKr, "\xB0\xA1", L"\xAC00"},
      {kCsGb2312, "\xB0\xA1", L"\x554A"},
      {kCsBig5, "\xA4\x40", L"\x4E00"},
      {kCsDosUs, "\x80", L"\x00C7"},
      {kCsLatin2, "\x8A", L"\x0160"},
      {kCsCyrillic, "\xC0", L"\x0410"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.charset);
    EXPECT_EQ(decode_joined(c.charset, c.bytes), c.text);
  }
}

}  // namespace
