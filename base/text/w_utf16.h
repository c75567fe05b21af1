// UTF-16 in either byte order: the document's units as they are.
#pragma once

#include "base/text/encoder.h"

namespace zevo {

// High byte first.
class wUtf16BE : public TextFileWPimpl {
 public:
  explicit wUtf16BE(FileW& file) : TextFileWPimpl(file) {}

  // The whole text through a local buffer; the bytes are those write_char
  // gives unit by unit.
  void write(const wchar_t* text, size_t count) override;
  void write_char(wchar_t unit) override;
};

// Low byte first: the units' own bytes on this little-endian machine.
class wUtf16LE : public TextFileWPimpl {
 public:
  explicit wUtf16LE(FileW& file) : TextFileWPimpl(file) {}

  void write(const wchar_t* text, size_t count) override;
};

}  // namespace zevo
