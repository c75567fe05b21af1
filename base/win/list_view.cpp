/*
 * Loads string-table texts into wide strings and inserts list view columns titled with them.
 */
#include "base/win/list_view.h"

#include "base/string.h"

#include <commctrl.h>

namespace zevo {

std::wstring string_table_text(unsigned id) {
  String text;
  text.load_resource(id);
  return std::wstring(text.c_str(), text.length());
}

void add_list_column(HWND list, int index, unsigned title_id, int width) {
  std::wstring text = string_table_text(title_id);
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  // pszText is not const, hence &text[0]; for an empty title it points at the terminator.
  column.pszText = &text[0];
  column.cx = width;
  column.iSubItem = index;
  ListView_InsertColumn(list, index, &column);
}

}  // namespace zevo
