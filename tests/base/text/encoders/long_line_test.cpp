// Lines far larger than the 64 KB conversion buffer and the file's 64 KB
// buffer: the conversion buffer grows, and nothing is lost or repeated at
// any buffer boundary.
#include "base/text/charset_id.h"
#include "tests/base/text/encoders/encode_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace zevo::charset_ids;

using lumora_test::EncodeRun;
using lumora_test::hex;
using lumora_test::to_hex;

struct LongLineCase {
  int charset;
  std::wstring unit;  // repeated to make the line
  size_t repeat;
  const char* each;    // hex of one unit's bytes
  const char* before;  // hex: before the repeated bytes
  const char* after;   // hex: after them, the line end and the line "x"
};

const LongLineCase kCases[] = {
    // Code page conversions of 80000 to 150000 bytes: one or two doublings.
    {kCsUtf8, L"\u4E9C", 50000, "E4 BA 9C", "", "0D 0A 78"},
    {kCsShiftJis, L"\u4E9C", 40000, "88 9F", "", "0D 0A 78"},
    {kCsEucJp, L"\u4E9C", 70000, "B0 A1", "", "0D 0A 78"},
    {kCsIso2022Jp, L"\u4E9C", 40000, "30 21", "1B 24 42", "1B 28 42 0D 0A 78"},
    {kCsIso2022Kr, L"\uAC00", 40000, "30 21", "0E", "0F 0D 0A 78"},
    {kCsIso2022Cn, L"\u554A", 40000, "30 21", "0E", "0F 0D 0A 78"},
    {kCsHz, L"\u554A", 70000, "30 21", "7E 7B", "7E 7D 0D 0A 78"},
    // The encoders with an exact rule, past their local buffers.
    {kCsLatin1, L"\u00E9", 100000, "E9", "", "0D 0A 78"},
    {kCsUtf5, L"\u4E9C", 30000, "4B 45 39 43", "", "54 51 4E 38"},  // "TQN8"
    {kCsUtf16Be, L"\u00E9", 70000, "00 E9", "", "00 0D 00 0A 00 78"},
    {kCsUtf16Le, L"\u00E9", 70000, "E9 00", "", "0D 00 0A 00 78 00"},
    {kCsUtf32Be, L"\U0001F600", 30000, "00 01 F6 00", "", "00 00 00 0D 00 00 00 0A 00 00 00 78"},
    {kCsUtf32Le, L"\U0001F600", 30000, "00 F6 01 00", "", "0D 00 00 00 0A 00 00 00 78 00 00 00"},
};

TEST(LongLines, ConvertWholeAcrossEveryBuffer) {
  EncodeRun run;
  for (const LongLineCase& c : kCases) {
    SCOPED_TRACE(c.charset);
    std::wstring line;
    std::string expected = hex(c.before);
    const std::string each = hex(c.each);
    for (size_t i = 0; i < c.repeat; ++i) {
      line += c.unit;
      expected += each;
    }
    expected += hex(c.after);
    std::string bytes = run.body(c.charset, {{line}, {L"\r\n", true}, {L"x"}});
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected)
        << "first difference at byte "
        << std::mismatch(bytes.begin(), bytes.end(), expected.begin()).first - bytes.begin();
  }
}

// After growing for one long line the buffer serves short and long lines
// alike.
TEST(LongLines, GrownBufferKeepsWorking) {
  EncodeRun run;
  std::wstring long_line(200000, L'\u3042');  // 600000 bytes of UTF-8
  std::string long_bytes;
  for (size_t i = 0; i < long_line.size(); ++i)
    long_bytes += hex("E3 81 82");
  std::string bytes = run.body(kCsUtf8, {{L"a"}, {long_line}, {L"b"}, {long_line}, {L"c"}});
  EXPECT_TRUE(bytes == "a" + long_bytes + "b" + long_bytes + "c");
}

}  // namespace
