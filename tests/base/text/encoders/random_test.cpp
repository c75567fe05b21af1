// Every encoder over seeded random UTF-16 with lone and split surrogates and
// lines longer than the conversion buffer. The encoders with an exact rule
// are compared with small references written here; the code-page ones must
// be deterministic and well formed, and write ASCII as ASCII.
#include "base/text/charset_id.h"
#include "tests/base/text/encoders/encode_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace {

using namespace zevo::charset_ids;

using lumora_test::EncoderCall;
using lumora_test::EncodeRun;
using lumora_test::hex;
using lumora_test::to_hex;

const unsigned kSeeds[] = {1, 2, 3, 20240601};

wchar_t random_unit(std::mt19937& rng) {
  auto in = [&rng](unsigned low, unsigned high) {
    return static_cast<wchar_t>(std::uniform_int_distribution<unsigned>(low, high)(rng));
  };
  static const wchar_t kSpecial[] = {0x0080, 0x00A0, 0x20AC, 0xF8F0, 0xF8F3, L'~',   L'+',
                                     0x2170, 0x2160, 0xFFE2, 0x7E8A, 0x0000, 0xFEFF, 0xFFFF};
  unsigned pick = std::uniform_int_distribution<unsigned>(0, 99)(rng);
  if (pick < 35) return in(0x20, 0x7E);
  if (pick < 40) return in(0x00, 0x1F);
  if (pick < 48) return in(0xA0, 0xFF);
  if (pick < 56) return in(0x3041, 0x3096);  // hiragana
  if (pick < 66) return in(0x4E00, 0x9FA5);  // CJK
  if (pick < 71) return in(0xFF61, 0xFF9F);  // half-width katakana
  if (pick < 76) return in(0xAC00, 0xD7A3);  // Hangul
  if (pick < 82) return in(0x0100, 0xFFFF);  // anything, surrogates included
  if (pick < 88) return in(0xD800, 0xDBFF);  // high surrogate, maybe paired below
  if (pick < 92) return in(0xDC00, 0xDFFF);  // lone low surrogate
  return kSpecial[in(0, sizeof kSpecial / sizeof kSpecial[0] - 1)];
}

std::wstring random_text(std::mt19937& rng, size_t length) {
  std::wstring text;
  while (text.size() < length) {
    wchar_t unit = random_unit(rng);
    text += unit;
    // Most high surrogates get their low half.
    if (unit >= 0xD800 && unit <= 0xDBFF && rng() % 4 != 0) {
      text += static_cast<wchar_t>(0xDC00 + rng() % 0x400);
    }
  }
  return text;
}

// Lines with line ends between them; one of them is longer than 64 KB after
// any conversion. Some lines end in a high surrogate whose low half starts
// the next line.
std::vector<EncoderCall> random_calls(std::mt19937& rng) {
  static const wchar_t* const kLineEnds[] = {L"\r", L"\n", L"\r\n"};
  const wchar_t* line_end = kLineEnds[rng() % 3];
  std::vector<EncoderCall> calls;
  size_t lines = 2 + rng() % 10;
  size_t long_line = rng() % lines;
  for (size_t i = 0; i < lines; ++i) {
    size_t length = i == long_line ? 70000 + rng() % 30000 : rng() % 300;
    calls.push_back({random_text(rng, length)});
    if (rng() % 5 == 0) {  // split a pair between this call and the next
      calls.back().text += static_cast<wchar_t>(0xD83D);
      calls.push_back({std::wstring(1, static_cast<wchar_t>(0xDE00)) + random_text(rng, 5)});
    }
    if (i + 1 < lines) calls.push_back({line_end, true});
  }
  return calls;
}

std::string trace(unsigned seed, int charset) {
  char text[64];
  std::snprintf(text, sizeof text, "seed %u, charset %d", seed, charset);
  return text;
}

// ---- References for the encoders with an exact rule ----

void put_utf32(std::string& out, unsigned long value, bool big_endian) {
  for (int k = 0; k < 4; ++k) {
    out += static_cast<char>(value >> (big_endian ? 24 - 8 * k : 8 * k));
  }
}

std::string reference(int charset, const std::wstring& text) {
  std::string out;
  switch (charset) {
    case kCsUtf16BeBom:
    case kCsUtf16Be:
      for (wchar_t u : text)
        out += {static_cast<char>(u >> 8), static_cast<char>(u & 0xFF)};
      break;
    case kCsUtf16LeBom:
    case kCsUtf16Le:
      for (wchar_t u : text)
        out += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
      break;
    case kCsUtf32BeBom:
    case kCsUtf32LeBom:
    case kCsUtf32Be:
    case kCsUtf32Le: {
      bool big_endian = charset == kCsUtf32BeBom || charset == kCsUtf32Be;
      for (size_t i = 0; i < text.size(); ++i) {
        unsigned long value = text[i];
        bool high = value >= 0xD800 && value < 0xDC00;
        if (high && i + 1 < text.size()) {
          value = 0x10000 + (value - 0xD800) * 0x400 + text[i + 1] % 0x400;
          ++i;
        }
        put_utf32(out, value, big_endian);
      }
      break;
    }
    case kCsUtf5:
      for (wchar_t u : text) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(u));
        digits[0] =
            static_cast<char>('G' + (digits[0] <= '9' ? digits[0] - '0' : digits[0] - 'A' + 10));
        out += digits;
      }
      break;
    case kCsLatin1:
      for (wchar_t u : text)
        out += u <= 0xFF ? static_cast<char>(u) : '?';
      break;
  }
  return out;
}

struct ExactKind {
  int charset;
  const char* leading;  // hex
};

const ExactKind kExactKinds[] = {
    {kCsUtf16BeBom, "FE FF"},
    {kCsUtf16Be, ""},
    {kCsUtf16LeBom, "FF FE"},
    {kCsUtf16Le, ""},
    {kCsUtf32BeBom, "00 00 FE FF"},
    {kCsUtf32Be, ""},
    {kCsUtf32LeBom, "FF FE 00 00"},
    {kCsUtf32Le, ""},
    {kCsUtf5, ""},
    {kCsLatin1, ""},
};

TEST(RandomText, ExactEncodersMatchTheirReferences) {
  EncodeRun run;
  for (unsigned seed : kSeeds) {
    std::mt19937 rng(seed);
    std::vector<EncoderCall> calls = random_calls(rng);
    for (const ExactKind& kind : kExactKinds) {
      SCOPED_TRACE(trace(seed, kind.charset));
      std::string expected = hex(kind.leading);
      for (const EncoderCall& call : calls)
        expected += reference(kind.charset, call.text);
      std::string bytes = run.file(kind.charset, calls);
      ASSERT_EQ(bytes.size(), expected.size());
      EXPECT_TRUE(bytes == expected);
    }
  }
}

// ---- Code-page encoders ----

const int kCodePageKinds[] = {kCsUtf8,  kCsUtf8Sig,   kCsUtf7,      kCsShiftJis,  kCsGb2312,
                              kCsEucKr, kCsBig5,      kCsLatin2,    kCsCyrillic,  kCsDosUs,
                              kCsEucJp, kCsIso2022Jp, kCsIso2022Kr, kCsIso2022Cn, kCsHz};

// Size of the leading bytes of each kind above.
size_t leading_size(int charset) {
  switch (charset) {
    case kCsUtf8Sig:
    case kCsIso2022Jp:
      return 3;
    case kCsIso2022Kr:
    case kCsIso2022Cn:
      return 4;
    default:
      return 0;
  }
}

// What holds for any input: the ISO-2022 forms are 7-bit, and EUC-JP high
// bytes come in pairs.
void expect_structure(int charset, const std::string& body) {
  if (charset == kCsEucJp) {
    for (size_t i = 0; i < body.size(); ++i) {
      if (static_cast<unsigned char>(body[i]) < 0x80) continue;
      ASSERT_LT(i + 1, body.size()) << "a high byte without its partner at the end";
      ASSERT_GE(static_cast<unsigned char>(body[i + 1]), 0x80) << "at byte " << i;
      ++i;
    }
  } else if (charset == kCsIso2022Jp || charset == kCsIso2022Kr || charset == kCsIso2022Cn ||
             charset == kCsHz) {
    for (size_t i = 0; i < body.size(); ++i) {
      ASSERT_LT(static_cast<unsigned char>(body[i]), 0x80) << "at byte " << i;
    }
  }
}

TEST(RandomText, CodePageEncodersAreDeterministicAndWellFormed) {
  EncodeRun run;
  for (unsigned seed : kSeeds) {
    std::mt19937 rng(seed);
    std::vector<EncoderCall> calls = random_calls(rng);
    for (int charset : kCodePageKinds) {
      SCOPED_TRACE(trace(seed, charset));
      std::string first = run.file(charset, calls);
      std::string second = run.file(charset, calls);
      EXPECT_TRUE(first == second);
      // The long line alone gives more than 64 KB of any of these encodings.
      ASSERT_GT(first.size(), 0x10000u);
      expect_structure(charset, first.substr(leading_size(charset)));
    }
  }
}

// A save writes each line with its line end in one call: the bytes are
// those of the two calls, for random text and for lines of every length up
// to 40 units with one unit beyond ASCII or beyond Latin-1 at each place
// (the narrowing takes the lines in runs of 8 and 16 units).
TEST(RandomText, LineAndLineEndInOneCallGiveTheBytesOfTwo) {
  EncodeRun run;
  std::vector<EncoderCall> places;
  for (size_t length = 0; length <= 40; ++length) {
    for (wchar_t odd : {L'\xE9', L'\x20AC'}) {
      for (size_t at = 0; at <= length; ++at) {
        std::wstring text;
        for (size_t i = 0; i < length; ++i)
          text += i == at ? odd : static_cast<wchar_t>(L'a' + i % 26);
        places.push_back({text});
        places.push_back({at % 2 ? L"\r\n" : L"\n", true});
      }
    }
  }
  std::vector<int> kinds(std::begin(kCodePageKinds), std::end(kCodePageKinds));
  for (const ExactKind& kind : kExactKinds)
    kinds.push_back(kind.charset);
  for (unsigned seed : kSeeds) {
    std::mt19937 rng(seed);
    const std::vector<EncoderCall> calls = random_calls(rng);
    for (int charset : kinds) {
      SCOPED_TRACE(trace(seed, charset));
      EXPECT_TRUE(run.body_by_line(charset, calls) == run.body(charset, calls));
      if (seed == kSeeds[0]) {
        const std::string by_line = run.body_by_line(charset, places);
        const std::string by_calls = run.body(charset, places);
        ASSERT_EQ(by_line.size(), by_calls.size());
        EXPECT_TRUE(by_line == by_calls);
      }
    }
  }
  // And the bytes themselves, where a rule or the converter gives them.
  for (int charset : {kCsLatin1, kCsUtf8}) {
    SCOPED_TRACE(charset);
    std::string expected;
    for (const EncoderCall& call : places) {
      if (charset == kCsLatin1) {
        expected += reference(charset, call.text);
        continue;
      }
      char bytes[128];
      const int n =
          WideCharToMultiByte(CP_UTF8, 0, call.text.data(), static_cast<int>(call.text.size()),
                              bytes, 128, nullptr, nullptr);
      expected.append(bytes, n > 0 ? n : 0);
    }
    EXPECT_TRUE(run.body_by_line(charset, places) == expected);
  }
}

// UTF-8 is the converter's for any text, each call on its own: lone
// surrogates, pairs split between calls and a pair across the encoder's
// pieces of 4096 units included.
TEST(RandomText, Utf8IsTheConvertersOfEachCall) {
  auto converter = [](const std::wstring& text) {
    if (text.empty()) return std::string();
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string bytes(n > 0 ? n : 0, '\0');
    if (n > 0)
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], n,
                          nullptr, nullptr);
    return bytes;
  };
  EncodeRun run;
  std::vector<EncoderCall> across = {{std::wstring(4095, L'\x3042') + L"\xD83D\xDE00" +
                                      std::wstring(5000, L'\x00E9') + L"\xDC00x"}};
  for (unsigned seed : kSeeds) {
    std::mt19937 rng(seed);
    for (const std::vector<EncoderCall>& calls : {random_calls(rng), across}) {
      SCOPED_TRACE(seed);
      std::string expected;
      for (const EncoderCall& call : calls)
        expected += converter(call.text);
      EXPECT_TRUE(run.body(kCsUtf8, calls) == expected);
      EXPECT_TRUE(run.body_by_line(kCsUtf8, calls) == expected);
    }
  }
}

TEST(RandomText, AsciiStaysAscii) {
  EncodeRun run;
  for (unsigned seed : kSeeds) {
    std::mt19937 rng(seed);
    for (int charset : kCodePageKinds) {
      SCOPED_TRACE(trace(seed, charset));
      // UTF-7 writes only its directly encoded characters as they are.
      const std::string utf7_direct =
          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789'(),-./:? \t";
      std::vector<EncoderCall> calls;
      std::string expected;
      for (int line = 0; line < 20; ++line) {
        std::wstring text;
        size_t length = line == 7 ? 70000 : rng() % 200;
        for (size_t i = 0; i < length; ++i) {
          char c = charset == kCsUtf7 ? utf7_direct[rng() % utf7_direct.size()]
                                      : static_cast<char>(0x20 + rng() % 0x5F);
          if (rng() % 50 == 0) c = '\t';
          text += static_cast<wchar_t>(c);
          expected += c;
          if (charset == kCsHz && c == '~') expected += '~';
        }
        calls.push_back({text});
        calls.push_back({L"\r\n", true});
        expected += "\r\n";
      }
      std::string bytes = run.file(charset, calls);
      ASSERT_GE(bytes.size(), leading_size(charset));
      std::string body = bytes.substr(leading_size(charset));
      ASSERT_EQ(body.size(), expected.size());
      EXPECT_TRUE(body == expected);
    }
  }
}

}  // namespace
