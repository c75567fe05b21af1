// Reading a layout file, for any dots per inch, and writing its font back;
// no screen is asked here.
#include "app/config/layout_file.h"

#include "base/file_r.h"
#include "base/file_w.h"
#include "base/text/charset_id.h"
#include "base/text/text_file_r.h"

#include <windows.h>

#include <cstddef>
#include <cwchar>
#include <string>
#include <vector>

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

// The writer's view of a file: its units split into lines, each with its
// line end, between the bytes it keeps as they are.
struct LayoutLines {
  std::string head;  // the byte-order mark, or nothing
  std::vector<std::wstring> lines;
  std::vector<std::wstring> ends;  // L"\r\n", L"\r", L"\n" or empty (the last line)
  std::string tail;                // a last odd byte, which is no unit
};

LayoutLines split_lines(const std::string& bytes) {
  LayoutLines f;
  size_t at = 0;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    f.head = bytes.substr(0, 2);
    at = 2;
  }
  std::wstring units;
  for (; at + 1 < bytes.size(); at += 2)
    units.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[at]) |
                                         static_cast<unsigned char>(bytes[at + 1]) << 8));
  f.tail = bytes.substr(at);
  // The reader's line ends: CR LF, CR alone, LF alone.
  size_t start = 0;
  for (size_t i = 0; i < units.size(); ++i) {
    if (units[i] != L'\r' && units[i] != L'\n') continue;
    const size_t end_length =
        units[i] == L'\r' && i + 1 < units.size() && units[i + 1] == L'\n' ? 2 : 1;
    f.lines.push_back(units.substr(start, i - start));
    f.ends.push_back(units.substr(i, end_length));
    i += end_length - 1;
    start = i + 1;
  }
  if (start < units.size()) {
    f.lines.push_back(units.substr(start));
    f.ends.emplace_back();
  }
  return f;
}

void append_units(std::string& bytes, const std::wstring& units) {
  for (wchar_t u : units) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
}

// A line the reader applies for key ab: four units at the least, "=" third.
bool is_key_line(const std::wstring& line, wchar_t a, wchar_t b) {
  return line.size() > 3 && line[0] == a && line[1] == b && line[2] == L'=';
}

// The index of the last line for key ab, or -1.
long last_key_line(const LayoutLines& f, wchar_t a, wchar_t b) {
  for (size_t i = f.lines.size(); i-- > 0;) {
    if (is_key_line(f.lines[i], a, b)) return static_cast<long>(i);
  }
  return -1;
}

std::wstring number_text(int n) {
  return std::to_wstring(n);
}

// The face as a font record holds it: at most 31 units.
std::wstring face_text(const wchar_t* face) {
  std::wstring text(face);
  if (text.size() > kFaceUnits) text.resize(kFaceUnits);
  return text;
}

std::wstring colour_text(COLORREF c) {
  wchar_t text[7];
  swprintf(text, 7, L"%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

bool read_whole_file(const wchar_t* path, std::string& bytes) {
  zevo::FileR file;
  if (!file.open(path) || !file.view_reaches_end()) return false;
  bytes.assign(reinterpret_cast<const char*>(file.base()), file.size());
  return true;
}

}  // namespace

std::string layout_with_font(const std::string& bytes, const wchar_t* face, int size) {
  LayoutLines f = split_lines(bytes);
  const std::wstring values[2] = {L"ft=" + face_text(face), L"sz=" + number_text(size)};
  const wchar_t keys[2][2] = {{L'f', L't'}, {L's', L'z'}};
  std::wstring line_end = L"\r\n";
  for (const std::wstring& e : f.ends) {
    if (!e.empty()) {
      line_end = e;
      break;
    }
  }
  for (int k = 0; k < 2; ++k) {
    const long at = last_key_line(f, keys[k][0], keys[k][1]);
    if (at >= 0) {
      f.lines[static_cast<size_t>(at)] = values[k];
      continue;
    }
    // A last line without an end is ended first, so that the key starts a
    // line of its own.
    if (!f.ends.empty() && f.ends.back().empty()) f.ends.back() = line_end;
    f.lines.push_back(values[k]);
    f.ends.push_back(line_end);
  }
  std::string out = f.head;
  for (size_t i = 0; i < f.lines.size(); ++i) {
    append_units(out, f.lines[i]);
    append_units(out, f.ends[i]);
  }
  return out + f.tail;
}

std::string layout_file_bytes(const Layout& layout) {
  const scrivel::VConfig& vc = layout.vc;
  std::wstring marks;
  for (bool m : vc.marks)
    marks.push_back(m ? L'1' : L'0');
  const std::wstring lines[] = {
      L"ct=" + colour_text(vc.colors[scrivel::kColorText]),
      L"cc=" + colour_text(vc.colors[scrivel::kColorComment]),
      L"ck=" + colour_text(vc.colors[scrivel::kColorKeyword]),
      L"cn=" + colour_text(vc.colors[scrivel::kColorMarks]),
      L"cb=" + colour_text(vc.colors[scrivel::kColorBack]),
      L"cl=" + colour_text(vc.colors[scrivel::kColorLineNumber]),
      L"ft=" + face_text(vc.font.lfFaceName),
      L"sz=" + number_text(vc.font_size),
      L"tb=" + number_text(vc.tab_step),
      L"sc=" + marks,
      L"ln=" + number_text(layout.show_ln ? 1 : 0),
      L"wp=" + number_text(layout.wrap_type),
      L"ww=" + number_text(layout.wrap_width),
  };
  std::string out = "\xFF\xFE";
  for (const std::wstring& line : lines)
    append_units(out, line + L"\r\n");
  return out;
}

bool write_layout_font(const wchar_t* path, const wchar_t* face, int size, const Layout& layout) {
  if (!face || !*face || size < 1 || std::wcspbrk(face, L"\r\n")) return false;
  const DWORD attributes = GetFileAttributesW(path);
  std::string bytes;
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    bytes = layout_file_bytes(layout);
  } else if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0 ||
             !read_whole_file(path, bytes)) {
    return false;
  }
  const std::string out = layout_with_font(bytes, face, size);
  zevo::FileW file;
  if (!file.open(path, true)) return false;
  file.write(out.data(), static_cast<uint32_t>(out.size()));
  return file.close();
}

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
