// What the settings-dialog tests do to the dialog and its small dialogs, as
// a user would: commands sent the way the controls send them, and driver
// steps that answer the new type's dialog and the removal's question.
#pragma once

#include "tests/app/dialogs/dialog_driver.h"

#include <windows.h>

#include <string>

namespace lumora_test {

// WM_COMMAND from control id with the notification code, as the control
// sends it; returns when the dialog has handled it.
void command(HWND dialog, int id, WORD code = BN_CLICKED);
// The field's new text, as if typed.
void type_into(HWND dialog, int id, const std::wstring& text);

bool is_settings_dialog(HWND dialog);

// Fills in the new type's dialog with a name and an extension and ends it
// with button.
DialogDriver::Step name_new_type(const std::wstring& name, const std::wstring& extension,
                                 int button = IDOK);
// Answers the removal's question with button (IDYES, IDNO), keeping its text
// and caption where given.
DialogDriver::Step answer_question(int button, std::wstring* text = nullptr,
                                   std::wstring* caption = nullptr);

}  // namespace lumora_test
