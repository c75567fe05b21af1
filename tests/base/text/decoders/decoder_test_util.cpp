/*
 * Runs a decoder over guarded bytes and reduces its output to pieces, lines or one joined string
 * for comparison. decode_joined builds on decode_lines, and that on decode_pieces, where
 * read_pieces loops under the limit from call_bound. A broken buffer or progress rule is recorded
 * as a test failure, and the pieces read so far are still returned.
 */
#include "tests/base/text/decoders/decoder_test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace dectest {

namespace {
const wchar_t kCanary = 0xCDCD;
const size_t kCanaryUnits = 8;
}  // namespace

std::ostream& operator<<(std::ostream& os, const Piece& p) {
  os << testing::PrintToString(p.text) << "/"
     << (p.state == zevo::kEOF   ? "EOF"
         : p.state == zevo::kEOL ? "EOL"
                                 : "EOB");
  return os;
}

std::vector<Piece> read_pieces(zevo::TextFileRPimpl& decoder, size_t size, size_t max_calls) {
  std::vector<Piece> pieces;
  // The decoder is told only size; the extra units behind it keep the canary value unless it
  // writes too far.
  std::vector<wchar_t> buffer(size + kCanaryUnits, kCanary);
  do {
    if (pieces.size() == max_calls) {
      ADD_FAILURE() << "no kEOF after " << max_calls << " calls with buffer size " << size;
      break;
    }
    size_t n = decoder.read_line(buffer.data(), size);
    // Must come before the text is copied, since a count that is too large would read past the
    // buffer.
    if (n > size) {
      ADD_FAILURE() << "read_line stored " << n << " units in a buffer of " << size;
      break;
    }
    for (size_t i = size; i < buffer.size(); ++i) {
      if (buffer[i] != kCanary) {
        ADD_FAILURE() << "read_line wrote beyond a buffer of " << size;
        return pieces;
      }
    }
    pieces.push_back({std::wstring(buffer.data(), n), decoder.state()});
  } while (decoder.state() != zevo::kEOF);
  return pieces;
}

std::vector<std::wstring> lines_of(const std::vector<Piece>& pieces) {
  // Starting with one empty line means the result is never empty, which decode_joined relies on
  // for lines[0]. Pieces "ab"/EOB, "c"/EOL, ""/EOF give "abc" and "".
  std::vector<std::wstring> lines(1);
  for (const Piece& p : pieces) {
    lines.back() += p.text;
    if (p.state == zevo::kEOL) lines.emplace_back();
  }
  return lines;
}

// The decoder points into the bytes member, which is declared first and so is built before it and
// destroyed after it.
Guarded::Guarded(int charset, const std::string& b)
    : bytes(b), decoder(zevo::make_decoder(charset, bytes.begin(), bytes.end())) {}

std::vector<Piece> decode_pieces(int charset, const std::string& bytes, size_t size) {
  Guarded g(charset, bytes);
  return read_pieces(*g.decoder, size, call_bound(bytes.size()));
}

std::vector<std::wstring> decode_lines(int charset, const std::string& bytes, size_t size) {
  return lines_of(decode_pieces(charset, bytes, size));
}

std::wstring decode_joined(int charset, const std::string& bytes, size_t size) {
  std::vector<std::wstring> lines = decode_lines(charset, bytes, size);
  std::wstring joined = lines[0];
  for (size_t i = 1; i < lines.size(); ++i)
    joined += L"|" + lines[i];
  return joined;
}

std::string hex(const char* pairs) {
  std::string bytes;
  char* p = const_cast<char*>(pairs);
  for (;;) {
    char* next;
    long v = std::strtol(p, &next, 16);
    // No digits were converted: the end of the string, or anything that is not hexadecimal, ends
    // the list here.
    if (next == p) break;
    bytes += static_cast<char>(v);
    p = next;
  }
  return bytes;
}

}  // namespace dectest
