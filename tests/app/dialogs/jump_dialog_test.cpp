// The jump dialog: its template (resource IDD_JUMP) lets typed characters
// reach the line field only when they are digits, with "Go!" the default
// button; the dialog ends with a line of the document, and refuses a field
// that names none with a message that gives the range, staying open with
// the field's text selected until the user goes or cancels.
#include "app/dialogs/jump_dlg.h"
#include "app/res/resource_ids.h"
#include "base/win/dlg_impl.h"
#include "tests/app/dialogs/dialog_driver.h"
#include "tests/app/res/language_resources.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace lumora_test {
namespace {

// The dialog with nothing of its own but the field's text at OK.
class JumpTemplate : public zevo::DlgImpl {
 public:
  JumpTemplate() : DlgImpl(IDD_JUMP) {}
  std::wstring text;  // the field at OK

 protected:
  bool on_ok() override {
    text = window_text(GetDlgItem(hwnd(), IDC_JUMP_LINE));
    return true;
  }
};

TEST(JumpDialog, TheLineFieldTakesOnlyTypedDigits) {
  struct Case {
    const wchar_t* typed;
    const wchar_t* field;
  } cases[] = {
      {L"120", L"120"}, {L"1a2B3", L"123"}, {L"-5", L"5"}, {L" 4.5", L"45"}, {L"abc", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    JumpTemplate dlg;
    LRESULT default_id = 0;
    DialogDriver driver(IDC_JUMP_LINE, [&](HWND dialog) {
      default_id = SendMessageW(dialog, DM_GETDEFID, 0, 0);
      HWND field = GetDlgItem(dialog, IDC_JUMP_LINE);
      SetFocus(field);
      for (const wchar_t* p = c.typed; *p; ++p)
        SendMessageW(field, WM_CHAR, *p, 1);
      // Enter goes to the default button.
      PostMessageW(field, WM_KEYDOWN, VK_RETURN, 1);
    });
    EXPECT_EQ(dlg.go_modal(nullptr), IDOK);
    ASSERT_TRUE(driver.acted());
    EXPECT_EQ(HIWORD(default_id), DC_HASDEFID);
    EXPECT_EQ(LOWORD(default_id), IDOK);
    EXPECT_EQ(dlg.text, c.field);
  }
}

TEST(JumpDialog, GoWithALineOfTheDocumentEndsWithThatLine) {
  const struct {
    const wchar_t* field;
    int line;
  } cases[] = {{L"1", 1}, {L"1234", 1234}, {L" 12 ", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    lumora::JumpDlg dlg(nullptr, 1234);
    DialogDriver driver(IDC_JUMP_LINE, [&](HWND dialog) {
      SetDlgItemTextW(dialog, IDC_JUMP_LINE, c.field);
      press(dialog, IDOK);
    });
    EXPECT_EQ(dlg.go_modal(nullptr), IDOK);
    ASSERT_TRUE(driver.acted());
    EXPECT_EQ(dlg.line(), c.line);
  }
}

// The message box's own text: its one static control with a text.
std::wstring box_text(HWND box) {
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, ARRAYSIZE(name));
    const std::wstring text = window_text(child);
    if (std::wstring(name) == L"Static" && !text.empty()) return text;
  }
  return L"";
}

TEST(JumpDialog, AFieldThatNamesNoLineIsRefusedWithTheRangeAndKeptSelected) {
  const std::wstring range = japanese_locale() ? L"1 から 1234 までの行番号を入力してください。"
                                               : L"Enter a line number from 1 to 1234.";
  // Set as a paste would: the field's digits-only style stops typing alone.
  for (const wchar_t* field : {L"0", L"1235", L"", L"12x", L"99999999999"}) {
    SCOPED_TRACE(field);
    lumora::JumpDlg dlg(nullptr, 1234);
    std::wstring caption, message, kept;
    DWORD selection = 0;
    bool focused = false;
    auto is_jump = [](HWND d) { return find_control(d, IDC_JUMP_LINE) && IsWindowEnabled(d); };
    DialogDriver driver({
        {is_jump,
         [&](HWND dialog) {
           SetDlgItemTextW(dialog, IDC_JUMP_LINE, field);
           press(dialog, IDOK);
         }},
        {[](HWND d) { return !find_control(d, IDC_JUMP_LINE); },
         [&](HWND box) {
           caption = window_text(box);
           message = box_text(box);
           press(box, IDOK);
         }},
        {is_jump,
         [&](HWND dialog) {
           HWND line = GetDlgItem(dialog, IDC_JUMP_LINE);
           kept = window_text(line);
           selection = static_cast<DWORD>(SendMessageW(line, EM_GETSEL, 0, 0));
           focused = GetFocus() == line;
           press(dialog, IDCANCEL);
         }},
    });
    EXPECT_EQ(dlg.go_modal(nullptr), IDCANCEL);
    ASSERT_TRUE(driver.acted());
    EXPECT_EQ(caption, L"Lumora");
    EXPECT_EQ(message, range);
    // Still open with the text as it was, all of it selected for typing over.
    EXPECT_EQ(kept, field);
    EXPECT_TRUE(focused);
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), kept.length());
    EXPECT_EQ(dlg.line(), 0);
  }
}

}  // namespace
}  // namespace lumora_test
