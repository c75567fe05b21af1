// Fills and reads the character-set list of a dialog.
#include "app/dialogs/charset_combo.h"

namespace lumora {

void fill_charset_combo(HWND combo, const zevo::CharSetList& list, unsigned bit, int index) {
  for (unsigned i = 0; i < list.size(); ++i) {
    if (list[i].type & bit)
      SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(list[i].long_name));
  }
  // By position rather than by text: exact, whatever the names' case.
  int position = list.filtered_position(bit, index);
  SendMessageW(combo, CB_SETCURSEL, position >= 0 ? position : 0, 0);
}

int selected_charset(HWND combo, const zevo::CharSetList& list, unsigned bit, int fallback) {
  LRESULT position = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  int index = position == CB_ERR ? -1 : list.index_of_filtered(bit, static_cast<int>(position));
  return index >= 0 ? index : fallback;
}

}  // namespace lumora
