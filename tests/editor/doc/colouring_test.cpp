// Tables of lines, keyword files and the attribute bytes the lexer must give
// them, in the notation of lexer_test_util.h. Every table is coloured from
// scratch by one reparse; the comment-bit fix-up must then leave the bytes as
// the lexer wrote them.
#include "tests/editor/doc/lexer_test_util.h"

#include "editor/doc/lexer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using lumora_test::attrs_from_notation;
using lumora_test::Lines;
using lumora_test::notation;
using lumora_test::printable;
using scrivel::doc::fix_attrs;
using scrivel::doc::KeywordSet;
using scrivel::doc::Line;
using scrivel::doc::reparse;

struct LineCase {
  const wchar_t* text;
  const char* tokens;
  const char* colours;
  int start;  // expected start_state
  int ends;   // expected end_states
};

struct DocCase {
  const wchar_t* keyword_file;  // null: no file
  std::vector<LineCase> lines;
};

// C: case-sensitive, both quotes, escapes.
const wchar_t kC[] = L"1111\r\n/*\r\n*/\r\n//\r\nint\r\nreturn\r\nif\r\n";
const wchar_t kCNoDoubleQuote[] = L"1101\r\n/*\r\n*/\r\n//\r\nint\r\n";
const wchar_t kCNoEscape[] = L"1110\r\n/*\r\n*/\r\n//\r\nint\r\n";
// Haskell-like: case-blind, no quotes, no escapes.
const wchar_t kHaskell[] = L"0000\n{-\n-}\n--\nwhere\n";
const wchar_t kSql[] = L"0000\n\n\n\nselect\nFrom\n";
const wchar_t kHtml[] = L"1000\r\n<!--\r\n-->\r\n";
const wchar_t kSevenHashes[] = L"1000\n\n\n#######\n";

void check(const DocCase& c) {
  std::unique_ptr<KeywordSet> set(lumora_test::make_set(c.keyword_file));
  std::vector<std::wstring> texts;
  for (const LineCase& l : c.lines)
    texts.emplace_back(l.text);
  Lines lines;
  lumora_test::append_lines(lines, texts);
  EXPECT_FALSE(reparse(lines, *set, 0, lines.size() - 1)) << "no line follows the last";

  for (unsigned i = 0; i < lines.size(); ++i) {
    const LineCase& expected = c.lines[i];
    Line& line = *lines[i];
    SCOPED_TRACE("line " + std::to_string(i) + " \"" + printable(texts[i]) + "\"");
    ASSERT_EQ(std::string(expected.tokens).size(), texts[i].size()) << "table typo";
    const std::vector<uint8_t> want = attrs_from_notation(expected.tokens, expected.colours);
    EXPECT_EQ(notation(line.attrs(), line.length()), notation(want.data(), want.size()));
    EXPECT_EQ(line.start_state, expected.start);
    EXPECT_EQ(line.end_states, expected.ends);
    for (uint32_t k = line.length(); k < line.capacity(); ++k)
      ASSERT_EQ(line.attrs()[k], lumora_test::kCanary) << "byte " << k << " past the line end";

    fix_attrs(line);
    EXPECT_EQ(line.attrs_fixed, 1);
    EXPECT_EQ(notation(line.attrs(), line.length()), notation(want.data(), want.size()))
        << "the fix-up disagrees with the lexer";
  }
}

void check_all(const std::vector<DocCase>& cases) {
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("table " + std::to_string(i));
    check(cases[i]);
  }
}

TEST(Colouring, RunsClassesAndRunLengths) {
  check_all({
      {kC,
       {
           {L"\t\t  abc_123 +-", "CcSsWwwwwwwSWW", "00000000000000", 0, 2},
           {L"abcdef abcdefg abcdefghij", "WwwwwwSWwwwwwwSWwwwwwwwww", "0000000000000000000000000",
            0, 2},
           {L"        x", "SsssssssW", "000000000", 0, 2},
           {L"\x1B[0m\x01\x1F", "CWWwCc", "000000", 0, 2},
           {L"a+=b!!!!!!!!", "WWWWWWWWWWWW", "000000000000", 0, 2},
           // CJK, ideographic spaces, more CJK: three runs.
           {L"\x65E5\x672C\x3000\x3000\x8A9E", "WwWwW", "00000", 0, 2},
           // Accented Latin letters are word characters of the ASCII run
           // ("café" is one word, as Ctrl+Backspace deletes it); × is not.
           {L"a\x00E9\x00E9"
            L"b_\x3000"
            L"c",
            "WwwwwWW", "0000000", 0, 2},
           {L"\x00E9t\x00E9 Vi\x1EC7t cafe\x0301 3\x00D7"
            L"4",
            "WwwSWwwwSWwwwwSWWW", "000000000000000000", 0, 2},
           {L"\x65E5\x00E9\x65E5", "WWW", "000", 0, 2},
           // A combining accent stays in the run before it, Cyrillic too.
           {L"\x041C\x0430\x0301 a", "WwwSW", "00000", 0, 2},
           {L"\xD83D\xDE00x \xD83D", "WwWSW", "00000", 0, 2},
           // A real U+007F starts a run of units above it but never continues
           // one: it has the sentinel's value.
           {L"a\x7F\x7F\x00E9!", "WWWWW", "00000", 0, 2},
           {L"", "", "", 0, 2},
       }},
  });
}

TEST(Colouring, Keywords) {
  check_all({
      {kC,
       {
           {L"int integer Int return_if if;", "WwwSWwwwwwwSWwwSWwwwwwwwwSWwW",
            "22200000000000000000000000220", 0, 2},
           {L"_int x1int return", "WwwwSWwwwwSWwwwww", "00000000000222222", 0, 2},
           // Keywords are marked inside strings and comments too.
           {L"\"int\" // if", "DWwwDSLlSWw", "02220011133", 0, 2},
       }},
      // Case-blind keywords: the first switch is 0.
      {kSql,
       {
           {L"SELECT Select sElEcT from FROM fromage", "WwwwwwSWwwwwwSWwwwwwSWwwwSWwwwSWwwwwww",
            "22222202222220222222022220222200000000", 0, 2},
       }},
      // A keyword holding a non-word unit never matches, nor does one with
      // blanks around it.
      {L"1000\n\n\n\nfoo-bar\nfoo\n#include\nint \n x\n",
       {
           {L"foo-bar #include int x", "WwwWWwwSWWwwwwwwSWwwSW", "2220000000000000000000", 0, 2},
       }},
      // Case-blind, U+007F and U+0010 differ from '_' and '0' in bit 0x20 only.
      {L"0000\n\n\n\nmy\x7Fvar\n\x10\n\x7F\n",
       {
           {L"my_var 0 _", "WwwwwwSWSW", "0000000000", 0, 2},
       }},
  });
}

TEST(Colouring, CommentDelimiters) {
  check_all({
      {kC,
       {
           {L"x = 1; // int", "WSWSWWSLlSWww", "0000000111333", 0, 2},
           {L"a/*b*/c", "WBbWEeW", "0111110", 0, 0},
           {L"x=/**/;", "WWBbEeW", "0011110", 0, 0},
           // The line-comment delimiter is tried first.
           {L"///*", "LlBb", "1111", 0, 2},
           {L"/* // */ x", "BbSLlSEeSW", "1111111100", 0, 0},
           {L"/*/", "BbW", "111", 0, 3},
       }},
      {kC,
       {
           // Closes a comment begun above; begun outside one it is two symbols
           // and a lone one.
           {L"*/*", "EeW", "000", 0, 0},
           // A line of only the line-comment delimiter ends in the line
           // comment; the next line begins normally.
           {L"//", "Ll", "11", 0, 2},
           {L"int", "Www", "222", 0, 2},
       }},
      // "--" is tried before "-}", so "--}" inside a block comment is a line
      // delimiter and a lone brace, and the comment goes on.
      {kHaskell,
       {
           {L"{- a --} b -} c", "BbSWSLlWSWSEeSW", "111111111111100", 0, 0},
           {L"x --} y", "WSLlWSW", "0011111", 0, 2},
           {L"WHERE '{-'", "WwwwwSWBbW", "2222200111", 0, 3},
       }},
      // Delimiters of four and seven units; the scan goes on after each.
      {kHtml,
       {
           {L"a<!-- b -->c", "WBbbbSWSEeeW", "011111111110", 0, 0},
           {L"<!-->", "BbbbW", "11111", 0, 3},
       }},
      {kSevenHashes,
       {
           {L"######## x", "LllllllWSW", "1111111111", 0, 2},
       }},
      // Where several delimiters fit, the line comment wins, then the block
      // begin, then the block end, whatever their lengths.
      {L"1000\n*\n*)\n**\n",
       {
           {L"** x", "LlSW", "1111", 0, 2},
           {L"a * b *) c", "WSBSWSBWSW", "0011111111", 0, 3},
       }},
  });
}

TEST(Colouring, BlockCommentsAcrossLines) {
  check_all({
      {kC,
       {
           {L"a /* b", "WSBbSW", "001111", 0, 3},
           {L"", "", "", 1, 2},
           {L"int */ x", "WwwSEeSW", "33311100", 1, 0},
           {L"y", "W", "0", 0, 2},
           {L"/*", "Bb", "11", 0, 3},
           {L"// */", "LlSEe", "11111", 1, 0},
           {L"z", "W", "0", 0, 2},
           // A string or a line comment left open ends with its line.
           {L"\"/*", "DBb", "000", 0, 2},
           {L"x //", "WSLl", "0011", 0, 2},
           {L"y", "W", "0", 0, 2},
       }},
  });
}

TEST(Colouring, DelimitersInsideStrings) {
  check_all({
      {kC,
       {
           {L"s = \"a // b\"; // c", "WSWSDWSLlSWDWSLlSW", "000000000000001111", 0, 2},
           {L"c = '/*'; x", "WSWSQBbQWSW", "00000000000", 0, 2},
           {L"\"it's\" /*", "DWwQWDSBb", "000000011", 0, 3},
       }},
      // Double-quoted strings off: the quote is a lone symbol.
      {kCNoDoubleQuote,
       {
           {L"s = \"a // b\"; // c", "WSWSWWSLlSWWWSLlSW", "000000011111111111", 0, 2},
       }},
      // Neither quote means anything without a keyword file.
      {nullptr,
       {
           {L"'a' \"b\" /* // \\", "WWWSWWWSWWSWWSW", "000000000000000", 0, 2},
       }},
  });
}

TEST(Colouring, Escapes) {
  check_all({
      {kC,
       {
           // "\"//" //x: the escaped quote keeps the string open over the //.
           {L"\"\\\"//\" //x", "DWWLlDSLlW", "0000000111", 0, 2},
           // '\n': the escaped unit is a token of its own, whatever it is.
           {L"'\\n'", "QWWQ", "0000", 0, 2},
           // A backslash at the line end escapes nothing.
           {L"\"abc\\", "DWwwW", "00000", 0, 2},
           // "\\" /*: an escaped backslash escapes nothing more.
           {L"\"\\\\\" /*", "DWWDSBb", "0000011", 0, 3},
       }},
      // Inside a block comment the backslash shields the end delimiter.
      {kC,
       {
           {L"/* \\*/ x", "BbSWWWSW", "11111111", 0, 3},
       }},
      {kCNoEscape,
       {
           {L"\"\\\"//\" //x", "DWDLlDSLlW", "0001111111", 0, 2},
       }},
  });
}

}  // namespace
