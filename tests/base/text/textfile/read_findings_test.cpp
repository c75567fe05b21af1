// What the reader finds beside the text: whether every byte decoded as a
// valid character (and where the first bad sequence is), how many line ends
// of each kind the file has, and why the character set is the one in use.
#include "base/text/charset_id.h"
#include "base/text/text_file_r.h"
#include "base/text/text_file_w.h"
#include "base/text/utf8_convert.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace zevo::charset_ids;

// Reads the reader to its end as the loaders do; the units read.
std::wstring read_all(zevo::TextFileR& r) {
  std::wstring text;
  wchar_t piece[1024];
  while (r.state() != zevo::kEOF) {
    size_t n = r.read_line(piece, 1024);
    text.append(piece, n);
    if (r.state() == zevo::kEOL) text += L'\n';
  }
  return text;
}

struct Ends {
  uint32_t cr, lf, crlf;
};

struct Damage {
  const char* what;
  int charset;
  std::string bytes;
  bool exact;
  // The first bad sequence when not exact.
  uint64_t byte;
  uint32_t line, column;
  Ends ends;
};

std::string s(const char* bytes, size_t n) {
  return std::string(bytes, n);
}

std::string utf16le(const std::wstring& units) {
  std::string bytes;
  for (wchar_t u : units) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

TEST(ReadFindings, ExactnessAndTheFirstBadSequenceAcrossEncodings) {
  // clang-format off
  // what, read as, bytes; exact; the first bad sequence: byte, line, column;
  // the line ends: CR, LF, CR LF
  const Damage cases[] = {
      // UTF-8: sound text, then each kind of damage; a column counts the
      // units before the place, a character beyond U+FFFF two.
      {"UTF-8 sound", kCsUtf8, "caf\xC3\xA9\r\n\xE6\x97\xA5\n\xF0\x9F\x98\x80", true, 0, 0, 0, {0, 1, 1}},
      {"UTF-8 invalid following byte", kCsUtf8, "ab\ncd\xC3(x", false, 5, 1, 2, {0, 1, 0}},
      {"UTF-8 stray following byte after others", kCsUtf8, "\xC3\xA9\xC3\xA9\xA9z\r", false, 4, 0, 2, {1, 0, 0}},
      {"UTF-8 after a pair", kCsUtf8, "\xF0\x9F\x98\x80\xFFz", false, 4, 0, 2, {0, 0, 0}},
      {"UTF-8 overlong /", kCsUtf8, "x\xC0\xAF", false, 1, 0, 1, {0, 0, 0}},
      {"UTF-8 overlong three bytes", kCsUtf8, "x\n\xE0\x80\xAF", false, 2, 1, 0, {0, 1, 0}},
      {"UTF-8 surrogate", kCsUtf8, "ok \xED\xA0\x80", false, 3, 0, 3, {0, 0, 0}},
      {"UTF-8 beyond U+10FFFF", kCsUtf8, "\xF4\x90\x80\x80", false, 0, 0, 0, {0, 0, 0}},
      {"UTF-8 cut by the end", kCsUtf8, "ok\r\n\xE6\x97", false, 4, 1, 0, {0, 0, 1}},
      {"UTF-8 with signature", kCsUtf8Sig, "\xEF\xBB\xBF" "a\xFF", false, 4, 0, 1, {0, 0, 0}},
      {"Latin-1 read as UTF-8", kCsUtf8, "na\xEFve caf\xE9 au lait\r\n", false, 2, 0, 2, {0, 0, 1}},
      {"Latin-1 as itself", kCsLatin1, "na\xEFve caf\xE9\r\n\x80\xFF", true, 0, 0, 0, {0, 0, 1}},
      // UTF-16 and UTF-32.
      {"UTF-16LE sound with a pair", kCsUtf16Le, s("\xFF\xFE" "A\0\x3D\xD8\x00\xDE\r\0\n\0", 12), true, 0, 0, 0, {0, 0, 1}},
      // U+FEFF after the mark, or anywhere else, is a character.
      {"UTF-16LE U+FEFF after the mark", kCsUtf16LeBom, s("\xFF\xFE\xFF\xFE" "A\0\xFF\xFE", 8), true, 0, 0, 0, {0, 0, 0}},
      {"UTF-32BE U+FEFF mid-text", kCsUtf32Be, s("\0\0\0A\0\0\xFE\xFF", 8), true, 0, 0, 0, {0, 0, 0}},
      {"UTF-16LE odd length", kCsUtf16Le, s("A\0\n\0C", 5), false, 4, 1, 0, {0, 1, 0}},
      {"UTF-16LE lone high surrogate", kCsUtf16Le, s("A\0\x00\xD8" "B\0", 6), false, 2, 0, 1, {0, 0, 0}},
      {"UTF-16LE high surrogate before CR", kCsUtf16Le, s("\x00\xD8\r\0", 4), false, 0, 0, 0, {1, 0, 0}},
      {"UTF-16LE lone low surrogate", kCsUtf16Le, s("\r\0A\0\x00\xDC", 6), false, 4, 1, 1, {1, 0, 0}},
      {"UTF-16BE high surrogate at the end", kCsUtf16Be, s("\0A\xD8\x00", 4), false, 2, 0, 1, {0, 0, 0}},
      {"UTF-32LE sound", kCsUtf32Le, s("\0\xF6\x01\0\n\0\0\0", 8), true, 0, 0, 0, {0, 1, 0}},
      {"UTF-32LE beyond U+10FFFF", kCsUtf32Le, s("A\0\0\0\0\0\x11\0", 8), false, 4, 0, 1, {0, 0, 0}},
      {"UTF-32BE surrogate value", kCsUtf32Be, s("\0\0\xD8\0\0\0\xDC\0", 8), false, 0, 0, 0, {0, 0, 0}},
      {"UTF-32BE partial unit", kCsUtf32Be, s("\0\0\0A\0\0", 6), false, 4, 0, 1, {0, 0, 0}},
      // Code pages (Shift_JIS, Greek); EUC-JP, ISO-2022-JP and -KR and HZ
      // through the shift-state machine.
      {"Shift_JIS sound", kCsShiftJis, "\x93\xFA\x96\x7B\r\n\xB1", true, 0, 0, 0, {0, 0, 1}},
      {"Shift_JIS invalid trail byte", kCsShiftJis, "ab\x93\xFA\x81\x7F", false, 4, 0, 3, {0, 0, 0}},
      {"Greek byte the code page leaves out", kCsGreek, "a\xE1\r\xAA", false, 3, 1, 0, {1, 0, 0}},
      {"Shift_JIS lead byte at the end", kCsShiftJis, "a\n\x82", false, 2, 1, 0, {0, 1, 0}},
      // A lone lead byte at the end in the other code pages of two bytes.
      {"GBK lead byte at the end", kCsGb2312, "\xC4\xE3\xC4", false, 2, 0, 1, {0, 0, 0}},
      {"Big5 lead byte at the end", kCsBig5, "\xA4\xA4\xA4", false, 2, 0, 1, {0, 0, 0}},
      {"UHC lead byte at the end", kCsEucKr, "\xB0\xA1\xB0", false, 2, 0, 1, {0, 0, 0}},
      {"Johab lead byte at the end", kCsJohab, "a\x88", false, 1, 0, 1, {0, 0, 0}},
      {"EUC-JP sound", kCsEucJp, "\xC6\xFC\xCB\xDC\n\x8E\xB1", true, 0, 0, 0, {0, 1, 0}},
      {"EUC-JP second byte not in the upper half", kCsEucJp, "a\xC6\xFC\xC6\x41", false, 3, 0, 2, {0, 0, 0}},
      {"EUC-JP JIS X 0212", kCsEucJp, "a\x8F\xB0\xA1", false, 1, 0, 1, {0, 0, 0}},
      {"EUC-JP cut by the end", kCsEucJp, "\xC6\xFC\xC6", false, 2, 0, 1, {0, 0, 0}},
      // A single shift that gets no character, and the bytes EUC-JP's save
      // has no way to write: escape sequences, SO and SI.
      {"EUC-JP lone 0x8E at the end", kCsEucJp, "\xC6\xFC\x8E", false, 2, 0, 1, {0, 0, 0}},
      {"EUC-JP 0x8E before a line end", kCsEucJp, "a\x8E\r\n\xB1", false, 1, 0, 1, {0, 0, 1}},
      {"EUC-JP 0x8E before a byte below 0x80", kCsEucJp, "\x8E" "1", false, 0, 0, 0, {0, 0, 0}},
      {"EUC-JP 0x8E before another", kCsEucJp, "\x8E\x8E\xB1", false, 0, 0, 0, {0, 0, 0}},
      {"EUC-JP lone 0x8F at the end", kCsEucJp, "ab\x8F", false, 2, 0, 2, {0, 0, 0}},
      {"EUC-JP 0x8F with one byte left", kCsEucJp, "ab\x8F\xB0", false, 2, 0, 2, {0, 0, 0}},
      {"EUC-JP designation", kCsEucJp, "a\x1B(Bb", false, 1, 0, 1, {0, 0, 0}},
      {"EUC-JP ESC N", kCsEucJp, "\n\x1BN\xB1", false, 1, 1, 0, {0, 1, 0}},
      {"EUC-JP SO", kCsEucJp, "ab\x0E", false, 2, 0, 2, {0, 0, 0}},
      {"ISO-2022-JP sound", kCsIso2022Jp, "a\x1B$B0!\x1B(B\r\n", true, 0, 0, 0, {0, 0, 1}},
      {"ISO-2022-JP unknown escape", kCsIso2022Jp, "ab\r\nc\x1B$(Dx", false, 5, 1, 1, {0, 0, 1}},
      {"ISO-2022-JP ESC at the end", kCsIso2022Jp, "ab\x1B", false, 2, 0, 2, {0, 0, 0}},
      {"ISO-2022-JP space in two-byte mode", kCsIso2022Jp, "\x1B$B0! 0\x1B(B", false, 5, 0, 1, {0, 0, 0}},
      {"ISO-2022-KR sound", kCsIso2022Kr, "\x1B$)C\x0E\x30\x21\x0F" "a", true, 0, 0, 0, {0, 0, 0}},
      {"ISO-2022-KR single shift", kCsIso2022Kr, "\x1B$)Ca\x1BNb", false, 5, 0, 1, {0, 0, 0}},
      {"HZ sound", kCsHz, "a~{<:~}~~", true, 0, 0, 0, {0, 0, 0}},
      {"HZ unknown tilde", kCsHz, "a~{<:~}~x", false, 7, 0, 2, {0, 0, 0}},
      // UTF-7 and UTF-5.
      {"UTF-7 sound", kCsUtf7, "Hi+AGQAZQ-\r\n+-", true, 0, 0, 0, {0, 0, 1}},
      {"UTF-7 leftover bits", kCsUtf7, "a+AGR-", false, 2, 0, 1, {0, 0, 0}},
      {"UTF-7 lone plus", kCsUtf7, "ab+ c", false, 2, 0, 2, {0, 0, 0}},
      {"UTF-7 eight-bit byte", kCsUtf7, "a\xE9", false, 1, 0, 1, {0, 0, 0}},
      {"UTF-7 plus at the end", kCsUtf7, "ab+", false, 2, 0, 2, {0, 0, 0}},
      {"UTF-5 sound", kCsUtf5, "K1K2TQK3", true, 0, 0, 0, {0, 0, 1}},
      {"UTF-5 lead beyond V", kCsUtf5, "K1Z", false, 2, 0, 1, {0, 0, 0}},
      {"UTF-5 padded with a zero digit", kCsUtf5, "K1G41", false, 2, 0, 1, {0, 0, 0}},
      // Long lines come in pieces of 1024 units: a place far into one, and a
      // pair split between two pieces.
      {"UTF-8 far into a long line", kCsUtf8, "a\n" + std::string(3000, 'x') + "\xC3\xA9\xFF", false, 3004, 1, 3001, {0, 1, 0}},
      {"UTF-16LE pair across pieces", kCsUtf16Le, utf16le(std::wstring(1023, L'x') + L"\U0001F600\u00E9"), true, 0, 0, 0, {0, 0, 0}},
      {"UTF-16LE lone surrogate in a later piece", kCsUtf16Le, utf16le(std::wstring(5000, L'x') + L'\xDBFF'), false, 10000, 0, 5000, {0, 0, 0}},
      // Line ends of every kind: LF CR is two.
      {"mixed line ends", kCsLatin1, "a\rb\nc\r\nd\n\re", true, 0, 0, 0, {2, 2, 1}},
  };
  // clang-format on
  lumora_test::TempDir dir;
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(dir.write_file(L"f.txt", c.bytes));
    zevo::TextFileR r(c.charset);
    ASSERT_TRUE(r.open((dir / L"f.txt").c_str()));
    read_all(r);
    EXPECT_EQ(r.exact(), c.exact);
    if (!c.exact) {
      EXPECT_EQ(r.first_bad().byte, c.byte);
      EXPECT_EQ(r.first_bad().line, c.line);
      EXPECT_EQ(r.first_bad().column, c.column);
    }
    EXPECT_EQ(r.line_end_counts().cr, c.ends.cr);
    EXPECT_EQ(r.line_end_counts().lf, c.ends.lf);
    EXPECT_EQ(r.line_end_counts().crlf, c.ends.crlf);
    // The findings in one copy, which outlives the reader, say the same.
    zevo::ReadFindings kept;
    {
      zevo::TextFileR given(c.charset);
      ASSERT_TRUE(given.open((dir / L"f.txt").c_str()));
      read_all(given);
      kept = given.findings();
    }
    EXPECT_TRUE(kept.read_to_end);
    EXPECT_EQ(kept.exact, c.exact);
    EXPECT_EQ(kept.first_bad.byte, r.first_bad().byte);
    EXPECT_EQ(kept.line_ends.crlf, c.ends.crlf);
  }
}

// A file that reads as exact is saved as the same bytes: read with TextFileR,
// written with TextFileW in the character set and line end it was read in.
TEST(ReadFindings, AnExactFileSavesAsTheSameBytes) {
  struct Case {
    const char* what;
    int charset;
    std::string bytes;
    zevo::LineEnd line_end;
  };
  // clang-format off
  const Case cases[] = {
      {"UTF-16LE: U+FEFF after the mark and mid-text", kCsUtf16LeBom,
       s("\xFF\xFE\xFF\xFE" "A\0\r\0\n\0\xFF\xFE" "B\0\xFF\xFE", 16), zevo::kLineEndCrLf},
      {"UTF-16BE without mark: U+FEFF mid-text", kCsUtf16Be, s("\0A\xFE\xFF\0\n\xFE\xFF", 8), zevo::kLineEndLf},
      {"UTF-16BE: U+FEFF after the mark", kCsUtf16BeBom, s("\xFE\xFF\xFE\xFF\0A", 6), zevo::kLineEndCrLf},
      {"UTF-32LE: U+FEFF after the mark", kCsUtf32LeBom,
       s("\xFF\xFE\0\0\xFF\xFE\0\0" "A\0\0\0\xFF\xFE\0\0", 16), zevo::kLineEndCrLf},
      {"UTF-32BE without mark: U+FEFF mid-text", kCsUtf32Be, s("\0\0\0A\0\0\xFE\xFF\0\0\0\r\0\0\0B", 16), zevo::kLineEndCr},
      {"UTF-8: U+FEFF after the signature", kCsUtf8Sig, "\xEF\xBB\xBF\xEF\xBB\xBF" "a\xEF\xBB\xBF", zevo::kLineEndCrLf},
      {"EUC-JP with half-width katakana", kCsEucJp, "\xC6\xFC\x8E\xB1\n\x8E\xB2", zevo::kLineEndLf},
      {"Shift_JIS", kCsShiftJis, "\x93\xFA\xB1\r\n\x82\xA0", zevo::kLineEndCrLf},
  };
  // clang-format on
  lumora_test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(dir.write_file(L"f.txt", c.bytes));
    zevo::TextFileR r(c.charset);
    ASSERT_TRUE(r.open((dir / L"f.txt").c_str()));
    std::vector<std::wstring> lines(1);
    wchar_t piece[1024];
    while (r.state() != zevo::kEOF) {
      lines.back().append(piece, r.read_line(piece, 1024));
      if (r.state() == zevo::kEOL) lines.emplace_back();
    }
    ASSERT_TRUE(r.exact());
    ASSERT_EQ(r.codepage(), c.charset);
    zevo::TextFileW w(r.codepage(), c.line_end);
    ASSERT_TRUE(w.open((dir / L"saved.txt").c_str()));
    for (size_t i = 0; i < lines.size(); ++i)
      w.write_line(lines[i].data(), lines[i].size(), i + 1 == lines.size());
    ASSERT_TRUE(w.close());
    EXPECT_EQ(testing::PrintToString(dir.read_file(L"saved.txt")), testing::PrintToString(c.bytes));
  }
}

// The line-end style a file keeps: detection's from the first 16384 bytes,
// or, where those hold no line end (a longer first line), the one the whole
// file's counts give. UTF-5 writes its line ends as letters ("T" CR, "Q" LF).
TEST(ReadFindings, TheStyleComesFromTheCountsWhenTheFirstBytesHoldNoLineEnd) {
  struct Case {
    const char* what;
    int charset;
    std::string bytes;
    bool window_has_none;  // no line end in the first kDetectionBytes
    zevo::LineEnd style;
    Ends ends;
  };
  const std::string line16384(zevo::kDetectionBytes, 'x'), line20000(20000, 'x');
  // clang-format off
  const Case cases[] = {
      {"16383 bytes, LF", kCsLatin1, line16384.substr(1) + "\nb\n", false, zevo::kLineEndLf, {0, 2, 0}},
      {"16384 bytes, LF", kCsLatin1, line16384 + "\nb\n", true, zevo::kLineEndLf, {0, 2, 0}},
      {"16384 bytes, CR", kCsLatin1, line16384 + "\rb\r", true, zevo::kLineEndCr, {2, 0, 0}},
      {"16384 bytes, CRLF", kCsLatin1, line16384 + "\r\nb\r\n", true, zevo::kLineEndCrLf, {0, 0, 2}},
      {"20000 bytes, LF", kCsLatin1, line20000 + "\nb\nc", true, zevo::kLineEndLf, {0, 2, 0}},
      {"20000 bytes, CR", kCsLatin1, line20000 + "\rb\rc", true, zevo::kLineEndCr, {2, 0, 0}},
      {"20000 bytes, CRLF", kCsLatin1, line20000 + "\r\nb\r\nc", true, zevo::kLineEndCrLf, {0, 0, 2}},
      {"UTF-5, LF", kCsAuto, "K1QK2QK3", false, zevo::kLineEndLf, {0, 2, 0}},
      {"UTF-5, CR", kCsAuto, "K1TK2TK3", false, zevo::kLineEndCr, {2, 0, 0}},
      {"UTF-5, CRLF", kCsAuto, "K1TQK2TQ", false, zevo::kLineEndCrLf, {0, 0, 2}},
      {"UTF-5, CR last", kCsUtf5, "K1QK2T", false, zevo::kLineEndCrLf, {1, 1, 0}},
      {"UTF-5 T and Q with digits are letters", kCsUtf5, "T5Q1K1", true, zevo::kLineEndCrLf, {0, 0, 0}},
  };
  // clang-format on
  lumora_test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(dir.write_file(L"f.txt", c.bytes));
    zevo::TextFileR r(c.charset);
    ASSERT_TRUE(r.open((dir / L"f.txt").c_str()));
    if (c.charset == kCsAuto) {
      EXPECT_EQ(r.codepage(), kCsUtf5);
    }
    EXPECT_EQ(r.no_line_end_found(), c.window_has_none);
    if (!c.window_has_none) {
      EXPECT_EQ(r.line_end(), c.style);
    }
    read_all(r);
    const zevo::LineEndCounts& ends = r.line_end_counts();
    EXPECT_EQ(ends.cr, c.ends.cr);
    EXPECT_EQ(ends.lf, c.ends.lf);
    EXPECT_EQ(ends.crlf, c.ends.crlf);
    if (zevo::has_line_ends(ends)) {
      EXPECT_EQ(zevo::line_end_style(ends), c.style);
    }
  }
}

TEST(ReadFindings, NothingIsFoundWhenTheChecksAreSkipped) {
  lumora_test::TempDir dir;
  ASSERT_TRUE(dir.write_file(L"f.txt", "a\xFF\r\nb\n"));
  zevo::TextFileR r(kCsUtf8, zevo::DetectionOptions(), zevo::TextFileR::kSkipForMeasuring);
  ASSERT_TRUE(r.open((dir / L"f.txt").c_str()));
  EXPECT_EQ(read_all(r), L"a\uFFFD\nb\n");
  EXPECT_TRUE(r.exact());
  EXPECT_EQ(r.line_end_counts().crlf, 1u);  // line ends are counted all the same
  EXPECT_EQ(r.line_end_counts().lf, 1u);
}

TEST(ReadFindings, ReopeningStartsAfresh) {
  lumora_test::TempDir dir;
  ASSERT_TRUE(dir.write_file(L"bad.txt", "\xFF\n"));
  ASSERT_TRUE(dir.write_file(L"good.txt", "ok\r\n"));
  zevo::TextFileR r(kCsUtf8);
  ASSERT_TRUE(r.open((dir / L"bad.txt").c_str()));
  read_all(r);
  EXPECT_FALSE(r.exact());
  ASSERT_TRUE(r.open((dir / L"good.txt").c_str()));
  read_all(r);
  EXPECT_TRUE(r.exact());
  EXPECT_EQ(r.line_end_counts().lf, 0u);
  EXPECT_EQ(r.line_end_counts().crlf, 1u);
}

TEST(ReadFindings, WhyTheCharacterSet) {
  struct Case {
    const char* what;
    int asked;
    std::string bytes;
    int charset;
    zevo::CharsetReason reason;
    uint32_t line;
  };
  const int ansi = static_cast<int>(GetACP());
  const std::string sjis = "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67";
  // clang-format off
  // what, asked for, bytes; the character set, the reason and its line
  const Case cases[] = {
      {"signature", kCsAuto, "\xEF\xBB\xBFhello", kCsUtf8Sig, zevo::kReasonByteOrderMark, 0},
      {"UTF-16LE mark", kCsAuto, s("\xFF\xFEh\0i\0", 6), kCsUtf16LeBom, zevo::kReasonByteOrderMark, 0},
      {"asked UTF-8N, signature found", kCsUtf8, "\xEF\xBB\xBFhello", kCsUtf8Sig, zevo::kReasonByteOrderMark, 0},
      {"asked UTF-16LE, mark found", kCsUtf16Le, s("\xFF\xFEh\0i\0", 6), kCsUtf16LeBom, zevo::kReasonByteOrderMark, 0},
      {"asked UTF-16LE, no mark", kCsUtf16Le, s("h\0i\0!\0", 6), kCsUtf16Le, zevo::kReasonRequested, 0},
      {"asked Shift_JIS", kCsShiftJis, "plain text", kCsShiftJis, zevo::kReasonRequested, 0},
      {"asked, four bytes", kCsEucJp, "abcd", kCsEucJp, zevo::kReasonRequested, 0},
      {"ISO-2022-KR escape", kCsAuto, "\x1B$)Cabc\r\n", kCsIso2022Kr, zevo::kReasonEscape, 0},
      {"ESC in 7-bit text", kCsAuto, "abc\x1B[0mdef\r\n", kCsIso2022Jp, zevo::kReasonEscape, 0},
      {"UTF-5 alphabet", kCsAuto, "K1K2K3TQ", kCsUtf5, zevo::kReasonUtf5, 0},
      {"declaration on the first line", kCsAuto, "# coding: shift_jis\nx\n", kCsShiftJis, zevo::kReasonDeclaration, 0},
      {"declaration after #!", kCsAuto, "#!/bin/sh\n# -*- coding: euc-jp -*-\n", kCsEucJp, zevo::kReasonDeclaration, 1},
      {"nkf's guess", kCsAuto, sjis + "\r\n" + sjis, kCsShiftJis, zevo::kReasonGuess, 0},
      {"unknown declaration", kCsAuto, "# coding: latin-1\n", ansi, zevo::kReasonAnsi, 0},
      {"plain ASCII", kCsAuto, "hello world\r\n", ansi, zevo::kReasonAnsi, 0},
      {"four bytes with a signature", kCsAuto, "\xEF\xBB\xBF" "A", kCsUtf8Sig, zevo::kReasonByteOrderMark, 0},
      {"the signature alone", kCsAuto, "\xEF\xBB\xBF", kCsUtf8Sig, zevo::kReasonByteOrderMark, 0},
      {"four bytes", kCsAuto, "abcd", ansi, zevo::kReasonAnsi, 0},
      {"valid UTF-8", kCsAuto, "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln, M\xC3\xBCnchen, "
                               "D\xC3\xBCsseldorf, N\xC3\xBCrnberg und \xC3\x96sterreich, \xC3\xBC" "berall\r\n",
       kCsUtf8, zevo::kReasonValidUtf8, 0},
      {"damaged UTF-8", kCsAuto, "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln\xFF und M\xC3\xBCnchen\r\n",
       kCsUtf8, zevo::kReasonDamagedUtf8, 0},
      {"HZ", kCsAuto, "~{Dc:C#,J@=g~}\r\n", kCsHz, zevo::kReasonEscape, 0},
  };
  // clang-format on
  lumora_test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(dir.write_file(L"f.txt", c.bytes));
    zevo::TextFileR r(c.asked);
    ASSERT_TRUE(r.open((dir / L"f.txt").c_str()));
    EXPECT_EQ(r.codepage(), c.charset);
    EXPECT_EQ(r.reason(), c.reason);
    EXPECT_EQ(r.reason_line(), c.line);
  }
}

// A UTF-8 file with a stray byte opens as UTF-8 in either locale (the twin
// run has 932), not exact, with the stray byte as the first bad one.
TEST(ReadFindings, DamagedUtf8ReadsAsUtf8NotExact) {
  const std::string text =
      "Liebe Gr\xC3\xBC\xC3\x9F"
      "e aus M\xC3\xBCnchen!\xFF\r\nDer Dom, der Biergarten und die "
      "Wei\xC3\x9Fw\xC3\xBCrste: sch\xC3\xB6n.\r\n";
  lumora_test::TempDir dir;
  ASSERT_TRUE(dir.write_file(L"f.txt", text));
  zevo::TextFileR r(kCsAuto);
  ASSERT_TRUE(r.open((dir / L"f.txt").c_str()));
  EXPECT_EQ(read_all(r),
            L"Liebe Gr\u00FC\u00DFe aus M\u00FCnchen!\uFFFD\nDer Dom, der Biergarten "
            L"und die Wei\u00DFw\u00FCrste: sch\u00F6n.\n");
  EXPECT_EQ(r.codepage(), kCsUtf8);
  EXPECT_EQ(r.reason(), zevo::kReasonDamagedUtf8);
  EXPECT_FALSE(r.exact());
  EXPECT_EQ(r.first_bad().byte, 27u);
  EXPECT_EQ(r.first_bad().line, 0u);
  EXPECT_EQ(r.first_bad().column, 24u);
}

// Counts the line ends of units as the decoders take them.
Ends count_ends(const std::wstring& units) {
  Ends e = {0, 0, 0};
  for (size_t i = 0; i < units.size(); ++i) {
    if (units[i] == L'\r' && i + 1 < units.size() && units[i + 1] == L'\n') {
      ++e.crlf;
      ++i;
    } else if (units[i] == L'\r') {
      ++e.cr;
    } else if (units[i] == L'\n') {
      ++e.lf;
    }
  }
  return e;
}

// A file of more than two views, read through the moving view: CR LF pairs
// whose CR sits on each place where a call stops for the view to move (the
// soft end, 64 KB before a view's end) or right before it, or at a view's
// end, count once each; a bad sequence past the first view has its place in
// the file, not in the view.
TEST(ReadFindings, LineEndsAndPlacesAcrossTheMovingView) {
  constexpr size_t kView = zevo::TextFileR::kViewBytes;
  constexpr size_t kMargin = zevo::TextFileR::kViewMargin;
  struct Case {
    int charset;
    size_t unit_bytes;
  };
  const Case cases[] = {{kCsLatin1, 1}, {kCsUtf8, 1}, {kCsUtf16Le, 2}};
  lumora_test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charset);
    // Lines of letters with line ends of every kind, about 2.2 views of bytes.
    std::mt19937 rng(c.charset & 0xFFFF);
    std::wstring units;
    const size_t total = (2 * kView + kView / 4) / c.unit_bytes;
    static const wchar_t* const kEnds[] = {L"\r", L"\n", L"\r\n"};
    while (units.size() < total) {
      units.append(rng() % 3000, L'x');
      units += kEnds[rng() % 3];
    }
    units.resize(total);
    // The first view ends at kView and lets the view move from soft1, where
    // the second view starts, which lets it move again from soft2; it ends
    // at 2 kView - kMargin. The CRs (by unit): right at the first soft end,
    // just after it, last of the first view, right before the second soft
    // end, last of the second view. Each has a long line before it.
    const size_t soft1 = kView - kMargin, soft2 = 2 * kView - 2 * kMargin;
    const size_t ub = c.unit_bytes;
    for (size_t u : {soft1 / ub, soft1 / ub + 1000, kView / ub - 1, soft2 / ub - 1,
                     (2 * kView - kMargin) / ub - 1}) {
      units.replace(u - 5000, 5000, 5000, L'y');
      units[u] = L'\r';
      units[u + 1] = L'\n';
    }
    // A bad sequence in the third view, where decoding can find one.
    const size_t bad_unit = (2 * kView + 12345) / c.unit_bytes;
    if (c.charset != kCsLatin1) units[bad_unit] = 0xDC00;  // written below as bad bytes
    std::string bytes;
    for (wchar_t u : units) {
      if (c.unit_bytes == 2) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
      } else {
        bytes += u == 0xDC00 ? '\xFF' : static_cast<char>(u);
      }
    }
    ASSERT_TRUE(dir.write_file(L"big.txt", bytes));

    zevo::TextFileR r(c.charset);
    ASSERT_TRUE(r.open((dir / L"big.txt").c_str()));
    read_all(r);
    ASSERT_FALSE(r.failed());
    const Ends want = count_ends(units);
    EXPECT_EQ(r.line_end_counts().cr, want.cr);
    EXPECT_EQ(r.line_end_counts().lf, want.lf);
    EXPECT_EQ(r.line_end_counts().crlf, want.crlf);
    if (c.charset == kCsLatin1) {
      EXPECT_TRUE(r.exact());
      continue;
    }
    ASSERT_FALSE(r.exact());
    const std::wstring before = units.substr(0, bad_unit);
    const Ends ends_before = count_ends(before);
    const size_t last_break = before.find_last_of(L"\r\n");
    EXPECT_EQ(r.first_bad().byte, bad_unit * c.unit_bytes);
    EXPECT_EQ(r.first_bad().line, ends_before.cr + ends_before.lf + ends_before.crlf);
    EXPECT_EQ(r.first_bad().column, bad_unit - (last_break + 1));
  }
}

// The program's own UTF-8 converter (for systems without one) refuses what
// the system's refuses when asked to.
TEST(ReadFindings, OwnUtf8ConverterRefusesWhatTheSystemRefuses) {
  // clang-format off
  const char* const cases[] = {
      // sound
      "plain", "caf\xC3\xA9", "\xE6\x97\xA5", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF", "\xEF\xBF\xBF",
      // overlong, surrogates, beyond U+10FFFF
      "\xC0\xAF", "\xC1\xBF", "\xE0\x80\xAF", "\xF0\x80\x80\xAF", "\xED\xA0\x80", "\xED\xBF\xBF", "\xF4\x90\x80\x80",
      // stray, missing or cut following bytes, lead bytes of no character
      "\x80", "a\xBF", "\xE6\x97", "\xC3(", "\xF8\x88\x80\x80\x80", "\xFE", "\xFF",
  };
  // clang-format on
  for (const char* c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c)));
    const int length = static_cast<int>(std::strlen(c));
    wchar_t ours[16], theirs[16];
    const int own = zevo::utf8_to_utf16(CP_UTF8, MB_ERR_INVALID_CHARS, c, length, ours, 16);
    const DWORD own_error = own ? 0 : GetLastError();
    const int system = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, c, length, theirs, 16);
    EXPECT_EQ(own > 0, system > 0);
    if (!own) {
      EXPECT_EQ(own_error, static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    } else if (system > 0) {
      EXPECT_EQ(std::wstring(ours, own), std::wstring(theirs, system));
    }
  }
}

}  // namespace
