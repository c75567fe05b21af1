// The question before unsaved work is closed, replaced or reloaded, naming
// the document ("Save changes to a.txt?"), and the name an untitled
// document goes by, in the title bar and in that question. Window-free: the
// texts come from the string table, in the user's language.
#pragma once

#include "base/string.h"

namespace lumora {

// "Untitled" ["無題"].
zevo::String untitled_name();

// The question for the file whose name (without its folder) is file_name;
// null or empty for an untitled document.
zevo::String close_question_text(const wchar_t* file_name);

}  // namespace lumora
