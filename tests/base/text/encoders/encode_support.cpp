/*
 * Passes text through an encoder into a real file and hands back the bytes read from it. The
 * public forms of EncodeRun only pick a mode; run() does the work on a fresh file in the object's
 * temporary folder. The encoder must be gone before the file is closed, and the file closed before
 * it is read and deleted. The free functions compute and print expected bytes.
 */
#include "tests/base/text/encoders/encode_support.h"

#include "base/file_w.h"
#include "base/text/encoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace lumora_test {

std::string EncodeRun::file(int charset, const std::vector<EncoderCall>& calls) {
  return run(charset, calls, Mode::kFile);
}

std::string EncodeRun::body(int charset, const std::vector<EncoderCall>& calls) {
  return run(charset, calls, Mode::kBody);
}

std::string EncodeRun::body_by_char(int charset, const std::wstring& text) {
  return run(charset, {{text}}, Mode::kByChar);
}

std::string EncodeRun::body_by_line(int charset, const std::vector<EncoderCall>& calls) {
  return run(charset, calls, Mode::kByLine);
}

std::string EncodeRun::run(int charset, const std::vector<EncoderCall>& calls, Mode mode) {
  std::wstring name = L"out" + std::to_wstring(++serial_) + L".txt";
  {
    // Declared before the encoder, so that it outlives it on the early return as well.
    zevo::FileW file;
    if (!file.open((dir_ / name).c_str(), true)) {
      ADD_FAILURE() << "cannot create the output file";
      return std::string();
    }
    if (mode == Mode::kFile) zevo::write_leading_bytes(charset, file);
    std::unique_ptr<zevo::TextFileWPimpl> encoder(zevo::make_encoder(charset, file));
    if (!encoder) {
      ADD_FAILURE() << "no encoder for " << charset;
      return std::string();
    }
    for (size_t i = 0; i < calls.size(); ++i) {
      const EncoderCall& call = calls[i];
      if (mode == Mode::kByLine && !call.line_end) {
        const bool ended = i + 1 < calls.size() && calls[i + 1].line_end;
        // The conditional yields a temporary copy, which the reference keeps alive for write_line;
        // ++i makes the loop pass over the line end used here.
        const std::wstring& end = ended ? calls[++i].text : std::wstring();
        encoder->write_line(call.text.data(), call.text.size(), end.data(), end.size());
      } else if (mode == Mode::kByChar) {
        for (wchar_t unit : call.text)
          encoder->write_char(unit);
      } else if (call.line_end) {
        encoder->write_line_end(call.text.data(), call.text.size());
      } else {
        encoder->write(call.text.data(), call.text.size());
      }
    }
    encoder.reset();
    EXPECT_TRUE(file.close());
  }
  std::string bytes = dir_.read_file(name);
  DeleteFileW((dir_ / name).c_str());
  return bytes;
}

// 0x3021 has an even row: lead 0x18 + 0x70, trail 0x21 + 0x7E, giving 0x889F. Leads jump from 0x9F
// to 0xE0 after row byte 0x5E, and odd rows step over trail 0x7F.
unsigned jis_to_sjis(unsigned jis) {
  unsigned j1 = jis >> 8, j2 = jis & 0xFF;
  unsigned lead = (j1 + 1) / 2 + (j1 <= 0x5E ? 0x70 : 0xB0);
  unsigned trail = j1 & 1 ? j2 + (j2 <= 0x5F ? 0x1F : 0x20) : j2 + 0x7E;
  return lead << 8 | trail;
}

std::string hex(const char* text) {
  std::string bytes;
  while (*text) {
    if (*text == ' ') {
      ++text;
      continue;
    }
    char* end;
    // Copying two characters stops strtoul from running on into the next pair when no space parts
    // them; digits must come in whole pairs.
    unsigned long value = std::strtoul(std::string(text, 2).c_str(), &end, 16);
    bytes.push_back(static_cast<char>(value));
    text += 2;
  }
  return bytes;
}

std::string to_hex(const std::string& bytes) {
  std::string text;
  char part[4];
  // Unsigned, so that FE prints as two digits and fits part.
  for (unsigned char b : bytes) {
    std::snprintf(part, sizeof part, text.empty() ? "%02X" : " %02X", b);
    text += part;
  }
  return text;
}

}  // namespace lumora_test
