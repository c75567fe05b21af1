#include "base/text/charset_detect.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

const uint8_t* bytes(const std::string& s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

int detect(int asked, const std::string& data) {
  zevo::ByteStats stats = zevo::scan_bytes(bytes(data), data.size());
  return zevo::detect_charset(asked, bytes(data), data.size(), stats);
}

std::string declaration(const std::string& data) {
  char name[256];
  zevo::find_coding_declaration(bytes(data), data.size(), name);
  return name;
}

const int kAnsi = static_cast<int>(GetACP());

TEST(ByteStats, LineEndStyleFromCounts) {
  struct Case {
    int cr, lf, crlf;
    int line_end;
    bool none;
  };
  const Case cases[] = {
      {10, 4, 0, 0, false}, {3, 7, 0, 1, false}, {5, 5, 0, 2, false}, {0, 0, 0, 2, true},
      {0, 0, 6, 2, false},  {1, 0, 0, 0, false}, {0, 1, 0, 1, false}, {4, 2, 0, 2, false},
  };
  for (const Case& c : cases) {
    std::string data = "text";
    for (int i = 0; i < c.cr; ++i)
      data += "a\r";
    for (int i = 0; i < c.lf; ++i)
      data += "b\n";
    for (int i = 0; i < c.crlf; ++i)
      data += "c\r\n";
    zevo::ByteStats stats = zevo::scan_bytes(bytes(data), data.size());
    EXPECT_EQ(stats.line_end, c.line_end)
        << c.cr << " CR, " << c.lf << " LF, " << c.crlf << " CRLF";
    EXPECT_EQ(stats.no_line_end, c.none);
  }
}

TEST(Detection, AskedIdentifiersAreRefinedOnlyByTheirMarks) {
  struct Case {
    int asked;
    std::string data;
    int result;
  };
  const Case cases[] = {
      // Four bytes or fewer are never examined.
      {0,
       "\xEF\xBB\xBF"
       "A",
       kAnsi},
      {932, "abcd", 932},
      {-4,
       std::string("\xFF\xFE"
                   "A\0",
                   4),
       -4},
      {0, "", kAnsi},
      {65001, "\xEF\xBB\xBFtext", -65001},
      {-65001, "plain text", 65001},
      {-9, std::string("\0\0\xFE\xFF\0\0\0A", 8), -7},
      {-7, std::string("\0\0\0A\0\0\0B", 8), -9},
      {-10,
       std::string("\xFF\xFE\0\0"
                   "A\0\0\0",
                   8),
       -8},
      {-8, std::string("A\0\0\0B\0\0\0", 8), -10},
      {-5, std::string("\xFE\xFF\0A\0B", 6), -3},
      {-3, std::string("\0A\0B\0C", 6), -5},
      {-6,
       std::string("\xFF\xFE"
                   "A\0B\0",
                   6),
       -4},
      {-4, std::string("A\0B\0C\0", 6), -6},
      // Any other identifier stands, whatever the bytes say.
      {1252,
       "\xEF\xBB\xBF"
       "abc",
       1252},
      {-933, "\x82\xA0\x82\xA2", -933},
      {20866, "plain text", 20866},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(detect(c.asked, c.data), c.result)
        << "asked " << c.asked << ", " << testing::PrintToString(c.data);
  }
}

TEST(Detection, AutomaticChainInOrder) {
  struct Case {
    const char* what;
    std::string data;
    int result;
  };
  // "日本語のテキストです。" in each Japanese encoding.
  const std::string sjis =
      "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67\x82\xC5\x82\xB7\x81\x42";
  const std::string euc =
      "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8\xA4\xC7\xA4\xB9\xA1\xA3";
  const std::string utf8 =
      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83"
      "\x88\xE3\x81\xA7\xE3\x81\x99\xE3\x80\x82";
  const std::string jis = "\x1B$BF|K\\8l$N%F%-%9%H$G$9!#\x1B(B";
  const Case cases[] = {
      {"Shift_JIS by nkf", sjis + "\r\n" + sjis, 932},
      {"EUC-JP by nkf", euc + "\n" + euc, -932},
      {"UTF-8 by nkf, no signature", utf8 + "\n", 65001},
      {"UTF-8 by nkf, signature", "\xEF\xBB\xBF" + utf8, -65001},
      {"ISO-2022-JP by nkf", jis + "\r\n", -933},
      {"UTF-32LE mark before UTF-16LE",
       std::string("\xFF\xFE\0\0"
                   "A\0\0\0",
                   8),
       -8},
      {"UTF-32BE mark", std::string("\0\0\xFE\xFF\0\0\0A", 8), -7},
      {"UTF-16BE mark", std::string("\xFE\xFF\0A\0B\0C", 8), -3},
      {"UTF-16LE mark",
       std::string("\xFF\xFE"
                   "A\0B\0C\0",
                   8),
       -4},
      {"ESC in 7-bit text",
       "abc\x1B"
       "def\r\n",
       -933},
      {"UTF-5 alphabet", "G0G1H2I3J4", -2},
      {"digits only", "0123456789", -2},
      {"a letter beyond V", "G0G1W", kAnsi},
      {"emacs declaration", "# -*- coding: euc-jp -*-\nbody\n", -932},
      {"upper-case declaration", "/* Coding: SJIS */\n", 932},
      {"utf-8 declared", "# coding=utf-8\n", 65001},
      {"vim declaration", "// vim: set fileencoding=iso-2022-jp :\n", -933},
      {"unknown declared name", "# coding: latin-1\n", kAnsi},
      {"xml declaration", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", kAnsi},
      {"plain ASCII", "hello world\r\n", kAnsi},
  };
  for (const Case& c : cases)
    EXPECT_EQ(detect(0, c.data), c.result) << c.what;
}

TEST(Detection, Iso2022LeadingEscapesForKoreanAndChinese) {
  // Both start with a designation and use SO/SI, as written by this program.
  EXPECT_EQ(detect(0,
                   "\x1B$)C\x0E!!\x0F"
                   "abc\r\n"),
            -950);
  EXPECT_EQ(detect(0,
                   "\x1B$)A\x0E!!\x0F"
                   "abc\r\n"),
            -936);
}

TEST(CodingDeclaration, ScansTheFirstLineOrTwoAfterAShebang) {
  struct Case {
    std::string data;
    std::string name;
  };
  const Case cases[] = {
      {"# coding: euc-jp", "euc-jp"},
      {"#!/usr/bin/env python\n# coding: euc-jp\n", "euc-jp"},
      {"#!/usr/bin/env python\r\n# -*- coding: utf-8 -*-\r\n", "utf-8"},
      {"#!/usr/bin/env python\n\n# coding: euc-jp\n", ""},  // third line: not seen
      {"first line\n# coding: euc-jp\n", ""},               // second line without "#!"
      {"#!/bin/sh coding: sjis\nrest", "sjis"},             // the name ends at the line end
      {"coding :\t  Shift_JIS; more", "shift_jis"},
      {"fileencoding=UTF-8", "utf-8"},
      {"ccoding: sjis", ""},  // the byte that breaks a match is not examined again
      {"cod ing: sjis", ""},
      {"encoding=\"utf-8\"", ""},  // the quote ends the name while it is empty
      {"coding:", ""},
      {"coding: " + std::string(300, 'a'), std::string(255, 'a')},
  };
  for (const Case& c : cases)
    EXPECT_EQ(declaration(c.data), c.name) << testing::PrintToString(c.data);
}

TEST(CodingDeclaration, NamesAndNkfNamesMapToIdentifiers) {
  struct Case {
    const char* name;
    int id;
  };
  const Case declared[] = {
      {"windows-31j", 932},  {"cswindows31j", 932}, {"cp932", 932},       {"shift_jis", 932},
      {"sjis", 932},         {"utf-8", -65001},     {"utf8-mac", -65001}, {"utf-8-mac", -65001},
      {"utf-8-hfs", -65001}, {"euc-jp", -932},      {"eucjp", -932},      {"eucjp-ms", -932},
      {"cp51932", -932},     {"iso-2022-jp", -933}, {"iso2022-jp", -933}, {"cp50220", -933},
      {"cp50221", -933},     {"utf8", 0},           {"latin-1", 0},       {"", 0}};
  for (const Case& c : declared)
    EXPECT_EQ(zevo::charset_of_declaration(c.name), c.id) << c.name;
  const Case nkf[] = {{"Shift_JIS", 932},    {"CP932", 932},     {"UTF-8", -65001},
                      {"EUC-JP", -932},      {"EUCJP-MS", -932}, {"CP51932", -932},
                      {"ISO-2022-JP", -933}, {"CP50221", -933},  {"CP50220", -933},
                      {"ASCII", 0},          {"utf-8", 0},       {"UTF-16", 0}};
  for (const Case& c : nkf)
    EXPECT_EQ(zevo::charset_of_nkf_name(c.name), c.id) << c.name;
}

TEST(NkfGuess, NamesTheEncodingOfEachSampleInTurn) {
  // nkf keeps state between calls; each guess must stand on its own.
  char name[256];
  std::string sjis = "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67";
  std::string euc = "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8";
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(zevo::nkf_guess(bytes(sjis), sjis.size(), name));
    EXPECT_STREQ(name, "Shift_JIS");
    ASSERT_TRUE(zevo::nkf_guess(bytes(euc), euc.size(), name));
    EXPECT_STREQ(name, "EUC-JP");
  }
}

}  // namespace
