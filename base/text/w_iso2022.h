// ISO-2022-KR (code page 949), ISO-2022-CN and HZ (code page 936): the text
// is converted with the code page, then every double-byte character is
// written with both high bits cleared inside a shift to double-byte mode,
// SO ... SI (0x0E ... 0x0F), or "~{" ... "~}" for HZ, where a "~" of the text
// is doubled. Every call starts and ends in single-byte mode.
#pragma once

#include "base/text/encoder.h"

namespace zevo {

class wIso2022 : public TextFileWPimpl {
 public:
  wIso2022(FileW& file, unsigned codepage, bool hz)
      : TextFileWPimpl(file), codepage_(codepage), hz_(hz) {}

  void write(const wchar_t* text, size_t count) override;

 private:
  unsigned codepage_;  // 949 or 936
  bool hz_;
};

}  // namespace zevo
