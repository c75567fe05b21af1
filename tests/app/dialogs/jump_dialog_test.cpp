// The jump dialog's template (resource IDD_JUMP; its class belongs to the
// main window): typed characters reach the line field only when they are
// digits, and "Go!" is the default button that ends the dialog with IDOK.
#include "app/res/resource_ids.h"
#include "base/win/dlg_impl.h"
#include "tests/app/dialogs/dialog_driver.h"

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

}  // namespace
}  // namespace lumora_test
