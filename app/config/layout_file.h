// The layout of a document type: how its text looks (a VConfig), how it is
// wrapped and whether line numbers show. The layout files (".lay") of the
// "type" folder set it, one "key=value" line at a time, UTF-16 LE:
//
//   ct cc ck cn cb cl   colours RRGGBB: text, comment, keyword, marks,
//                       background, line numbers
//   ft sz               font face and size in points (both, or neither)
//   tb                  tab width; <= 0 becomes 1
//   sc                  marks, five digits: EOF, line end, tab, space, wide space
//   ln wp ww            line numbers, wrap type (-1 none, 0 window edge,
//                       N letters), wrap width
//
// The font dialog writes the font back: only the "ft" and "sz" lines
// change, every other line keeps its bytes and its place.
#pragma once

#include "editor/view/vconfig.h"

#include <string>

namespace lumora {

struct Layout {
  scrivel::VConfig vc;
  int wrap_width = 80;
  int wrap_type = -1;  // -1 no wrapping, 0 at the window edge, N > 0 at wrap_width letters
  bool show_ln = false;
  // A "cl" line was read; otherwise the end of the file gives the line
  // numbers the text colour.
  bool line_number_colour_set = false;
};

// The layout a document type starts from when no other type is there to copy
// from: FixedSys at 14 points for a screen of logpixels_y dots per inch, tabs
// of 4, black text with blue keywords on white, end-of-file and line-end
// marks, no wrapping, no line numbers.
Layout built_in_layout(int logpixels_y);

// The dots per inch a layout is sized for when no screen is asked: the
// platform's standard.
constexpr int kStandardLogPixelsY = 96;

// Applies the layout file at path over layout, then the end-of-file rules
// (line numbers in the text colour unless "cl" was given; the font replaced
// when both a face and a size were given), with font heights for a screen of
// logpixels_y dots per inch. Lines that are not "xx=value" with a value, or
// whose value is malformed, change nothing. False, with layout untouched,
// when the file cannot be opened.
bool read_layout_file(const wchar_t* path, Layout& layout, int logpixels_y);

// The writer.
// The bytes of a layout file with its font set to face and size points: the
// last "ft" line and the last "sz" line (those a reader keeps) get the new
// values and keep their line ends; every other byte stays as it was (the
// byte-order mark or its absence, the line ends, lines a reader skips). A
// key without a line gets one at the end, ended as the file's first line is
// (CR LF when none is ended).
std::string layout_with_font(const std::string& bytes, const wchar_t* face, int size);
// A whole layout file for layout: the byte-order mark, then every key in the
// order of the shipped files, each line ended by CR LF.
std::string layout_file_bytes(const Layout& layout);
// Sets the font of the layout file at path to face (cut to the 31 units a
// font record holds) and size points: in place when the file exists, else a
// new file for layout with that font. False, with nothing written, for an
// empty face, a face with a line end in it or a size below 1, and when the
// file is read-only or cannot be read; false too when the write fails.
bool write_layout_font(const wchar_t* path, const wchar_t* face, int size, const Layout& layout);

// The screen's side (layout_file_win.cpp), for the program's own window:
// the vertical dots per inch of the screen, for turning points into pixels,
// and a layout file read for it.
int screen_logpixels_y();
bool read_layout_file(const wchar_t* path, Layout& layout);

}  // namespace lumora
