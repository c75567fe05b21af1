/*
 * Reads a Document back as wide strings, by line or whole, and inserts text through its execute
 * command.
 */
#include "tests/editor/doc/doc_test_util.h"

namespace doc_test {

std::wstring line(Document& d, uint32_t i) {
  // Built from pointer and length, so a zero unit inside the line is kept.
  return std::wstring(d.line_text(i), d.line_length(i));
}

std::vector<std::wstring> lines(Document& d) {
  std::vector<std::wstring> out;
  for (uint32_t i = 0; i < d.line_count(); ++i)
    out.push_back(line(d, i));
  return out;
}

std::wstring all_text(Document& d) {
  DPos s(0, 0), e(scrivel::kEndOfText, scrivel::kEndOfText);
  d.correct_pos(e);
  // One unit extra for the terminator; if get_text leaves its '#' unwritten, the check below
  // returns the marker text.
  std::wstring text(d.range_length(s, e) + 1, L'#');
  d.get_text(&text[0], s, e);
  if (text.back() != L'\0') return L"<no terminating zero>";
  text.pop_back();
  return text;
}

std::wstring c_keywords() {
  return L"1111\r\n/*\r\n*/\r\n//\r\nint\r\nreturn\r\nwhile\r\nchar\r\n";
}

void insert(Document& d, DPos at, const std::wstring& text) {
  d.execute(scrivel::doc::Insert(at, text.data(), static_cast<uint32_t>(text.size())));
}

}  // namespace doc_test
