/*
 * Loads corpus samples and judges a detected character set against them. Reading walks the
 * manifest and attaches to each kept entry the bytes of its own .bin file. Judging needs those
 * bytes, since two different identifiers count as equal when they decode a sample to the same
 * text.
 */
#include "tests/base/text/textfile/manual_corpus.h"

#include "base/text/charset_id.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace lumora_test {

namespace {

std::string read_bytes(const std::wstring& name) {
  std::ifstream in(name.c_str(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The text a code page makes of the bytes, as the reader shows it (our
// Latin-1 reads bytes as U+0000-U+00FF); empty where a sequence is invalid.
std::wstring decoded(int charset, const std::string& bytes) {
  std::wstring text;
  if (charset == zevo::kCsLatin1) {
    for (char b : bytes)
      text += static_cast<wchar_t>(static_cast<uint8_t>(b));
    return text;
  }
  // One unit per byte is room enough: a four-byte UTF-8 character takes only two.
  text.resize(bytes.size());
  const int n =
      MultiByteToWideChar(static_cast<UINT>(charset), MB_ERR_INVALID_CHARS, bytes.data(),
                          static_cast<int>(bytes.size()), &text[0], static_cast<int>(text.size()));
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text;
}

}  // namespace

std::vector<CorpusSample> read_manual_corpus(const std::wstring& folder, const std::string& half) {
  std::vector<CorpusSample> samples;
  std::ifstream manifest((folder + L"\\manifest.txt").c_str());
  CorpusSample s;
  // Fields are split at white space, so none may hold a space; a row that doesn't parse ends the
  // reading.
  while (manifest >> s.name >> s.language >> s.encoding >> s.expected >> s.half) {
    if (half != "all" && s.half != half) continue;
    s.bytes = read_bytes(folder + L"\\" + std::wstring(s.name.begin(), s.name.end()) + L".bin");
    samples.push_back(s);
  }
  return samples;
}

bool opens_right(int chosen, const CorpusSample& s) {
  if (chosen == s.expected) return true;
  if (chosen <= 0 || s.expected <= 0) return false;
  const std::wstring text = decoded(s.expected, s.bytes);
  // Without the check for empty text, two failed decodings would compare equal and count as right.
  return !text.empty() && decoded(chosen, s.bytes) == text;
}

}  // namespace lumora_test
