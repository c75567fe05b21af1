/*
 * Puts a question with custom answers to the user and returns the index of the one chosen. It
 * tries the task dialog first and turns the pressed button's id back into an index. When
 * TaskDialogIndirect is absent or its call fails, control falls through to a message box, whose
 * text gets a line for each of the first two answers and one for Cancel. No state is kept between
 * calls.
 */
#include "app/main/choice_dialog_win.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace lumora {

namespace {

// Answer i has the button id 100 + i, which keeps the answers clear of the system's small ids such
// as IDCANCEL, 2.
constexpr int kFirstAnswerId = 100;

using TaskDialogIndirectFn = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// TaskDialogIndirect exists only in comctl32 version 6, which the program's
// manifest asks for; looked up at run time so that the program still starts
// where it is missing.
TaskDialogIndirectFn task_dialog_function() {
  HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
  if (!comctl) comctl = LoadLibraryW(L"comctl32.dll");
  return comctl ? reinterpret_cast<TaskDialogIndirectFn>(
                      reinterpret_cast<void*>(GetProcAddress(comctl, "TaskDialogIndirect")))
                : nullptr;
}

// The answers' texts without their "&" mnemonics and trailing "...".
std::wstring plain(const wchar_t* answer) {
  // Each "&" goes wherever it stands, and all dots at the end go: "Save &As..." becomes "Save As".
  std::wstring out;
  for (const wchar_t* p = answer; *p; ++p)
    if (*p != L'&') out += *p;
  while (!out.empty() && out.back() == L'.')
    out.pop_back();
  return out;
}

}  // namespace

int run_choice_dialog(HWND owner, const wchar_t* text, const wchar_t* caption,
                      const wchar_t* const* answers, int count, const wchar_t* cancel_text) {
  if (TaskDialogIndirectFn task_dialog = task_dialog_function()) {
    std::vector<TASKDIALOG_BUTTON> buttons(count);
    for (int i = 0; i < count; ++i)
      buttons[i] = TASKDIALOG_BUTTON{kFirstAnswerId + i, answers[i]};
    TASKDIALOGCONFIG config = {};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
    config.pszWindowTitle = caption;
    config.pszMainIcon = TD_WARNING_ICON;
    config.pszContent = text;
    config.cButtons = static_cast<UINT>(count);
    config.pButtons = buttons.data();
    config.nDefaultButton = kFirstAnswerId;
    // Starts as Cancel. With three answers, id 102 gives 2, while IDCANCEL lies outside 100 to 102
    // and gives -1.
    int pressed = IDCANCEL;
    if (SUCCEEDED(task_dialog(&config, &pressed, nullptr, nullptr))) {
      return pressed >= kFirstAnswerId && pressed < kFirstAnswerId + count
                 ? pressed - kFirstAnswerId
                 : -1;
    }
  }
  // Yes, No and Cancel, each named after its answer.
  const wchar_t* names[] = {L"Yes", L"No"};
  std::wstring shown = text;
  shown += L"\n";
  for (int i = 0; i < count && i < 2; ++i)
    shown += L"\n" + std::wstring(names[i]) + L": " + plain(answers[i]);
  shown += L"\n" + std::wstring(L"Cancel") + L": " + plain(cancel_text);
  const UINT type = (count >= 2 ? MB_YESNOCANCEL : MB_OKCANCEL) | MB_ICONWARNING;
  switch (MessageBoxW(owner, shown.c_str(), caption, type)) {
    case IDYES:
    case IDOK:
      return 0;
    case IDNO:
      return 1;
    default:
      return -1;
  }
}

}  // namespace lumora
