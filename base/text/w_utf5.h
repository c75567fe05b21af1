// UTF-5: each UTF-16 unit (surrogates one by one) as 1 to 4 characters. The
// first carries the most significant non-zero hexadecimal digit as "G" to
// "V"; the lower digits follow as "0" to "F".
#pragma once

#include "base/text/encoder.h"

namespace zevo {

class wUtf5 : public TextFileWPimpl {
 public:
  explicit wUtf5(FileW& file) : TextFileWPimpl(file) {}

  // The whole text through a local buffer; the bytes are those write_char
  // gives unit by unit.
  void write(const wchar_t* text, size_t count) override;
  void write_char(wchar_t unit) override;
};

}  // namespace zevo
