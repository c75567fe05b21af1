// Line ends and full buffers, the same for every decoder: CR, LF and CR LF
// end a line, a line end right after a full buffer comes as a call of its
// own, and a CR LF pair stays one line end wherever a call stops.
#include "base/text/charset_id.h"
#include "tests/base/text/decoders/decoder_test_util.h"

#include <gtest/gtest.h>

namespace {

using namespace zevo::charset_ids;

using dectest::decode_lines;
using dectest::decode_pieces;
using dectest::Piece;
using Lines = std::vector<std::wstring>;

// ASCII text in the encoding of charset.
std::string encode_ascii(int charset, const std::string& text) {
  std::string out;
  for (char ch : text) {
    const unsigned c = static_cast<unsigned char>(ch);
    switch (charset) {
      case kCsUtf5:  // UTF-5: a lead digit from "G", then plain hexadecimal digits
        if (c >= 16) out += static_cast<char>('G' + (c >> 4));
        out += c >= 16 ? "0123456789ABCDEF"[c & 15] : static_cast<char>('G' + c);
        break;
      case kCsUtf16BeBom:
      case kCsUtf16Be:
        out += '\0';
        out += ch;
        break;
      case kCsUtf16LeBom:
      case kCsUtf16Le:
        out += ch;
        out += '\0';
        break;
      case kCsUtf32BeBom:
      case kCsUtf32Be:
        out += std::string(3, '\0') + ch;
        break;
      case kCsUtf32LeBom:
      case kCsUtf32Le:
        out += ch + std::string(3, '\0');
        break;
      default:  // ASCII as it is
        out += ch;
        break;
    }
  }
  return out;
}

const int kPerUnit[] = {kCsLatin1,     kCsUtf7,    kCsUtf5,    kCsUtf16BeBom,
                        kCsUtf16LeBom, kCsUtf16Be, kCsUtf16Le, kCsUtf32BeBom,
                        kCsUtf32LeBom, kCsUtf32Be, kCsUtf32Le};
const int kWholeLine[] = {kCsIso2022Jp, kCsEucJp, kCsIso2022Kr, kCsIso2022Cn, kCsHz,
                          kCsUtf8Sig,   kCsUtf8,  kCsShiftJis,  kCsDosUs};

TEST(LineEnds, EveryDecoderSplitsLinesAlike) {
  const struct {
    const char* text;
    Lines lines;
  } cases[] = {
      {"A\r\nB", {L"A", L"B"}},
      {"A\rB\nC\r\nD\n\rE", {L"A", L"B", L"C", L"D", L"", L"E"}},
      {"ABCD\r\nE\r\n", {L"ABCD", L"E", L""}},
      {"\r\r", {L"", L"", L""}},
      {"\n\r\n", {L"", L"", L""}},
      {"", {L""}},
  };
  std::vector<int> all(std::begin(kPerUnit), std::end(kPerUnit));
  all.insert(all.end(), std::begin(kWholeLine), std::end(kWholeLine));
  for (int charset : all) {
    for (const auto& c : cases) {
      for (size_t size : {2, 3, 4, 5, 1024}) {
        SCOPED_TRACE(testing::Message()
                     << charset << " " << testing::PrintToString(c.text) << " size " << size);
        EXPECT_EQ(decode_lines(charset, encode_ascii(charset, c.text), size), c.lines);
      }
    }
  }
}

TEST(LineEnds, FullBufferThenLineEndThenRest) {
  // A per-unit decoder fills a buffer of 2 units; a whole-line decoder
  // looks at 2 bytes for a buffer of 4. Either way the pieces are the same.
  const struct {
    const char* text;
    std::vector<Piece> pieces;
  } cases[] = {
      // Stopped right before a CR: the next call gives 0 units and kEOL.
      {"ABCD\r\nE",
       {{L"AB", zevo::kEOB}, {L"CD", zevo::kEOB}, {L"", zevo::kEOL}, {L"E", zevo::kEOF}}},
      {"AB\r", {{L"AB", zevo::kEOB}, {L"", zevo::kEOL}, {L"", zevo::kEOF}}},
      // The LF lies beyond the bytes a whole-line call looks at: still one
      // line end with its CR.
      {"A\r\nB", {{L"A", zevo::kEOL}, {L"B", zevo::kEOF}}},
      {"AB\n", {{L"AB", zevo::kEOB}, {L"", zevo::kEOL}, {L"", zevo::kEOF}}},
  };
  for (const auto& c : cases) {
    for (int charset : kPerUnit) {
      SCOPED_TRACE(testing::Message() << charset << " " << testing::PrintToString(c.text));
      EXPECT_EQ(decode_pieces(charset, encode_ascii(charset, c.text), 2), c.pieces);
    }
    for (int charset : kWholeLine) {
      SCOPED_TRACE(testing::Message() << charset << " " << testing::PrintToString(c.text));
      EXPECT_EQ(decode_pieces(charset, c.text, 4), c.pieces);
    }
  }
}

}  // namespace
