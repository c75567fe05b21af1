// Reading a file in parts (TextFileR::take_parts) must give exactly what
// reading it through read_line gives: the same lines, line ends and first
// bad sequence, wherever the parts begin and end (after CR LF, after
// multi-byte characters, after an LF that a damaged character takes in), and
// nothing where no part can end.
#include "base/text/charset_id.h"
#include "base/text/text_file_r.h"
#include "base/text/text_part.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace zevo::charset_ids;

struct Reading {
  std::vector<std::wstring> lines{std::wstring()};
  size_t parts = 0;  // the parts taken
  zevo::ReadFindings findings;

  // The line that units go into next: a loader's current line.
  std::wstring& line() { return lines.back(); }
};

// Appends what one read_line call of `from` gave.
template <class Source>
void take(Source& from, const wchar_t* units, size_t n, Reading& out) {
  out.line().append(units, n);
  if (from.state() == zevo::kEOL) out.lines.emplace_back();
}

// Reads the file as the document does: in parts wherever the reader offers
// them (up to `most` at a time), through read_line elsewhere; with most 0,
// through read_line alone.
Reading read_file(const std::wstring& name, int charset, size_t most, uint32_t view_bytes) {
  Reading out;
  zevo::TextFileR reader(charset);
  reader.set_view_bytes(view_bytes);
  EXPECT_TRUE(reader.open(name.c_str()));
  std::vector<zevo::TextPart> parts(most);
  wchar_t piece[1024];
  while (reader.state() != zevo::kEOF) {
    const size_t taken = most ? reader.take_parts(parts.data(), most) : 0;
    for (size_t k = 0; k < taken; ++k) {
      while (parts[k].state() != zevo::kEOF) {
        const size_t n = parts[k].read_line(piece, 1024);
        take(parts[k], piece, n, out);
      }
    }
    if (taken) {
      reader.finish_parts(parts.data(), taken);
      out.parts += taken;
      continue;
    }
    const size_t n = reader.read_line(piece, 1024);
    take(reader, piece, n, out);
  }
  out.findings = reader.findings();
  return out;
}

struct Case {
  const char* what;
  int charset;
  // Lines are drawn from these (each line end is `end`).
  std::vector<std::string> pieces;
  std::string end;
  bool splits;  // whether parts can be taken at all
};

// About `bytes` bytes of lines of 0 to 20 pieces each.
std::string make_text(const Case& c, size_t bytes, unsigned seed) {
  std::mt19937 rng(seed);
  std::string text;
  while (text.size() < bytes) {
    const unsigned count = rng() % 21;
    for (unsigned i = 0; i < count; ++i)
      text += c.pieces[rng() % c.pieces.size()];
    text += c.end;
  }
  return text;
}

TEST(TextPart, PartsReadAsTheWholeFileReads) {
  const std::vector<Case> cases = {
      {"LF lines of ASCII", kCsUtf8, {"int", " x", ";", "\t", "{}"}, "\n", true},
      // Every part ends after a CR LF: the CR is the last byte but one.
      {"CR LF lines", kCsUtf8, {"abc", " ", "0123"}, "\r\n", true},
      // The byte before an LF is often the last of a character of two,
      // three or four bytes.
      {"UTF-8 characters before the line end",
       kCsUtf8,
       {"a", "\xC3\xA9", "\xE3\x81\x82", "\xF0\x9F\x98\x80"},
       "\n",
       true},
      // A lead byte right before an LF takes it into a damaged character
      // (the reader's UTF-8 scan goes by the lead byte): such an LF ends no
      // line and no part, and the first bad sequence is where it is.
      {"damaged UTF-8 that takes LFs in",
       kCsUtf8,
       {"abc", "de", "\xE3\x81\x82", "x\xE3", "\xF0\x9F", "\xFC"},
       "\n",
       true},
      {"Latin-1 with bytes above 0x7F", kCsLatin1, {"caf\xE9", " ", "\xFF\xA0", "z"}, "\n", true},
      {"a code page of one byte a character", 1251, {"\xC0\xC1", "ab", " "}, "\n", true},
      // Not one LF: old Macintosh line ends.
      {"CR alone", kCsUtf8, {"abc", " "}, "\r", false},
      // Two bytes a character: not read in parts.
      {"Shift_JIS", 932, {"\x82\xA0", "ab", "\x95\x5C"}, "\n", false},
  };
  lumora_test::TempDir dir;
  unsigned seed = 1;
  for (const Case& c : cases) {
    for (uint32_t view : {zevo::TextFileR::kViewBytes, zevo::TextFileR::kWideViewBytes}) {
      SCOPED_TRACE(std::string(c.what) + (view == zevo::TextFileR::kViewBytes ? "" : ", wide"));
      // Three views' worth, so that the parts meet the moves of the view.
      ASSERT_TRUE(dir.write_file(L"in.txt", make_text(c, 6u << 20, seed++)));
      const std::wstring name = dir / L"in.txt";
      const Reading whole = read_file(name, c.charset, 0, view);
      const Reading in_parts = read_file(name, c.charset, 4, view);
      if (c.splits)
        EXPECT_GE(in_parts.parts, 4u);
      else
        EXPECT_EQ(in_parts.parts, 0u);
      EXPECT_TRUE(in_parts.lines == whole.lines);
      EXPECT_EQ(in_parts.lines.size(), whole.lines.size());
      const zevo::ReadFindings& a = in_parts.findings;
      const zevo::ReadFindings& b = whole.findings;
      EXPECT_TRUE(a.read_to_end);
      EXPECT_EQ(a.line_ends.cr, b.line_ends.cr);
      EXPECT_EQ(a.line_ends.lf, b.line_ends.lf);
      EXPECT_EQ(a.line_ends.crlf, b.line_ends.crlf);
      EXPECT_EQ(a.exact, b.exact);
      EXPECT_EQ(a.first_bad.byte, b.first_bad.byte);
      EXPECT_EQ(a.first_bad.line, b.first_bad.line);
      EXPECT_EQ(a.first_bad.column, b.first_bad.column);
    }
  }
}

// The first bad sequence of a file lies in a later part than the first:
// its line counts the lines of the parts before it.
TEST(TextPart, AFirstBadSequenceInALaterPartIsPlacedInTheWholeText) {
  lumora_test::TempDir dir;
  std::string text;
  while (text.size() < (3u << 20))
    text += "line of text\n";
  const size_t lines_before = text.size() / 13;
  text +=
      "ab\xFF"
      "cd\n";
  text += text.substr(0, 1u << 20);
  ASSERT_TRUE(dir.write_file(L"in.txt", text));
  const Reading in_parts = read_file(dir / L"in.txt", kCsUtf8, 4, zevo::TextFileR::kWideViewBytes);
  EXPECT_GT(in_parts.parts, 1u);
  EXPECT_FALSE(in_parts.findings.exact);
  EXPECT_EQ(in_parts.findings.first_bad.byte, lines_before * 13 + 2);
  EXPECT_EQ(in_parts.findings.first_bad.line, lines_before);
  EXPECT_EQ(in_parts.findings.first_bad.column, 2u);
}

// A file of one line and no line end has no place for a part to end: it is
// read through read_line whole, and the reader does not look for one again
// at every piece.
TEST(TextPart, AFileWithoutLineEndsIsReadWhole) {
  lumora_test::TempDir dir;
  const std::string text(5u << 20, 'x');
  ASSERT_TRUE(dir.write_file(L"in.txt", text));
  const Reading in_parts = read_file(dir / L"in.txt", kCsUtf8, 4, zevo::TextFileR::kViewBytes);
  EXPECT_EQ(in_parts.parts, 0u);
  ASSERT_EQ(in_parts.lines.size(), 1u);
  EXPECT_EQ(in_parts.lines[0].size(), text.size());
}

}  // namespace
