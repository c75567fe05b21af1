#include "base/text/encoder.h"

#include <windows.h>

#include <climits>

namespace zevo {

namespace {
constexpr size_t kInitialWorkSize = 0x10000;
}  // namespace

TextFileWPimpl::TextFileWPimpl(FileW& file)
    : file_(file),
      work_(std::make_unique<char[]>(kInitialWorkSize)),
      work_size_(kInitialWorkSize) {}

void TextFileWPimpl::write(const wchar_t* text, size_t count) {
  for (size_t i = 0; i < count; ++i)
    write_char(text[i]);
}

void TextFileWPimpl::write_line_end(const wchar_t* text, size_t count) {
  write(text, count);
}

void TextFileWPimpl::write_line(const wchar_t* text, size_t count, const wchar_t* end,
                                size_t end_count) {
  write(text, count);
  if (end_count) write_line_end(end, end_count);
}

void TextFileWPimpl::write_char(wchar_t) {}

size_t TextFileWPimpl::convert(unsigned codepage, const wchar_t* text, size_t count) {
  // The platform takes int lengths; no line of a 32-bit document comes near.
  if (count == 0 || count > INT_MAX) return 0;
  for (;;) {
    int n = WideCharToMultiByte(codepage, 0, text, static_cast<int>(count), work_.get(),
                                static_cast<int>(work_size_), nullptr, nullptr);
    if (n > 0) return static_cast<size_t>(n);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || work_size_ > INT_MAX / 2) return 0;
    // The old contents are of no use: the conversion starts again.
    work_.reset();
    work_size_ *= 2;
    work_ = std::make_unique<char[]>(work_size_);
  }
}

}  // namespace zevo
