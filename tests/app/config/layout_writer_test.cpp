// The layout-file writer: the font dialog's face and size written into a
// type's layout file, only its "ft" and "sz" lines changed and every other
// byte kept; a missing file made whole from the type's layout; files that
// cannot be written, and bad choices, left as they were. And the
// configuration's side: the current type's font set through its file.
#include "app/config/config_manager.h"
#include "app/config/layout_file.h"
#include "tests/app/config/config_fixture.h"
#include "tests/app/config/layout_test_util.h"
#include "tests/support/temp_dir.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using lumora::Layout;
using lumora_test::utf16le;

constexpr int kDpi = 96;

// The layout a missing file is made from: the built-in one.
const Layout& type_layout() {
  static const Layout l = lumora::built_in_layout(kDpi);
  return l;
}

const char kMissing[] = "<missing>";

struct WriteCase {
  const char* what;
  std::string before;  // kMissing: no file
  bool read_only;
  const wchar_t* face;
  int size;
  bool written;
  std::string after;  // the file's bytes afterwards (kMissing: still none)
};

TEST(LayoutWriter, OnlyTheFontLinesChange) {
  const std::string shipped =
      utf16le(L"ct=000000\r\ncc=008000\r\nft=Courier New\r\nsz=10\r\ntb=8\r\n");
  const WriteCase cases[] = {
      {"a file with ft and sz", shipped, false, L"Arial", 14, true,
       utf16le(L"ct=000000\r\ncc=008000\r\nft=Arial\r\nsz=14\r\ntb=8\r\n")},
      {"a file without them: added at the end", utf16le(L"ct=000000\r\ntb=8\r\n"), false, L"Arial",
       14, true, utf16le(L"ct=000000\r\ntb=8\r\nft=Arial\r\nsz=14\r\n")},
      {"no byte-order mark, LF ends, the last line unended", utf16le(L"ct=000000\ntb=8", false),
       false, L"MS Gothic", 9, true, utf16le(L"ct=000000\ntb=8\nft=MS Gothic\nsz=9\n", false)},
      // The reader's key lines are "xx=" and a value: "ft=" alone and "FT="
      // are not, and the last of two key lines is the one it keeps.
      {"odd lines kept, the last key line replaced",
       utf16le(L"; a note\r\nft=\r\nxx=1\r\nft=Old\rsz=9\r\nsz=-\r\n\r\nFT=Up\r\n"), false,
       L"Arial", 12, true,
       utf16le(L"; a note\r\nft=\r\nxx=1\r\nft=Arial\rsz=9\r\nsz=12\r\n\r\nFT=Up\r\n")},
      {"a last odd byte kept", shipped + "A", false, L"Arial", 11, true,
       utf16le(L"ct=000000\r\ncc=008000\r\nft=Arial\r\nsz=11\r\ntb=8\r\n") + "A"},
      {"an empty file", "", false, L"Arial", 10, true, utf16le(L"ft=Arial\r\nsz=10\r\n", false)},
      {"a face longer than a font record holds, cut to 31 units", shipped, false,
       L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij", 10, true,
       utf16le(
           L"ct=000000\r\ncc=008000\r\nft=ABCDEFGHIJKLMNOPQRSTUVWXYZabcde\r\nsz=10\r\ntb=8\r\n")},
      {"a missing file made from the type's layout", kMissing, false, L"Arial", 14, true,
       utf16le(L"ct=000000\r\ncc=000000\r\nck=005AE6\r\ncn=F0C8F0\r\ncb=FFFFFF\r\ncl=000000\r\n"
               L"ft=Arial\r\nsz=14\r\ntb=4\r\nsc=11000\r\nln=0\r\nwp=-1\r\nww=80\r\n")},
      {"a read-only file", shipped, true, L"Arial", 14, false, shipped},
      {"an empty face", shipped, false, L"", 14, false, shipped},
      {"a size of 0", shipped, false, L"Arial", 0, false, shipped},
      {"a face with a line end", shipped, false, L"Ari\nal", 14, false, shipped},
      {"a bad choice for a missing file", kMissing, false, L"Arial", -3, false, kMissing},
  };
  for (const WriteCase& c : cases) {
    lumora_test::TempDir dir;
    const std::wstring path = dir / L"t.lay";
    if (c.before != kMissing) {
      ASSERT_TRUE(dir.write_file(L"t.lay", c.before)) << c.what;
      if (c.read_only) {
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
      }
    }
    EXPECT_EQ(c.written, lumora::write_layout_font(path.c_str(), c.face, c.size, type_layout()))
        << c.what;
    if (c.after == kMissing) {
      EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(path.c_str())) << c.what;
    } else {
      EXPECT_EQ(c.after, dir.read_file(L"t.lay")) << c.what;
    }
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST(LayoutWriter, WhatItWritesReadsBackWithTheNewFontAndNothingElseChanged) {
  // A layout unlike the built-in one in every field, through a missing file
  // and then through the file it made.
  Layout l = lumora::built_in_layout(kDpi);
  l.vc.tab_step = 3;
  for (int i = 0; i < scrivel::kColorCount; ++i)
    l.vc.colors[i] = RGB(10 * i + 1, 10 * i + 2, 10 * i + 3);
  l.vc.colors[scrivel::kColorCommentKeyword] = l.vc.colors[scrivel::kColorComment];
  l.vc.marks[scrivel::kShowTab] = true;
  l.vc.marks[scrivel::kShowEof] = false;
  l.wrap_width = 70;
  l.wrap_type = 5;
  l.show_ln = true;
  lumora_test::TempDir dir;
  const std::wstring path = dir / L"t.lay";
  for (int size : {12, 20}) {
    ASSERT_TRUE(lumora::write_layout_font(path.c_str(), L"Courier New", size, l));
    Layout read = lumora::built_in_layout(kDpi);
    read.vc.colors[scrivel::kColorCommentKeyword] = l.vc.colors[scrivel::kColorComment];
    ASSERT_TRUE(lumora::read_layout_file(path.c_str(), read, kDpi));
    Layout want = l;
    want.vc.font = LOGFONTW{};
    want.vc.font.lfHeight = -MulDiv(size, kDpi, 72);
    want.vc.font.lfCharSet = DEFAULT_CHARSET;
    want.vc.font.lfPitchAndFamily = VARIABLE_PITCH;
    lstrcpyW(want.vc.font.lfFaceName, L"Courier New");
    want.vc.font_size = size;
    want.line_number_colour_set = true;
    EXPECT_TRUE(lumora_test::same_layout(want, read)) << size;
  }
}

TEST(LayoutWriter, TheCurrentTypesFontGoesThroughItsFile) {
  lumora_test::ConfigFolder folder;
  ASSERT_TRUE(
      folder.write_layout(L"program.lay", L"ct=000000\r\nft=Courier New\r\nsz=10\r\ntb=4\r\n"));
  auto cfg = folder.open();
  cfg->set_doctype_by_name(L"C/C++");
  ASSERT_STREQ(L"C/C++", cfg->current().name.c_str());
  ASSERT_TRUE(cfg->set_current_font(L"Arial", 16));
  EXPECT_EQ(utf16le(L"ct=000000\r\nft=Arial\r\nsz=16\r\ntb=4\r\n"),
            folder.dir.read_file(L"type\\program.lay"));
  EXPECT_STREQ(L"Arial", cfg->current().vc.font.lfFaceName);
  EXPECT_EQ(16, cfg->current().vc.font_size);
  EXPECT_EQ(-MulDiv(16, lumora::kStandardLogPixelsY, 72), cfg->current().vc.font.lfHeight);

  // A file that cannot be written: false, and the file and the type as they were.
  const std::wstring path = folder.dir / L"type\\program.lay";
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(cfg->set_current_font(L"Times New Roman", 30));
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(utf16le(L"ct=000000\r\nft=Arial\r\nsz=16\r\ntb=4\r\n"),
            folder.dir.read_file(L"type\\program.lay"));
  EXPECT_STREQ(L"Arial", cfg->current().vc.font.lfFaceName);
  EXPECT_EQ(16, cfg->current().vc.font_size);
}

TEST(LayoutWriter, ATypeWithoutALayoutFileGetsOneFromItsLayout) {
  lumora_test::ConfigFolder folder;
  auto cfg = folder.open();
  cfg->set_doctype_by_name(L"UnicodeText");
  ASSERT_STREQ(L"UnicodeText", cfg->current().name.c_str());
  const int tab = cfg->current().vc.tab_step;
  ASSERT_TRUE(cfg->set_current_font(L"Arial", 9));
  const std::string bytes = folder.dir.read_file(L"type\\unitext.lay");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(0, bytes.compare(0, 2, "\xFF\xFE"));
  EXPECT_EQ(9, cfg->current().vc.font_size);
  EXPECT_STREQ(L"Arial", cfg->current().vc.font.lfFaceName);
  EXPECT_EQ(tab, cfg->current().vc.tab_step);
}

}  // namespace
