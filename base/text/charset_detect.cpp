#include "base/text/charset_detect.h"

#include "base/text/charset_id.h"
#include "base/text/hz_escapes.h"
#include "base/text/leading_bytes.h"
#include "base/text/line_break.h"
#include "base/text/second_opinion.h"
#include "base/text/utf8_validity.h"

#include <windows.h>

#include <cstring>
#include <initializer_list>

extern "C" {
#include <nkf32.h>
}

namespace zevo {

namespace {

bool is_utf5_byte(uint8_t b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'V');
}

struct NamedCharset {
  const char* name;
  int id;
};

const NamedCharset kNkfNames[] = {
    {"Shift_JIS", kCsShiftJis},    {"CP932", kCsShiftJis},    {"UTF-8", kCsUtf8Sig},
    {"EUC-JP", kCsEucJp},          {"EUCJP-MS", kCsEucJp},    {"CP51932", kCsEucJp},
    {"ISO-2022-JP", kCsIso2022Jp}, {"CP50221", kCsIso2022Jp}, {"CP50220", kCsIso2022Jp},
};

const NamedCharset kDeclaredNames[] = {
    {"windows-31j", kCsShiftJis}, {"cswindows31j", kCsShiftJis}, {"cp932", kCsShiftJis},
    {"shift_jis", kCsShiftJis},   {"sjis", kCsShiftJis},         {"utf-8", kCsUtf8Sig},
    {"utf8-mac", kCsUtf8Sig},     {"utf-8-mac", kCsUtf8Sig},     {"utf-8-hfs", kCsUtf8Sig},
    {"euc-jp", kCsEucJp},         {"eucjp", kCsEucJp},           {"eucjp-ms", kCsEucJp},
    {"cp51932", kCsEucJp},        {"iso-2022-jp", kCsIso2022Jp}, {"iso2022-jp", kCsIso2022Jp},
    {"cp50220", kCsIso2022Jp},    {"cp50221", kCsIso2022Jp},
};

template <size_t N>
int lookup(const NamedCharset (&table)[N], const char* name) {
  for (const NamedCharset& entry : table)
    if (std::strcmp(entry.name, name) == 0) return entry.id;
  return kCsAuto;
}

bool is_blank(uint8_t b) {
  return b == ' ' || b == '\t';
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
    if (b == kCr) ++cr;
    if (b == kLf) ++lf;
    if (b == 0x1B) stats.has_escape = true;
    if (b >= 0x80) stats.has_high_byte = true;
    if (!is_utf5_byte(b)) stats.all_utf5 = false;
  }
  stats.line_end = line_end_style(cr, lf);
  stats.no_line_end = cr == 0 && lf == 0;
  return stats;
}

LineEndCounts utf5_line_ends(const uint8_t* data, size_t n) {
  LineEndCounts counts;
  bool after_cr = false;  // the character before was CR: an LF now makes a pair
  for (size_t i = 0; i < n;) {
    // A character is its lead byte and the digits ("0" to "F") after it.
    size_t next = i + 1;
    while (next < n && data[next] <= 'F')
      ++next;
    const bool alone = next == i + 1;
    const bool cr = alone && data[i] == 'G' + kCr;
    const bool lf = alone && data[i] == 'G' + kLf;
    i = next;
    if (after_cr) {
      after_cr = false;
      if (lf) {
        ++counts.crlf;
        continue;
      }
      ++counts.cr;
    }
    if (cr)
      after_cr = true;
    else if (lf)
      ++counts.lf;
  }
  if (after_cr) ++counts.cr;
  return counts;
}

uint32_t find_coding_declaration(const uint8_t* data, size_t n, char* name) {
  static const char kWord[] = "coding";
  constexpr size_t kWordLength = sizeof(kWord) - 1;
  // The scan, from the start of each line:
  //
  //   kWord        the letters of "coding" in any case; a byte that breaks
  //                the match starts the word again and is not looked at again
  //   kSeparator   blanks, then ":" or "=" (any other byte: back to kWord)
  //   kBeforeName  blanks; the first other byte is read again in kName
  //   kName        name bytes, lower-cased into name; any other byte ends it
  enum class Scan { kWord, kSeparator, kBeforeName, kName };
  size_t length = 0;
  name[0] = '\0';
  // A "#!" file may declare its coding on its second line.
  bool second_line_allowed = n >= 2 && data[0] == '#' && data[1] == '!';
  Scan state = Scan::kWord;
  size_t matched = 0;  // letters of the word matched so far, in kWord
  uint32_t line = 0;
  for (size_t i = 0; i < n; ++i) {
    uint8_t b = data[i];
    if (state == Scan::kName) {
      if (!is_name_byte(b)) break;
      name[length++] = static_cast<char>(lower(b));
      if (length == 255) break;
      continue;
    }
    if (is_line_break(b)) {
      if (!second_line_allowed) break;
      second_line_allowed = false;
      ++line;
      i += line_break_length(data + i, data + n) - 1;  // CR LF ends the line as one
      state = Scan::kWord;
      matched = 0;
      continue;
    }
    switch (state) {
      case Scan::kWord:
        if (lower(b) != kWord[matched]) {
          matched = 0;
        } else if (++matched == kWordLength) {
          state = Scan::kSeparator;
        }
        break;
      case Scan::kSeparator:
        if (b == ':' || b == '=') {
          state = Scan::kBeforeName;
        } else if (!is_blank(b)) {
          state = Scan::kWord;
          matched = 0;
        }
        break;
      case Scan::kBeforeName:
        if (!is_blank(b)) {  // the name starts here
          state = Scan::kName;
          --i;
        }
        break;
      case Scan::kName:  // taken above
        break;
    }
  }
  name[length] = '\0';
  return length > 0 ? line : 0;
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

CharsetChoice choose_charset(int asked, const uint8_t* data, size_t n, const ByteStats& stats,
                             const DetectionOptions& options) {
  const int ansi = options.ansi_code_page ? options.ansi_code_page : static_cast<int>(GetACP());
  auto requested = [](int id) { return CharsetChoice{id, kReasonRequested, 0}; };
  auto by = [](int id, CharsetReason reason) { return CharsetChoice{id, reason, 0}; };

  // Whether the data starts with the leading bytes of a character set.
  auto opens_as = [data, n](int charset) { return starts_with_leading_bytes(charset, data, n); };
  // A request for a form with or without its mark: the mark decides.
  auto refined = [&](int marked, int unmarked) {
    return opens_as(marked) ? by(marked, kReasonByteOrderMark) : requested(unmarked);
  };
  switch (asked) {
    case kCsUtf8Sig:
    case kCsUtf8:
      return refined(kCsUtf8Sig, kCsUtf8);
    case kCsUtf32BeBom:
    case kCsUtf32Be:
      return refined(kCsUtf32BeBom, kCsUtf32Be);
    case kCsUtf32LeBom:
    case kCsUtf32Le:
      return refined(kCsUtf32LeBom, kCsUtf32Le);
    case kCsUtf16BeBom:
    case kCsUtf16Be:
      return refined(kCsUtf16BeBom, kCsUtf16Be);
    case kCsUtf16LeBom:
    case kCsUtf16Le:
      return refined(kCsUtf16LeBom, kCsUtf16Le);
    case kCsAuto:
      break;
    default:
      return requested(asked);
  }
  if (n == 0) return by(ansi, kReasonAnsi);

  // The certain steps. UTF-32LE's mark begins with UTF-16LE's and goes first.
  for (int marked : {kCsUtf8Sig, kCsUtf32BeBom, kCsUtf32LeBom, kCsUtf16BeBom, kCsUtf16LeBom})
    if (opens_as(marked)) return by(marked, kReasonByteOrderMark);
  if (opens_as(kCsIso2022Kr) && IsValidCodePage(kCsEucKr)) return by(kCsIso2022Kr, kReasonEscape);
  if (opens_as(kCsIso2022Cn) && IsValidCodePage(kCsGb2312)) return by(kCsIso2022Cn, kReasonEscape);
  // The examined bytes may end inside a character or an HZ pair of a longer
  // file.
  const bool more_follows = n >= kDetectionBytes;
  if (!stats.has_high_byte && IsValidCodePage(kCsGb2312) && reads_as_hz(data, n, more_follows))
    return by(kCsHz, kReasonEscape);
  if (stats.has_high_byte) {
    switch (read_as_utf8(data, n, more_follows, ansi)) {
      case Utf8Reading::kValid:
        return by(kCsUtf8, kReasonValidUtf8);
      case Utf8Reading::kDamaged:
        return by(kCsUtf8, kReasonDamagedUtf8);
      case Utf8Reading::kNotUtf8:
        break;
    }
  }
  // Too few bytes for a guess from the content.
  if (n <= 4) return by(ansi, kReasonAnsi);

  // nkf's Shift_JIS or EUC-JP guess that the second opinion doubts: the
  // chain goes on, and it is the answer where nothing better is found.
  int doubted_guess = kCsAuto;
  char name[256];
  if (nkf_guess(data, n, name)) {
    int id = charset_of_nkf_name(name);
    // Any signature was found above: nkf's UTF-8 is the form without one.
    if (id == kCsUtf8Sig) return by(kCsUtf8, kReasonGuess);
    if (id != kCsAuto) {
      if (!options.second_opinion || !doubts_japanese_guess(id, data, n))
        return by(id, kReasonGuess);
      doubted_guess = id;
    }
  }

  if (IsValidCodePage(kCsShiftJis) && !stats.has_high_byte && stats.has_escape)
    return by(kCsIso2022Jp, kReasonEscape);
  if (stats.all_utf5) return by(kCsUtf5, kReasonUtf5);

  const uint32_t line = find_coding_declaration(data, n, name);
  int declared = charset_of_declaration(name);
  if (declared == kCsUtf8Sig) declared = kCsUtf8;
  if (declared != kCsAuto) return CharsetChoice{declared, kReasonDeclaration, line};

  if (options.second_opinion) {
    const int second = second_opinion(doubted_guess, data, n, ansi);
    if (second != kCsAuto) return by(second, kReasonSecondOpinion);
  }
  return doubted_guess != kCsAuto ? by(doubted_guess, kReasonGuess) : by(ansi, kReasonAnsi);
}

}  // namespace zevo
