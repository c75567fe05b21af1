// A question with answers of its own besides Cancel: a task dialog with a
// button per answer, or, where the system has none (comctl32 before version
// 6), a message box whose Yes and No stand for the first two answers, named
// in its text.
#pragma once

#include <windows.h>

namespace lumora {

// The index of the answer chosen, or -1 for Cancel or closing. cancel_text
// names Cancel in the message box's list.
int run_choice_dialog(HWND owner, const wchar_t* text, const wchar_t* caption,
                      const wchar_t* const* answers, int count, const wchar_t* cancel_text);

}  // namespace lumora
