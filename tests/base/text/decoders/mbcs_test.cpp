// rMBCS over code pages 932, 1252 and 65001, and the program's own UTF-8
// functions that stand in for the platform's on Windows 95.
#include "base/text/charset_id.h"
#include "base/text/r_mbcs.h"
#include "base/text/utf8_convert.h"
#include "tests/base/text/decoders/decoder_test_util.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

using namespace zevo::charset_ids;

using dectest::decode_lines;
using dectest::decode_pieces;
using dectest::hex;
using dectest::Piece;
using Lines = std::vector<std::wstring>;

// What the platform makes of bytes in a code page: the decoders hand lines
// (and characters cut by the end) to it unchanged.
std::wstring platform(unsigned codepage, const std::string& bytes) {
  wchar_t out[64];
  int n = MultiByteToWideChar(codepage, 0, bytes.data(), static_cast<int>(bytes.size()), out, 64);
  return std::wstring(out, n > 0 ? n : 0);
}

// rMBCS built directly with the given functions, over guarded bytes.
Lines mbcs_lines(unsigned codepage, zevo::rMBCS::NextCharFn next, zevo::rMBCS::ConvertFn convert,
                 const std::string& bytes, size_t size = 1024) {
  lumora_test::GuardedBytes g(bytes);
  zevo::rMBCS d(g.begin(), g.end(), codepage, next, convert);
  return dectest::lines_of(dectest::read_pieces(d, size, dectest::call_bound(bytes.size())));
}

Lines own_utf8_lines(const std::string& bytes, size_t size = 1024) {
  return mbcs_lines(kCsUtf8, zevo::utf8_char_next, zevo::utf8_to_utf16, bytes, size);
}

TEST(Mbcs, ShiftJisLinesKeepDoubleByteCharactersWhole) {
  const std::string text =
      "A\x82\xA0"
      "B\r\n\x88\x9F\r";
  for (size_t size : {2, 3, 4, 5, 8, 1024}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(decode_lines(kCsShiftJis, text, size), (Lines{L"A\x3042"
                                                            L"B",
                                                            L"\x4E9C", L""}));
  }
  // A lead byte in the last place is cut there and converted alone.
  EXPECT_EQ(decode_lines(kCsShiftJis, "A\x82"), (Lines{L"A" + platform(kCsShiftJis, "\x82")}));
}

TEST(Mbcs, CodePage1252UsesThePlatformTable) {
  // make_decoder gives 1252 the Latin-1 decoder; rMBCS itself converts by
  // the code page, where 0x80 is the euro sign.
  EXPECT_EQ(mbcs_lines(kCsLatin1, CharNextExA, MultiByteToWideChar,
                       "\x80"
                       "A\r\n\xE9"),
            (Lines{L"\x20AC"
                   L"A",
                   L"\x00E9"}));
}

// Bytes below 0x80 skip the converter only where it turns each of them into
// itself whatever came before; elsewhere (EBCDIC, the stateful ISO-2022 code
// pages) every line must still come out as the converter gives it.
TEST(Mbcs, BytesBelow0x80ComeOutAsTheConverterGivesThem) {
  const std::string text =
      "plain ASCII text, 0123 +-*/ ~\\{}[]\r\n"
      "\x1B$B$\\$3\x1B(B after an escape\n\n"
      "last";
  for (unsigned codepage : {437u, 1250u, 1251u, 932u, 936u, 949u, 950u, 65001u, 37u, 500u, 20127u,
                            50220u, 50222u, 52936u}) {
    if (!IsValidCodePage(codepage)) continue;
    SCOPED_TRACE(codepage);
    Lines expected;
    size_t from = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
        expected.push_back(platform(codepage, text.substr(from, i - from)));
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        from = i + 1;
      }
    }
    EXPECT_EQ(mbcs_lines(codepage, CharNextExA, MultiByteToWideChar, text), expected);
  }
}

TEST(Mbcs, Utf8SignatureSkippedOnlyAtTheStart) {
  for (int charset : {kCsUtf8, kCsUtf8Sig}) {
    SCOPED_TRACE(charset);
    EXPECT_EQ(decode_lines(charset,
                           "\xEF\xBB\xBF"
                           "A\r\n\xC3\xA9"),
              (Lines{L"A", L"\x00E9"}));
    EXPECT_EQ(decode_pieces(charset, "\xEF\xBB\xBF"), (std::vector<Piece>{{L"", zevo::kEOF}}));
    // rMBCS keeps a U+FEFF inside the text, as every decoder does.
    EXPECT_EQ(decode_lines(charset,
                           "A\xEF\xBB\xBF"
                           "B"),
              (Lines{L"A\xFEFF"
                     L"B"}));
    EXPECT_EQ(decode_lines(charset, "\xF0\x9F\x98\x80"), (Lines{L"\xD83D\xDE00"}));
  }
}

TEST(Mbcs, Utf8CharactersCutByTheEnd) {
  // The cut character goes to the converter as it is; the own converter
  // gives the bits gathered so far: (0xE3 & 0x0F) << 6 | (0x81 & 0x3F).
  EXPECT_EQ(decode_lines(kCsUtf8, "A\xE3\x81"), (Lines{L"A" + platform(kCsUtf8, "\xE3\x81")}));
  EXPECT_EQ(own_utf8_lines("A\xE3\x81"), (Lines{L"A\x00C1"}));
  EXPECT_EQ(own_utf8_lines("A\xF1"), (Lines{L"A\x0001"}));
}

TEST(Mbcs, Utf8LinesThroughEitherConverter) {
  const std::string text = "A\r\n\xE3\x81\x82\xF0\x9F\x98\x80\xE2\x82\xAC\n";
  const Lines expected{L"A", L"\x3042\xD83D\xDE00\x20AC", L""};
  for (size_t size : {2, 3, 7, 1024}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(decode_lines(kCsUtf8, text, size), expected);
    EXPECT_EQ(own_utf8_lines(text, size), expected);
  }
}

// Valid UTF-8 of each length at its bounds, and the invalid forms beside
// them, at every place of a line that is not ASCII from its start, read with
// buffers that end anywhere in it: the units are the converter's, and an
// invalid form is the first bad sequence, found at its first byte.
TEST(Mbcs, Utf8AtEveryPlaceReadsAsTheConverterDoes) {
  struct Form {
    const char* bytes;
    bool valid;
  };
  static const Form kForms[] = {
      {"\xC2\x80", true},
      {"\xDF\xBF", true},
      {"\xE0\xA0\x80", true},
      {"\xED\x9F\xBF", true},
      {"\xEE\x80\x80", true},
      {"\xEF\xBF\xBF", true},
      {"\xF0\x90\x80\x80", true},
      {"\xF4\x8F\xBF\xBF", true},
      {"\xC0\xAF", false},
      {"\xC1\xBF", false},
      {"\xE0\x80\xAF", false},
      {"\xED\xA0\x80", false},
      {"\xF0\x80\x80\xAF", false},
      {"\xF4\x90\x80\x80", false},
      {"\xF5\x80\x80\x80", false},
      {"\x80", false},
      {"\xC3(", false},
      {"\xE3\x81", false},
  };
  for (const Form& form : kForms) {
    for (size_t before = 2; before <= 20; ++before) {
      std::string line = "\xC3\xA9" + std::string(before - 2, 'a');
      const size_t at = line.size();
      line += form.bytes;
      line += "xyz";
      const std::string text = line + "\r\nnext\n";
      for (size_t size : {8, 9, 16, 17, 1024}) {
        SCOPED_TRACE(testing::Message()
                     << hex(form.bytes) << " after " << at << " bytes, size " << size);
        lumora_test::GuardedBytes g(text);
        const std::unique_ptr<zevo::TextFileRPimpl> d =
            zevo::make_decoder(kCsUtf8, g.begin(), g.end());
        const Lines lines =
            dectest::lines_of(dectest::read_pieces(*d, size, dectest::call_bound(text.size())));
        ASSERT_EQ(lines.size(), 3u);
        if (form.valid || size == 1024) {
          EXPECT_EQ(lines[0], platform(kCsUtf8, line));
        }
        EXPECT_EQ(lines[1], L"next");
        EXPECT_EQ(d->exact(), form.valid);
        const uint8_t* bad = nullptr;
        size_t unit = 0;
        EXPECT_EQ(d->take_bad_sequence(&bad, &unit), !form.valid);
        if (!form.valid) {
          EXPECT_EQ(bad - g.begin(), static_cast<ptrdiff_t>(at));
        }
      }
    }
  }
}

TEST(Mbcs, SmallBuffersLoseNoMalformedBytes) {
  // Malformed sequences convert to more units than their lead bytes
  // promise; a small buffer still gets every one of them, over more calls.
  const std::string text =
      "x\xE0"
      "AB"
      "y\xF8\x88\x80\x80\x80z\xFC"
      "ABCDE";
  const Lines whole = decode_lines(kCsUtf8, text);
  ASSERT_EQ(whole, (Lines{platform(kCsUtf8, text)}));
  for (size_t size : {2, 3, 7}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(decode_lines(kCsUtf8, text, size), whole);
  }
}

TEST(Mbcs, SizeOneMakesNoProgressButSaysSo) {
  lumora_test::GuardedBytes g("AB");
  zevo::rMBCS d(g.begin(), g.end(), kCsLatin1, CharNextExA, MultiByteToWideChar);
  wchar_t buffer[1];
  EXPECT_EQ(d.read_line(buffer, 1), 0u);
  EXPECT_EQ(d.state(), zevo::kEOB);
  EXPECT_EQ(d.read_line(buffer, 0), 0u);
  EXPECT_EQ(d.state(), zevo::kEOB);
}

TEST(OwnUtf8, CharacterLengthByLeadByteOnly) {
  const struct {
    unsigned char lead;
    int length;
  } cases[] = {{0x00, 1}, {0x7F, 1}, {0x80, 1}, {0xBF, 1}, {0xC0, 2}, {0xDF, 2},
               {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF7, 4}, {0xF8, 5}, {0xFB, 5},
               {0xFC, 6}, {0xFD, 6}, {0xFE, 1}, {0xFF, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.lead));
    // The lead byte is the last readable one: looking further would fault.
    lumora_test::GuardedBytes g(std::string(1, static_cast<char>(c.lead)));
    LPCSTR p = reinterpret_cast<LPCSTR>(g.begin());
    EXPECT_EQ(zevo::utf8_char_next(kCsUtf8, p, 0) - p, c.length);
  }
}

TEST(OwnUtf8, ConverterGathersBitsWithoutChecking) {
  const struct {
    const char* bytes;
    std::wstring units;
  } cases[] = {
      {"41", L"A"},
      {"C3 A9", L"\x00E9"},
      {"E2 82 AC", L"\x20AC"},
      {"F0 9F 98 80", L"\xD83D\xDE00"},
      {"41 E3 81 82 42",
       L"A\x3042"
       L"B"},
      {"80 41", std::wstring(L"\0A", 2)},  // a lone follower keeps its low 7 bits
      {"BF", L"\x003F"},
      {"FE", L"\x007E"},
      {"FF", L"\x007F"},
      {"C3 41", L"\x00C1"},  // followers are not checked
      {"E3 81", L"\x00C1"},  // cut by the end: the bits so far
      {"F8 88 80 80 80", L"\xDFC0\xDC00"},
      {"FC 84 80 80 80 80", L"\xD7C0\xDC00"},  // the high unit is not masked
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::string in = hex(c.bytes);
    wchar_t out[8];
    int n = zevo::utf8_to_utf16(kCsUtf8, 0, in.data(), static_cast<int>(in.size()), out, 8);
    EXPECT_EQ(std::wstring(out, n), c.units);
  }
}

TEST(OwnUtf8, ConverterSizesLikeMultiByteToWideChar) {
  const char pair[] = "\xF0\x9F\x98\x80";
  wchar_t out[2] = {L'x', L'x'};
  EXPECT_EQ(zevo::utf8_to_utf16(kCsUtf8, 0, pair, 4, nullptr, 0), 2);
  EXPECT_EQ(zevo::utf8_to_utf16(kCsUtf8, 0, pair, -1, nullptr, 0), 3);  // with the terminator
  SetLastError(0);
  EXPECT_EQ(zevo::utf8_to_utf16(kCsUtf8, 0, pair, 4, out, 1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(out[1], L'x');
}

}  // namespace
