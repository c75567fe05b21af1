#include "app/dialogs/jump_line.h"

#include "app/res/resource_number_text.h"
#include "app/res/resource_ids.h"

namespace lumora {

namespace {

bool is_space(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\x3000';  // the last: a full-width space
}

// The digit's value, or -1. A Japanese input method may type the full-width
// digits (U+FF10 to U+FF19).
int digit_value(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'\xFF10' && c <= L'\xFF19') return c - L'\xFF10';
  return -1;
}

}  // namespace

int jump_line(const wchar_t* text, int line_count) {
  const wchar_t* p = text;
  while (is_space(*p))
    ++p;
  // Wider than an int: the value grows only while it is at most line_count,
  // so it stays below ten times the largest int plus 9.
  long long line = 0;
  const wchar_t* digits = p;
  for (; digit_value(*p) >= 0; ++p) {
    // Past the last line already: more digits only make it larger.
    if (line <= line_count) line = line * 10 + digit_value(*p);
  }
  if (p == digits) return 0;
  while (is_space(*p))
    ++p;
  if (*p != L'\0') return 0;
  return line >= 1 && line <= line_count ? static_cast<int>(line) : 0;
}

zevo::String jump_range_text(int line_count) {
  return resource_number_text(IDS_JUMP_RANGE, line_count);
}

}  // namespace lumora
