// The settings file in memory: its lines as stretches of the text read, kept
// by section; an index from each folded section name to its first section,
// and one from each section and folded key to its first line and the
// value's stretch there.
#include "base/ini_text.h"

#include "base/scoped_handles.h"

#include <windows.h>

namespace zevo {

namespace {

// parse takes these marks off before decoding and bytes puts the same one back, so a marked file
// keeps its encoding when rewritten.
constexpr unsigned char kUtf8Mark[] = {0xef, 0xbb, 0xbf};
constexpr unsigned char kUtf16Mark[] = {0xff, 0xfe};

// What the platform's reader trims around names and values: white space and
// Ctrl-Z, which ended text files in DOS.
bool is_blank(wchar_t c) {
  if (c == L' ' || c == L'\t' || c == 0x1a || (c >= 0x0a && c <= 0x0d)) return true;
  // The test above has answered the ASCII blanks, so the system is asked about characters from
  // 0x80 up and not for ordinary text.
  if (c < 0x80) return false;
  WORD type = 0;
  return GetStringTypeW(CT_CTYPE1, &c, 1, &type) && (type & C1_SPACE);
}

// Moves both ends inward in place. A stretch of nothing but blanks ends up empty at its old end,
// since the first loop runs up to end.
void trim(const wchar_t*& begin, const wchar_t*& end) {
  while (begin < end && is_blank(*begin))
    ++begin;
  while (end > begin && is_blank(end[-1]))
    --end;
}

std::wstring trimmed(const wchar_t* begin, const wchar_t* end) {
  trim(begin, end);
  return std::wstring(begin, end);
}

// The value after "=" as the platform's reader gives it: trimmed, then one
// pair of matching quotes around a value of two characters or more gone (a
// lone quote stays).
void value_stretch(const wchar_t*& begin, const wchar_t*& end) {
  trim(begin, end);
  // The length test keeps a lone quote from serving as both halves of a pair. Trimming comes
  // first, so blanks inside the quotes survive: the text " x " in double quotes gives the three
  // characters between them, which is what put_str counts on.
  if (end - begin >= 2 && (*begin == L'"' || *begin == L'\'') && end[-1] == *begin) {
    ++begin;
    --end;
  }
}

// Names folded to lower case by the invariant locale, so that every process
// folds alike whatever its user's locale (ASCII letters, the usual case,
// fold without asking the system).
std::wstring folded(const wchar_t* begin, const wchar_t* end) {
  std::wstring text = trimmed(begin, end);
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

std::wstring folded(const wchar_t* name) {
  // A null name folds to the empty one, so a null section means the lines before the first header.
  const wchar_t* text = name ? name : L"";
  return folded(text, text + lstrlenW(text));
}

bool starts_with(const std::string& bytes, const unsigned char* mark, size_t n) {
  return bytes.size() >= n && bytes.compare(0, n, reinterpret_cast<const char*>(mark), n) == 0;
}

std::wstring decoded(const char* bytes, size_t n, UINT code_page) {
  // The conversion call reports failure for a length of zero, so empty input is answered here. The
  // length is passed explicitly, so a NUL in the file does not end the text early.
  if (n == 0) return std::wstring();
  const int units = MultiByteToWideChar(code_page, 0, bytes, static_cast<int>(n), nullptr, 0);
  std::wstring text(static_cast<size_t>(units), L'\0');
  if (units > 0) MultiByteToWideChar(code_page, 0, bytes, static_cast<int>(n), &text[0], units);
  return text;
}

// A character the code page lacks comes out as a substitute without any error; put_path writes
// such paths as hexadecimal digits before they get here.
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

size_t IniText::KeyHash::operator()(const KeyName& key) const {
  // The section number is mixed in because many sections hold the same key names. The odd
  // multiplier gives one name a different hash in different sections, where hashing the name alone
  // would pile them into one bucket.
  return std::hash<std::wstring>()(key.name) ^ (key.section * 2654435761u);
}

IniText::IniText() {
  // Parsing nothing still creates section 0 and its index entry, which set and bytes need on a
  // text that was never read.
  parse(std::string());
}

bool IniText::read(const wchar_t* file_name) {
  AutoCloseFile file(CreateFileW(file_name, GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    // Taken before parse, whose own calls could replace the thread's last error.
    const DWORD error = GetLastError();
    parse(std::string());
    // A missing file counts as read, so a first put can create it. Other failures return false,
    // and IniFile then does not write, which would replace a file whose content is unknown.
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
  // A short read counts as a failure too: a truncated text accepted here would later be written
  // back over the whole file.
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
  // OPEN_ALWAYS leaves existing content in place, unlike a mode that truncates on opening. Others
  // may read meanwhile but not open the file for writing.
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
  // The cut falls at the file pointer, just after the bytes written, and removes the tail of a
  // longer old file. After a failed write nothing is cut.
  return whole && SetEndOfFile(file.get()) != FALSE;
}

void IniText::parse(const std::string& bytes) {
  text_.clear();
  lines_.clear();
  sections_.clear();
  index_.clear();
  keys_.clear();
  changed_ = false;
  if (starts_with(bytes, kUtf16Mark, sizeof kUtf16Mark)) {
    encoding_ = Encoding::kUtf16;
    // An odd last byte is dropped: 7 bytes give (7 - 2) / 2 = 2 units.
    text_.assign(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
  } else if (starts_with(bytes, kUtf8Mark, sizeof kUtf8Mark)) {
    encoding_ = Encoding::kUtf8;
    text_ = decoded(bytes.data() + 3, bytes.size() - 3, CP_UTF8);
  } else {
    encoding_ = Encoding::kAnsi;
    text_ = decoded(bytes.data(), bytes.size(), CP_ACP);
  }
  // About one line in 20 characters; room asked once, not grown step by step.
  lines_.reserve(text_.size() / 20 + 1);
  keys_.reserve(text_.size() / 20 + 1);
  // The lines before the first section: the section without a name.
  sections_.emplace_back();
  // Section 0 must exist before the first add_line, which works on sections_.back(). A later "[]"
  // line does not take over the empty name, since emplace keeps the first entry.
  index_.emplace(std::wstring(), 0);
  const size_t n = text_.size();
  size_t p = 0;
  while (p < n) {
    size_t line_end = p;
    while (line_end < n && text_[line_end] != L'\r' && text_[line_end] != L'\n')
      ++line_end;
    add_line(p, line_end);
    p = line_end;
    // CR, LF and CR LF each end one line. "a=1" CR LF CR LF gives two lines, the second empty; a
    // break at the very end adds no further line.
    if (p < n && text_[p] == L'\r') ++p;
    if (p < n && text_[p] == L'\n') ++p;
  }
  sections_.back().end = lines_.size();
}

void IniText::add_line(size_t begin, size_t end) {
  const wchar_t* const base = text_.c_str();
  const wchar_t* p = base + begin;
  const wchar_t* const line_end = base + end;
  while (p < line_end && is_blank(*p))
    ++p;
  Line line;
  line.begin = begin;
  line.length = end - begin;
  if (p < line_end && *p == L'[') {
    // Searched from the right, so "[a]b] x" names the section "a]b". Without a "]" close stops at
    // p and the line is handled as an ordinary one, so "[x=1" holds the key "[x".
    const wchar_t* close = line_end;
    while (close > p && close[-1] != L']')
      --close;
    if (close > p + 1) {
      // The previous section must be closed before new_section, after which back() is the new one.
      sections_.back().end = lines_.size();
      new_section(folded(p + 1, close - 1));
      Section& section = sections_.back();
      section.header = line;
      section.has_header = true;
      // One past the header, which is pushed next. The header thus lies outside the section's
      // range, and bytes writes it from section.header without repeating it.
      section.first = section.end = section.content_end = lines_.size() + 1;
      lines_.push_back(std::move(line));
      return;
    }
  }
  const size_t index = lines_.size();
  lines_.push_back(std::move(line));
  if (p == line_end) return;  // blank
  Section& section = sections_.back();
  // Blank lines do not advance content_end, so trailing ones stay between it and end. With the
  // header at 0, "a=1" at 1, a blank at 2 and the next header at 3: first is 1, content_end 2, end
  // 3, and a new key goes before the blank.
  section.content_end = index + 1;
  const wchar_t* equals = p;
  while (equals < line_end && *equals != L'=')
    ++equals;
  if (equals == line_end) return;
  const wchar_t* value = equals + 1;
  const wchar_t* value_end = line_end;
  value_stretch(value, value_end);
  // A repeated key leaves the first entry standing; its line is still written back. Offsets count
  // from the line's start, leading blanks included: two blanks, then a = "x", gives begin 7 and
  // length 1.
  keys_.emplace(KeyName{sections_.size() - 1, folded(p, equals)},
                Entry{false, index, static_cast<size_t>(value - (base + begin)),
                      static_cast<size_t>(value_end - value)});
}

void IniText::new_section(const std::wstring& folded_name) {
  // Done before the section is added, while size() is still its number. A repeated name keeps
  // pointing at the first section, so keys of the later one are stored under a number that find
  // does not reach.
  index_.emplace(folded_name, sections_.size());
  sections_.emplace_back();
}

// The view borrows from text_ or from line.own. A short own text lives inside the Line itself, so
// growing the added vector can invalidate views as well as changing the line can.
std::wstring_view IniText::text_of(const Line& line) const {
  if (line.is_own) return line.own;
  return std::wstring_view(text_).substr(line.begin, line.length);
}

IniText::Line& IniText::line_of(size_t section, const Entry& entry) {
  return entry.added ? sections_[section].added[entry.line] : lines_[entry.line];
}

std::string IniText::bytes() const {
  std::wstring text;
  text.reserve(text_.size() + 1024);
  auto put = [&text, this](const Line& line) {
    const std::wstring_view t = text_of(line);
    text.append(t.data(), t.size()).append(L"\r\n");
  };
  // Sections go out in file order, with added keys between the content and its trailing blank
  // lines. Each line ends in CR LF, whatever ended it when read.
  for (const Section& section : sections_) {
    if (section.blank_before) text.append(L"\r\n");
    if (section.has_header) put(section.header);
    for (size_t i = section.first; i < section.content_end; ++i)
      put(lines_[i]);
    for (const Line& line : section.added)
      put(line);
    for (size_t i = section.content_end; i < section.end; ++i)
      put(lines_[i]);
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

// On false, value is left untouched. A section's number is looked up first because keys_ is keyed
// by that number, not by the section's name.
bool IniText::find(const wchar_t* section, const wchar_t* key, std::wstring_view* value) const {
  const auto s = index_.find(folded(section));
  if (s == index_.end()) return false;
  const auto k = keys_.find(KeyName{s->second, folded(key)});
  if (k == keys_.end()) return false;
  const Entry& entry = k->second;
  const Line& line = entry.added ? sections_[s->second].added[entry.line] : lines_[entry.line];
  *value = text_of(line).substr(entry.value_begin, entry.value_length);
  return true;
}

void IniText::set(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
  const std::wstring folded_section = folded(section);
  const auto s = index_.find(folded_section);
  size_t target;
  if (s != index_.end()) {
    target = s->second;
  } else {
    // A blank line between sections, as a person would leave one: unless
    // the text ends with one already, or is empty.
    const Section& last = sections_.back();
    // Decided before new_section, which can reallocate sections_ and leave last dangling. Trailing
    // blanks are tested first because added keys are written ahead of them; a section with no
    // lines at all ends with text only if it has a header.
    bool ends_with_text;
    if (last.end > last.content_end)
      ends_with_text = false;
    else if (!last.added.empty() || last.end > last.first)
      ends_with_text = true;
    else
      ends_with_text = last.has_header;
    new_section(folded_section);
    Section& made = sections_.back();
    made.has_header = true;
    made.header.is_own = true;
    made.header.own = L"[" + trimmed(section, section + lstrlenW(section)) + L"]";
    // An empty range: no line read belongs to this section, so its keys all come from added.
    made.first = made.end = made.content_end = lines_.size();
    made.blank_before = ends_with_text;
    target = sections_.size() - 1;
  }
  const std::wstring value_text(value);
  const KeyName name{target, folded(key)};
  const auto k = keys_.find(name);
  if (k != keys_.end()) {
    Line& line = line_of(target, k->second);
    const std::wstring_view old = text_of(line);
    // The line keeps its key as written, spaces around "=" included.
    const size_t prefix = old.find(L'=') + 1;
    // Built in a separate string, since old may be a view of line.own. Setting "12" on "Size =10"
    // keeps "Size =" and gives "Size =12".
    std::wstring changed(old.substr(0, prefix));
    changed += value_text;
    // An identical line leaves changed_ alone, which lets IniFile skip writing the file.
    if (changed == old) return;
    line.own = std::move(changed);
    line.is_own = true;
    const wchar_t* begin = line.own.c_str() + prefix;
    const wchar_t* end = line.own.c_str() + line.own.size();
    // Measured again as a reader would, so find returns the same before and after a save. Key a
    // with " x " stored in double quotes gives begin 3 and length 3, the quotes left out.
    value_stretch(begin, end);
    k->second.value_begin = static_cast<size_t>(begin - line.own.c_str());
    k->second.value_length = static_cast<size_t>(end - begin);
    changed_ = true;
    return;
  }
  Line line;
  line.is_own = true;
  line.own = trimmed(key, key + lstrlenW(key)) + L"=";
  const size_t prefix = line.own.size();
  line.own += value_text;
  const wchar_t* begin = line.own.c_str() + prefix;
  const wchar_t* end = line.own.c_str() + line.own.size();
  value_stretch(begin, end);
  // The line number is the size of added before the push. Offsets are kept rather than pointers
  // because moving the line may move its characters.
  const Entry entry{true, sections_[target].added.size(),
                    static_cast<size_t>(begin - line.own.c_str()),
                    static_cast<size_t>(end - begin)};
  sections_[target].added.push_back(std::move(line));
  keys_.emplace(name, entry);
  changed_ = true;
}

}  // namespace zevo
