// The bytes that files in some character sets start with: the UTF-8
// signature, the byte-order marks of UTF-16 and UTF-32 in both orders and the
// escape sequences that open ISO-2022-JP, -KR and -CN files. One table serves
// the writer, which puts them first, detection, which recognises a file by
// them, and the UTF-8 decoder, which skips the signature.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zevo {

// U+FEFF, the character every byte-order mark and the UTF-8 signature encode.
// Only at the very start of a file is it the mark, which is not text: the
// decoders skip it there (make_decoder), and so does the keyword file reader.
// Anywhere else it is a character like any other, kept so that a save writes
// it back.
constexpr wchar_t kByteOrderMark = 0xFEFF;

struct LeadingBytes {
  int charset;      // the identifier (charset_id.h) whose files start with these bytes
  uint32_t length;  // 2 to 4
  uint8_t bytes[4];
};

// The leading bytes of files in charset, or null when such files start with
// nothing of their own.
const LeadingBytes* leading_bytes_of(int charset);

// True when the n bytes at data begin with the leading bytes of charset;
// false for a character set without any. Reads no more than n bytes.
bool starts_with_leading_bytes(int charset, const uint8_t* data, size_t n);

}  // namespace zevo
