// Runs an encoder the way the text writer does: a real FileW on a file of a
// temporary folder, the leading bytes, then the encoder's calls in order; the
// result is the file's bytes.
#pragma once

#include "tests/support/temp_dir.h"

#include <string>
#include <vector>

namespace lumora_test {

// One call into an encoder: the text of a line, or a line end.
struct EncoderCall {
  std::wstring text;
  bool line_end = false;
};

class EncodeRun {
 public:
  // The whole file: leading bytes of charset, then each call.
  std::string file(int charset, const std::vector<EncoderCall>& calls);
  // Only what the encoder writes (no leading bytes).
  std::string body(int charset, const std::vector<EncoderCall>& calls);
  std::string body_of(int charset, const std::wstring& text) {
    return body(charset, std::vector<EncoderCall>{{text}});
  }
  // The text written with write_char, unit by unit.
  std::string body_by_char(int charset, const std::wstring& text);
  // The same as body, each text with the line end after it (if any) in one
  // write_line, as a save writes them.
  std::string body_by_line(int charset, const std::vector<EncoderCall>& calls);

 private:
  enum class Mode { kFile, kBody, kByChar, kByLine };
  std::string run(int charset, const std::vector<EncoderCall>& calls, Mode mode);

  TempDir dir_;
  unsigned serial_ = 0;
};

// The Shift_JIS code of a JIS X 0208 code of rows 1 to 94, by the inverse of
// the arithmetic rule between the two.
unsigned jis_to_sjis(unsigned jis);

// "FE FF 00 41" → the bytes.
std::string hex(const char* text);
// The bytes → "FE FF 00 41", for readable failure messages.
std::string to_hex(const std::string& bytes);

}  // namespace lumora_test
