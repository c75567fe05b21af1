// The code-page encoder: any Windows code page, UTF-7 (65000) and UTF-8
// (65001). Characters the code page cannot hold become its default character.
#pragma once

#include "base/text/encoder.h"

namespace zevo {

class wMBCS : public TextFileWPimpl {
 public:
  wMBCS(FileW& file, unsigned codepage);
  void write(const wchar_t* text, size_t count) override;
  // An ASCII line that fits in one piece goes with its line end into the
  // file's buffer in one pass.
  void write_line(const wchar_t* text, size_t count, const wchar_t* end, size_t end_count) override;

 private:
  // Writes UTF-8 of the text from its start while it has no lone surrogate
  // (see the .cpp); returns how many units it wrote.
  size_t write_utf8(const wchar_t* text, size_t count);

  unsigned codepage_;
  // The code page writes every unit below 0x80 as the byte of its value (the
  // ANSI and OEM code pages and UTF-8 do; UTF-7 does not).
  bool ascii_is_itself_ = false;
};

}  // namespace zevo
