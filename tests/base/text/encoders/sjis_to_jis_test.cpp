// Shift_JIS to JIS X 0208: the arithmetic rule and the IBM extension table
// derived from code page 932.
#include "base/text/charset_id.h"
#include "base/text/sjis_to_jis.h"

#include "tests/base/text/encoders/encode_support.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

struct CodeCase {
  unsigned sjis;
  unsigned jis;
};

TEST(SjisToJis, StandardRuleOnBothLeadRangesAndTrailHalves) {
  const CodeCase cases[] = {
      {0x8140, 0x2121},  // ideographic space, first code
      {0x8180, 0x2160},  // trail from 0x80 on: one less
      {0x817E, 0x215F},  // last trail below 0x7F
      {0x819E, 0x217E},  // last trail of an odd row
      {0x819F, 0x2221},  // first trail of an even row
      {0x82A0, 0x2422},  // hiragana small a
      {0x889F, 0x3021},  // first level-1 kanji
      {0x9FFC, 0x5E7E},  // last code of the lower lead range
      {0xE040, 0x5F21},  // first code of the upper lead range
      {0xEAA4, 0x7426},  // last level-2 kanji
      {0xED40, 0x7921},  // NEC-selected IBM extensions, row 89
      {0xEEEF, 0x7C71},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.sjis);
    EXPECT_EQ(zevo::sjis_to_jis(c.sjis >> 8, c.sjis & 0xFF), c.jis);
    EXPECT_EQ(zevo::sjis_to_jis_standard(c.sjis >> 8, c.sjis & 0xFF), c.jis);
  }
}

TEST(SjisToJis, IbmExtensionsBecomeTheirFirstDuplicate) {
  std::vector<CodeCase> cases = {
      {0xFA54, 0x224C},                    // not sign: row 2
      {0xFA5B, 0x2268},                    // because: row 2
      {0xFA40, 0x7C71},                    // small roman numeral one: NEC-selected row 92
      {0xFB40, 0x7A63}, {0xFC4B, 0x7C6E},  // the last IBM extension character
  };
  for (unsigned k = 0; k < 10; ++k)
    cases.push_back({0xFA4A + k, 0x2D35 + k});  // roman numerals
  for (unsigned sjis : {0xFA7F, 0xFB7F, 0xFC4C, 0xFC4D, 0xFC4E, 0xFC4F, 0xFAFD, 0xFBFF}) {
    cases.push_back({sjis, zevo::kJisNoCharacter});  // no character in these cells
  }
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.sjis);
    ASSERT_TRUE(zevo::is_ibm_extension(c.sjis >> 8, c.sjis & 0xFF));
    EXPECT_EQ(zevo::sjis_to_jis(c.sjis >> 8, c.sjis & 0xFF), c.jis);
  }
  EXPECT_EQ(zevo::kJisNoCharacter, 0x2129);
}

TEST(SjisToJis, TheIbmAreaEndsAtFc4f) {
  EXPECT_FALSE(zevo::is_ibm_extension(0xFA, 0x3F));
  EXPECT_FALSE(zevo::is_ibm_extension(0xFC, 0x50));
  EXPECT_FALSE(zevo::is_ibm_extension(0xF9, 0xFC));
  EXPECT_TRUE(zevo::is_ibm_extension(0xFB, 0xFF));
  // Past the area the arithmetic rule applies again.
  EXPECT_EQ(zevo::sjis_to_jis(0xFC, 0x50), zevo::sjis_to_jis_standard(0xFC, 0x50));
}

wchar_t decode_932(unsigned sjis) {
  const char bytes[2] = {static_cast<char>(sjis >> 8), static_cast<char>(sjis)};
  wchar_t out[2];
  return MultiByteToWideChar(zevo::kCsShiftJis, MB_ERR_INVALID_CHARS, bytes, 2, out, 2) == 1
             ? out[0]
             : 0;
}

// Every character of the IBM area comes out as a JIS X 0208 code that code
// page 932 decodes to that same character.
TEST(SjisToJis, EveryIbmCharacterMapsToACodeOfTheSameCharacter) {
  int characters = 0;
  for (unsigned lead = 0xFA; lead <= 0xFC; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFF; ++trail) {
      if (!zevo::is_ibm_extension(lead, trail)) continue;
      unsigned sjis = lead << 8 | trail;
      SCOPED_TRACE(testing::Message() << std::hex << sjis);
      unsigned jis = zevo::sjis_to_jis(lead, trail);
      wchar_t c = trail <= 0xFC ? decode_932(sjis) : 0;
      if (!c) {
        EXPECT_EQ(jis, zevo::kJisNoCharacter);
        continue;
      }
      ++characters;
      ASSERT_TRUE((jis >> 8) >= 0x21 && (jis >> 8) <= 0x7E && (jis & 0xFF) >= 0x21 &&
                  (jis & 0xFF) <= 0x7E)
          << std::hex << jis;
      EXPECT_EQ(decode_932(lumora_test::jis_to_sjis(jis)), c) << std::hex << jis;
    }
  }
  EXPECT_EQ(characters, 388);  // 0xFA40..0xFC4B without the trail 0x7F cells
}

}  // namespace
