// Decodes and encodes the sample texts that Python's codecs wrote at build
// time (make_samples.py) and compares with the codec unit for unit and byte
// for byte.
#include "base/text/charset_id.h"
#include "base/text/text_file_r.h"
#include "base/text/text_file_w.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Sample {
  int id;
  std::string mode;  // "exact" or "decode"
  std::string name;
};

std::vector<Sample> read_manifest() {
  std::vector<Sample> samples;
  std::ifstream in("samples\\manifest.txt");
  Sample s;
  while (in >> s.id >> s.mode >> s.name)
    samples.push_back(s);
  return samples;
}

std::wstring sample_path(const Sample& s, const char* extension) {
  std::string name = "samples\\" + s.name + extension;
  return std::wstring(name.begin(), name.end());
}

std::wstring expected_text(const Sample& s) {
  std::string bytes = lumora_test::read_file_bytes(sample_path(s, ".utf16"));
  return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
}

// All lines of a file as the editor loads them, joined by LF.
std::wstring decode_file(int charset, const std::wstring& name, int* used_charset = nullptr) {
  zevo::TextFileR reader(charset);
  if (!reader.open(name.c_str())) return L"<cannot open>";
  if (used_charset) *used_charset = reader.codepage();
  std::wstring text;
  wchar_t piece[1024];
  for (int calls = 0; calls < 1000000; ++calls) {
    size_t n = reader.read_line(piece, 1024);
    text.append(piece, n);
    if (reader.state() == zevo::kEOF) break;
    if (reader.state() == zevo::kEOL) text += L'\n';
  }
  return text;
}

std::vector<std::wstring> split_lines(const std::wstring& text) {
  std::vector<std::wstring> lines(1);
  for (wchar_t c : text) {
    if (c == L'\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// What encode_file returns instead of bytes when the writer failed.
const char kCannotCreate[] = "<cannot create>";
const char kCannotWrite[] = "<cannot write>";

// The bytes of the text written as the editor writes it to dir\encoded.bin.
std::string encode_file(int charset, const std::wstring& text, const lumora_test::TempDir& dir) {
  zevo::TextFileW writer(charset, zevo::kLineEndCrLf);
  std::wstring name = dir / L"encoded.bin";
  if (!writer.open(name.c_str())) return kCannotCreate;
  std::vector<std::wstring> lines = split_lines(text);
  for (size_t i = 0; i < lines.size(); ++i)
    writer.write_line(lines[i].data(), lines[i].size(), i + 1 == lines.size());
  if (!writer.close()) return kCannotWrite;
  return dir.read_file(L"encoded.bin");
}

bool written(const std::string& encoded) {
  return encoded != kCannotCreate && encoded != kCannotWrite;
}

// Where two sequences first differ, for a readable failure message.
template <class S>
std::string first_difference(const S& got, const S& want) {
  size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i])
    ++i;
  std::ostringstream os;
  os << "lengths " << got.size() << " and " << want.size() << ", first difference at " << i;
  if (i < got.size()) os << ", got 0x" << std::hex << (static_cast<unsigned>(got[i]) & 0xFFFF);
  if (i < want.size()) os << ", want 0x" << std::hex << (static_cast<unsigned>(want[i]) & 0xFFFF);
  return os.str();
}

TEST(Oracle, EverySampleIsThere) {
  std::vector<Sample> samples = read_manifest();
  EXPECT_GE(samples.size(), 30u) << "samples\\manifest.txt is missing or short";
}

TEST(Oracle, DecodingMatchesTheCodecUnitForUnit) {
  for (const Sample& s : read_manifest()) {
    SCOPED_TRACE(s.name + " as " + std::to_string(s.id));
    std::wstring want = expected_text(s);
    ASSERT_FALSE(want.empty());
    int used = 0;
    std::wstring got = decode_file(s.id, sample_path(s, ".bin"), &used);
    EXPECT_EQ(used, s.id);
    EXPECT_TRUE(got == want) << first_difference(got, want);
  }
}

TEST(Oracle, EncodingMatchesTheCodecByteForByte) {
  lumora_test::TempDir dir;
  for (const Sample& s : read_manifest()) {
    if (s.mode != "exact") continue;
    SCOPED_TRACE(s.name + " as " + std::to_string(s.id));
    std::string want = lumora_test::read_file_bytes(sample_path(s, ".bin"));
    std::string got = encode_file(s.id, expected_text(s), dir);
    EXPECT_TRUE(got == want) << first_difference(got, want);
  }
}

TEST(Oracle, StatefulEncodingsRoundTripThroughTheEditorsOwnWriter) {
  // ISO-2022, HZ and UTF-7 writers choose their own mode switches, so their
  // bytes are not the codec's; what they write must read back as the text.
  lumora_test::TempDir dir;
  for (const Sample& s : read_manifest()) {
    if (s.mode != "decode") continue;
    SCOPED_TRACE(s.name + " as " + std::to_string(s.id));
    std::wstring want = expected_text(s);
    // A failed write would leave the previous sample's file to be read back.
    std::string encoded = encode_file(s.id, want, dir);
    ASSERT_TRUE(written(encoded)) << encoded;
    std::wstring got = decode_file(s.id, dir / L"encoded.bin");
    EXPECT_TRUE(got == want) << first_difference(got, want);
  }
}

TEST(Oracle, KnownDifferencesFromThePythonCodecs) {
  lumora_test::TempDir dir;
  // EUC-JP: a JIS X 0212 character (8F B0 A1, which the codec reads as U+4E02)
  // is read as the two ASCII characters of its low bits, after the 8F shift.
  ASSERT_TRUE(dir.write_file(L"x0212.txt", "a\x8F\xB0\xA1z"));
  EXPECT_EQ(decode_file(zevo::kCsEucJp, dir / L"x0212.txt"), L"a0!z");
  // A character outside the code page becomes the platform's default
  // character, where the codec refuses to encode it.
  EXPECT_EQ(encode_file(zevo::kCsShiftJis, L"x\U0001F600y", dir), "x??y");
  EXPECT_EQ(encode_file(zevo::kCsLatin1, L"\u0100\u20AC", dir), "??");
}

}  // namespace
