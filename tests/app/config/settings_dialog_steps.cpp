/*
 * Drives dialogs with window messages and builds steps for a DialogDriver. Commands and text are
 * sent synchronously, while each step ends with a posted press, so its action returns before the
 * dialog reacts.
 */
#include "tests/app/config/settings_dialog_steps.h"

#include "app/res/resource_ids.h"

namespace lumora_test {

void command(HWND dialog, int id, WORD code) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, code),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void type_into(HWND dialog, int id, const std::wstring& text) {
  SetDlgItemTextW(dialog, id, text.c_str());
}

bool is_settings_dialog(HWND dialog) {
  return find_control(dialog, IDC_MRU_NUM) != nullptr;
}

DialogDriver::Step name_new_type(const std::wstring& name, const std::wstring& extension,
                                 int button) {
  // The second test keeps this step off a dialog that holds IDC_MRU_NUM. The action copies its
  // strings, since it runs after this function has returned.
  return {[](HWND d) { return find_control(d, IDC_NEW_DOCTYPE_NAME) && !is_settings_dialog(d); },
          [=](HWND d) {
            type_into(d, IDC_NEW_DOCTYPE_NAME, name);
            type_into(d, IDC_NEW_DOCTYPE_EXT, extension);
            press(d, button);
          }};
}

DialogDriver::Step answer_question(int button, std::wstring* text, std::wstring* caption) {
  return {[](HWND d) { return find_control(d, IDYES) != nullptr; },
          [=](HWND d) {
            if (caption) *caption = window_text(d);
            // Text is appended, so earlier content stays; both pointers must outlive the step.
            if (text) {
              // The message box's texts: the question (and no icon here).
              for (HWND c = GetWindow(d, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                wchar_t kind[16] = {};
                GetClassNameW(c, kind, 16);
                if (lstrcmpiW(kind, L"Static") == 0) *text += window_text(c);
              }
            }
            press(d, button);
          }};
}

}  // namespace lumora_test
