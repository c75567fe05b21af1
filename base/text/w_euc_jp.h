// EUC-JP by way of Shift_JIS: the text is converted with code page 932, then
// ASCII stays, half-width katakana get the 0x8E prefix, and every double-byte
// character becomes its JIS X 0208 code with both high bits set.
#pragma once

#include "base/text/encoder.h"

namespace zevo {

class wEucJp : public TextFileWPimpl {
 public:
  explicit wEucJp(FileW& file) : TextFileWPimpl(file) {}

  void write(const wchar_t* text, size_t count) override;
};

}  // namespace zevo
