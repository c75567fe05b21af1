// The second opinion of automatic detection: the samples that Python's
// codecs wrote at build time (make_detection_samples.py) under both ANSI
// code pages with the second opinion off and on, then its parts: the
// Japanese reading of the bytes and the names uchardet gives.
#include "base/text/charset_detect.h"
#include "base/text/charset_id.h"
#include "base/text/hangul_plausibility.h"
#include "base/text/japanese_plausibility.h"
#include "base/text/text_file_r.h"
#include "base/text/uchardet_guess.h"
#include "base/text/western_plausibility.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zevo::charset_ids;

struct Sample {
  std::string name;
  int off_english, off_japanese, on_english, on_japanese;
};

std::vector<Sample> read_manifest() {
  std::vector<Sample> samples;
  std::ifstream in("detection_samples\\manifest.txt");
  Sample s;
  while (in >> s.name >> s.off_english >> s.off_japanese >> s.on_english >> s.on_japanese)
    samples.push_back(s);
  return samples;
}

std::wstring sample_path(const Sample& s) {
  const std::string name = "detection_samples\\" + s.name + ".bin";
  return std::wstring(name.begin(), name.end());
}

const uint8_t* bytes(const std::string& s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

zevo::CharsetChoice choose(const std::string& data, bool second_opinion, int ansi) {
  zevo::DetectionOptions options;
  options.second_opinion = second_opinion;
  options.ansi_code_page = ansi;
  const zevo::ByteStats stats = zevo::scan_bytes(bytes(data), data.size());
  return zevo::choose_charset(kCsAuto, bytes(data), data.size(), stats, options);
}

TEST(SecondOpinionSamples, EachSampleUnderBothCodePagesOffAndOn) {
  const std::vector<Sample> samples = read_manifest();
  ASSERT_EQ(samples.size(), 27u) << "detection_samples\\manifest.txt";
  for (const Sample& s : samples) {
    const std::string data = lumora_test::read_file_bytes(sample_path(s));
    ASSERT_FALSE(data.empty()) << s.name;
    const struct {
      bool on;
      int ansi;
      int expected;
    } runs[] = {{false, kCsLatin1, s.off_english},
                {false, kCsShiftJis, s.off_japanese},
                {true, kCsLatin1, s.on_english},
                {true, kCsShiftJis, s.on_japanese}};
    for (const auto& run : runs) {
      const zevo::CharsetChoice choice = choose(data, run.on, run.ansi);
      EXPECT_EQ(choice.charset, run.expected)
          << s.name << (run.on ? ", on" : ", off") << ", ANSI " << run.ansi;
      // The second opinion names itself exactly where it changed the answer.
      const zevo::CharsetChoice designed = choose(data, false, run.ansi);
      if (run.on && choice.charset != designed.charset) {
        EXPECT_EQ(choice.reason, zevo::kReasonSecondOpinion) << s.name << ", ANSI " << run.ansi;
      } else {
        EXPECT_EQ(choice.reason, designed.reason) << s.name << ", ANSI " << run.ansi;
      }
    }
  }
}

// The reader follows the detection options it was given, under the system's
// own code page (the twin run under LC_ALL=ja_JP.UTF-8 has 932).
TEST(SecondOpinionReader, TheReaderFollowsItsOptionsBothWays) {
  const bool japanese = GetACP() == static_cast<UINT>(kCsShiftJis);
  int changed = 0;
  for (const Sample& s : read_manifest()) {
    for (bool on : {false, true}) {
      zevo::DetectionOptions detection;
      detection.second_opinion = on;
      zevo::TextFileR reader(kCsAuto, detection);
      ASSERT_TRUE(reader.open(sample_path(s).c_str())) << s.name;
      const int expected = on ? (japanese ? s.on_japanese : s.on_english)
                              : (japanese ? s.off_japanese : s.off_english);
      EXPECT_EQ(reader.codepage(), expected) << s.name << (on ? ", on" : ", off");
      if (on && expected != (japanese ? s.off_japanese : s.off_english)) {
        EXPECT_EQ(reader.reason(), zevo::kReasonSecondOpinion) << s.name;
        ++changed;
      }
    }
  }
  EXPECT_GE(changed, 12) << "samples whose character set the second opinion changes";
}

TEST(SecondOpinionChain, CertainStepsStandWhateverUchardetSays) {
  // Long Cyrillic text that uchardet calls windows-1251, behind each step
  // that is certain: the step still decides.
  std::string russian = lumora_test::read_file_bytes(L"detection_samples\\russian_cp1251.bin");
  ASSERT_FALSE(russian.empty());
  const std::string utf8_cyrillic = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 ";
  struct Case {
    const char* what;
    std::string data;
    int result;
    zevo::CharsetReason reason;
  };
  const Case cases[] = {
      {"UTF-16LE mark", "\xFF\xFE" + russian, kCsUtf16LeBom, zevo::kReasonByteOrderMark},
      {"coding declaration", "# coding: euc-jp\n" + russian, kCsEucJp, zevo::kReasonDeclaration},
      {"valid UTF-8",
       [&] {
         std::string text;
         for (int i = 0; i < 30; ++i)
           text += utf8_cyrillic;
         return text;
       }(),
       kCsUtf8, zevo::kReasonValidUtf8},
  };
  for (const Case& c : cases) {
    for (int ansi : {kCsLatin1, kCsShiftJis}) {
      const zevo::CharsetChoice choice = choose(c.data, true, ansi);
      EXPECT_EQ(choice.charset, c.result) << c.what << ", ANSI " << ansi;
      EXPECT_EQ(choice.reason, c.reason) << c.what << ", ANSI " << ansi;
    }
  }
  // A request is never second-guessed.
  zevo::DetectionOptions on;
  const zevo::ByteStats stats = zevo::scan_bytes(bytes(russian), russian.size());
  EXPECT_EQ(zevo::choose_charset(kCsShiftJis, bytes(russian), russian.size(), stats, on).charset,
            kCsShiftJis);
}

TEST(JapanesePlausibility, CountsAndJudgesEachReading) {
  // "日本語のテキストです。" as Shift_JIS and EUC-JP; a Korean sentence in
  // EUC-KR ("안녕하세요 반갑습니다 고맙습니다 또 만나요") read as EUC-JP; KOI8-R
  // "Привет мир, как дела" read as Shift_JIS.
  const std::string sjis =
      "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67\x82\xC5\x82\xB7\x81\x42";
  const std::string euc =
      "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8\xA4\xC7\xA4\xB9\xA1\xA3";
  const std::string korean =
      "\xBE\xC8\xB3\xE7\xC7\xCF\xBC\xBC\xBF\xE4 \xB9\xDD\xB0\xA9\xBD\xC0\xB4\xCF\xB4\xD9 "
      "\xB0\xED\xB8\xBF\xBD\xC0\xB4\xCF\xB4\xD9 \xB6\xC7 \xB8\xB8\xB3\xAA\xBF\xE4";
  const std::string koi8 = "\xF0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2, \xCB\xC1\xCB \xC4\xC5\xCC\xC1";
  struct Case {
    const char* what;
    int charset;
    std::string data;
    uint32_t kana, common, rare, half_width, invalid;
    zevo::JapaneseLikelihood likelihood;
  };
  using L = zevo::JapaneseLikelihood;
  const Case cases[] = {
      {"Japanese, Shift_JIS", kCsShiftJis, sjis, 7, 4, 0, 0, 0, L::kJapanese},
      {"Japanese, EUC-JP", kCsEucJp, euc, 7, 4, 0, 0, 0, L::kJapanese},
      {"cut in the middle of a character", kCsShiftJis, sjis.substr(0, 5), 0, 2, 0, 0, 0,
       L::kDoubtful},
      {"Korean as EUC-JP", kCsEucJp, korean, 0, 19, 0, 0, 0, L::kNotJapanese},
      {"KOI8-R as Shift_JIS", kCsShiftJis, koi8, 0, 0, 1, 14, 0, L::kNotJapanese},
      {"half-width katakana alone", kCsShiftJis, "\xB1\xB2\xB3\xB4\xB5 \xB6\xB7\xB8\xB9\xBA", 0, 0,
       0, 10, 0, L::kDoubtful},
      {"a few kanji", kCsShiftJis, "\x93\x8C\x8B\x9E", 0, 2, 0, 0, 0, L::kDoubtful},
      {"bytes Shift_JIS has not", kCsShiftJis, "\x80\xA0\xFD\xFE\xFF", 0, 0, 0, 0, 5,
       L::kNotJapanese},
      {"a bad trail byte", kCsShiftJis, "\x82\x20", 0, 0, 0, 0, 1, L::kNotJapanese},
      {"EUC-JP half-width and JIS X 0212", kCsEucJp, "\x8E\xB1\x8F\xB0\xA1", 0, 0, 1, 1, 0,
       L::kDoubtful},
      {"ASCII", kCsShiftJis, "plain text", 0, 0, 0, 0, 0, L::kDoubtful},
  };
  for (const Case& c : cases) {
    const zevo::JapaneseCounts counts =
        zevo::count_japanese(c.charset, bytes(c.data), c.data.size());
    EXPECT_EQ(counts.kana, c.kana) << c.what;
    EXPECT_EQ(counts.common, c.common) << c.what;
    EXPECT_EQ(counts.rare, c.rare) << c.what;
    EXPECT_EQ(counts.half_width, c.half_width) << c.what;
    EXPECT_EQ(counts.invalid, c.invalid) << c.what;
    EXPECT_EQ(zevo::judge_japanese(counts), c.likelihood) << c.what;
  }
}

TEST(WesternPlausibility, ReadsWordsOnlyWhereTheLettersFitTheWords) {
  // German "für »Einträge«" and Turkish "gün´ün" (an acute accent for the
  // apostrophe) in 1252; Polish "może" is "mo¿e" there; Czech "šťastní"
  // has "ť" at 0x9D, which 1252 leaves undefined; Italian "perché" in
  // IBM852 has a capital "Ú" inside a small word; Russian "мир" is "ìèð"
  // in 1252, letters, but all of the word; Vietnamese 1258 writes "ệ" as
  // "ê" and a combining dot, "BẢO" as "BAO" with a combining hook between;
  // "倉澤 望" in Shift_JIS is "‘qàV –]" in 1252. western: the same bytes
  // as Western text in 1252.
  struct Case {
    const char* what;
    unsigned code_page;
    std::string data;
    bool words, western;
  };
  const Case cases[] = {
      {"German", 1252,
       "f\xFCr \xBB"
       "Eintr\xE4ge\xAB",
       true, true},
      {"Turkish apostrophe", 1252, "son-g\xFCn\xB4\xFCn tarihi", true, true},
      {"Polish in 1252", 1252,
       "mo\xBF"
       "e",
       false, false},
      {"Czech in 1252", 1252,
       "\x9A\x9D"
       "astn\xED",
       false, false},
      {"Italian in 852", 852, "perch\xE9", false, true},
      {"Italian in 1252", 1252, "perch\xE9", true, true},
      {"Russian in 1252", 1252, "\xEC\xE8\xF0", true, false},
      {"Vietnamese in 1258", 1258, "vi\xEA\xF2t", true, false},
      {"Japanese name in 1252", 1252, "\x91q\xE0V \x96]", false, false},
      {"quotation marks alone", 1252, "\xAB mot \xBB", true, true},
      {"Vietnamese capitals in 1258", 1258, "BA\xD2O", true, false},
      // "ไฟล์" (file): a consonant, a vowel, two consonants and a silencing mark.
      {"Thai in 874", 874, "\xE4\xBF\xC5\xEC", true, false},
      {"ASCII", 1252, "plain text", false, false},
  };
  for (const Case& c : cases) {
    uint32_t letters = 0, high_letters = 0;
    EXPECT_EQ(
        zevo::reads_as_words(c.code_page, bytes(c.data), c.data.size(), &letters, &high_letters),
        c.words)
        << c.what;
    EXPECT_EQ(zevo::reads_as_western(bytes(c.data), c.data.size()), c.western) << c.what;
  }
}

bool every_code_page(unsigned) {
  return true;
}

bool no_iso_latin2(unsigned code_page) {
  return code_page != kCpIsoLatin2;
}

bool no_koi8(unsigned code_page) {
  return code_page != static_cast<unsigned>(kCsKoi8R);
}

TEST(UchardetNames, MapOnlyToCharacterSetsThatReadTheBytesAsMeant) {
  // Czech in windows-1250: "šťastní" has š and ť at 0x9A and 0x9D, C1
  // controls in ISO 8859-2. Polish "ąś" in ISO 8859-2 is 0xB1 0xB6, other
  // letters in 1250.
  const std::string czech =
      "\x9A\x9D"
      "astn\xED";
  const std::string polish_iso = "\xB1\xB6";
  struct Case {
    const char* name;
    std::string data;
    bool (*available)(unsigned);
    int id;
  };
  const Case cases[] = {
      {"WINDOWS-1251", "", every_code_page, kCsCyrillic},
      {"KOI8-R", "", every_code_page, kCsKoi8R},
      {"KOI8-R", "", no_koi8, kCsAuto},
      {"UHC", "", every_code_page, kCsEucKr},
      {"GB18030", "", every_code_page, kCsGb2312},
      {"BIG5", "", every_code_page, kCsBig5},
      {"SHIFT_JIS", "", every_code_page, kCsShiftJis},
      {"ISO-8859-1", "\xE9", every_code_page, kCsLatin1},
      {"ISO-8859-2", czech, every_code_page, kCsLatin2},
      {"ISO-8859-2", polish_iso, every_code_page, kCsAuto},
      {"ISO-8859-2", czech, no_iso_latin2, kCsAuto},
      {"WINDOWS-1250", czech, no_iso_latin2, kCsAuto},  // the list's row needs 8859-2
      {"ISO-8859-15", "\xE4\xF6\xFC", every_code_page, kCsLatin1},
      {"ISO-8859-15", "\xA4", every_code_page, kCsAuto},  // the euro sign, not ¤
      {"ISO-8859-9", "\xFD\xF0", every_code_page, kCsTurkish},
      {"EUC-TW", "", every_code_page, kCsAuto},
      {"UTF-8", "", every_code_page, kCsUtf8},
      // Italian "è à" and Russian "мир" read the same in the code pages
      // that stand in.
      {"ISO-8859-3", "\xE8\xE0", every_code_page, kCsLatin1},
      {"MAC-CYRILLIC", "\xEC\xE8\xF0", every_code_page, kCsCyrillic},
      {"ISO-8859-16", "\xB3\xF3", every_code_page, kCsAuto},
      {"IBM852", "\xE8", every_code_page, kCsAuto},
      {"ASCII", "", every_code_page, kCsAuto},
      {"", "", every_code_page, kCsAuto},
  };
  for (const Case& c : cases)
    EXPECT_EQ(zevo::charset_of_uchardet_name(c.name, bytes(c.data), c.data.size(), c.available),
              c.id)
        << c.name << " " << testing::PrintToString(c.data);
}

TEST(UchardetNames, NamesTheListCannotOpenStillSayTheScript) {
  const struct {
    const char* name;
    unsigned windows;
  } cases[] = {{"IBM852", 1250},       {"ISO-8859-16", 1250}, {"MAC-CENTRALEUROPE", 1250},
               {"MAC-CYRILLIC", 1251}, {"IBM866", 1251},      {"ISO-8859-13", 1257},
               {"VISCII", 0},          {"EUC-TW", 0},         {"", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(zevo::windows_code_page_of_script(c.name), c.windows) << c.name;
}

TEST(UchardetNames, UchardetNamesEachSampleInTurn) {
  // A detector of its own for each call: nothing carries over.
  char name[64];
  const std::string koi8 = lumora_test::read_file_bytes(L"detection_samples\\russian_koi8_r.bin");
  const std::string big5 = lumora_test::read_file_bytes(L"detection_samples\\chinese_big5.bin");
  for (int round = 0; round < 2; ++round) {
    zevo::uchardet_name(bytes(koi8), koi8.size(), name, sizeof name);
    EXPECT_STREQ(name, "KOI8-R");
    zevo::uchardet_name(bytes(big5), big5.size(), name, sizeof name);
    EXPECT_STREQ(name, "BIG5");
  }
  char small[4];
  zevo::uchardet_name(bytes(koi8), koi8.size(), small, sizeof small);
  EXPECT_STREQ(small, "KOI");
}

std::string encoded(UINT code_page, const std::wstring& text) {
  std::string out(text.size() * 2, '\0');
  const int n = WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()),
                                    &out[0], static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

// A translator's name among ASCII, "倉澤 望" with no kana, that uchardet
// calls windows-1252: its 1252 reading is no words, the Japanese one clean.
TEST(SecondOpinionChain, AJapaneseNameAmongAsciiStaysJapanese) {
  const std::wstring text =
      L"\u5009\u6FA4 \u671B <nabetaro@debian.or.jp> (2003-2006,2009-2012), Takuma Yamada\r\n"
      L"<tyamada@takumayamada.com> (2016), Debian JP Documentation ML\r\n";
  for (int charset : {kCsShiftJis, kCsEucJp}) {
    const std::string data = charset == kCsShiftJis ? encoded(932, text) : encoded(20932, text);
    ASSERT_GT(data.size(), 100u) << charset;
    for (int ansi : {kCsLatin1, kCsShiftJis})
      EXPECT_EQ(choose(data, true, ansi).charset, charset) << charset << ", ANSI " << ansi;
  }
}

// Short text that uchardet names by chance among code pages that read it
// the same (French "détails" in 1250) or whose marks are no letters of
// their own (Thai's vowel and tone marks): 1252 and 874 decide, under both
// ANSI code pages.
TEST(SecondOpinionChain, ShortWesternAndThaiTextOpenInTheirCodePages) {
  const struct {
    int code_page;
    std::wstring text;
  } cases[] = {
      {1252, L"Voir la page de manuel pour plus de d\u00E9tails sur les options disponibles."},
      {1252,
       L"La opci\u00F3n -f fuerza la operaci\u00F3n aunque el archivo de destino ya exista; "
       L"\u00FAsela con precauci\u00F3n."},
      {874,
       L"\u0E42\u0E1B\u0E23\u0E41\u0E01\u0E23\u0E21\u0E19\u0E35\u0E49\u0E2D\u0E48\u0E32"
       L"\u0E19\u0E44\u0E1F\u0E25\u0E4C\u0E01\u0E32\u0E23\u0E15\u0E31\u0E49\u0E07\u0E04"
       L"\u0E48\u0E32\u0E40\u0E21\u0E37\u0E48\u0E2D\u0E40\u0E23\u0E34\u0E48\u0E21\u0E17"
       L"\u0E33\u0E07\u0E32\u0E19"},
  };
  for (const auto& c : cases) {
    const std::string data = encoded(c.code_page, c.text);
    ASSERT_FALSE(data.empty()) << c.code_page;
    for (int ansi : {kCsLatin1, kCsShiftJis})
      EXPECT_EQ(choose(data, true, ansi).charset, c.code_page) << c.code_page << ", ANSI " << ansi;
  }
}

// A manual page's footer in GBK, "完整文档请见：" and a path, that uchardet
// names nothing for: the GB2312 reading decides, also where the sample ends
// after the lead byte of a character (a longer file's first 16384 bytes).
TEST(SecondOpinionChinese, ShortGbkReadsAsChineseWholeOrCut) {
  const std::string footer =
      encoded(936, L"\u5B8C\u6574\u6587\u6863\u8BF7\u89C1\uFF1A /usr/share/doc\r\n");
  ASSERT_EQ(footer.size(), 31u);
  const std::string cut = footer + footer.substr(0, 1);
  for (const std::string& data : {footer, cut}) {
    for (int ansi : {kCsLatin1, kCsShiftJis}) {
      const zevo::CharsetChoice choice = choose(data, true, ansi);
      EXPECT_EQ(choice.charset, kCsGb2312) << data.size() << " bytes, ANSI " << ansi;
      EXPECT_EQ(choice.reason, zevo::kReasonSecondOpinion) << data.size() << " bytes";
    }
  }
}

// Of all the samples, only the Korean texts read as Hangul in 949 (the
// EUC-KR one too, which uchardet names itself), none in Johab; nor the
// Korean one cut after a lead byte or with a byte broken.
TEST(SecondOpinionHangul, OnlyKoreanReadsAsHangul) {
  for (const Sample& s : read_manifest()) {
    const std::string data = lumora_test::read_file_bytes(sample_path(s));
    EXPECT_EQ(zevo::reads_as_hangul(kCsEucKr, bytes(data), data.size()),
              s.name == "korean_cp949" || s.name == "korean_euc_kr")
        << s.name;
    EXPECT_FALSE(zevo::reads_as_hangul(kCsJohab, bytes(data), data.size())) << s.name;
  }
  const std::string korean = lumora_test::read_file_bytes(L"detection_samples\\korean_cp949.bin");
  ASSERT_GT(korean.size(), 100u);
  size_t lead = 0;
  while (lead < korean.size() && static_cast<uint8_t>(korean[lead]) < 0x80)
    ++lead;
  ASSERT_LT(lead + 1, korean.size());
  const std::string cut = korean.substr(0, korean.size() - 2) + korean.substr(lead, 1);
  EXPECT_TRUE(zevo::reads_as_hangul(kCsEucKr, bytes(cut), cut.size()));
  // A lead byte followed by a space is no character of code page 949.
  std::string broken = korean;
  broken[lead + 1] = ' ';
  EXPECT_FALSE(zevo::reads_as_hangul(kCsEucKr, bytes(broken), broken.size()));
  EXPECT_FALSE(zevo::reads_as_hangul(kCsEucKr, bytes(korean), 30));
}

// Korean as it is written: hanja, circled letters, marks and brackets
// beside the syllables (27 of the 52 characters beyond ASCII are syllables), in 949 and
// in Johab; each reads as Hangul in its own code page only, and detection
// opens it so under both ANSI code pages.
TEST(SecondOpinionHangul, KoreanWithHanjaAndSymbolsReadsAsKorean) {
  const std::wstring text =
      L"\u203B \uC8FC\uC758(\u6CE8\u610F): \u3260 \u2606 \uC124\uC815(\u8A2D\u5B9A) "
      L"\u300C\uD30C\uC77C\u300D \u2461 \u24E1 \u5167\u5BB9 \u3269 \u2605 "
      L"\uBC18\uD658 \uAC12(\u50F9)\u3002 \uCC38\uACE0 \u300E\uC548\uB0B4\uC11C\u300F "
      L"\u8457\u4F5C\u6B0A \u24D2 \uD55C\uAD6D\uC5B4 \uBC88\uC5ED\uD300\u3001 "
      L"\uC7AC\uBC30\uD3EC\u00B7\uC218\uC815 \uBAA8\uB450\r\n";
  struct Case {
    UINT code_page;
    int other;
  };
  for (const Case& c : {Case{949, kCsJohab}, Case{1361, kCsEucKr}}) {
    const std::string data = encoded(c.code_page, text);
    ASSERT_GT(data.size(), 60u) << c.code_page;
    EXPECT_TRUE(zevo::reads_as_hangul(static_cast<int>(c.code_page), bytes(data), data.size()))
        << c.code_page;
    EXPECT_FALSE(zevo::reads_as_hangul(c.other, bytes(data), data.size())) << c.code_page;
    for (int ansi : {kCsLatin1, kCsShiftJis})
      EXPECT_EQ(choose(data, true, ansi).charset, static_cast<int>(c.code_page))
          << c.code_page << ", ANSI " << ansi;
  }
}

}  // namespace
