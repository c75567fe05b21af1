#include "base/text/charset_detect.h"

#include <windows.h>

#include <cstring>

extern "C" {
#include <nkf32.h>
}

namespace zevo {

namespace {

bool starts_with(const uint8_t* data, size_t n, const char* mark, size_t mark_length) {
  return n >= mark_length && std::memcmp(data, mark, mark_length) == 0;
}
#define STARTS_WITH(data, n, literal) starts_with(data, n, literal, sizeof(literal) - 1)

bool is_utf5_byte(uint8_t b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'V');
}

struct NamedCharset {
  const char* name;
  int id;
};

const NamedCharset kNkfNames[] = {
    {"Shift_JIS", 932},    {"CP932", 932},     {"UTF-8", -65001},
    {"EUC-JP", -932},      {"EUCJP-MS", -932}, {"CP51932", -932},
    {"ISO-2022-JP", -933}, {"CP50221", -933},  {"CP50220", -933},
};

const NamedCharset kDeclaredNames[] = {
    {"windows-31j", 932},  {"cswindows31j", 932}, {"cp932", 932},       {"shift_jis", 932},
    {"sjis", 932},         {"utf-8", -65001},     {"utf8-mac", -65001}, {"utf-8-mac", -65001},
    {"utf-8-hfs", -65001}, {"euc-jp", -932},      {"eucjp", -932},      {"eucjp-ms", -932},
    {"cp51932", -932},     {"iso-2022-jp", -933}, {"iso2022-jp", -933}, {"cp50220", -933},
    {"cp50221", -933},
};

template <size_t N>
int lookup(const NamedCharset (&table)[N], const char* name) {
  for (const NamedCharset& entry : table)
    if (std::strcmp(entry.name, name) == 0) return entry.id;
  return 0;
}

bool is_name_byte(uint8_t b) {
  return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_' ||
         b == '-';
}

uint8_t lower(uint8_t b) {
  return (b >= 'A' && b <= 'Z') ? static_cast<uint8_t>(b + 32) : b;
}

}  // namespace

ByteStats scan_bytes(const uint8_t* data, size_t n) {
  ByteStats stats;
  size_t cr = 0, lf = 0;
  for (size_t i = 0; i < n; ++i) {
    uint8_t b = data[i];
    if (b == 0x0D) ++cr;
    if (b == 0x0A) ++lf;
    if (b == 0x1B) stats.has_escape = true;
    if (b >= 0x80) stats.has_high_byte = true;
    if (!is_utf5_byte(b)) stats.all_utf5 = false;
  }
  if (cr > 2 * lf) {
    stats.line_end = 0;
  } else if (lf > 2 * cr) {
    stats.line_end = 1;
  } else {
    stats.line_end = 2;
  }
  stats.no_line_end = cr == 0 && lf == 0;
  return stats;
}

void find_coding_declaration(const uint8_t* data, size_t n, char* name) {
  static const char kWord[] = "coding";
  size_t length = 0;
  name[0] = '\0';
  // A "#!" file may declare its coding on its second line.
  bool second_line_allowed = n >= 2 && data[0] == '#' && data[1] == '!';
  int state = 0;
  for (size_t i = 0; i < n; ++i) {
    uint8_t b = data[i];
    if (state == 8) {
      if (!is_name_byte(b)) break;
      name[length++] = static_cast<char>(lower(b));
      if (length == 255) break;
      continue;
    }
    if (b == 0x0D || b == 0x0A) {
      if (!second_line_allowed) break;
      second_line_allowed = false;
      if (b == 0x0D && i + 1 < n && data[i + 1] == 0x0A) ++i;
      state = 0;
      continue;
    }
    if (state < 6) {
      state = lower(b) == kWord[state] ? state + 1 : 0;
    } else if (state == 6) {
      if (b == ':' || b == '=') {
        state = 7;
      } else if (b != ' ' && b != '\t') {
        state = 0;
      }
    } else if (b != ' ' && b != '\t') {  // state 7: the name starts here
      state = 8;
      --i;
    }
  }
  name[length] = '\0';
}

int charset_of_declaration(const char* name) {
  return lookup(kDeclaredNames, name);
}

int charset_of_nkf_name(const char* name) {
  return lookup(kNkfNames, name);
}

bool nkf_guess(const uint8_t* data, size_t n, char* name) {
  char option[] = "--guess";
  SetNkfOption(option);
  DWORD written = 0;
  NkfConvertSafe(nullptr, 0, &written, reinterpret_cast<LPCSTR>(data), static_cast<DWORD>(n));
  DWORD length = 0;
  if (!GetNkfGuessA(name, 255, &length) || length > 255) length = 0;
  name[length] = '\0';
  return length > 0;
}

int detect_charset(int asked, const uint8_t* data, size_t n, const ByteStats& stats) {
  const int ansi = static_cast<int>(GetACP());
  if (n <= 4) return asked ? asked : ansi;

  switch (asked) {
    case -65001:
    case 65001:
      return STARTS_WITH(data, n, "\xEF\xBB\xBF") ? -65001 : 65001;
    case -7:
    case -9:
      return STARTS_WITH(data, n, "\x00\x00\xFE\xFF") ? -7 : -9;
    case -8:
    case -10:
      return STARTS_WITH(data, n, "\xFF\xFE\x00\x00") ? -8 : -10;
    case -3:
    case -5:
      return STARTS_WITH(data, n, "\xFE\xFF") ? -3 : -5;
    case -4:
    case -6:
      return STARTS_WITH(data, n, "\xFF\xFE") ? -4 : -6;
    case 0:
      break;
    default:
      return asked;
  }

  char name[256];
  if (nkf_guess(data, n, name)) {
    int id = charset_of_nkf_name(name);
    if (id == -65001 && !STARTS_WITH(data, n, "\xEF\xBB\xBF")) id = 65001;
    if (id) return id;
  }

  if (STARTS_WITH(data, n, "\xEF\xBB\xBF")) return -65001;
  if (STARTS_WITH(data, n, "\x00\x00\xFE\xFF")) return -7;
  if (STARTS_WITH(data, n, "\xFF\xFE\x00\x00")) return -8;
  if (STARTS_WITH(data, n, "\xFE\xFF")) return -3;
  if (STARTS_WITH(data, n, "\xFF\xFE")) return -4;

  if (STARTS_WITH(data, n, "\x1B$)C") && IsValidCodePage(949)) return -950;
  if (STARTS_WITH(data, n, "\x1B$)A") && IsValidCodePage(936)) return -936;

  if (IsValidCodePage(932) && !stats.has_high_byte && stats.has_escape) return -933;
  if (stats.all_utf5) return -2;

  find_coding_declaration(data, n, name);
  int declared = charset_of_declaration(name);
  if (declared == -65001) return 65001;
  return declared ? declared : ansi;
}

}  // namespace zevo
