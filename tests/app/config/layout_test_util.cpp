/*
 * Compares two layouts and turns text into layout file bytes, with no state kept between calls.
 * The comparison returns at the first difference, so later ones stay unreported until that one is
 * gone. The font is compared as raw memory, so an expected font must be zeroed before it is
 * filled.
 */
#include "tests/app/config/layout_test_util.h"

#include <cstring>

namespace lumora_test {

testing::AssertionResult same_layout(const lumora::Layout& a, const lumora::Layout& b) {
  if (std::memcmp(&a.vc.font, &b.vc.font, sizeof a.vc.font) != 0)
    return testing::AssertionFailure() << "font";
  if (a.vc.font_size != b.vc.font_size)
    return testing::AssertionFailure() << "font_size " << a.vc.font_size << " " << b.vc.font_size;
  if (a.vc.tab_step != b.vc.tab_step)
    return testing::AssertionFailure() << "tab_step " << a.vc.tab_step << " " << b.vc.tab_step;
  // The values print in hexadecimal as COLORREF, blue first: RGB(0x00, 0x5A, 0xE6) shows as
  // e65a00.
  for (int i = 0; i < scrivel::kColorCount; ++i)
    if (a.vc.colors[i] != b.vc.colors[i])
      return testing::AssertionFailure()
             << "colour slot " << i << " " << std::hex << a.vc.colors[i] << " " << b.vc.colors[i];
  for (int i = 0; i < scrivel::kMarkCount; ++i)
    if (a.vc.marks[i] != b.vc.marks[i]) return testing::AssertionFailure() << "mark " << i;
  if (a.wrap_width != b.wrap_width) return testing::AssertionFailure() << "wrap_width";
  if (a.wrap_type != b.wrap_type) return testing::AssertionFailure() << "wrap_type";
  if (a.show_ln != b.show_ln) return testing::AssertionFailure() << "show_ln";
  if (a.line_number_colour_set != b.line_number_colour_set)
    return testing::AssertionFailure() << "line_number_colour_set";
  return testing::AssertionSuccess();
}

std::string utf16le(const std::wstring& units, bool bom) {
  std::string bytes = bom ? std::string("\xFF\xFE") : std::string();
  for (wchar_t u : units) {
    // The low byte goes first, so "A" gives 41 00; lone surrogates pass unchanged, which the
    // malformed-file tests need.
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

}  // namespace lumora_test
