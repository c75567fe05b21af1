// Latin-1: every unit below 256 is its own byte; any other unit is "?".
#pragma once

#include "base/text/encoder.h"

namespace zevo {

class wWest : public TextFileWPimpl {
 public:
  explicit wWest(FileW& file) : TextFileWPimpl(file) {}

  // The whole text through a local buffer; the bytes are those write_char
  // gives unit by unit.
  void write(const wchar_t* text, size_t count) override;
  // A line that fits in one piece goes with its line end into the file's
  // buffer in one pass.
  void write_line(const wchar_t* text, size_t count, const wchar_t* end, size_t end_count) override;
  void write_char(wchar_t unit) override;
};

}  // namespace zevo
