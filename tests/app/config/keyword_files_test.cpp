// Every keyword file of the type folder: its format, the switches and
// delimiters it gives the keyword set, and how the lexer colours a few of its
// keywords and comments in a document.
#include "tests/app/config/type_folder.h"

#include "editor/doc/attributes.h"
#include "editor/doc/commands.h"
#include "editor/doc/document.h"
#include "editor/doc/keyword.h"
#include "editor/doc/keyword_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using scrivel::DPos;
using scrivel::doc::Document;
using scrivel::doc::KeywordSet;

struct KeywordFileCase {
  const wchar_t* name;         // as the default settings name it
  // Four characters, '1' for on, in the order given; switch_on takes the position, 0 to 3.
  const char* switches;        // case-sensitive, single quotes, double quotes, escapes
  const wchar_t* block_begin;  // empty: none
  const wchar_t* block_end;
  const wchar_t* line_comment;
  std::vector<std::wstring> keywords;  // reserved words and built-in names
  const wchar_t* plain;                // a common word that is no keyword
};

// Each keyword needs at least one letter, since the case rule is tested by swapping its case, and
// the plain word must not be in the file in any form the file's case rule accepts. A new keyword
// file in the folder needs a row here, or the last test fails.
const std::vector<KeywordFileCase> kFiles = {
    {L"C.kwd", "1111", L"/*", L"*/", L"//", {L"int", L"return", L"nullptr", L"_Bool"}, L"main"},
    {L"C#.kwd",
     "1111",
     L"/*",
     L"*/",
     L"//",
     {L"namespace", L"foreach", L"string", L"Console"},
     L"Main"},
    {L"D.kwd",
     "1111",
     L"/*",
     L"*/",
     L"//",
     {L"immutable", L"foreach_reverse", L"writeln"},
     L"main"},
    {L"Java.kwd",
     "1111",
     L"/*",
     L"*/",
     L"//",
     {L"extends", L"synchronized", L"String", L"Integer", L"RuntimeException"},
     L"main"},
    {L"HTML.kwd", "0010", L"<!--", L"-->", L"", {L"html", L"body", L"div", L"href"}, L"hello"},
    {L"CSS.kwd", "0111", L"/*", L"*/", L"", {L"color", L"margin", L"display", L"none"}, L"header"},
    {L"perl.kwd", "1111", L"", L"", L"#", {L"my", L"sub", L"foreach", L"print", L"chomp"}, L"name"},
    {L"Ruby.kwd", "1111", L"", L"", L"#", {L"def", L"ensure", L"elsif", L"puts", L"nil"}, L"name"},
    {L"PHP.kwd",
     "0111",
     L"/*",
     L"*/",
     L"//",
     {L"function", L"echo", L"foreach", L"strlen"},
     L"name"},
    {L"Python.kwd",
     "1111",
     L"",
     L"",
     L"#",
     {L"def", L"lambda", L"None", L"len", L"print"},
     L"name"},
    {L"Haskell.kwd",
     "1011",
     L"{-",
     L"-}",
     L"--",
     {L"where", L"let", L"Maybe", L"putStrLn"},
     L"name"},
    {L"OCaml.kwd", "1011", L"(*", L"*)", L"", {L"let", L"match", L"fun", L"List"}, L"name"},
    {L"ini.kwd", "0000", L"", L"", L";", {L"true", L"false", L"yes"}, L"name"},
};

// The file's name in test messages.
void PrintTo(const KeywordFileCase& c, std::ostream* os) {
  for (const wchar_t* p = c.name; *p; ++p)
    *os << static_cast<char>(*p);
}

bool switch_on(const char* switches, int i) {
  return switches[i] == '1';
}

// Flipping bit 0x20 changes the case of an ASCII letter; other characters stay, so "_Bool" becomes
// "_bOOL".
std::wstring swap_case(std::wstring w) {
  for (wchar_t& c : w)
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) c ^= 0x20;
  return w;
}

// A delimiter the language lacks is a null pointer in the set and an empty string in the table;
// this makes the two comparable.
std::wstring text_of(const std::unique_ptr<scrivel::doc::Keyword>& k) {
  return k ? std::wstring(k->text.get(), k->length) : std::wstring();
}

bool is_word(const std::wstring& w) {
  for (wchar_t c : w)
    if (!((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') ||
          c == L'_'))
      return false;
  return !w.empty();
}

// The file's units after the byte-order mark, split at CR LF.
std::vector<std::wstring> lines_of(const std::wstring& units) {
  // Text after the last CR LF is not returned: "a\r\nb" gives only "a". The caller therefore
  // checks separately that the file ends in CR LF.
  std::vector<std::wstring> lines;
  size_t start = 0;
  for (size_t end; (end = units.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
    lines.push_back(units.substr(start, end - start));
  return lines;
}

class KeywordFiles : public testing::TestWithParam<KeywordFileCase> {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests can rely on set_ being
  // there and on units_ starting with the byte-order mark.
  void SetUp() override {
    std::string bytes;
    ASSERT_TRUE(lumora_test::read_bytes(lumora_test::type_file(GetParam().name), bytes));
    ASSERT_EQ(bytes.size() % 2, 0u) << "UTF-16 units";
    ASSERT_GE(bytes.size(), 2u);
    ASSERT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE")) << "the byte-order mark of UTF-16 LE";
    units_.resize(bytes.size() / 2);
    // The low byte comes first: FF FE becomes 0xFEFF. The casts to unsigned char matter where char
    // is signed, as a byte of 0x80 or more would otherwise set all the higher bits.
    for (size_t i = 0; i < units_.size(); ++i)
      units_[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    set_.reset(new KeywordSet(units_.data(), units_.size()));
    doc_.set_keywords(units_.data(), units_.size());
  }

  // Appends text (which begins with a line end) at the end of the document
  // and gives the colour index of every unit of the new lines, -1 at each
  // line end.
  std::vector<int> colours(const std::wstring& text) {
    Document& d = doc_;
    // Taken before the insertion. As the text begins with a line end, the old last line gains
    // nothing and the first new line gets this number. Calls on one document build on each other,
    // so a text must close its own block comments or the next call's colours would change.
    const uint32_t first = d.line_count();
    const uint32_t last = first - 1;
    d.execute(scrivel::doc::Insert(DPos(d.line_length(last), last), text.data(),
                                   static_cast<uint32_t>(text.size())));
    std::vector<int> out;
    for (uint32_t i = first; i < d.line_count(); ++i) {
      const uint8_t* attrs = d.line_attrs(i);
      // The mask drops whatever else is kept in the attribute byte besides the colour.
      for (uint32_t k = 0; k < d.line_length(i); ++k)
        out.push_back(attrs[k] & scrivel::doc::kColourMask);
      out.push_back(-1);  // the line end
    }
    return out;
  }

  std::wstring units_;  // the file's units, its byte-order mark first
  std::unique_ptr<KeywordSet> set_;
  Document doc_;
};

// Colour indexes as one character per unit, 0 to 3, and "|" at each line
// end.
std::string colour_string(const std::vector<int>& colours) {
  // In the strings compared below, 0 is ordinary text, 1 comment, 2 a keyword and 3 a keyword
  // inside a comment.
  std::string s;
  for (int c : colours)
    s += c < 0 ? '|' : static_cast<char>('0' + c);
  return s;
}

std::string repeat(char c, size_t n) {
  return std::string(n, c);
}

TEST_P(KeywordFiles, LinesEndInCrLfAndEveryKeywordIsOneWordOnce) {
  const std::wstring body = units_.substr(1);
  ASSERT_GE(body.size(), 2u);
  EXPECT_EQ(body.substr(body.size() - 2), L"\r\n") << "the last line is ended";
  const std::vector<std::wstring> lines = lines_of(body);
  size_t lone = 0;
  for (wchar_t c : body)
    lone += c == L'\r' || c == L'\n';
  // The count takes in each CR and LF, and each line accounts for one pair, so any surplus is a
  // stray one.
  EXPECT_EQ(lone, 2 * lines.size()) << "no lone CR or LF";
  ASSERT_GT(lines.size(), 4u);
  EXPECT_EQ(lines[0].size(), 4u);
  std::set<std::wstring> seen;
  // The first four lines are not keywords, and the first of them is four characters long. Keywords
  // start at index 4, one to a line.
  for (size_t i = 4; i < lines.size(); ++i) {
    SCOPED_TRACE(std::string(lines[i].begin(), lines[i].end()));
    EXPECT_TRUE(is_word(lines[i])) << "only word runs are looked up";
    EXPECT_TRUE(seen.insert(lines[i]).second) << "written twice";
    EXPECT_TRUE(set_->is_keyword(lines[i].data(), static_cast<uint32_t>(lines[i].size())));
  }
}

TEST_P(KeywordFiles, SwitchesAndDelimitersAreTheLanguages) {
  const KeywordFileCase& c = GetParam();
  EXPECT_EQ(set_->single_quote, switch_on(c.switches, 1));
  EXPECT_EQ(set_->double_quote, switch_on(c.switches, 2));
  EXPECT_EQ(set_->escape, switch_on(c.switches, 3));
  EXPECT_EQ(text_of(set_->block_begin), c.block_begin);
  EXPECT_EQ(text_of(set_->block_end), c.block_end);
  EXPECT_EQ(text_of(set_->line_comment), c.line_comment);
  for (const std::wstring& k : c.keywords) {
    SCOPED_TRACE(std::string(k.begin(), k.end()));
    EXPECT_TRUE(set_->is_keyword(k.data(), static_cast<uint32_t>(k.size())));
    const std::wstring other = swap_case(k);
    // The set's case switch is checked through its effect: with the case swapped, a keyword must
    // be found exactly when the language ignores case.
    EXPECT_EQ(set_->is_keyword(other.data(), static_cast<uint32_t>(other.size())),
              !switch_on(c.switches, 0))
        << "case rule";
  }
  const std::wstring plain = c.plain;
  EXPECT_FALSE(set_->is_keyword(plain.data(), static_cast<uint32_t>(plain.size())));
}

TEST_P(KeywordFiles, DocumentColoursKeywordsAndComments) {
  const KeywordFileCase& c = GetParam();
  const std::wstring plain = c.plain;
  const std::wstring lc = c.line_comment, bb = c.block_begin, be = c.block_end;
  for (const std::wstring& k : c.keywords) {
    SCOPED_TRACE(std::string(k.begin(), k.end()));
    // keyword, plain word, then the keyword inside a line comment
    std::wstring text = L"\n" + k + L" " + plain;
    // For C with "int" and "main", the line "int main // int" gives "222000000111333|": the spaces
    // count as ordinary text before the comment and as comment within it.
    std::string want = repeat('2', k.size()) + "0" + repeat('0', plain.size());
    if (!lc.empty()) {
      text += L" " + lc + L" " + k;
      want += "0" + repeat('1', lc.size() + 1) + repeat('3', k.size());
    }
    want += "|";
    if (!bb.empty()) {
      // a block comment over two lines, then the keyword after it
      text += L"\n" + bb + L" " + k + L"\n" + k + L" " + be + L" " + k;
      want += repeat('1', bb.size() + 1) + repeat('3', k.size()) + "|" + repeat('3', k.size()) +
              "1" + repeat('1', be.size()) + "0" + repeat('2', k.size()) + "|";
    }
    EXPECT_EQ(colour_string(colours(text)), want);
  }
}

TEST_P(KeywordFiles, QuotesInForceKeepCommentsOut) {
  const KeywordFileCase& c = GetParam();
  const std::wstring lc = c.line_comment;
  if (lc.empty()) return;
  // A quoted line-comment delimiter starts a comment only when that quote
  // kind is no string.
  for (int quote = 1; quote <= 2; ++quote) {
    const wchar_t q = quote == 1 ? L'\'' : L'"';
    const std::wstring text = L"\n" + std::wstring(1, q) + lc + std::wstring(1, q) + L" x";
    const bool string = switch_on(c.switches, quote);
    // The opening quote is 0 either way; the rest is the delimiter, the closing quote, the space
    // and the x, hence the 3. In C, '//' x is "000000|". In Haskell single quotes are no strings,
    // so '--' x is "011111|".
    const std::string want = "0" + repeat(string ? '0' : '1', lc.size() + 3) + "|";
    EXPECT_EQ(colour_string(colours(text)), want) << "quote " << static_cast<char>(q);
  }
}

// Test names may hold only letters, digits and underscores, so the extension is cut off and '#' is
// spelled out: "C#.kwd" becomes "CSharp", which also keeps it apart from "C".
std::string case_name(const testing::TestParamInfo<KeywordFileCase>& info) {
  std::string name;
  for (const wchar_t* p = info.param.name; *p && *p != L'.'; ++p)
    name += *p == L'#' ? std::string("Sharp") : std::string(1, static_cast<char>(*p));
  return name;
}

INSTANTIATE_TEST_SUITE_P(TypeFolder, KeywordFiles, testing::ValuesIn(kFiles), case_name);

TEST(KeywordFileList, EveryFileOfTheFolderIsTestedAndEveryNamedOneIsThere) {
  std::vector<std::wstring> named;
  for (const KeywordFileCase& c : kFiles)
    named.push_back(c.name);
  // The table is in no sorted order, while the comparison is position by position. Equal lists
  // mean that no file lacks a row, no row lacks a file and no name is entered twice.
  std::sort(named.begin(), named.end());
  EXPECT_EQ(lumora_test::type_files_with(L".kwd"), named);
}

}  // namespace
