// The settings file in memory: its lines kept by section, an index from each
// folded section name to its first section and, in each section, from each
// folded key to its first line and value.
#include "base/ini_text.h"

#include "base/scoped_handles.h"

#include <windows.h>

namespace zevo {

namespace {

constexpr unsigned char kUtf8Mark[] = {0xef, 0xbb, 0xbf};
constexpr unsigned char kUtf16Mark[] = {0xff, 0xfe};

// What the platform's reader trims around names and values: white space and
// Ctrl-Z, which ended text files in DOS.
bool is_blank(wchar_t c) {
  if (c == L' ' || c == L'\t' || c == 0x1a || (c >= 0x0a && c <= 0x0d)) return true;
  if (c < 0x80) return false;
  WORD type = 0;
  return GetStringTypeW(CT_CTYPE1, &c, 1, &type) && (type & C1_SPACE);
}

std::wstring trimmed(const wchar_t* begin, const wchar_t* end) {
  while (begin < end && is_blank(*begin))
    ++begin;
  while (end > begin && is_blank(end[-1]))
    --end;
  return std::wstring(begin, end);
}

// One pair of matching quotes around a value of two characters or more
// goes; a lone quote stays.
std::wstring unquoted(std::wstring value) {
  const size_t n = value.size();
  if (n >= 2 && (value[0] == L'"' || value[0] == L'\'') && value[n - 1] == value[0])
    return value.substr(1, n - 2);
  return value;
}

std::wstring read_value(const wchar_t* begin, const wchar_t* end) {
  return unquoted(trimmed(begin, end));
}

// Names folded to lower case by the invariant locale, so that every process
// folds alike whatever its user's locale (ASCII letters, the usual case,
// fold without asking the system).
std::wstring folded(const wchar_t* name) {
  std::wstring text(name ? name : L"");
  text = trimmed(text.c_str(), text.c_str() + text.size());
  bool ascii = true;
  for (wchar_t& c : text) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + (L'a' - L'A'));
    if (c >= 0x80) ascii = false;
  }
  if (ascii) return text;
  std::wstring lower(text.size(), L'\0');
  LCMapStringW(LOCALE_INVARIANT, LCMAP_LOWERCASE, text.c_str(), static_cast<int>(text.size()),
               &lower[0], static_cast<int>(lower.size()));
  return lower;
}

bool is_blank_line(const std::wstring& line) {
  for (wchar_t c : line)
    if (!is_blank(c)) return false;
  return true;
}

bool starts_with(const std::string& bytes, const unsigned char* mark, size_t n) {
  return bytes.size() >= n && bytes.compare(0, n, reinterpret_cast<const char*>(mark), n) == 0;
}

std::wstring decoded(const char* bytes, size_t n, UINT code_page) {
  if (n == 0) return std::wstring();
  const int units = MultiByteToWideChar(code_page, 0, bytes, static_cast<int>(n), nullptr, 0);
  std::wstring text(static_cast<size_t>(units), L'\0');
  if (units > 0) MultiByteToWideChar(code_page, 0, bytes, static_cast<int>(n), &text[0], units);
  return text;
}

std::string encoded(const std::wstring& text, UINT code_page) {
  if (text.empty()) return std::string();
  const int n = static_cast<int>(text.size());
  const int bytes =
      WideCharToMultiByte(code_page, 0, text.c_str(), n, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes), '\0');
  if (bytes > 0)
    WideCharToMultiByte(code_page, 0, text.c_str(), n, &out[0], bytes, nullptr, nullptr);
  return out;
}

}  // namespace

bool IniText::read(const wchar_t* file_name) {
  sections_.clear();
  index_.clear();
  changed_ = false;
  encoding_ = Encoding::kAnsi;
  AutoCloseFile file(CreateFileW(file_name, GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    parse(std::string());
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  }
  LARGE_INTEGER size;
  // A settings file is text a person could read: 256 MB is far beyond any.
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > 0x10000000) {
    parse(std::string());
    return false;
  }
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  DWORD got = 0;
  if (!bytes.empty() &&
      (!ReadFile(file.get(), &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr) ||
       got != bytes.size())) {
    parse(std::string());
    return false;
  }
  parse(bytes);
  return true;
}

bool IniText::write(const wchar_t* file_name) const {
  const DWORD attributes = GetFileAttributesW(file_name);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
  AutoCloseFile file(CreateFileW(file_name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  const std::string out = bytes();
  DWORD written = 0;
  // Written over the old content and cut to length only then, so that the
  // file is never empty on the way.
  const bool whole = out.empty() || (WriteFile(file.get(), out.data(),
                                               static_cast<DWORD>(out.size()), &written, nullptr) &&
                                     written == out.size());
  return whole && SetEndOfFile(file.get()) != FALSE;
}

void IniText::parse(const std::string& bytes) {
  sections_.clear();
  index_.clear();
  changed_ = false;
  std::wstring text;
  if (starts_with(bytes, kUtf16Mark, sizeof kUtf16Mark)) {
    encoding_ = Encoding::kUtf16;
    text.assign(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
  } else if (starts_with(bytes, kUtf8Mark, sizeof kUtf8Mark)) {
    encoding_ = Encoding::kUtf8;
    text = decoded(bytes.data() + 3, bytes.size() - 3, CP_UTF8);
  } else {
    encoding_ = Encoding::kAnsi;
    text = decoded(bytes.data(), bytes.size(), CP_ACP);
  }
  // The lines before the first section: the section without a name.
  sections_.emplace_back();
  index_.emplace(std::wstring(), 0);
  const wchar_t* p = text.c_str();
  const wchar_t* end = p + text.size();
  while (p < end) {
    const wchar_t* line_end = p;
    while (line_end < end && *line_end != L'\r' && *line_end != L'\n')
      ++line_end;
    add_line(p, line_end);
    p = line_end;
    if (p < end && *p == L'\r') ++p;
    if (p < end && *p == L'\n') ++p;
  }
}

void IniText::add_line(const wchar_t* begin, const wchar_t* end) {
  const wchar_t* p = begin;
  while (p < end && is_blank(*p))
    ++p;
  if (p < end && *p == L'[') {
    const wchar_t* close = end;
    while (close > p && close[-1] != L']')
      --close;
    if (close > p + 1) {
      new_section(trimmed(p + 1, close - 1), std::wstring(begin, end));
      return;
    }
  }
  Section& section = sections_.back();
  const wchar_t* equals = p;
  while (equals < end && *equals != L'=')
    ++equals;
  if (equals < end) {
    const std::wstring key = folded(trimmed(p, equals).c_str());
    section.keys.emplace(key, Entry{section.lines.size(), read_value(equals + 1, end)});
  }
  section.lines.emplace_back(begin, end);
}

IniText::Section& IniText::new_section(const std::wstring& name, std::wstring header) {
  index_.emplace(folded(name.c_str()), sections_.size());
  sections_.emplace_back();
  sections_.back().header = std::move(header);
  return sections_.back();
}

std::string IniText::bytes() const {
  std::wstring text;
  for (const Section& section : sections_) {
    if (&section != &sections_.front()) text.append(section.header).append(L"\r\n");
    for (const std::wstring& line : section.lines)
      text.append(line).append(L"\r\n");
  }
  switch (encoding_) {
    case Encoding::kUtf16: {
      std::string out(reinterpret_cast<const char*>(kUtf16Mark), sizeof kUtf16Mark);
      out.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
      return out;
    }
    case Encoding::kUtf8:
      return std::string(reinterpret_cast<const char*>(kUtf8Mark), sizeof kUtf8Mark) +
             encoded(text, CP_UTF8);
    case Encoding::kAnsi:
      break;
  }
  return encoded(text, CP_ACP);
}

const std::wstring* IniText::find(const wchar_t* section, const wchar_t* key) const {
  const auto s = index_.find(folded(section));
  if (s == index_.end()) return nullptr;
  const Section& found = sections_[s->second];
  const auto k = found.keys.find(folded(key));
  return k == found.keys.end() ? nullptr : &k->second.value;
}

void IniText::set(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
  const std::wstring folded_section = folded(section);
  const auto s = index_.find(folded_section);
  Section* target;
  if (s != index_.end()) {
    target = &sections_[s->second];
  } else {
    // A blank line between sections, as a person would leave one.
    Section& last = sections_.back();
    if (!last.lines.empty() && !is_blank_line(last.lines.back())) last.lines.emplace_back();
    const std::wstring name = trimmed(section, section + lstrlenW(section));
    target = &new_section(name, L"[" + name + L"]");
  }
  const std::wstring folded_key = folded(key);
  const auto k = target->keys.find(folded_key);
  if (k != target->keys.end()) {
    std::wstring& line = target->lines[k->second.line];
    // The line keeps its key as written, spaces around "=" included.
    std::wstring changed = line.substr(0, line.find(L'=') + 1) + value;
    if (changed != line) {
      line = std::move(changed);
      k->second.value = read_value(value, value + lstrlenW(value));
      changed_ = true;
    }
    return;
  }
  // After the last line that is not blank: only blank lines follow it, so no
  // key's line moves.
  size_t at = target->lines.size();
  while (at > 0 && is_blank_line(target->lines[at - 1]))
    --at;
  target->lines.insert(target->lines.begin() + static_cast<std::ptrdiff_t>(at),
                       trimmed(key, key + lstrlenW(key)) + L"=" + value);
  target->keys.emplace(folded_key, Entry{at, read_value(value, value + lstrlenW(value))});
  changed_ = true;
}

}  // namespace zevo
