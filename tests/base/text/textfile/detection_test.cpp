/*
 * Checks how a character set is chosen for the bytes of a file. The bytes are first counted by
 * scan_bytes, and the counts go with the requested identifier and the options into choose_charset,
 * which returns a character set and the reason for it. One helper follows the machine's ANSI code
 * page and demands that the second opinion changes nothing; the other sets the ANSI code page
 * itself and also checks the reason. Further tests call the steps of the chain directly: the
 * search for a coding declaration, the mapping of names to identifiers, and nkf's guess.
 */
#include "base/text/charset_detect.h"
#include "base/text/charset_id.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

using namespace zevo::charset_ids;

// The pointer leads into the string itself, so the string must outlive its use. Embedded zeros do
// no harm because callers pass the size separately.
const uint8_t* bytes(const std::string& s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

// The designed chain's answer, without the second opinion; every case here
// is one the second opinion leaves alone, so it must give the same.
int detect(int asked, const std::string& data) {
  // One count serves both runs, as it depends on the bytes alone.
  zevo::ByteStats stats = zevo::scan_bytes(bytes(data), data.size());
  zevo::DetectionOptions off, on;
  off.second_opinion = false;
  const zevo::CharsetChoice designed =
      zevo::choose_charset(asked, bytes(data), data.size(), stats, off);
  const zevo::CharsetChoice second =
      zevo::choose_charset(asked, bytes(data), data.size(), stats, on);
  // A disagreement is recorded without stopping, so the designed answer is still returned and
  // compared by the caller.
  EXPECT_EQ(second.charset, designed.charset)
      << "second opinion on " << testing::PrintToString(data);
  EXPECT_EQ(second.reason, designed.reason) << "second opinion on " << testing::PrintToString(data);
  return designed.charset;
}

std::string declaration(const std::string& data) {
  // Room for 255 characters and the terminating zero, which is why the 300-letter name in a later
  // test comes back with 255. When nothing is found the buffer must hold an empty string, since it
  // is returned regardless.
  char name[256];
  zevo::find_coding_declaration(bytes(data), data.size(), name);
  return name;
}

// The expected fallback wherever a test leaves the ANSI code page at its default, so those cases
// follow the machine they run on.
const int kAnsi = static_cast<int>(GetACP());

TEST(ByteStats, LineEndStyleFromCounts) {
  struct Case {
    int cr, lf, crlf;
    zevo::LineEnd line_end;
    bool none;
  };
  // A lead must be clear to count. 10 CR against 4 LF give CR and 7 LF against 3 CR give LF, but 4
  // against 2, exactly double, still gives CR LF, as does a tie.
  const Case cases[] = {
      {10, 4, 0, zevo::kLineEndCr, false},  {3, 7, 0, zevo::kLineEndLf, false},
      {5, 5, 0, zevo::kLineEndCrLf, false}, {0, 0, 0, zevo::kLineEndCrLf, true},
      {0, 0, 6, zevo::kLineEndCrLf, false}, {1, 0, 0, zevo::kLineEndCr, false},
      {0, 1, 0, zevo::kLineEndLf, false},   {4, 2, 0, zevo::kLineEndCrLf, false},
  };
  for (const Case& c : cases) {
    // Starting with text keeps the case without line ends from being empty input.
    std::string data = "text";
    // The letter before each line end keeps the last lone CR from meeting the first lone LF and
    // counting as a CR LF.
    for (int i = 0; i < c.cr; ++i)
      data += "a\r";
    for (int i = 0; i < c.lf; ++i)
      data += "b\n";
    for (int i = 0; i < c.crlf; ++i)
      data += "c\r\n";
    zevo::ByteStats stats = zevo::scan_bytes(bytes(data), data.size());
    EXPECT_EQ(stats.line_end, c.line_end)
        << c.cr << " CR, " << c.lf << " LF, " << c.crlf << " CRLF";
    // Text without line ends also reports CR LF as its style; only this flag tells that default
    // from a style that was found.
    EXPECT_EQ(stats.no_line_end, c.none);
  }
}

// The mark works in both directions. UTF-32BE asked for bytes that start with 00 00 FE FF becomes
// the form with the mark, and the form with the mark asked for 00 00 00 41 falls back to the one
// without. Requests outside the Unicode forms are not touched, so Latin-1 stands even over a UTF-8
// signature.
TEST(Detection, AskedIdentifiersAreRefinedOnlyByTheirMarks) {
  struct Case {
    int asked;
    // Data with zeros is built with an explicit length, since a plain literal would end at the
    // first zero. Literals are split after a hex escape when the next character is itself a hex
    // digit, which the escape would otherwise swallow.
    std::string data;
    int result;
  };
  const Case cases[] = {
      // Four bytes or fewer are examined only for a mark and for UTF-8.
      {kCsAuto,
       "\xEF\xBB\xBF"
       "A",
       kCsUtf8Sig},
      {kCsAuto, "0123", kAnsi},
      {kCsAuto, "\x93\xFA\x96\x7B", kAnsi},
      {kCsShiftJis, "abcd", kCsShiftJis},
      {kCsUtf16LeBom,
       std::string("\xFF\xFE"
                   "A\0",
                   4),
       kCsUtf16LeBom},
      {kCsAuto, "", kAnsi},
      {kCsUtf8, "\xEF\xBB\xBFtext", kCsUtf8Sig},
      {kCsUtf8Sig, "plain text", kCsUtf8},
      {kCsUtf32Be, std::string("\0\0\xFE\xFF\0\0\0A", 8), kCsUtf32BeBom},
      {kCsUtf32BeBom, std::string("\0\0\0A\0\0\0B", 8), kCsUtf32Be},
      {kCsUtf32Le,
       std::string("\xFF\xFE\0\0"
                   "A\0\0\0",
                   8),
       kCsUtf32LeBom},
      {kCsUtf32LeBom, std::string("A\0\0\0B\0\0\0", 8), kCsUtf32Le},
      {kCsUtf16Be, std::string("\xFE\xFF\0A\0B", 6), kCsUtf16BeBom},
      {kCsUtf16BeBom, std::string("\0A\0B\0C", 6), kCsUtf16Be},
      {kCsUtf16Le,
       std::string("\xFF\xFE"
                   "A\0B\0",
                   6),
       kCsUtf16LeBom},
      {kCsUtf16LeBom, std::string("A\0B\0C\0", 6), kCsUtf16Le},
      // Any other identifier stands, whatever the bytes say.
      {kCsLatin1,
       "\xEF\xBB\xBF"
       "abc",
       kCsLatin1},
      {kCsIso2022Jp, "\x82\xA0\x82\xA2", kCsIso2022Jp},
      {kCsKoi8R, "plain text", kCsKoi8R},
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
  // The same text as above with two bytes per character, but all of them above 0x7F, whereas
  // Shift_JIS also has second bytes in the ASCII range, such as 0x7B.
  const std::string euc =
      "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8\xA4\xC7\xA4\xB9\xA1\xA3";
  const std::string utf8 =
      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83"
      "\x88\xE3\x81\xA7\xE3\x81\x99\xE3\x80\x82";
  // ESC $ B switches to two-byte characters and ESC ( B back to ASCII, so every byte is below 0x80
  // and only the escapes give the encoding away.
  const std::string jis = "\x1B$BF|K\\8l$N%F%-%9%H$G$9!#\x1B(B";
  // The order of the steps shows where inputs overlap. FF FE 00 00 also begins with the UTF-16LE
  // mark, so the longer mark has to be tried first. Ten digits count as UTF-5, while the four
  // digits of the previous test are too short for that step and get the ANSI code page. A declared
  // utf-8 gives the form without signature because the bytes carry none. The XML declaration
  // yields no name, as its opening quote ends the name at once, and the text falls through to
  // ANSI.
  const Case cases[] = {
      {"Shift_JIS by nkf", sjis + "\r\n" + sjis, kCsShiftJis},
      {"EUC-JP by nkf", euc + "\n" + euc, kCsEucJp},
      {"UTF-8 by nkf, no signature", utf8 + "\n", kCsUtf8},
      {"UTF-8 by nkf, signature", "\xEF\xBB\xBF" + utf8, kCsUtf8Sig},
      {"ISO-2022-JP by nkf", jis + "\r\n", kCsIso2022Jp},
      {"UTF-32LE mark before UTF-16LE",
       std::string("\xFF\xFE\0\0"
                   "A\0\0\0",
                   8),
       kCsUtf32LeBom},
      {"UTF-32BE mark", std::string("\0\0\xFE\xFF\0\0\0A", 8), kCsUtf32BeBom},
      {"UTF-16BE mark", std::string("\xFE\xFF\0A\0B\0C", 8), kCsUtf16BeBom},
      {"UTF-16LE mark",
       std::string("\xFF\xFE"
                   "A\0B\0C\0",
                   8),
       kCsUtf16LeBom},
      {"ESC in 7-bit text",
       "abc\x1B"
       "def\r\n",
       kCsIso2022Jp},
      {"UTF-5 alphabet", "G0G1H2I3J4", kCsUtf5},
      {"digits only", "0123456789", kCsUtf5},
      {"a letter beyond V", "G0G1W", kAnsi},
      {"emacs declaration", "# -*- coding: euc-jp -*-\nbody\n", kCsEucJp},
      {"upper-case declaration", "/* Coding: SJIS */\n", kCsShiftJis},
      {"utf-8 declared", "# coding=utf-8\n", kCsUtf8},
      {"vim declaration", "// vim: set fileencoding=iso-2022-jp :\n", kCsIso2022Jp},
      {"unknown declared name", "# coding: latin-1\n", kAnsi},
      {"xml declaration", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", kAnsi},
      {"plain ASCII", "hello world\r\n", kAnsi},
  };
  for (const Case& c : cases)
    EXPECT_EQ(detect(kCsAuto, c.data), c.result) << c.what;
}

// ESC $ ) C designates the Korean set and ESC $ ) A the Chinese one. Both texts are 7-bit with an
// ESC, which by itself would mean ISO-2022-JP, so these longer escapes must be recognised before
// that general rule.
TEST(Detection, Iso2022LeadingEscapesForKoreanAndChinese) {
  // Both start with a designation and use SO/SI, as written by this program.
  EXPECT_EQ(detect(kCsAuto,
                   "\x1B$)C\x0E!!\x0F"
                   "abc\r\n"),
            kCsIso2022Kr);
  EXPECT_EQ(detect(kCsAuto,
                   "\x1B$)A\x0E!!\x0F"
                   "abc\r\n"),
            kCsIso2022Cn);
}

// The character set and the reason under an ANSI code page, with the
// second opinion off and on: the certain steps decide before either guess.
void expect_certain(const char* what, int asked, const std::string& data, int ansi, int charset,
                    zevo::CharsetReason reason) {
  const zevo::ByteStats stats = zevo::scan_bytes(bytes(data), data.size());
  // Running both settings shows that the answer comes from a step ahead of the second opinion.
  for (bool second_opinion : {false, true}) {
    zevo::DetectionOptions options;
    options.second_opinion = second_opinion;
    // Fixes the fallback code page, so the result is the same on every machine.
    options.ansi_code_page = ansi;
    const zevo::CharsetChoice choice =
        zevo::choose_charset(asked, bytes(data), data.size(), stats, options);
    EXPECT_EQ(choice.charset, charset)
        << what << ", ANSI " << ansi << (second_opinion ? ", on" : ", off");
    EXPECT_EQ(choice.reason, reason)
        << what << ", ANSI " << ansi << (second_opinion ? ", on" : ", off");
  }
}

TEST(Detection, ValidUtf8StaysUtf8InEveryLocale) {
  using zevo::kReasonValidUtf8;
  std::string german_words;
  for (int i = 0; i < 3; ++i)
    german_words += "Größe, Übung, Äpfel und Öl.";
  // 195 bytes of German that uchardet takes for Korean.
  const std::string german =
      "Gestern sind wir mit den Kindern an den See gefahren. Das Wasser war überraschend warm, "
      "und wir haben lange gebadet. Danach gab es Käsebrötchen, Äpfel und für jeden ein großes "
      "Eis. Müde.\r\n";
  // The sample matters for its exact bytes, and this stops the test if the text is edited or the
  // source is not compiled as UTF-8, where each umlaut takes two bytes.
  ASSERT_EQ(german.size(), 195u);
  const std::string japanese = "日本語のテキストです。\n";
  // The examined part of a longer file, cut inside its last character.
  std::string cut;
  // Adds whole sentences of 34 bytes while they fit below the limit less two, so no character is
  // cut before the intended place.
  while (cut.size() + japanese.size() <= zevo::kDetectionBytes - 2)
    cut += japanese;
  // Pads to exactly two bytes short of the limit. The next line adds the first two bytes of a
  // three-byte character, so the data ends at the limit with its last character unfinished, and
  // that must not count as invalid UTF-8.
  cut.resize(zevo::kDetectionBytes - 2, 'x');
  cut += "\xE6\x97";
  struct Case {
    const char* what;
    std::string data;
  };
  const Case cases[] = {
      {"German words", german_words},
      {"German prose", german},
      {"Japanese", japanese},
      {"cut by the end of the examined bytes", cut},
  };
  for (const Case& c : cases) {
    for (int ansi : {kCsLatin1, kCsShiftJis})
      expect_certain(c.what, kCsAuto, c.data, ansi, kCsUtf8, kReasonValidUtf8);
  }
  // Few accented letters, at any length, where Japanese files are rare.
  expect_certain("French", kCsAuto, "Un café crème, s'il vous plaît.", kCsLatin1, kCsUtf8,
                 kReasonValidUtf8);
  // C3 A9 is a single letter in two bytes, so it also shows that the short path for four bytes or
  // fewer recognises UTF-8.
  expect_certain("one letter", kCsAuto, "\xC3\xA9", kCsLatin1, kCsUtf8, kReasonValidUtf8);
  // Each of these characters takes four bytes, the longest form UTF-8 has.
  expect_certain("characters beyond U+FFFF", kCsAuto, "\xF0\x9F\x98\x80 \xF0\x9F\x98\x81",
                 kCsLatin1, kCsUtf8, kReasonValidUtf8);
}

// Every case contains valid UTF-8 with letters beyond ASCII, so that step would claim the bytes if
// nothing came before it. The reason is compared as well, because it names the step that decided.
TEST(Detection, CertainStepsComeBeforeValidUtf8) {
  const std::string utf8 = "Größe, Übung, Äpfel und Öl.";
  struct Case {
    const char* what;
    int asked;
    std::string data;
    int charset;
    zevo::CharsetReason reason;
  };
  // A mark wins even when what follows does not fit it: the UTF-16LE case continues in UTF-8.
  // Likewise the Korean escape decides although bytes above 0x7F follow in what should be a 7-bit
  // encoding.
  const Case cases[] = {
      {"a request", kCsLatin1, utf8, kCsLatin1, zevo::kReasonRequested},
      {"the signature", kCsAuto, "\xEF\xBB\xBF" + utf8, kCsUtf8Sig, zevo::kReasonByteOrderMark},
      {"a UTF-16LE mark", kCsAuto, "\xFF\xFE" + utf8, kCsUtf16LeBom, zevo::kReasonByteOrderMark},
      {"the ISO-2022-KR escape", kCsAuto, "\x1B$)C" + utf8, kCsIso2022Kr, zevo::kReasonEscape},
      // A declaration is no certain step: the bytes say more.
      {"a coding declaration", kCsAuto, "# coding: euc-jp\n" + utf8, kCsUtf8,
       zevo::kReasonValidUtf8},
  };
  for (const Case& c : cases) {
    for (int ansi : {kCsLatin1, kCsShiftJis})
      expect_certain(c.what, c.asked, c.data, ansi, c.charset, c.reason);
  }
}

TEST(Detection, DamagedUtf8StaysUtf8) {
  // 250 bytes of UTF-8 with one stray byte.
  const std::string damaged =
      "Liebe Grüße aus München!\xFF Wir haben heute den Dom besichtigt und danach im Biergarten "
      "Weißwürste gegessen. Morgen fahren wir an den Starnberger See, wenn das Wetter schön "
      "bleibt. Die Kinder freuen sich schon sehr darauf. Bis bald, eure Jutta!!!";
  // Holds the share of damage at one byte in 250, so that editing the sample cannot quietly change
  // how badly it is damaged.
  ASSERT_EQ(damaged.size(), 250u);
  for (int ansi : {kCsLatin1, kCsShiftJis})
    expect_certain("a stray byte", kCsAuto, damaged, ansi, kCsUtf8, zevo::kReasonDamagedUtf8);
  // Japanese text in its own encoding is never taken for damaged UTF-8.
  const std::string sjis =
      "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67\x82\xC5\x82\xB7\x81\x42";
  // The reason must be the guess: it shows that the tolerant step let these bytes pass on instead
  // of claiming them.
  for (int ansi : {kCsLatin1, kCsShiftJis})
    expect_certain("Shift_JIS", kCsAuto, sjis + "\r\n" + sjis, ansi, kCsShiftJis,
                   zevo::kReasonGuess);
}

TEST(Detection, AByteOrderMarkAloneOpensInItsForm) {
  struct Case {
    std::string data;
    int charset;
  };
  // These inputs are nothing but the mark, two to four bytes long, so they take the path for very
  // short data. FF FE 00 00 must open as UTF-32LE and not as UTF-16LE holding one zero character.
  const Case cases[] = {
      {"\xEF\xBB\xBF", kCsUtf8Sig},
      {"\xFF\xFE", kCsUtf16LeBom},
      {"\xFE\xFF", kCsUtf16BeBom},
      {std::string("\0\0\xFE\xFF", 4), kCsUtf32BeBom},
      {std::string("\xFF\xFE\0\0", 4), kCsUtf32LeBom},
  };
  for (const Case& c : cases) {
    // The label is a temporary string, which lives until the call has returned, so handing over
    // its c_str() is sound.
    for (int ansi : {kCsLatin1, kCsShiftJis})
      expect_certain(testing::PrintToString(c.data).c_str(), kCsAuto, c.data, ansi, c.charset,
                     zevo::kReasonByteOrderMark);
  }
  // A request for the form without the mark is refined by it as well.
  expect_certain("asked UTF-16LE", kCsUtf16Le, "\xFF\xFE", kCsLatin1, kCsUtf16LeBom,
                 zevo::kReasonByteOrderMark);
}

// HZ is pure 7-bit text: ~{ opens a run of two-byte Chinese characters, ~} closes it, and ~~
// stands for one tilde. Without a step for these escapes it would pass for plain ASCII and open in
// the ANSI code page.
TEST(Detection, HzByItsEscapes) {
  // "你好，世界。今天天气很好。" as Python's codec writes it, and Chinese
  // between English lines with a tilde of its own.
  const std::string hz = "~{Dc:C#,J@=g!#=qLlLlFx:\\:C!#~}\r\n";
  const std::string mixed = "Hello ~~ world\r\n~{Dc:C~} and ~{J@=g~}\r\nbye\r\n";
  for (int ansi : {kCsLatin1, kCsShiftJis}) {
    expect_certain("HZ", kCsAuto, hz, ansi, kCsHz, zevo::kReasonEscape);
    expect_certain("HZ among ASCII", kCsAuto, mixed, ansi, kCsHz, zevo::kReasonEscape);
    // Between these braces stand five bytes, two of them spaces, which cannot be a row of two-byte
    // characters. The text therefore counts as plain ASCII, and the expected character set is the
    // ANSI code page itself.
    expect_certain("ASCII with braces", kCsAuto, "see ~{ and ~} in the manual\r\n", ansi, ansi,
                   zevo::kReasonAnsi);
  }
}

TEST(CodingDeclaration, ScansTheFirstLineOrTwoAfterAShebang) {
  struct Case {
    std::string data;
    std::string name;
  };
  // The word is found inside a longer one too, as in fileencoding. Blanks and tabs are allowed on
  // both sides of the colon, an equals sign serves as well, and the name comes back in lower case,
  // ended by a character such as a semicolon or a line end. A shebang line is searched itself
  // before the second line gets its turn.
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

// Both mappings answer kCsAuto for a name they do not know, which means no decision and not an
// error.
TEST(CodingDeclaration, NamesAndNkfNamesMapToIdentifiers) {
  struct Case {
    const char* name;
    int id;
  };
  // Names are given in lower case, as the search for a declaration delivers them. Every UTF-8
  // spelling here maps to the form with signature; the form without it is settled later from the
  // bytes, which is how "# coding=utf-8" ends as kCsUtf8 in the chain test. The spelling utf8
  // without a hyphen is unknown.
  const Case declared[] = {
      {"windows-31j", kCsShiftJis}, {"cswindows31j", kCsShiftJis},
      {"cp932", kCsShiftJis},       {"shift_jis", kCsShiftJis},
      {"sjis", kCsShiftJis},        {"utf-8", kCsUtf8Sig},
      {"utf8-mac", kCsUtf8Sig},     {"utf-8-mac", kCsUtf8Sig},
      {"utf-8-hfs", kCsUtf8Sig},    {"euc-jp", kCsEucJp},
      {"eucjp", kCsEucJp},          {"eucjp-ms", kCsEucJp},
      {"cp51932", kCsEucJp},        {"iso-2022-jp", kCsIso2022Jp},
      {"iso2022-jp", kCsIso2022Jp}, {"cp50220", kCsIso2022Jp},
      {"cp50221", kCsIso2022Jp},    {"utf8", kCsAuto},
      {"latin-1", kCsAuto},         {"", kCsAuto},
  };
  for (const Case& c : declared)
    EXPECT_EQ(zevo::charset_of_declaration(c.name), c.id) << c.name;
  // These must match nkf's own spelling exactly, case included: UTF-8 is known, utf-8 is not.
  // ASCII gives no decision either, so pure ASCII text is left to the other steps.
  const Case nkf[] = {
      {"Shift_JIS", kCsShiftJis},
      {"CP932", kCsShiftJis},
      {"UTF-8", kCsUtf8Sig},
      {"EUC-JP", kCsEucJp},
      {"EUCJP-MS", kCsEucJp},
      {"CP51932", kCsEucJp},
      {"ISO-2022-JP", kCsIso2022Jp},
      {"CP50221", kCsIso2022Jp},
      {"CP50220", kCsIso2022Jp},
      {"ASCII", kCsAuto},
      {"utf-8", kCsAuto},
      {"UTF-16", kCsAuto},
  };
  for (const Case& c : nkf)
    EXPECT_EQ(zevo::charset_of_nkf_name(c.name), c.id) << c.name;
}

TEST(NkfGuess, NamesTheEncodingOfEachSampleInTurn) {
  // nkf keeps state between calls; each guess must stand on its own.
  char name[256];
  std::string sjis = "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67";
  std::string euc = "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8";
  // Two rounds make each encoding follow the other, so a state left behind by Shift_JIS would show
  // in the EUC-JP guess and the reverse. The first guess of round one alone could not reveal that.
  for (int round = 0; round < 2; ++round) {
    // Stops the test when there is no guess, since name would then have no result to compare.
    ASSERT_TRUE(zevo::nkf_guess(bytes(sjis), sjis.size(), name));
    EXPECT_STREQ(name, "Shift_JIS");
    ASSERT_TRUE(zevo::nkf_guess(bytes(euc), euc.size(), name));
    EXPECT_STREQ(name, "EUC-JP");
  }
}

}  // namespace
