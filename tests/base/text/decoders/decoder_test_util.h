// Helpers of the decoder tests: read a decoder to its end the way the
// loaders do, checking on every call that it kept to the buffer and made
// progress, and build decoders over guarded bytes.
#pragma once

#include "base/text/decoder.h"
#include "tests/support/guarded_bytes.h"

#include <memory>
#include <string>
#include <vector>

namespace dectest {

// What one read_line call gave.
struct Piece {
  std::wstring text;
  zevo::ReadState state;
  bool operator==(const Piece& o) const { return text == o.text && state == o.state; }
};
std::ostream& operator<<(std::ostream& os, const Piece& p);

// Calls read_line with buffer size until kEOF. Each call must store no more
// than size units and touch nothing beyond them; a decoder that needs more
// than max_calls calls fails the test (it would never end).
std::vector<Piece> read_pieces(zevo::TextFileRPimpl& decoder, size_t size, size_t max_calls);

// The lines a loader builds from the pieces: kEOL starts a new line, so a
// text ending with a line end ends with an empty line.
std::vector<std::wstring> lines_of(const std::vector<Piece>& pieces);

// The calls any decoder may need for n bytes: each call short of the last
// consumes a byte or hands out a unit, and no byte gives more than one unit.
inline size_t call_bound(size_t bytes) {
  return 2 * bytes + 2;
}

// A decoder from make_decoder over bytes that end at an inaccessible page.
struct Guarded {
  explicit Guarded(int charset, const std::string& bytes);
  lumora_test::GuardedBytes bytes;
  std::unique_ptr<zevo::TextFileRPimpl> decoder;
};

std::vector<Piece> decode_pieces(int charset, const std::string& bytes, size_t size = 1024);
std::vector<std::wstring> decode_lines(int charset, const std::string& bytes, size_t size = 1024);
// The lines joined with "|" (for short table rows whose text holds no "|").
std::wstring decode_joined(int charset, const std::string& bytes, size_t size = 1024);

// Bytes from hexadecimal pairs separated by blanks: "1B 24 42".
std::string hex(const char* pairs);

}  // namespace dectest
