// The texts of the menu items made at run time: the recent files and the
// document types with number access keys ("&1 a.txt" ... "&9", then
// "1&0", later ones without a key), and the View menu's wrap item with the
// type's width ("&Wrap at 80 Letters\tCtrl+2"). Window-free: the wrap
// item's texts come from the string table, in the user's language.
#pragma once

#include "base/string.h"

namespace lumora {

// The item at position (from 0) of a numbered list, showing name; an "&"
// of the name shows as itself.
zevo::String numbered_menu_text(int position, const wchar_t* name);

// The wrap item for a wrap at width letters.
zevo::String wrap_width_menu_text(int width);

}  // namespace lumora
