// The layout-file reader on files written for each test: the value forms,
// the end-of-file rules, and malformed files, which change nothing they
// cannot read and never write past the records they fill.
#include "app/config/layout_file.h"
#include "tests/app/config/layout_test_util.h"
#include "tests/support/temp_dir.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using lumora::Layout;
using lumora_test::same_layout;
using lumora_test::utf16le;

constexpr int kDpi = 96;

// A start layout unlike the built-in one in every field a file can set, so
// that a change from the file always shows.
Layout start_layout() {
  Layout l = lumora::built_in_layout(kDpi);
  l.vc.tab_step = 3;
  for (int i = 0; i < scrivel::kColorCount; ++i)
    l.vc.colors[i] = RGB(10 * i + 1, 10 * i + 2, 10 * i + 3);
  l.vc.marks[scrivel::kShowTab] = true;
  l.wrap_width = 70;
  l.wrap_type = 5;
  l.show_ln = true;
  return l;
}

// What reading gives when no line applies: the start layout with the line
// numbers in the text colour.
Layout untouched() {
  Layout l = start_layout();
  l.vc.colors[scrivel::kColorLineNumber] = l.vc.colors[scrivel::kColorText];
  return l;
}

class LayoutReader : public testing::Test {
 protected:
  // Reads a file of these bytes over the start layout; false when it could
  // not be opened.
  bool read(const std::string& bytes, Layout& l) {
    EXPECT_TRUE(dir_.write_file(L"t.lay", bytes));
    l = start_layout();
    return lumora::read_layout_file((dir_ / L"t.lay").c_str(), l, kDpi);
  }
  Layout read_text(const std::wstring& text, bool bom = true) {
    Layout l;
    EXPECT_TRUE(read(utf16le(text, bom), l));
    return l;
  }

  lumora_test::TempDir dir_;
};

struct LineCase {
  const wchar_t* text;
  std::function<void(Layout&)> change;  // what it does to untouched()
};

TEST_F(LayoutReader, ValueForms) {
  const std::vector<LineCase> cases = {
      {L"ct=1A2b3C", [](Layout& l) { l.vc.colors[0] = l.vc.colors[6] = RGB(0x1A, 0x2B, 0x3C); }},
      {L"cc=FF0000", [](Layout& l) { l.vc.colors[1] = RGB(0xFF, 0, 0); }},
      {L"ck=00ff00", [](Layout& l) { l.vc.colors[2] = RGB(0, 0xFF, 0); }},
      {L"cn=0000FF", [](Layout& l) { l.vc.colors[4] = RGB(0, 0, 0xFF); }},
      {L"cb=102030extra", [](Layout& l) { l.vc.colors[5] = RGB(0x10, 0x20, 0x30); }},
      {L"cl=ABCDEF",
       [](Layout& l) {
         l.vc.colors[6] = RGB(0xAB, 0xCD, 0xEF);
         l.line_number_colour_set = true;
       }},
      {L"tb=8", [](Layout& l) { l.vc.tab_step = 8; }},
      {L"tb=0", [](Layout& l) { l.vc.tab_step = 1; }},
      {L"tb=-", [](Layout& l) { l.vc.tab_step = 1; }},
      {L"tb=-4", [](Layout& l) { l.vc.tab_step = 1; }},
      {L"tb=", [](Layout&) {}},
      {L"sc=101",
       [](Layout& l) {
         for (bool& m : l.vc.marks)
           m = false;
         l.vc.marks[scrivel::kShowTab] = l.vc.marks[scrivel::kShowWideSpace] = true;
       }},
      {L"sc=11000",
       [](Layout& l) {
         for (bool& m : l.vc.marks)
           m = false;
         l.vc.marks[scrivel::kShowEof] = l.vc.marks[scrivel::kShowLineEnd] = true;
       }},
      {L"sc=-",
       [](Layout& l) {
         for (bool& m : l.vc.marks)
           m = false;
       }},
      {L"ln=0", [](Layout& l) { l.show_ln = false; }},
      {L"wp=-1", [](Layout& l) { l.wrap_type = -1; }},
      {L"wp=0", [](Layout& l) { l.wrap_type = 0; }},
      {L"ww=120", [](Layout& l) { l.wrap_width = 120; }},
      {L"tb=4\r\ntb=6", [](Layout& l) { l.vc.tab_step = 6; }},
      {L"CT=FF0000\r\nxx=1\r\nt=b=5\r\n tb=5\r\nct", [](Layout&) {}},
      {L"sz=12", [](Layout&) {}},
      {L"ft=Courier New", [](Layout&) {}},
      {L"ft=Courier New\r\nsz=10",
       [](Layout& l) {
         ZeroMemory(&l.vc.font, sizeof l.vc.font);
         l.vc.font.lfHeight = -MulDiv(10, kDpi, 72);
         l.vc.font.lfCharSet = DEFAULT_CHARSET;
         l.vc.font.lfPitchAndFamily = VARIABLE_PITCH;
         lstrcpyW(l.vc.font.lfFaceName, L"Courier New");
         l.vc.font_size = 10;
       }},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "\"" << std::string(c.text, c.text + wcslen(c.text)) << "\"");
    Layout want = untouched();
    c.change(want);
    for (bool bom : {true, false}) {
      EXPECT_TRUE(same_layout(read_text(std::wstring(c.text) + L"\r\n", bom), want)) << bom;
      EXPECT_TRUE(same_layout(read_text(c.text, bom), want)) << "without a last line end";
    }
  }
}

TEST_F(LayoutReader, MissingFileLeavesTheLayoutAsItWas) {
  Layout l = start_layout();
  EXPECT_FALSE(lumora::read_layout_file((dir_ / L"none.lay").c_str(), l, kDpi));
  EXPECT_TRUE(same_layout(l, start_layout()));
}

// A face of n letters A, B, C, ... followed by a size.
std::wstring long_face_file(size_t n) {
  std::wstring face;
  for (size_t i = 0; i < n; ++i)
    face += static_cast<wchar_t>(L'A' + i % 26);
  return L"ft=" + face + L"\r\nsz=11\r\n";
}

TEST_F(LayoutReader, LongFaceNamesAreCutToTheFontRecord) {
  // 31 letters fit beside the terminator; longer names, up to a whole
  // reading buffer, keep their first 31.
  for (size_t n : {31u, 32u, 40u, 1020u, 5000u}) {
    SCOPED_TRACE(n);
    const Layout l = read_text(long_face_file(n));
    const std::wstring face = long_face_file(31).substr(3, 31);
    EXPECT_EQ(std::wstring(l.vc.font.lfFaceName), face);
    EXPECT_EQ(l.vc.font_size, 11) << "the field after the font record is the file's";
    EXPECT_EQ(l.vc.tab_step, 3) << "and the one after it untouched";
  }
}

TEST_F(LayoutReader, MalformedFilesGiveTheStartValues) {
  const std::wstring buffer_full(1023, L'a');
  const std::vector<std::pair<const char*, std::string>> files = {
      {"short colours", utf16le(L"ct=12345\r\ncc=12\r\nck=1\r\ncb=FFFFF\r\ncl=00000\r\n")},
      {"colours that are not hexadecimal", utf16le(L"ct=12345G\r\ncb=-FFFFF\r\ncn=0x1234\r\n")},
      // The pieces of a long line after the first are never key lines.
      {"key after a full buffer", utf16le(buffer_full + L"tb=9\r\n")},
      {"key after two buffers", utf16le(buffer_full + buffer_full + L"ct=FF0000\r\n")},
      {"key after a long line's first piece",
       utf16le(L"xx=" + buffer_full.substr(3) + L"wp=0\r\n")},
      {"empty", ""},
      {"byte-order mark alone", "\xFF\xFE"},
      {"odd byte count", std::string("t\0b", 3)},
      {"one byte", "t"},
      {"garbage", std::string("\x00\x01\xFE\xFF\x0D\x00\xD8\xDC\x00\xD8=\x00\xFF\x0A\x00\x80", 16)},
      {"lone surrogates and controls",
       utf16le(std::wstring(L"\xD800\xDC00\xDFFF\r\x0001\x0002=\r\n"))},
      {"line ends only", utf16le(L"\r\n\r\n\n\r\r")},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.first);
    Layout l;
    if (read(f.second, l))
      EXPECT_TRUE(same_layout(l, untouched()));
    else
      EXPECT_TRUE(same_layout(l, start_layout()));
  }
}

TEST_F(LayoutReader, TheLineAfterALongLineIsReadAgain) {
  // Whatever the length of the long line, counted from the buffer's size,
  // the line that follows it is a key line of its own.
  for (size_t n : {1022u, 1023u, 1024u, 2046u, 2047u, 3000u}) {
    SCOPED_TRACE(n);
    const Layout l = read_text(std::wstring(n, L'x') + L"\r\ntb=9\r\n");
    EXPECT_EQ(l.vc.tab_step, 9);
  }
}

TEST_F(LayoutReader, LastLinesBeforeGarbageStillCount) {
  // An odd trailing byte does not lose the lines before it.
  Layout l;
  ASSERT_TRUE(read(utf16le(L"tb=7\r\nww=33\r\n") + "x", l));
  EXPECT_EQ(l.vc.tab_step, 7);
  EXPECT_EQ(l.wrap_width, 33);
}

TEST(BuiltInLayout, IsTheTableOfTheConfiguration) {
  const Layout l = lumora::built_in_layout(120);
  EXPECT_EQ(std::wstring(l.vc.font.lfFaceName), L"FixedSys");
  EXPECT_EQ(l.vc.font.lfHeight, -MulDiv(14, 120, 72));
  EXPECT_EQ(l.vc.font.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(l.vc.font.lfPitchAndFamily, VARIABLE_PITCH);
  EXPECT_EQ(l.vc.font_size, 14);
  EXPECT_EQ(l.vc.tab_step, 4);
  const COLORREF colours[scrivel::kColorCount] = {
      0, 0, RGB(0x00, 0x5A, 0xE6), 0, RGB(0xF0, 0xC8, 0xF0), RGB(0xFF, 0xFF, 0xFF), 0};
  for (int i = 0; i < scrivel::kColorCount; ++i)
    EXPECT_EQ(l.vc.colors[i], colours[i]) << i;
  const bool marks[scrivel::kMarkCount] = {true, true, false, false, false};
  for (int i = 0; i < scrivel::kMarkCount; ++i)
    EXPECT_EQ(l.vc.marks[i], marks[i]) << i;
  EXPECT_EQ(l.wrap_width, 80);
  EXPECT_EQ(l.wrap_type, -1);
  EXPECT_FALSE(l.show_ln);
}

}  // namespace
