#include "app/main/save_check_text.h"

#include <cwchar>
#include <vector>

namespace lumora {

namespace {

// Formats of the string table are short; the values put into them are a
// character set's name, one character and numbers.
constexpr size_t kLineRoom = 512;

void append(zevo::String& to, const wchar_t* text) {
  to.append(text, static_cast<int>(std::wcslen(text)));
}

// The character as UTF-16: a surrogate pair above U+FFFF.
void put_character(uint32_t code_point, wchar_t out[3]) {
  if (code_point > 0xFFFF && code_point <= 0x10FFFF) {
    const uint32_t v = code_point - 0x10000;
    out[0] = static_cast<wchar_t>(0xD800 + (v >> 10));
    out[1] = static_cast<wchar_t>(0xDC00 + (v & 0x3FF));
    out[2] = 0;
  } else {
    out[0] = static_cast<wchar_t>(code_point);
    out[1] = 0;
  }
}

}  // namespace

const wchar_t* line_end_name(int line_end) {
  switch (line_end) {
    case 0:
      return L"CR";
    case 1:
      return L"LF";
    case 2:
      return L"CRLF";
    default:
      return L"";
  }
}

zevo::String loss_question(const LossFormats& formats, const wchar_t* charset_name, int count,
                           const LostCharacter* first, int listed) {
  std::vector<wchar_t> line(kLineRoom);
  zevo::String text;
  std::swprintf(line.data(), line.size(), formats.head, count, charset_name);
  append(text, line.data());
  if (listed > count) listed = count;
  for (int i = 0; i < listed; ++i) {
    wchar_t shown[3];
    put_character(first[i].code_point, shown);
    std::swprintf(line.data(), line.size(), formats.item, first[i].code_point, shown,
                  first[i].line + 1, first[i].column + 1);
    text.append(L'\n');
    append(text, line.data());
  }
  if (count > listed) {
    std::swprintf(line.data(), line.size(), formats.more, count - listed);
    text.append(L'\n');
    append(text, line.data());
  }
  return text;
}

uint32_t line_ends_changed(int save_line_end, uint32_t cr, uint32_t lf, uint32_t crlf) {
  switch (save_line_end) {
    case 0:
      return lf + crlf;
    case 1:
      return cr + crlf;
    default:
      return cr + lf;
  }
}

zevo::String line_end_mixture(int save_line_end, uint32_t cr, uint32_t lf, uint32_t crlf) {
  zevo::String text;
  append(text, line_end_name(save_line_end));
  // The others in the order CRLF, LF, CR, as the line-end lists show them
  // the other way round: the usual ones first.
  const struct {
    int style;
    uint32_t count;
  } others[] = {{2, crlf}, {1, lf}, {0, cr}};
  for (const auto& o : others) {
    if (o.style == save_line_end || o.count == 0) continue;
    text.append(L'+');
    append(text, line_end_name(o.style));
  }
  return text;
}

zevo::String fill(const wchar_t* format, const wchar_t* text, uint32_t number) {
  std::vector<wchar_t> line(kLineRoom);
  std::swprintf(line.data(), line.size(), format, text, number);
  zevo::String out;
  append(out, line.data());
  return out;
}

}  // namespace lumora
