// ISO-2022-JP by way of Shift_JIS: the text is converted with code page 932,
// then written in three modes, each entered by its escape sequence:
//
//   ASCII      ESC ( B   bytes below 0x80
//   katakana   ESC ( I   half-width katakana, high bit cleared
//   kanji      ESC $ B   JIS X 0208 codes as two 7-bit bytes
//
// Every call starts in ASCII mode and ends in it, so each line and each line
// end stands on its own.
#pragma once

#include "base/text/encoder.h"

namespace zevo {

class wIsoJp : public TextFileWPimpl {
 public:
  explicit wIsoJp(FileW& file) : TextFileWPimpl(file) {}

  void write(const wchar_t* text, size_t count) override;
};

}  // namespace zevo
