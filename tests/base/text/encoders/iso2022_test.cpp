// ISO-2022-KR, ISO-2022-CN and HZ: shifts into and out of double-byte mode,
// per call.
#include "base/text/charset_id.h"
#include "tests/base/text/encoders/encode_support.h"

#include <gtest/gtest.h>

namespace {

using namespace zevo::charset_ids;

using lumora_test::EncoderCall;
using lumora_test::EncodeRun;
using lumora_test::hex;
using lumora_test::to_hex;

struct ShiftCase {
  int charset;
  std::vector<EncoderCall> calls;
  const char* body;  // hex
};

// U+AC00 (Hangul ga) and U+554A are B0 A1 in code pages 949 and 936.
const ShiftCase kCases[] = {
    {kCsIso2022Kr, {{L"\uAC00"}}, "0E 30 21 0F"},
    {kCsIso2022Kr, {{L"\uAC00\uAC01A\uAC00"}}, "0E 30 21 30 22 0F 41 0E 30 21 0F"},
    {kCsIso2022Kr, {{L"\uAC00"}, {L"\uAC00"}}, "0E 30 21 0F 0E 30 21 0F"},  // each call closes
    {kCsIso2022Kr, {{L"AB"}, {L"\r\n", true}}, "41 42 0D 0A"},
    {kCsIso2022Kr, {{L"~"}}, "7E"},
    {kCsIso2022Kr, {{L"\uAC00\u0080"}}, "0E 30 21 0F"},  // 949 writes U+0080 as a lone 0x80
    {kCsIso2022Cn, {{L"\u554A"}}, "0E 30 21 0F"},
    {kCsIso2022Cn, {{L"a\u554A\u554Ab"}, {L"\n", true}}, "61 0E 30 21 30 21 0F 62 0A"},
    {kCsIso2022Cn, {{L"\u554A\u554A"}, {L"\u20AC"}}, "0E 30 21 30 21 0F"},  // 936: U+20AC is 0x80
    {kCsHz, {{L"\u554A~"}}, "7E 7B 30 21 7E 7D 7E 7E"},
    {kCsHz, {{L"~~"}}, "7E 7E 7E 7E"},
    {kCsHz,
     {{L"\u554A"}, {L"\r\n", true}, {L"x\u554A"}},
     "7E 7B 30 21 7E 7D 0D 0A 78 7E 7B 30 21 7E 7D"},
    {kCsHz, {{L"\u554A\u20AC"}}, "7E 7B 30 21 7E 7D"},
};

TEST(Iso2022Encoder, ShiftsPerCall) {
  EncodeRun run;
  for (const ShiftCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.charset << ": " << c.body);
    EXPECT_EQ(to_hex(run.body(c.charset, c.calls)), to_hex(hex(c.body)));
  }
}

TEST(Iso2022Encoder, DesignationOnceAtTheStartOfTheFile) {
  EncodeRun run;
  const std::vector<EncoderCall> lines = {{L"\uAC00"}, {L"\r\n", true}, {L"\uAC00"}};
  EXPECT_EQ(to_hex(run.file(kCsIso2022Kr, lines)),
            to_hex(hex("1B 24 29 43 0E 30 21 0F 0D 0A 0E 30 21 0F")));
  EXPECT_EQ(to_hex(run.file(kCsHz, {{L"\u554A"}})), to_hex(hex("7E 7B 30 21 7E 7D")));
}

}  // namespace
