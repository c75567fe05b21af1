// The UTF-8 rule of detection: the counts of sequences over bytes, the rule
// at its edges, and the rule over text that the measurement found on each
// side of it.
#include "base/text/charset_id.h"
#include "base/text/utf8_validity.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zevo::charset_ids;
using zevo::Utf8Reading;

const uint8_t* bytes(const std::string& s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

TEST(Utf8Counts, WholeSequencesAndMaximalInvalidSubparts) {
  struct Case {
    std::string data;
    uint32_t multi_byte, two_byte, unusual, invalid;
    bool cut_at_end;
  };
  // clang-format off
  const Case cases[] = {
      {"plain", 0, 0, 0, 0, false},
      {"caf\xC3\xA9", 1, 1, 0, 0, false},
      {"\xE6\x97\xA5\xF0\x9F\x98\x80", 2, 0, 0, 0, false},
      {"\xF4\x8F\xBF\xBF\xEF\xBF\xBF", 2, 0, 0, 0, false},  // U+10FFFF and U+FFFF
      {"\xC0\xAF", 0, 0, 0, 2, false},                      // overlong: no lead, a stray byte
      {"\xE0\x80\xAF", 0, 0, 0, 3, false},                  // overlong three bytes
      {"\xED\xA0\x80", 0, 0, 0, 3, false},                  // a surrogate
      {"\xF4\x90\x80\x80", 0, 0, 0, 4, false},              // beyond U+10FFFF
      {"\xE6\x97(\xC3\xA9", 1, 1, 0, 1, false},             // a lead and a following byte, then "("
      {"\xFF\xFE\x80", 0, 0, 0, 3, false},
      {"ab\xE6\x97", 0, 0, 0, 0, true},
      {"\xC3\xA9\xFF\xF0\x9F\x98", 1, 1, 0, 1, true},
      // U+0080 and U+009F (controls), U+00A0, U+017F, U+0180, U+0218,
      // U+021C, U+0384, U+03CF, U+0400, U+045F, U+0460, U+07FF.
      {"\xC2\x80\xC2\x9F\xC2\xA0\xC5\xBF\xC6\x80\xC8\x98\xC8\x9C\xCE\x84\xCF\x8F\xD0\x80\xD1\x9F\xD1\xA0\xDF\xBF",
       13, 13, 7, 0, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    const zevo::Utf8Counts counts = zevo::count_utf8(bytes(c.data), c.data.size());
    const std::string what = testing::PrintToString(c.data);
    EXPECT_EQ(counts.multi_byte, c.multi_byte) << what;
    EXPECT_EQ(counts.two_byte, c.two_byte) << what;
    EXPECT_EQ(counts.unusual, c.unusual) << what;
    EXPECT_EQ(counts.invalid, c.invalid) << what;
    EXPECT_EQ(counts.cut_at_end, c.cut_at_end) << what;
  }
}

TEST(Utf8Rule, EdgesOfTheRule) {
  struct Case {
    const char* what;
    uint32_t multi_byte, unusual, invalid;
    bool cut_at_end, more_follows;
    int ansi;
    zevo::JapaneseReading japanese;
    Utf8Reading reading;
  };
  constexpr auto kInvalid = zevo::JapaneseReading::kInvalid;
  constexpr auto kClean = zevo::JapaneseReading::kClean;
  constexpr auto kProse = zevo::JapaneseReading::kProse;
  // clang-format off
  const Case cases[] = {
      {"ASCII",                             0, 0, 0, false, false, kCsLatin1,   kInvalid, Utf8Reading::kNotUtf8},
      {"one sequence",                      1, 0, 0, false, false, kCsLatin1,   kProse,   Utf8Reading::kValid},
      {"one sequence, 932, Japanese prose", 1, 0, 0, false, false, kCsShiftJis, kProse,   Utf8Reading::kNotUtf8},
      {"one sequence, 932, clean, usual",   1, 0, 0, false, false, kCsShiftJis, kClean,   Utf8Reading::kValid},
      {"one unusual, 932, clean",           1, 1, 0, false, false, kCsShiftJis, kClean,   Utf8Reading::kNotUtf8},
      {"one unusual, 1252, clean",          1, 1, 0, false, false, kCsLatin1,   kClean,   Utf8Reading::kValid},
      {"one unusual, 932, not Japanese",    1, 1, 0, false, false, kCsShiftJis, kInvalid, Utf8Reading::kValid},
      {"4 sequences, 932, Japanese prose",  4, 0, 0, false, false, kCsShiftJis, kProse,   Utf8Reading::kNotUtf8},
      {"5 sequences, 932, Japanese prose",  5, 1, 0, false, false, kCsShiftJis, kProse,   Utf8Reading::kValid},
      {"1 invalid in 4",                    4, 0, 1, false, false, kCsLatin1,   kInvalid, Utf8Reading::kDamaged},
      {"1 invalid in 4, 932",               4, 0, 1, false, false, kCsShiftJis, kInvalid, Utf8Reading::kDamaged},
      {"1 invalid in 3",                    3, 0, 1, false, false, kCsLatin1,   kInvalid, Utf8Reading::kNotUtf8},
      {"2 invalid in 8",                    8, 0, 2, false, false, kCsLatin1,   kInvalid, Utf8Reading::kDamaged},
      {"2 invalid in 7",                    7, 0, 2, false, false, kCsLatin1,   kInvalid, Utf8Reading::kNotUtf8},
      {"1 invalid in 100, Japanese too",  100, 0, 1, false, false, kCsLatin1,   kClean,   Utf8Reading::kNotUtf8},
      {"cut, more follows",                 1, 0, 0, true,  true,  kCsLatin1,   kInvalid, Utf8Reading::kValid},
      {"cut at the end of the file",        1, 0, 0, true,  false, kCsLatin1,   kInvalid, Utf8Reading::kNotUtf8},
      {"cut at the end, 4 sequences",       4, 0, 0, true,  false, kCsLatin1,   kInvalid, Utf8Reading::kDamaged},
  };
  // clang-format on
  for (const Case& c : cases) {
    zevo::Utf8Counts counts;
    counts.multi_byte = c.multi_byte;
    counts.unusual = c.unusual;
    counts.invalid = c.invalid;
    counts.cut_at_end = c.cut_at_end;
    EXPECT_EQ(zevo::judge_utf8(counts, c.more_follows, c.ansi, c.japanese), c.reading) << c.what;
  }
}

TEST(Utf8Rule, TextOnEachSideOfTheRule) {
  struct Case {
    const char* what;
    std::string data;
    Utf8Reading english, japanese;  // under the ANSI code pages 1252 and 932
  };
  // clang-format off
  const Case cases[] = {
      {"German, 15 sequences", "Größe, Übung, Äpfel und Öl. Größe, Übung, Äpfel und Öl. Größe, Übung, Äpfel und Öl.",
       Utf8Reading::kValid, Utf8Reading::kValid},
      // Sequences that Shift_JIS reads as half-width katakana alone: no prose.
      {"French, 3 sequences", "Un café crème, s'il vous plaît.", Utf8Reading::kValid, Utf8Reading::kValid},
      {"Portuguese, 1 sequence", "Não", Utf8Reading::kValid, Utf8Reading::kValid},
      {"an emoji", "ok \xF0\x9F\x98\x80", Utf8Reading::kValid, Utf8Reading::kValid},
      {"Cyrillic", "Да", Utf8Reading::kValid, Utf8Reading::kValid},
      // Of the measured Japanese samples that were valid UTF-8: " ﾏｲﾅｰ" in
      // Shift_JIS, " 年 9 " in EUC-JP.
      {"Shift_JIS half-width katakana", " \xCF\xB2\xC5\xB0", Utf8Reading::kValid, Utf8Reading::kNotUtf8},
      {"EUC-JP kanji", " \xC7\xAF 9 ", Utf8Reading::kValid, Utf8Reading::kNotUtf8},
      // "ﾄで設定さ" in Shift_JIS: Latin letters and an ideograph in UTF-8, but
      // kana and kanji in Shift_JIS.
      {"Shift_JIS prose", "\xC4\x82\xC5\x90\xDD\x92\xE8\x82\xB3", Utf8Reading::kValid, Utf8Reading::kNotUtf8},
      // A stray byte that Shift_JIS and EUC-JP have not either.
      {"German with a stray byte", "Grüße aus München!\xFF Schöne Grüße", Utf8Reading::kDamaged, Utf8Reading::kDamaged},
      // "日本語のテキストです。" in Shift_JIS: 11 invalid sequences, 2 multi-byte ones.
      {"Shift_JIS", "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67\x82\xC5\x82\xB7\x81\x42",
       Utf8Reading::kNotUtf8, Utf8Reading::kNotUtf8},
      // The EUC-JP sample of the measurement with the fewest invalid
      // sequences per multi-byte one: "ット」と呼ばれ、 同", 1 in 8.
      {"EUC-JP, 1 invalid in 8", "\xA5\xC3\xA5\xC8\xA1\xD7\xA4\xC8\xB8\xC6\xA4\xD0\xA4\xEC\xA1\xA2 \xC6\xB1",
       Utf8Reading::kNotUtf8, Utf8Reading::kNotUtf8},
  };
  // clang-format on
  for (const Case& c : cases) {
    const uint8_t* data = bytes(c.data);
    EXPECT_EQ(zevo::read_as_utf8(data, c.data.size(), false, kCsLatin1), c.english) << c.what;
    EXPECT_EQ(zevo::read_as_utf8(data, c.data.size(), false, kCsShiftJis), c.japanese) << c.what;
  }
}

}  // namespace
