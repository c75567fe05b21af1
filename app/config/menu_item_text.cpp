#include "app/config/menu_item_text.h"

#include "app/res/resource_number_text.h"
#include "app/res/resource_ids.h"

#include <cwchar>

namespace lumora {

namespace {

// Ten items have a key of their own, as in the platform's programs: the
// digits 1 to 9, then the 0 of 10.
constexpr int kKeyedItems = 10;

}  // namespace

zevo::String numbered_menu_text(int position, const wchar_t* name) {
  wchar_t number[16];
  const int n = position + 1;
  if (n < kKeyedItems) {
    std::swprintf(number, 16, L"&%d ", n);
  } else if (n == kKeyedItems) {
    std::swprintf(number, 16, L"1&0 ");
  } else {
    std::swprintf(number, 16, L"%d ", n);
  }
  zevo::String text(number);
  // A menu takes "&" for the access key's mark; "&&" shows one.
  for (const wchar_t* p = name; *p; ++p) {
    if (*p == L'&') text.append(L"&", 1);
    text.append(p, 1);
  }
  return text;
}

zevo::String wrap_width_menu_text(int width) {
  return resource_number_text(width == 1 ? IDS_WRAP_AT_ONE : IDS_WRAP_AT_WIDTH, width);
}

}  // namespace lumora
