// The check for characters a save cannot write as themselves: a table of
// texts and target character sets with the characters each loses, and a
// model test that holds the check against the real writer and reader: a line
// reads back as it was exactly when the check finds nothing in it.
#include "base/text/unwritable.h"

#include "base/text/charset_id.h"
#include "base/text/decoder.h"
#include "tests/base/text/encoders/encode_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace zevo::charset_ids;

using lumora_test::EncoderCall;
using lumora_test::EncodeRun;

std::vector<std::wstring> split_lines(const std::wstring& text) {
  std::vector<std::wstring> lines(1);
  for (wchar_t unit : text) {
    if (unit == L'\n') {
      lines.emplace_back();
    } else {
      lines.back() += unit;
    }
  }
  return lines;
}

zevo::UnwritableReport check(int charset, const std::vector<std::wstring>& lines) {
  zevo::UnwritableCheck check(charset);
  for (const std::wstring& line : lines)
    check.check_line(line.data(), line.size());
  return check.report();
}

// "1:0:U+00E9" for readable failures.
std::string describe(const zevo::UnwritableReport& report) {
  std::string text = std::to_string(report.count) + " lost";
  char part[48];
  for (uint32_t i = 0; i < report.listed; ++i) {
    const zevo::UnwritableChar& c = report.first[i];
    std::snprintf(part, sizeof part, ", %u:%u:U+%04X", c.line, c.column, c.code_point);
    text += part;
  }
  return text;
}

struct LostCase {
  const wchar_t* text;  // lines split at "\n"
  int charset;
  // The expected report, in the form of describe().
  const char* lost;
};

const LostCase kLostCases[] = {
    // Nothing lost: what each character set holds.
    {L"int main(void) {\n\treturn 0; /* ~+-\\ */\n}", kCsShiftJis, "0 lost"},
    {L"\u65E5\u672C\u8A9E\uFF71\u2460\u2170\u00A7", kCsShiftJis, "0 lost"},
    {L"a\U0001F600b\n\xD800\xDC00", kCsUtf8, "0 lost"},
    {L"a\U0001F600b", kCsUtf16Le, "0 lost"},
    {L"a\U0001F600b", kCsUtf32BeBom, "0 lost"},
    {L"a\U0001F600b\u00E9", kCsUtf5, "0 lost"},
    {L"a\U0001F600b\u00E9+~-\\", kCsUtf7, "0 lost"},
    {L"\u00E9\u00FF\u00A0", kCsLatin1, "0 lost"},
    {L"\u0161\u20AC", kCsLatin2, "0 lost"},
    {L"\u221E", kCsShiftJis, "0 lost"},
    // Surrogate pairs, one character each, and lone surrogates.
    {L"\U0001F600", kCsShiftJis, "1 lost, 0:0:U+1F600"},
    {L"x\n\U0001F600\U0001F600", kCsGb2312, "2 lost, 1:0:U+1F600, 1:2:U+1F600"},
    {L"a\xD800"
     L"b\xDC00",
     kCsUtf8, "2 lost, 0:1:U+D800, 0:3:U+DC00"},
    {L"a\xD800"
     L"b\xDC00",
     kCsUtf16Be, "0 lost"},
    {L"\xD800"
     L"b",
     kCsUtf5, "0 lost"},
    // UTF-32 pairs a high surrogate with any unit after it.
    {L"\xD800"
     L"b",
     kCsUtf32Le, "1 lost, 0:0:U+D800"},
    // Best-fit look-alikes and default characters.
    {L"caf\u00E9", kCsShiftJis, "1 lost, 0:3:U+00E9"},
    {L"\u221E\uFF21", kCsLatin2, "2 lost, 0:0:U+221E, 0:1:U+FF21"},
    {L"\u00A5", kCsShiftJis, "1 lost, 0:0:U+00A5"},
    {L"\u4E9C", kCsCyrillic, "1 lost, 0:0:U+4E9C"},
    // Latin-1 keeps U+0000-U+00FF only.
    {L"\u00FF\u0100\u20AC", kCsLatin1, "2 lost, 0:1:U+0100, 0:2:U+20AC"},
    // The encodings by way of Shift_JIS, EUC-KR and GB 2312.
    {L"\uFF71\u4E9C\u2170\u00E9", kCsEucJp, "1 lost, 0:3:U+00E9"},
    {L"\uFF71\u4E9C\n\u00E9", kCsIso2022Jp, "1 lost, 1:0:U+00E9"},
    {L"\uAC00\uAC02", kCsIso2022Kr, "1 lost, 0:1:U+AC02"},  // AC02 is UHC beyond KS X 1001
    {L"\uAC02", kCsEucKr, "0 lost"},
    {L"\u554A\u4E02", kCsIso2022Cn, "1 lost, 0:1:U+4E02"},  // 4E02 is GBK beyond GB 2312
    {L"\u554A~\u4E02", kCsHz, "1 lost, 0:2:U+4E02"},
    {L"\u4E02", kCsGb2312, "0 lost"},
    // Single bytes in the lead-byte range, dropped or paired by the shifts.
    // Whether such a pair reads back as the two depends on the next one.
    {L"\u0080a\n\u0080\n\u0080\u4E9C", kCsEucJp, "2 lost, 1:0:U+0080, 2:0:U+0080"},
    {L"\u20ACa", kCsHz, "1 lost, 0:0:U+20AC"},
    // Controls the stateful decoders take for shifts and escapes.
    {L"a\x1B(Jb", kCsIso2022Jp, "1 lost, 0:1:U+001B"},
    {L"a\x0E"
     L"b\x0F",
     kCsIso2022Kr, "2 lost, 0:1:U+000E, 0:3:U+000F"},
    {L"\x1B$A", kCsEucJp, "1 lost, 0:0:U+001B"},
    {L"\x0E"
     L"a",
     kCsHz, "1 lost, 0:0:U+000E"},
    {L"\x0E"
     L"a\x0F",
     kCsShiftJis, "0 lost"},
    // U+FEFF: a character anywhere, read as the mark only at the very start
    // of a file in a form without one.
    {L"\uFEFFa\uFEFF\n\uFEFF", kCsUtf8, "1 lost, 0:0:U+FEFF"},
    {L"\uFEFFa", kCsUtf8Sig, "0 lost"},
    {L"\uFEFFa\uFEFF\n\uFEFF", kCsUtf16Le, "1 lost, 0:0:U+FEFF"},
    {L"\uFEFFa\uFEFF\n\uFEFF", kCsUtf32Be, "1 lost, 0:0:U+FEFF"},
    {L"\uFEFFa\uFEFF", kCsUtf16LeBom, "0 lost"},
    {L"\uFEFFa\uFEFF", kCsUtf32BeBom, "0 lost"},
    {L"\uFEFFa\uFEFF", kCsUtf5, "0 lost"},
    {L"\uFEFFa\uFEFF", kCsUtf7, "0 lost"},
    // Lines of eight units and more take the fast tests' blocks; the unit
    // that fails them sits in the first, a middle and the last, overlapping
    // block.
    {L"\u00E9bcdefghijklmnopq", kCsUtf8, "0 lost"},
    {L"abcdefgh\u00E9jklmnopq\nabcdefghijklmnopqrstu\u00E9", kCsShiftJis,
     "2 lost, 0:8:U+00E9, 1:21:U+00E9"},
    {L"abcdefghijklmnopqrstuvw\xD800", kCsUtf8, "1 lost, 0:23:U+D800"},
    {L"\tint x = 1; /* tab, then plain ASCII */ \x1B", kCsIso2022Jp, "1 lost, 0:40:U+001B"},
    {L"\tint x = 1; /* tab, then plain ASCII */", kCsHz, "0 lost"},
    {L"0123456789\x0F", kCsIso2022Cn, "1 lost, 0:10:U+000F"},
    // UTF-7 is checked a line at a time: runs of base64 and what ends them.
    {L"a\u00E9-b\u00E9\u00E9A+-~\\\U0001F600\xDC00", kCsUtf7, "0 lost"},
    // More than the report lists: all are counted, the first five placed.
    {L"\u00E9\n\n\u00E9x\u00E9\n\u00E9\u00E9\u00E9", kCsShiftJis,
     "6 lost, 0:0:U+00E9, 2:0:U+00E9, 2:2:U+00E9, 3:0:U+00E9, 3:1:U+00E9"},
};

TEST(UnwritableCheck, FindsWhatEachCharacterSetLoses) {
  for (const LostCase& c : kLostCases) {
    SCOPED_TRACE(testing::Message() << "charset " << c.charset << ", case " << (&c - kLostCases));
    EXPECT_EQ(describe(check(c.charset, split_lines(c.text))), c.lost);
  }
}

TEST(UnwritableCheck, EmptyTextAndNoLinesLoseNothing) {
  EXPECT_EQ(describe(check(kCsShiftJis, {})), "0 lost");
  EXPECT_EQ(describe(check(kCsIso2022Jp, {L"", L""})), "0 lost");
}

// "0041 00E9" for readable failures.
std::string units(const std::wstring& text) {
  std::string hex;
  char part[8];
  for (wchar_t unit : text) {
    std::snprintf(part, sizeof part, hex.empty() ? "%04X" : " %04X", static_cast<unsigned>(unit));
    hex += part;
  }
  return hex;
}

// For a code page the check's verdicts are the platform's own answer to the
// same question: WideCharToMultiByte without best fit, and whether it used
// the default character. Every BMP unit but the surrogates and line ends.
TEST(UnwritableCheck, CodePageVerdictsAreThoseWithoutBestFit) {
  for (int charset : {kCsShiftJis, kCsLatin2}) {
    zevo::UnwritableCheck check(charset);
    uint32_t disagree = 0, lost = 0;
    for (unsigned u = 1; u < 0x10000; ++u) {
      if ((u >= 0xD800 && u <= 0xDFFF) || u == L'\r' || u == L'\n') continue;
      const wchar_t unit = static_cast<wchar_t>(u);
      const uint64_t before = check.report().count;
      check.check_line(&unit, 1);
      const bool found = check.report().count > before;
      char bytes[8];
      BOOL used_default = FALSE;
      const int n = WideCharToMultiByte(static_cast<UINT>(charset), WC_NO_BEST_FIT_CHARS, &unit, 1,
                                        bytes, 8, nullptr, &used_default);
      const bool platform_lost = n <= 0 || used_default;
      lost += found;
      if (found != platform_lost && ++disagree <= 5)
        ADD_FAILURE() << "charset " << charset << ", U+" << std::hex << u << ": check " << found
                      << ", platform " << platform_lost;
    }
    EXPECT_EQ(disagree, 0u);
    EXPECT_GT(lost, 40000u);  // most of the BMP, best-fit look-alikes included
  }
}

// What the real encoder and decoder do with a text of lines: each line is
// written as TextFileW writes it (the line, then the line end unless it is
// the last), and the file is read back in pieces as the document reads it.
std::vector<std::wstring> write_and_read(EncodeRun& run, int charset,
                                         const std::vector<std::wstring>& lines) {
  std::vector<EncoderCall> calls;
  for (size_t i = 0; i < lines.size(); ++i) {
    calls.push_back({lines[i]});
    if (i + 1 < lines.size()) calls.push_back({L"\r\n", true});
  }
  const std::string bytes = run.file(charset, calls);
  const uint8_t* begin = reinterpret_cast<const uint8_t*>(bytes.data());
  const std::unique_ptr<zevo::TextFileRPimpl> decoder =
      zevo::make_decoder(charset, begin, begin + bytes.size());
  std::vector<std::wstring> back(1);
  wchar_t piece[1024];
  do {
    const size_t n = decoder->read_line(piece, 1024);
    back.back().append(piece, n);
    if (decoder->state() == zevo::kEOL) back.emplace_back();
  } while (decoder->state() != zevo::kEOF);
  return back;
}

// Every character the tables above name, in random lines.
const wchar_t* const kPool[] = {
    L"a",      L"Z",      L" ",      L"\t",         L"~",      L"+",      L"-",      L"\\",
    L"{",      L"}",      L"\u00E9", L"\u00A5",     L"\u00FF", L"\u0100", L"\u221E", L"\uFF21",
    L"\uFF71", L"\u4E9C", L"\u2170", L"\u2460",     L"\uAC00", L"\uAC02", L"\u554A", L"\u4E02",
    L"\u20AC", L"\u0080", L"\uFEFF", L"\U0001F600", L"\xD800", L"\xDC00", L"\uFFFD", L"\u0430",
    L"\u0E01", L"\u03A9", L"\u0161", L"\u1EA0",
};

const int kModelCharsets[] = {
    kCsShiftJis,  kCsEucJp,   kCsIso2022Jp, kCsUtf5,       kCsUtf7,   kCsUtf8Sig, kCsUtf8,
    kCsUtf16Be,   kCsUtf16Le, kCsUtf32Be,   kCsUtf32LeBom, kCsLatin1, kCsLatin2,  kCsEucKr,
    kCsIso2022Kr, kCsJohab,   kCsGb2312,    kCsIso2022Cn,  kCsHz,     kCsBig5,    kCsCyrillic,
    kCsKoi8R,     kCsThai,    kCsTurkish,   kCsVietnamese, kCsGreek,  kCsDosUs,   50220,
};

TEST(UnwritableCheck, LineReadsBackExactlyWhenNothingIsFound) {
  std::mt19937 rng(20240601u);
  EncodeRun run;
  for (int charset : kModelCharsets) {
    if (charset > 0 && !IsValidCodePage(static_cast<UINT>(charset))) continue;
    std::vector<std::wstring> lines(120);
    for (std::wstring& line : lines) {
      const unsigned length = std::uniform_int_distribution<unsigned>(0, 6)(rng);
      for (unsigned i = 0; i < length; ++i) {
        // Mostly the characters most lines are made of.
        const size_t pick = std::uniform_int_distribution<size_t>(0, 2 * std::size(kPool))(rng);
        line += pick < std::size(kPool) ? kPool[pick] : L"x";
      }
    }
    const std::vector<std::wstring> back = write_and_read(run, charset, lines);
    ASSERT_EQ(back.size(), lines.size()) << "charset " << charset;
    zevo::UnwritableCheck check(charset);
    uint64_t lost_lines = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const uint64_t before = check.report().count;
      check.check_line(lines[i].data(), lines[i].size());
      const bool found = check.report().count > before;
      lost_lines += found;
      EXPECT_EQ(found, back[i] != lines[i])
          << "charset " << charset << ", line " << i << ": " << units(lines[i]);
    }
    // Every character set loses some of the pool but the Unicode forms that
    // write every unit back, U+FEFF and lone surrogates included (there the
    // check above has shown that nothing else is found).
    const bool keeps_every_unit =
        charset == kCsUtf5 || charset == kCsUtf7 || charset == kCsUtf16Be || charset == kCsUtf16Le;
    if (!keeps_every_unit) {
      EXPECT_GT(lost_lines, 0u) << "charset " << charset;
    }
  }
}

}  // namespace
