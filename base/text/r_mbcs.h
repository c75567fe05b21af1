// rMBCS: any Windows code page, UTF-8 included, a whole line (or as much of
// it as fits) per call: the bytes up to the line end are split into
// characters by the next-character function and handed to the converter in
// one call.
#pragma once

#include "base/text/decoder.h"

#include <windows.h>

namespace zevo {

class rMBCS final : public TextFileRPimpl {
 public:
  // Same signatures as CharNextExA and MultiByteToWideChar.
  using NextCharFn = LPSTR(WINAPI*)(WORD codepage, LPCSTR p, DWORD flags);
  using ConvertFn = int(WINAPI*)(UINT codepage, DWORD flags, LPCCH in, int length, LPWSTR out,
                                 int out_size);

  rMBCS(const uint8_t* begin, const uint8_t* end, unsigned codepage, NextCharFn next_char,
        ConvertFn convert);

  // At most size / 2 bytes are scanned per call (plus the rest of a
  // character that starts before that limit), so the units always fit.
  size_t read_line(wchar_t* buffer, size_t size) override;

 private:
  const uint8_t* next_char(const uint8_t* p) const;
  // read_line for text of bytes below 0x80, which the code page turns into
  // the units of the same values: the same result without the converter,
  // and null. When a byte of 0x80 or above comes first, nothing is consumed
  // and the result is that byte: the units of the bytes before it are in the
  // buffer already.
  const uint8_t* read_ascii(wchar_t* buffer, size_t room, size_t* count);

  const unsigned codepage_;
  const NextCharFn next_char_;
  const ConvertFn convert_;
  // The converter turns every byte below 0x80 into the unit of its value,
  // whatever came before (so for the ANSI and OEM code pages and UTF-8; not
  // for EBCDIC or the stateful ISO-2022 code pages).
  bool ascii_is_itself_ = false;
};

}  // namespace zevo
