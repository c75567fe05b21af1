// Files larger than one view are read through a view that moves along the
// file. Whatever the encoding, the lines must come out exactly as decoding
// the whole file from memory gives them: characters, line ends and dropped
// byte-order marks across every place where the view moves.
#include "base/text/charset_id.h"
#include "base/text/decoder.h"
#include "base/text/line_end.h"
#include "base/text/text_file_r.h"
#include "base/text/text_file_w.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct Case {
  int charset;
  const wchar_t* alphabet;  // characters the encoding holds, to build lines of
};

// Lines as a loader sees them: the units of each line, kEOB continuing it.
std::vector<std::wstring> read_lines(zevo::TextFileR& r) {
  std::vector<std::wstring> lines(1);
  wchar_t piece[1024];
  while (r.state() != zevo::kEOF) {
    size_t n = r.read_line(piece, 1024);
    lines.back().append(piece, n);
    if (r.state() == zevo::kEOL) lines.emplace_back();
  }
  return lines;
}

std::vector<std::wstring> decode_in_memory(int charset, const std::string& bytes) {
  const uint8_t* begin = reinterpret_cast<const uint8_t*>(bytes.data());
  std::unique_ptr<zevo::TextFileRPimpl> d(zevo::make_decoder(charset, begin, begin + bytes.size()));
  std::vector<std::wstring> lines(1);
  wchar_t piece[1024];
  while (d->state() != zevo::kEOF) {
    size_t n = d->read_line(piece, 1024);
    lines.back().append(piece, n);
    if (d->state() == zevo::kEOL) lines.emplace_back();
  }
  return lines;
}

// About `units` units of text: short and empty lines, runs of U+FEFF (the
// character of the byte-order mark, text everywhere but at the file's very
// start), and a line longer than a view.
std::vector<std::wstring> make_lines(const wchar_t* alphabet, size_t units, unsigned seed) {
  std::mt19937 rng(seed);
  const std::wstring letters(alphabet);
  std::vector<std::wstring> lines;
  size_t total = 0;
  while (total < units) {
    std::wstring line;
    // Mostly short and empty lines, and one line of half the text.
    const size_t length = lines.size() == 5000 ? units / 2 : rng() % 8 == 0 ? 0 : rng() % 200;
    for (size_t i = 0; i < length; ++i) {
      const unsigned r = rng() % 20000;
      // Runs of U+FEFF longer than the view's margin, and short ones.
      if (r < 40)
        line.append(r == 0 ? 40000 : rng() % 3000, 0xFEFF);
      else
        line += letters[rng() % letters.size()];
    }
    total += line.size() + 1;
    lines.push_back(line);
  }
  return lines;
}

TEST(TextFileR, MovingViewReadsLargeFilesAsWholeMemoryDecoding) {
  const wchar_t kLatin[] = L"abcdefghijklmnopqrstuvwxyz ABCXYZ0123456789.,;:-+=/\\()\"'";
  const wchar_t kJapanese[] =
      L"abc xyz 0123.,+-\u3042\u3044\u30a2\u30ab\u4e00\u65e5\u672c\u8a9e\uff21\u3000";
  const wchar_t kAnyUnicode[] = L"abc xyz 0123+-\u00e9\u0416\u3042\u65e5\U0001F600\U00020000\ufeff";
  const Case cases[] = {
      {zevo::kCsUtf8, kAnyUnicode},       {zevo::kCsUtf8Sig, kAnyUnicode},
      {zevo::kCsShiftJis, kJapanese},     {zevo::kCsEucJp, kJapanese},
      {zevo::kCsIso2022Jp, kJapanese},    {zevo::kCsUtf16BeBom, kAnyUnicode},
      {zevo::kCsUtf16Le, kAnyUnicode},    {zevo::kCsUtf32Be, kAnyUnicode},
      {zevo::kCsUtf32LeBom, kAnyUnicode}, {zevo::kCsUtf7, kAnyUnicode},
      {zevo::kCsUtf5, kAnyUnicode},       {zevo::kCsLatin1, kLatin},
  };
  lumora_test::TempDir dir;
  unsigned seed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charset);
    // Two and a half views of bytes, so that the view moves twice or more.
    const size_t units = 5 * zevo::TextFileR::kViewBytes / 4;
    const std::vector<std::wstring> lines = make_lines(c.alphabet, units, seed++);
    const std::wstring name = dir / (L"big" + std::to_wstring(seed) + L".txt");
    const zevo::LineEnd ends[] = {zevo::kLineEndCr, zevo::kLineEndLf, zevo::kLineEndCrLf};
    zevo::TextFileW w(c.charset, ends[seed % 3]);
    ASSERT_TRUE(w.open(name.c_str()));
    for (size_t i = 0; i < lines.size(); ++i)
      w.write_line(lines[i].data(), lines[i].size(), i + 1 == lines.size());
    ASSERT_TRUE(w.close());

    const std::string bytes = dir.read_file(name);
    ASSERT_GT(bytes.size(), 2u * zevo::TextFileR::kViewBytes);
    zevo::TextFileR r(c.charset);
    ASSERT_TRUE(r.open(name.c_str()));
    const std::vector<std::wstring> read = read_lines(r);
    EXPECT_FALSE(r.failed());
    const std::vector<std::wstring> expected = decode_in_memory(r.codepage(), bytes);
    ASSERT_EQ(read.size(), expected.size());
    for (size_t i = 0; i < read.size(); ++i) {
      // The position of the first difference, not the lines: one is megabytes.
      const auto diff =
          std::mismatch(read[i].begin(), read[i].end(), expected[i].begin(), expected[i].end());
      ASSERT_TRUE(diff.first == read[i].end() && diff.second == expected[i].end())
          << "line " << i << " of " << read.size() << " differs at unit "
          << (diff.first - read[i].begin()) << " (lengths " << read[i].size() << " and "
          << expected[i].size() << ")";
    }
    DeleteFileW(name.c_str());
  }
}

}  // namespace
