// Small helpers for the report-style list views of the program's dialogs
// (the recovery copies, the keyboard shortcuts) and the string-table texts
// they show.
#pragma once

#include <windows.h>

#include <string>

namespace zevo {

// A text of this module's string table in the thread's language; empty when
// there is none.
std::wstring string_table_text(unsigned id);

// Adds column `index` to a report-style list view, titled with the string
// table's text title_id, width pixels wide.
void add_list_column(HWND list, int index, unsigned title_id, int width);

}  // namespace zevo
