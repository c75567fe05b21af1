// EUC-JP and the ISO-2022 forms over random text drawn from each encoding's
// own character set: every double-byte character is made from a random
// JIS X 0208, KS X 1001 or GB 2312 code (decoded by the system's code page),
// so the bytes expected of the encoder follow from those codes and the
// mode rules alone, written out independently below.
#include "base/text/charset_id.h"
#include "tests/base/text/encoders/encode_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <random>

namespace {

using namespace zevo::charset_ids;

using lumora_test::EncoderCall;
using lumora_test::EncodeRun;
using lumora_test::to_hex;

enum class Kind { kAscii, kKatakana, kDouble };

struct Piece {
  Kind kind;
  unsigned code;  // the byte (ASCII, katakana 0xA1..0xDF) or the 7-bit two-byte code
};

struct Encoding {
  int charset;
  unsigned codepage;
  unsigned last_row;  // highest first byte of the double-byte codes used
  bool katakana;
};

const Encoding kEncodings[] = {
    {kCsEucJp, kCsShiftJis, 0x74, true},   {kCsIso2022Jp, kCsShiftJis, 0x74, true},
    {kCsIso2022Kr, kCsEucKr, 0x7D, false}, {kCsIso2022Cn, kCsGb2312, 0x77, false},
    {kCsHz, kCsGb2312, 0x77, false},
};

// The code-page bytes of a 7-bit two-byte code.
unsigned code_page_bytes(const Encoding& e, unsigned code) {
  return e.codepage == kCsShiftJis ? lumora_test::jis_to_sjis(code) : code | 0x8080;
}

// The character of a random double-byte code that the code page decodes and
// encodes back to the same bytes.
wchar_t random_double(std::mt19937& rng, const Encoding& e, unsigned* code) {
  for (;;) {
    unsigned j1 = 0x21 + rng() % (e.last_row - 0x20);
    unsigned j2 = 0x21 + rng() % 94;
    unsigned bytes = code_page_bytes(e, j1 << 8 | j2);
    const char in[2] = {static_cast<char>(bytes >> 8), static_cast<char>(bytes)};
    wchar_t c;
    if (MultiByteToWideChar(e.codepage, MB_ERR_INVALID_CHARS, in, 2, &c, 1) != 1) continue;
    char back[4];
    if (WideCharToMultiByte(e.codepage, 0, &c, 1, back, sizeof back, nullptr, nullptr) != 2 ||
        back[0] != in[0] || back[1] != in[1]) {
      continue;
    }
    *code = j1 << 8 | j2;
    return c;
  }
}

std::wstring random_line(std::mt19937& rng, const Encoding& e, size_t length,
                         std::vector<Piece>& pieces) {
  std::wstring text;
  for (size_t i = 0; i < length; ++i) {
    unsigned pick = rng() % 10;
    if (pick < 4) {
      unsigned b = rng() % 20 == 0 ? '\t' : 0x20 + rng() % 0x5F;
      pieces.push_back({Kind::kAscii, b});
      text += static_cast<wchar_t>(b);
    } else if (pick < 6 && e.katakana) {
      unsigned b = 0xA1 + rng() % 0x3F;
      pieces.push_back({Kind::kKatakana, b});
      text += static_cast<wchar_t>(0xFF61 + (b - 0xA1));
    } else {
      unsigned code;
      text += random_double(rng, e, &code);
      pieces.push_back({Kind::kDouble, code});
    }
  }
  return text;
}

// The bytes of one call by the mode rules.
std::string expected_call(int charset, const std::vector<Piece>& pieces) {
  std::string out;
  if (charset == kCsEucJp) {
    for (const Piece& p : pieces) {
      if (p.kind == Kind::kKatakana) out += '\x8E';
      if (p.kind == Kind::kDouble) out += static_cast<char>(p.code >> 8 | 0x80);
      out += static_cast<char>(p.code | (p.kind == Kind::kAscii ? 0 : 0x80));
    }
    return out;
  }
  if (charset == kCsIso2022Jp) {
    Kind mode = Kind::kAscii;
    for (const Piece& p : pieces) {
      if (p.kind != mode) {
        out += p.kind == Kind::kAscii ? "\x1B(B" : p.kind == Kind::kKatakana ? "\x1B(I" : "\x1B$B";
        mode = p.kind;
      }
      if (p.kind == Kind::kDouble) out += static_cast<char>(p.code >> 8);
      out += static_cast<char>(p.code & 0x7F);
    }
    if (mode != Kind::kAscii) out += "\x1B(B";
    return out;
  }
  const bool hz = charset == kCsHz;
  const char* shift_out = hz ? "~{" : "\x0E";
  const char* shift_in = hz ? "~}" : "\x0F";
  bool shifted = false;
  for (const Piece& p : pieces) {
    if ((p.kind == Kind::kDouble) != shifted) {
      out += shifted ? shift_in : shift_out;
      shifted = !shifted;
    }
    if (p.kind == Kind::kDouble) out += static_cast<char>(p.code >> 8);
    out += static_cast<char>(p.code & 0xFF);
    if (hz && p.kind == Kind::kAscii && p.code == '~') out += '~';
  }
  if (shifted) out += shift_in;
  return out;
}

TEST(ShiftModel, RandomTextOfEachCharacterSetFollowsTheModeRules) {
  EncodeRun run;
  for (unsigned seed : {7u, 8u, 9u}) {
    for (const Encoding& e : kEncodings) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", charset " << e.charset);
      std::mt19937 rng(seed);
      std::vector<EncoderCall> calls;
      std::string expected;
      size_t lines = 3 + rng() % 20;
      for (size_t i = 0; i < lines; ++i) {
        // One line converts to more than 64 KB.
        size_t length = i == 1 ? 60000 : rng() % 120;
        std::vector<Piece> pieces;
        calls.push_back({random_line(rng, e, length, pieces)});
        expected += expected_call(e.charset, pieces);
        calls.push_back({L"\r\n", true});
        expected += "\r\n";
      }
      std::string bytes = run.body(e.charset, calls);
      ASSERT_EQ(bytes.size(), expected.size());
      if (bytes != expected) {
        size_t at = 0;
        while (bytes[at] == expected[at])
          ++at;
        size_t from = at < 8 ? 0 : at - 8;
        FAIL() << "first difference at byte " << at << ": " << to_hex(bytes.substr(from, 24))
               << " instead of " << to_hex(expected.substr(from, 24));
      }
    }
  }
}

}  // namespace
