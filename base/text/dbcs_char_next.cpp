#include "base/text/dbcs_char_next.h"

#include <cstring>

namespace zevo {

namespace {
// The lead bytes of the code page last asked for. Decoding runs on one thread.
struct LeadBytes {
  unsigned codepage = ~0u;
  bool lead[256];

  void load(unsigned cp) {
    std::memset(lead, 0, sizeof lead);
    CPINFO info;
    if (GetCPInfo(cp, &info)) {
      // Pairs of inclusive ranges, ended by a zero pair.
      for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i]; i += 2)
        for (unsigned b = info.LeadByte[i]; b <= info.LeadByte[i + 1]; ++b)
          lead[b] = true;
    }
    codepage = cp;
  }
};
LeadBytes g_lead_bytes;
}  // namespace

LPSTR WINAPI dbcs_char_next(WORD codepage, LPCSTR p, DWORD) {
  if (codepage != g_lead_bytes.codepage) g_lead_bytes.load(codepage);
  if (!*p) return const_cast<LPSTR>(p);
  bool pair = g_lead_bytes.lead[static_cast<unsigned char>(*p)] && p[1] != '\0';
  return const_cast<LPSTR>(p + (pair ? 2 : 1));
}

}  // namespace zevo
