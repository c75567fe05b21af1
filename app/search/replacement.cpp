#include "app/search/replacement.h"

namespace lumora {
namespace {

// Group g of the match, when it took part in it.
void append_group(const wchar_t* line, const OnigRegion& region, int g, zevo::String& out) {
  if (g >= region.num_regs || region.beg[g] < 0) return;
  const int begin = region.beg[g] / 2;  // byte offsets of UTF-16 units
  out.append(line + begin, region.end[g] / 2 - begin);
}

}  // namespace

void expand_replacement(const wchar_t* pattern, const wchar_t* line, const OnigRegion& region,
                        zevo::String& out) {
  const wchar_t* copied = pattern;  // the start of the units still to copy as they are
  const wchar_t* p = pattern;
  for (; *p; ++p) {
    if (*p != L'$' || !p[1]) continue;
    const wchar_t next = p[1];
    int group = -1;
    if (next == L'&') {
      group = 0;
    } else if (next >= L'0' && next <= L'9') {
      group = next - L'0';
    } else if (next != L'$') {
      ++p;  // "$x" stays as it is
      continue;
    }
    out.append(copied, static_cast<int>(p - copied));
    if (group < 0) {
      out.append(L'$');
    } else {
      append_group(line, region, group, out);
    }
    ++p;
    copied = p + 1;
  }
  out.append(copied, static_cast<int>(p - copied));
}

}  // namespace lumora
