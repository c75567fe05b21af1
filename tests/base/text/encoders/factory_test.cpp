// Every character set identifier: the leading bytes of its files and which
// encoding its encoder writes, told apart by a probe text per identifier.
#include "base/text/charset_id.h"
#include "tests/base/text/encoders/encode_support.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using namespace zevo::charset_ids;

using lumora_test::EncodeRun;
using lumora_test::hex;
using lumora_test::to_hex;

struct IdentifierCase {
  int charset;
  const wchar_t* probe;
  const char* leading;  // hex
  const char* body;     // hex
};

// The probes tell neighbouring encoders apart: "€" is 80 in code page 1252
// but "?" for Latin-1, the surrogate pair shows UTF-16 against UTF-32, and
// the ISO-2022 forms differ from their code pages by shifts and escapes.
const IdentifierCase kIdentifiers[] = {
    {kCsUtf8Sig, L"A\u00E9", "EF BB BF", "41 C3 A9"},
    {kCsUtf8, L"A\u00E9", "", "41 C3 A9"},
    {kCsUtf7, L"A\u00E9", "", "41 2B 41 4F 6B 2D"},  // A+AOk-
    {kCsShiftJis, L"A\u4E9C\uFF71", "", "41 88 9F B1"},
    {kCsEucJp, L"A\u4E9C\uFF71", "", "41 B0 A1 8E B1"},
    {kCsIso2022Jp, L"A\u4E9C\uFF71", "1B 28 42", "41 1B 24 42 30 21 1B 28 49 31 1B 28 42"},
    {kCsUtf5, L"A\u00E9", "", "4B 31 55 39"},  // K1U9
    {kCsUtf16BeBom, L"A\U0001F600", "FE FF", "00 41 D8 3D DE 00"},
    {kCsUtf16Be, L"A\U0001F600", "", "00 41 D8 3D DE 00"},
    {kCsUtf16LeBom, L"A\U0001F600", "FF FE", "41 00 3D D8 00 DE"},
    {kCsUtf16Le, L"A\U0001F600", "", "41 00 3D D8 00 DE"},
    {kCsUtf32BeBom, L"A\U0001F600", "00 00 FE FF", "00 00 00 41 00 01 F6 00"},
    {kCsUtf32Be, L"A\U0001F600", "", "00 00 00 41 00 01 F6 00"},
    {kCsUtf32LeBom, L"A\U0001F600", "FF FE 00 00", "41 00 00 00 00 F6 01 00"},
    {kCsUtf32Le, L"A\U0001F600", "", "41 00 00 00 00 F6 01 00"},
    {kCsLatin1, L"A\u00E9\u20AC", "", "41 E9 3F"},
    {kCsLatin2, L"A\u0161\u20AC", "", "41 9A 80"},
    {kCsEucKr, L"A\uAC00", "", "41 B0 A1"},
    {kCsIso2022Kr, L"A\uAC00", "1B 24 29 43", "41 0E 30 21 0F"},
    {kCsGb2312, L"A\u554A", "", "41 B0 A1"},
    {kCsIso2022Cn, L"A\u554A", "1B 24 29 41", "41 0E 30 21 0F"},
    {kCsHz, L"A\u554A", "", "41 7E 7B 30 21 7E 7D"},
    {kCsBig5, L"A\u4E00", "", "41 A4 40"},
    {kCsDosUs, L"A\u00E9", "", "41 82"},
};

TEST(EncoderFactory, EachIdentifierHasItsLeadingBytesAndEncoding) {
  EncodeRun run;
  for (const IdentifierCase& c : kIdentifiers) {
    SCOPED_TRACE(c.charset);
    EXPECT_EQ(to_hex(run.file(c.charset, {})), to_hex(hex(c.leading)));
    EXPECT_EQ(to_hex(run.body_of(c.charset, c.probe)), to_hex(hex(c.body)));
  }
}

TEST(EncoderFactory, LeadingBytesComeOnlyOnceBeforeAllText) {
  EncodeRun run;
  EXPECT_EQ(to_hex(run.file(kCsUtf8Sig, {{L"a"}, {L"\r\n", true}, {L"b"}})),
            to_hex(hex("EF BB BF 61 0D 0A 62")));
  EXPECT_EQ(to_hex(run.file(kCsUtf8, {{L"a"}, {L"\r\n", true}, {L"b"}})),
            to_hex(hex("61 0D 0A 62")));
}

TEST(EncoderFactory, AnIdentifierOfNoEncodingWritesTheAnsiCodePage) {
  EncodeRun run;
  const std::wstring text = L"Ab\u00E9\u4E9C\u0416";
  char ansi_bytes[64];
  int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), ansi_bytes,
                              sizeof ansi_bytes, nullptr, nullptr);
  ASSERT_GT(n, 0);
  std::string ansi(ansi_bytes, n);
  EXPECT_EQ(to_hex(run.body_of(-11, text)), to_hex(ansi));
  EXPECT_EQ(run.file(-11, {}), "");
}

}  // namespace
