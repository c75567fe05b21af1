// Reading keyword files: the byte-order mark, the three line ends, the four
// switches, the delimiter lines and the keywords as written; the hash buckets
// and both compare modes.
#include "tests/editor/doc/lexer_test_util.h"

#include "editor/doc/keyword.h"
#include "editor/doc/lexer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using lumora_test::printable;
using scrivel::doc::Keyword;
using scrivel::doc::KeywordSet;

std::string delimiter(const Keyword* k) {
  return k ? printable(k->text.get(), k->length) : "-";
}

// "switches|block begin|block end|line comment|keyword,keyword,..." with "-"
// for a missing delimiter. The first switch shows as the compare mode.
std::string describe(const KeywordSet& set) {
  std::string out;
  out += set.compare(L"a", L"A", 1) ? '0' : '1';
  out += set.single_quote ? '1' : '0';
  out += set.double_quote ? '1' : '0';
  out += set.escape ? '1' : '0';
  out += "|" + delimiter(set.block_begin.get()) + "|" + delimiter(set.block_end.get()) + "|" +
         delimiter(set.line_comment.get()) + "|";
  for (unsigned i = 0; i < set.all.size(); ++i)
    out += (i ? "," : "") + printable(set.all[i]->text.get(), set.all[i]->length);
  return out;
}

struct FileCase {
  const wchar_t* file;
  const char* expected;
};

void check_files(const std::vector<FileCase>& cases) {
  for (const FileCase& c : cases) {
    std::unique_ptr<KeywordSet> set(lumora_test::make_set(c.file));
    EXPECT_EQ(describe(*set), c.expected) << "file \"" << printable(c.file) << "\"";
  }
}

TEST(KeywordFile, LineEndsAndByteOrderMark) {
  const char kSame[] = "1011|/*|*/|//|int,x y,for";
  check_files({
      {L"1011\n/*\n*/\n//\nint\nx y\nfor\n", kSame},
      {L"1011\r/*\r*/\r//\rint\rx y\rfor", kSame},
      {L"1011\r\n/*\r\n*/\r\n//\r\nint\r\nx y\r\nfor\r\n", kSame},
      {L"\xFEFF"
       L"1011\r\n/*\n*/\r//\r\nint\n\nx y\r\n\r\nfor",
       kSame},
      {L"1011\n/*\n*/\n//\n\n\r\r\nint\r\rx y\n\n\nfor\n\n", kSame},
      // LF CR is two line ends, CR CR LF two as well.
      {L"1011\n\r*/\n//\nint", "1011|-|*/|//|int"},
      {L"1011\r\r\n*/", "1011|-|*/|-|"},
      // Only one byte-order mark is skipped.
      {L"\xFEFF\xFEFF"
       L"1",
       "0100|-|-|-|"},
      {L"\xFEFF", "0000|-|-|-|"},
  });
}

TEST(KeywordFile, SwitchesDelimitersAndKeywordsAsWritten) {
  check_files({
      {L"1111", "1111|-|-|-|"},
      {L"0000", "0000|-|-|-|"},
      {L"1", "1000|-|-|-|"},
      {L"01", "0100|-|-|-|"},
      {L"x1y1z", "0101|-|-|-|"},
      {L"11110000", "1111|-|-|-|"},
      {L"00001111", "0000|-|-|-|"},
      {L"\xFF11"
       L"111",
       "0111|-|-|-|"},  // a full-width one is not the digit one
      {L"\n{-\n-}\n--\n", "0000|{-|-}|--|"},
      {L"0000\n(* \n *)\n  \n", "0000|(* | *)|  |"},
      {L"1111\n\n\n\n int\nint \n\tx\n\nint\n", "1111|-|-|-| int,int ,\\x0009x,int"},
  });
}

TEST(KeywordFile, EmptyFileAndNoFileAreTheSame) {
  std::unique_ptr<KeywordSet> none(lumora_test::make_set(nullptr));
  std::unique_ptr<KeywordSet> empty(lumora_test::make_set(L""));
  EXPECT_EQ(describe(*none), "0000|-|-|-|");
  EXPECT_EQ(describe(*empty), "0000|-|-|-|");

  const std::vector<std::wstring> texts = {L"int /* x */ 'a' \"b\" // c \\", L"if"};
  lumora_test::Lines with_none, with_empty;
  lumora_test::colour_from_scratch(with_none, *none, texts);
  lumora_test::colour_from_scratch(with_empty, *empty, texts);
  EXPECT_TRUE(lumora_test::same_colouring(with_none, with_empty));
}

TEST(KeywordFile, FirstCharsMarkDelimitersAndSwitchedOnCharacters) {
  struct Case {
    const wchar_t* file;
    const char* marked;  // the marked ASCII characters in code order
  };
  const Case kCases[] = {
      {L"1111\n/*\n*/\n//\n", "\"'*/\\"},
      {L"1000\n/*\n*/\n//\n", "*/"},
      {L"0110\n{-\n-}\n--\n", "\"'-{"},
      {L"0001\n\n\n\x00A7x\n", "\\"},  // a delimiter beginning above ASCII is not marked
      {L"", ""},
  };
  for (const Case& c : kCases) {
    std::unique_ptr<KeywordSet> set(lumora_test::make_set(c.file));
    std::string marked;
    for (int u = 0; u < 128; ++u) {
      if (set->first_chars[u]) marked += static_cast<char>(u);
    }
    EXPECT_EQ(marked, c.marked) << "file \"" << printable(c.file) << "\"";
  }
}

TEST(KeywordFile, BucketsFoldTheCaseOfAsciiLetters) {
  // h ^= (unit & 0xDF) << s, s = (s + 5) & 7, bucket h & 0xFFF.
  EXPECT_EQ(KeywordSet::bucket_of(L"ab", 2), 0x801u);
  EXPECT_EQ(KeywordSet::bucket_of(L"AB", 2), 0x801u);
  EXPECT_EQ(KeywordSet::bucket_of(L"aBc", 3), 0x90Du);
  // Nine units: the shift comes back to 0 and only the low byte of each unit,
  // bit 0x20 left out, counts.
  EXPECT_EQ(KeywordSet::bucket_of(L"\x3041\x3042\x3043\x3044\x3045\x3046\x3047\x3048\x3049", 9),
            KeywordSet::bucket_of(L"abcdefghi", 9));
}

TEST(KeywordFile, LookupInBothCompareModes) {
  // Many keywords, so that buckets hold chains.
  std::wstring file_tail;
  for (int i = 0; i < 6000; ++i)
    file_tail += L"kw" + std::to_wstring(i) + L"\n";
  const std::wstring exact = L"1\n\n\n\nInt\nx\n" + file_tail;
  const std::wstring blind = L"0\n\n\n\nInt\nx\n" + file_tail;
  KeywordSet exact_set(exact.data(), exact.size());
  KeywordSet blind_set(blind.data(), blind.size());

  struct Case {
    const wchar_t* word;
    bool in_exact, in_blind;
  };
  const Case kCases[] = {
      {L"Int", true, true},    {L"int", false, true},     {L"INT", false, true},
      {L"In", false, false},   {L"Intx", false, false},   {L"x", true, true},
      {L"X", false, true},     {L"kw0", true, true},      {L"KW5999", false, true},
      {L"kw5999", true, true}, {L"kw6000", false, false}, {L"kw00", false, false},
      {L"kw123", true, true},  {L"kW123", false, true},
  };
  for (const Case& c : kCases) {
    const uint32_t n = static_cast<uint32_t>(std::wstring(c.word).size());
    EXPECT_EQ(exact_set.is_keyword(c.word, n), c.in_exact) << printable(c.word);
    EXPECT_EQ(blind_set.is_keyword(c.word, n), c.in_blind) << printable(c.word);
  }
  EXPECT_EQ(exact_set.all.size(), 6002u);
}

}  // namespace
