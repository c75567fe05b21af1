// The character-set list of the file and reopen dialogs: a drop-down list of
// the long names of the CharSetList entries that carry one type bit, in list
// order, so that the k-th item stands for the k-th such entry.
#pragma once

#include "base/text/charset_list.h"

#include <windows.h>

namespace lumora {

// Fills the empty combo box `combo` with the entries carrying `bit` and
// selects the item of list entry `index`. When that entry is not offered
// (its type lacks the bit, or index is not an index of the list) the first
// item is selected instead, so that the dialog never starts without a
// choice.
void fill_charset_combo(HWND combo, const zevo::CharSetList& list, unsigned bit, int index);

// The list index the selected item stands for; `fallback` when nothing is
// selected (an empty list).
int selected_charset(HWND combo, const zevo::CharSetList& list, unsigned bit, int fallback);

}  // namespace lumora
