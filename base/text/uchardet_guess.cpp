#include "base/text/uchardet_guess.h"

#include "base/text/charset_id.h"
#include "base/text/charset_list.h"
#include "base/text/same_characters.h"

#include <cstring>

#include <uchardet/uchardet.h>

namespace zevo {

namespace {

// ISO 8859 and Mac code pages with no name in charset_id.h.
constexpr unsigned kCpIsoSouthEuropean = 28593;  // ISO 8859-3
constexpr unsigned kCpIsoNorthEuropean = 28594;  // ISO 8859-4
constexpr unsigned kCpIsoTurkish = 28599;        // ISO 8859-9
constexpr unsigned kCpIsoBaltic = 28603;         // ISO 8859-13
constexpr unsigned kCpIsoLatin9 = 28605;         // ISO 8859-15
constexpr unsigned kCpMacCyrillic = 10007;

struct UchardetName {
  const char* name;
  int id;
  // The ISO 8859 or Mac code page uchardet means, where the identifier's
  // own code page stands in for it; 0 where the identifier reads the
  // name's bytes exactly.
  unsigned meant;
};

// The list has no ISO 8859 or Mac entries: their Windows code pages stand
// in, byte by byte where the letters agree (see same_letters); ISO 8859-3
// is named for short Italian text whose accented letters are Latin-1's.
// Windows has no ISO 8859-10 and 8859-16: those names, like the DOS and
// Mac ones, say only the script (windows_code_page_of_script). uchardet's
// UTF-8 is the chain's form without a signature. GB18030 is GBK's
// superset: its four-byte characters, rare in text, show as bad sequences.
// Our Latin-1 reads every byte as U+0000-U+00FF, ISO 8859-1 itself, and is
// the list's entry for windows-1252 too.
const UchardetName kUchardetNames[] = {
    {"SHIFT_JIS", kCsShiftJis, 0},
    {"EUC-JP", kCsEucJp, 0},
    {"ISO-2022-JP", kCsIso2022Jp, 0},
    {"UHC", kCsEucKr, 0},
    {"CP949", kCsEucKr, 0},
    {"EUC-KR", kCsEucKr, 0},
    {"ISO-2022-KR", kCsIso2022Kr, 0},
    {"GB18030", kCsGb2312, 0},
    {"GB2312", kCsGb2312, 0},
    {"ISO-2022-CN", kCsIso2022Cn, 0},
    {"HZ-GB-2312", kCsHz, 0},
    {"BIG5", kCsBig5, 0},
    {"WINDOWS-1250", kCsLatin2, 0},
    {"ISO-8859-2", kCsLatin2, kCpIsoLatin2},
    {"WINDOWS-1251", kCsCyrillic, 0},
    {"ISO-8859-5", kCsCyrillic, kCpIsoCyrillic},
    {"KOI8-R", kCsKoi8R, 0},
    {"WINDOWS-1252", kCsLatin1, 0},
    {"ISO-8859-1", kCsLatin1, 0},
    {"ISO-8859-15", kCsLatin1, kCpIsoLatin9},
    {"WINDOWS-1253", kCsGreek, 0},
    {"ISO-8859-7", kCsGreek, kCpIsoGreek},
    {"ISO-8859-9", kCsTurkish, kCpIsoTurkish},
    {"TIS-620", kCsThai, 0},
    {"ISO-8859-11", kCsThai, 0},
    {"WINDOWS-1257", kCsBaltic, 0},
    {"ISO-8859-13", kCsBaltic, kCpIsoBaltic},
    {"WINDOWS-1258", kCsVietnamese, 0},
    {"UTF-8", kCsUtf8, 0},
    {"MAC-CYRILLIC", kCsCyrillic, kCpMacCyrillic},
    {"ISO-8859-3", kCsLatin1, kCpIsoSouthEuropean},
    {"ISO-8859-4", kCsBaltic, kCpIsoNorthEuropean},
};

// Whether every byte of the data reads as the same character in both code
// pages, for ISO 8859 bytes 0x80-0x9F aside: those are C1 controls there,
// never text, so where the Windows code page has letters there they are
// its own. The Mac code pages have letters there.
bool same_letters(unsigned windows, unsigned other, const uint8_t* data, size_t n) {
  return reads_same_characters(windows, other, data, n, other == kCpMacCyrillic ? 0x80 : 0xA0);
}

struct Script {
  const char* name;
  int windows;
};

// uchardet's names of each script's code pages.
const Script kScripts[] = {
    {"WINDOWS-1250", kCsLatin2},   {"ISO-8859-2", kCsLatin2},        {"ISO-8859-16", kCsLatin2},
    {"IBM852", kCsLatin2},         {"MAC-CENTRALEUROPE", kCsLatin2}, {"WINDOWS-1251", kCsCyrillic},
    {"ISO-8859-5", kCsCyrillic},   {"IBM866", kCsCyrillic},          {"IBM855", kCsCyrillic},
    {"MAC-CYRILLIC", kCsCyrillic}, {"WINDOWS-1257", kCsBaltic},      {"ISO-8859-13", kCsBaltic},
    {"ISO-8859-4", kCsBaltic},
};

}  // namespace

void uchardet_name(const uint8_t* data, size_t n, char* name, size_t size) {
  if (size == 0) return;
  name[0] = '\0';
  uchardet_t detector = uchardet_new();
  if (!detector) return;
  if (uchardet_handle_data(detector, reinterpret_cast<const char*>(data), n) == 0) {
    uchardet_data_end(detector);
    const char* found = uchardet_get_charset(detector);
    if (found) {
      std::strncpy(name, found, size - 1);
      name[size - 1] = '\0';
    }
  }
  uchardet_delete(detector);
}

int charset_of_uchardet_name(const char* name, const uint8_t* data, size_t n,
                             bool (*code_page_available)(unsigned)) {
  for (const UchardetName& entry : kUchardetNames) {
    if (std::strcmp(entry.name, name) != 0) continue;
    // A code page of its own must be there to decode with, beside what the
    // list asks for the row.
    const unsigned own = static_cast<unsigned>(entry.id);
    if (entry.id > 0 && entry.id != kCsLatin1 && !code_page_available(own)) return kCsAuto;
    // The list opens UTF-8 without a signature through its row for UTF-8.
    const int listed = entry.id == kCsUtf8 ? kCsUtf8Sig : entry.id;
    if (!offered_for_opening(listed, code_page_available)) return kCsAuto;
    if (entry.meant &&
        (!code_page_available(entry.meant) || !same_letters(own, entry.meant, data, n)))
      return kCsAuto;
    return entry.id;
  }
  return kCsAuto;
}

unsigned windows_code_page_of_script(const char* name) {
  for (const Script& script : kScripts)
    if (std::strcmp(script.name, name) == 0) return static_cast<unsigned>(script.windows);
  return 0;
}

}  // namespace zevo
