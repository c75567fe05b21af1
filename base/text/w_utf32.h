// UTF-32 in either byte order. A high surrogate that is not the last unit of
// the call is combined with the unit after it (which is taken as the low
// half without a check); every other unit, a lone surrogate included, is
// written as its own value.
#pragma once

#include "base/text/encoder.h"

namespace zevo {

// Most significant byte first.
class wUtf32BE : public TextFileWPimpl {
 public:
  explicit wUtf32BE(FileW& file) : TextFileWPimpl(file) {}

  void write(const wchar_t* text, size_t count) override;
};

// Least significant byte first.
class wUtf32LE : public TextFileWPimpl {
 public:
  explicit wUtf32LE(FileW& file) : TextFileWPimpl(file) {}

  void write(const wchar_t* text, size_t count) override;
};

}  // namespace zevo
