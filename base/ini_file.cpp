// The settings file: typed values over its text in memory, with the quote
// protection of put_str and the hexadecimal path form of put_path.
#include "base/ini_file.h"

#include <windows.h>

namespace zevo {

namespace {
constexpr int kUserNameSize = 256;

bool is_quote(wchar_t c) {
  return c == L'"' || c == L'\'';
}

// The platform's reader trims blanks (and Ctrl-Z) around a value.
bool is_trimmed_blank(wchar_t c) {
  if (c == 0x1a) return true;
  WORD type = 0;
  return GetStringTypeW(CT_CTYPE1, &c, 1, &type) && (type & C1_SPACE);
}

// A number as the platform's integer reader takes it: blanks, a sign, then
// decimal digits up to the first other character, in 32 bits that wrap; an
// empty value gives the default, one without digits 0.
int parsed_int(bool found, std::wstring_view value, int default_value) {
  if (!found || value.empty()) return default_value;
  size_t i = 0;
  while (i < value.size() && (value[i] == L' ' || value[i] == L'\t'))
    ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == L'-' || value[i] == L'+')) negative = value[i++] == L'-';
  unsigned number = 0;
  for (; i < value.size() && value[i] >= L'0' && value[i] <= L'9'; ++i)
    number = number * 10 + static_cast<unsigned>(value[i] - L'0');
  return static_cast<int>(negative ? 0u - number : number);
}

bool has_line_break(const String& text) {
  for (const wchar_t* p = text.c_str(); *p; ++p)
    if (*p == L'\r' || *p == L'\n') return true;
  return false;
}

// True when the private-profile reader would return something else than the
// text as written: it removes one pair of matching quotes, " or ', around a
// value (a lone quote is written as a pair of its own around nothing) and
// trims blanks at both ends. One pair of double quotes around the text keeps
// it whole, since the reader removes exactly that pair and trims nothing
// inside it.
bool needs_quote_protection(const String& text) {
  int n = text.length();
  if (n == 0) return false;
  wchar_t first = text.c_str()[0];
  wchar_t last = text.c_str()[n - 1];
  return (is_quote(first) && last == first) || is_trimmed_blank(first) || is_trimmed_blank(last);
}

// True when the text must be stored in the hexadecimal form: the ANSI code
// page cannot hold it exactly, or it begins with "#" and would otherwise be
// decoded on reading. Best-fit mapping is asked off, because the platform
// would otherwise report "no default character used" while writing U+0101 as
// "a", and the path would come back changed. A failed question (a code page
// that takes no such flags, such as UTF-8) is answered with the form that
// always round-trips.
bool needs_hex_form(const String& path) {
  int n = path.length();
  if (n == 0) return false;
  if (path.c_str()[0] == L'#') return true;
  BOOL used_default = FALSE;
  int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.c_str(), n, nullptr, 0,
                                  nullptr, &used_default);
  return bytes == 0 || used_default;
}

String hex_form(const String& path) {
  static const wchar_t kDigits[] = L"0123456789abcdef";
  int n = path.length();
  RawString out;
  wchar_t* p = out.reserve_raw(1 + 4 * n + 1);
  *p++ = L'#';
  for (int i = 0; i < n; ++i) {
    unsigned unit = path.c_str()[i];
    for (int shift = 12; shift >= 0; shift -= 4)
      *p++ = kDigits[(unit >> shift) & 0xf];
  }
  out.fix_length(1 + 4 * n);
  return out;
}

// Digit values of the hexadecimal form; letters run on past "f" ("g" is 16)
// and any other character leaves the value as it is.
unsigned add_digit(unsigned value, wchar_t c) {
  if (c >= L'0' && c <= L'9') return value * 16 + (c - L'0');
  if (c >= L'a' && c <= L'z') return value * 16 + (c - L'a' + 10);
  if (c >= L'A' && c <= L'Z') return value * 16 + (c - L'A' + 10);
  return value;
}

// "#" and complete groups of four digits, one UTF-16 unit each; an incomplete
// last group is ignored.
Path decoded_path(const String& stored) {
  int n = stored.length();
  const wchar_t* text = stored.c_str();
  if (n == 0 || text[0] != L'#') return Path(stored);
  int units = (n - 1) / 4;
  if (units == 0) return Path();
  RawString out;
  wchar_t* p = out.reserve_raw(units + 1);
  for (int u = 0; u < units; ++u) {
    unsigned value = 0;
    for (int k = 0; k < 4; ++k)
      value = add_digit(value, text[1 + 4 * u + k]);
    p[u] = static_cast<wchar_t>(value & 0xffff);
  }
  out.fix_length(units);
  return Path(out);
}
}  // namespace

void IniFile::set_file_name(const wchar_t* name, bool in_program_dir) {
  String file = in_program_dir ? Path(Path::kProgramDir, true) : String();
  if (name) {
    file.append(name, lstrlenW(name));
  } else {
    Path stem = Path(Path::kProgramFile, false).stem();
    file.append(stem.c_str(), stem.length());
    file.append(L".ini", 4);
  }
  file_name_ = file;
}

void IniFile::set_section_as_user_name() {
  wchar_t name[kUserNameSize];
  DWORD size = kUserNameSize;
  // An empty name would make every key land in a section without a name.
  if (GetUserNameW(name, &size) && name[0] != L'\0') {
    section_.set_text(name);
  } else {
    section_.set_text(L"Default");
  }
}

IniFile::Batch::Batch(IniFile& ini) : ini_(ini), owner_(!ini.held_) {
  if (!owner_) return;
  ini_.held_ = std::make_unique<IniText>();
  ini_.held_readable_ = ini_.held_->read(ini_.file_name_.c_str());
}

IniFile::Batch::~Batch() {
  if (owner_) ini_.held_.reset();
}

bool IniFile::Batch::commit() {
  if (!ini_.held_readable_) return false;
  return !ini_.held_->changed() || ini_.held_->write(ini_.file_name_.c_str());
}

bool IniFile::find(const wchar_t* key, IniText& text, std::wstring_view* value) const {
  if (held_) return held_->find(section_.c_str(), key, value);
  text.read(file_name_.c_str());
  return text.find(section_.c_str(), key, value);
}

bool IniFile::has_section_enabled(const wchar_t* section) const {
  IniText text;
  const IniText* source = held_.get();
  if (!source) {
    text.read(file_name_.c_str());
    source = &text;
  }
  std::wstring_view value;
  const bool found = source->find(section, L"Enable", &value);
  return parsed_int(found, value, 0) != 0;
}

int IniFile::get_int(const wchar_t* key, int default_value) const {
  IniText text;
  std::wstring_view value;
  const bool found = find(key, text, &value);
  return parsed_int(found, value, default_value);
}

bool IniFile::get_bool(const wchar_t* key, bool default_value) const {
  return get_int(key, default_value ? 1 : 0) != 0;
}

String IniFile::get_str(const wchar_t* key, const String& default_value) const {
  IniText text;
  std::wstring_view value;
  if (!find(key, text, &value)) return default_value;
  return String(value.data(), static_cast<int>(value.size()));
}

Path IniFile::get_path(const wchar_t* key, const String& default_value) const {
  return decoded_path(get_str(key, default_value));
}

bool IniFile::put_str(const wchar_t* key, const String& text) {
  if (has_line_break(text)) return false;
  const wchar_t* value = text.c_str();
  String quoted;
  if (needs_quote_protection(text)) {
    quoted.set_text(L"\"", 1);
    quoted.append(text.c_str(), text.length());
    quoted.append(L'"');
    value = quoted.c_str();
  }
  return put_value(key, value);
}

bool IniFile::put_value(const wchar_t* key, const wchar_t* value) {
  if (held_) {
    held_->set(section_.c_str(), key, value);
    return held_readable_;
  }
  IniText text;
  if (!text.read(file_name_.c_str())) return false;
  text.set(section_.c_str(), key, value);
  return !text.changed() || text.write(file_name_.c_str());
}

bool IniFile::put_int(const wchar_t* key, int value) {
  String digits;
  digits.set_int(value);  // as "%d" writes it
  return put_str(key, digits);
}

bool IniFile::put_bool(const wchar_t* key, bool value) {
  return put_str(key, String(value ? L"1" : L"0"));
}

bool IniFile::put_path(const wchar_t* key, const String& path) {
  return put_str(key, needs_hex_form(path) ? hex_form(path) : path);
}

}  // namespace zevo
