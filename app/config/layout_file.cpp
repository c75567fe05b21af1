// Reading a layout file, for any dots per inch; no screen is asked here.
#include "app/config/layout_file.h"

#include "base/text/charset_id.h"
#include "base/text/text_file_r.h"

#include <windows.h>

#include <cstddef>
#include <cwchar>

namespace lumora {
namespace {

// Lines are read in pieces of this many units; one more unit holds the
// terminator after the longest piece.
constexpr size_t kLineUnits = 1023;

// The units of a face name that fit LOGFONTW::lfFaceName beside its
// terminating zero.
constexpr size_t kFaceUnits = LF_FACESIZE - 1;

int hex_digit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// RRGGBB as a COLORREF; false for a value that does not begin with six
// hexadecimal digits (which then sets nothing).
bool parse_colour(const wchar_t* value, size_t length, COLORREF& colour) {
  if (length < 6) return false;
  int channel[3];
  for (int i = 0; i < 3; ++i) {
    const int high = hex_digit(value[2 * i]);
    const int low = hex_digit(value[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    channel[i] = high * 16 + low;
  }
  colour = RGB(channel[0], channel[1], channel[2]);
  return true;
}

// An optional "-", then every unit taken as a decimal digit. The arithmetic
// wraps in unsigned form, so that a long or odd value gives some number and
// never overflows a signed int.
int parse_number(const wchar_t* value, size_t length) {
  size_t i = 0;
  const bool negative = length > 0 && value[0] == L'-';
  if (negative) i = 1;
  unsigned n = 0;
  for (; i < length; ++i)
    n = n * 10u + static_cast<unsigned>(value[i] - L'0');
  if (negative) n = 0u - n;
  return static_cast<int>(n);
}

// What the lines of one file set, until the end-of-file rules are applied.
struct Reading {
  Layout& layout;
  wchar_t face[kFaceUnits + 1] = {};
  int size = 0;
};

bool is_key(const wchar_t* line, wchar_t a, wchar_t b) {
  return line[0] == a && line[1] == b;
}

void apply_colour(Reading& r, scrivel::ColorSlot slot, const wchar_t* value, size_t length) {
  COLORREF colour;
  if (!parse_colour(value, length, colour)) return;
  r.layout.vc.colors[slot] = colour;
  if (slot == scrivel::kColorLineNumber) r.layout.line_number_colour_set = true;
}

// One line of at least four units whose third is "=".
void apply_line(Reading& r, const wchar_t* line, size_t length) {
  const wchar_t* value = line + 3;
  const size_t value_length = length - 3;
  Layout& l = r.layout;
  if (is_key(line, L'c', L't')) {
    apply_colour(r, scrivel::kColorText, value, value_length);
  } else if (is_key(line, L'c', L'c')) {
    apply_colour(r, scrivel::kColorComment, value, value_length);
  } else if (is_key(line, L'c', L'k')) {
    apply_colour(r, scrivel::kColorKeyword, value, value_length);
  } else if (is_key(line, L'c', L'n')) {
    apply_colour(r, scrivel::kColorMarks, value, value_length);
  } else if (is_key(line, L'c', L'b')) {
    apply_colour(r, scrivel::kColorBack, value, value_length);
  } else if (is_key(line, L'c', L'l')) {
    apply_colour(r, scrivel::kColorLineNumber, value, value_length);
  } else if (is_key(line, L'f', L't')) {
    // A longer name is cut to what the font record holds.
    const size_t n = value_length < kFaceUnits ? value_length : kFaceUnits;
    std::wmemcpy(r.face, value, n);
    r.face[n] = L'\0';
  } else if (is_key(line, L's', L'z')) {
    r.size = parse_number(value, value_length);
  } else if (is_key(line, L't', L'b')) {
    const int tab = parse_number(value, value_length);
    l.vc.tab_step = tab > 0 ? tab : 1;
  } else if (is_key(line, L's', L'c')) {
    // The digits from the ten-thousands down to the units, one per mark.
    unsigned digits = static_cast<unsigned>(parse_number(value, value_length));
    for (int m = scrivel::kMarkCount - 1; m >= 0; --m) {
      l.vc.marks[m] = digits % 10 != 0;
      digits /= 10;
    }
  } else if (is_key(line, L'l', L'n')) {
    l.show_ln = parse_number(value, value_length) != 0;
  } else if (is_key(line, L'w', L'p')) {
    l.wrap_type = parse_number(value, value_length);
  } else if (is_key(line, L'w', L'w')) {
    l.wrap_width = parse_number(value, value_length);
  }
}

void apply_end_of_file(Reading& r, int logpixels_y) {
  Layout& l = r.layout;
  if (!l.line_number_colour_set)
    l.vc.colors[scrivel::kColorLineNumber] = l.vc.colors[scrivel::kColorText];
  if (r.face[0] == L'\0' || r.size == 0) return;
  l.vc.font_size = r.size;
  ZeroMemory(&l.vc.font, sizeof l.vc.font);
  l.vc.font.lfCharSet = DEFAULT_CHARSET;
  l.vc.font.lfPitchAndFamily = VARIABLE_PITCH;
  std::wmemcpy(l.vc.font.lfFaceName, r.face, kFaceUnits + 1);
  l.vc.font.lfHeight = -MulDiv(r.size, logpixels_y, 72);
}

}  // namespace

Layout built_in_layout(int logpixels_y) {
  Layout l;
  // The view's own start record has the same font, FixedSys at 14 points
  // (its precision and quality fields are the defaults, all 0).
  l.vc = scrivel::VConfig::built_in(logpixels_y);
  for (COLORREF& c : l.vc.colors)
    c = RGB(0, 0, 0);
  l.vc.colors[scrivel::kColorKeyword] = RGB(0x00, 0x5A, 0xE6);
  l.vc.colors[scrivel::kColorMarks] = RGB(0xF0, 0xC8, 0xF0);
  l.vc.colors[scrivel::kColorBack] = RGB(0xFF, 0xFF, 0xFF);
  for (bool& m : l.vc.marks)
    m = false;
  l.vc.marks[scrivel::kShowEof] = true;
  l.vc.marks[scrivel::kShowLineEnd] = true;
  l.wrap_width = 80;
  l.wrap_type = -1;
  l.show_ln = false;
  l.line_number_colour_set = false;
  return l;
}

bool read_layout_file(const wchar_t* path, Layout& layout, int logpixels_y) {
  zevo::TextFileR file(zevo::kCsUtf16Le);
  if (!file.open(path)) return false;

  layout.line_number_colour_set = false;
  Reading r{layout};
  wchar_t line[kLineUnits + 1];
  // True while the pieces of a line longer than the buffer are read: only
  // its first piece can be a key line.
  bool continuation = false;
  while (file.state() != zevo::kEOF) {
    const size_t n = file.read_line(line, kLineUnits);
    line[n] = L'\0';
    if (!continuation && n > 3 && line[2] == L'=') apply_line(r, line, n);
    continuation = file.state() == zevo::kEOB;
    if (continuation && n == 0) break;  // a decoder that makes no progress ends the file
  }
  apply_end_of_file(r, logpixels_y);
  return true;
}

}  // namespace lumora
