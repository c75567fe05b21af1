// Dialogs from the test program's resources (win_tests.rc): a modal one
// returns the code given to end, Escape closes it only when on_cancel lets
// it, and a modeless one gets its keys through the loop's pre_translate.
#include "base/win/dlg_impl.h"
#include "base/win/window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace {

constexpr UINT kDialog = 200;         // IDD_TEST in win_tests.rc
constexpr UINT kEdit = 201;           // IDC_TEST_EDIT
constexpr UINT kEnd = WM_APP + 1;     // the dialog ends itself with wparam
constexpr UINT kEscape = WM_APP + 2;  // the dialog posts Escape to its edit box
constexpr UINT_PTR kTimeout = 1;

class TestDlg : public zevo::DlgImpl {
 public:
  TestDlg() : DlgImpl(kDialog) {}
  ~TestDlg() override { end(IDCANCEL); }  // while on_destroy is still this class's

  bool cancel_closes = true;
  std::vector<UINT> posted_on_init;  // kEnd / kEscape, posted in this order
  int end_with = 0;
  int cancels = 0;
  int destroyed = 0;
  bool open_at_end = false;         // whether the window existed when kEnd came
  HWND close_on_destroy = nullptr;  // a window to close when the dialog goes
  bool* destroyed_flag = nullptr;   // set by on_destroy, outlives the object

 protected:
  void on_init() override {
    for (UINT msg : posted_on_init)
      PostMessageW(hwnd(), msg, end_with, 0);
    SetTimer(hwnd(), kTimeout, 5000, nullptr);
  }
  void on_destroy() override {
    ++destroyed;
    if (destroyed_flag) *destroyed_flag = true;
    if (close_on_destroy) PostMessageW(close_on_destroy, WM_CLOSE, 0, 0);
  }
  bool on_cancel() override {
    ++cancels;
    return cancel_closes;
  }
  bool on_message(UINT msg, WPARAM wp, LPARAM) override {
    switch (msg) {
      case kEscape:
        // To the focused control, as a key press would go; the dialog manager
        // turns it into IDCANCEL.
        // kEnd comes after the key, to a dialog that Escape may have closed.
        PostMessageW(GetDlgItem(hwnd(), kEdit), WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageW(hwnd(), kEnd, wp, 0);
        return true;
      case kEnd:
        open_at_end = IsWindow(hwnd()) != FALSE;
        end(static_cast<int>(wp));
        return true;
      case WM_TIMER:
        if (wp == kTimeout) end(-2);
        return true;
      default:
        return false;
    }
  }
};

TEST(DlgImpl, AModalDialogReturnsTheCodeGivenToEnd) {
  for (int code : {IDOK, IDCANCEL, 42}) {
    SCOPED_TRACE(code);
    TestDlg dlg;
    dlg.posted_on_init = {kEnd};
    dlg.end_with = code;
    EXPECT_EQ(dlg.go_modal(nullptr), code);
    EXPECT_EQ(dlg.end_code(), code);
    EXPECT_FALSE(dlg.is_modeless());
    EXPECT_EQ(dlg.hwnd(), nullptr);
    EXPECT_EQ(dlg.destroyed, 1);
  }
}

TEST(DlgImpl, EscapeClosesAModalDialogOnlyWhenOnCancelAllows) {
  struct Case {
    bool cancel_closes;
    INT_PTR result;
  } cases[] = {{true, IDCANCEL}, {false, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cancel_closes);
    TestDlg dlg;
    dlg.cancel_closes = c.cancel_closes;
    dlg.posted_on_init = {kEscape};
    dlg.end_with = 7;
    EXPECT_EQ(dlg.go_modal(nullptr), c.result);
    EXPECT_EQ(dlg.cancels, 1);
    EXPECT_EQ(dlg.open_at_end, !c.cancel_closes);
  }
}

// The main window of the loop hands every message to the dialog first, as the
// program's main window does for its find dialog; without that, Escape never
// becomes IDCANCEL and the dialog stays until the timeout.
class MainWnd : public zevo::WndImpl {
 public:
  MainWnd() : WndImpl(L"Lumora Test Dlg Main", WS_OVERLAPPEDWINDOW, 0) {}
  ~MainWnd() override { destroy(); }
  zevo::Window* dialog = nullptr;  // not owned; null: no pre_translate for it

  bool pre_translate(MSG* msg) override { return dialog && dialog->pre_translate(msg); }
};

TEST(DlgImpl, AModelessDialogGetsEscapeThroughTheLoopsPreTranslate) {
  static const bool registered = [] {
    WNDCLASSEXW wc = {};
    wc.lpszClassName = L"Lumora Test Dlg Main";
    return zevo::WndImpl::register_class(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
  for (bool forwarded : {true, false}) {
    SCOPED_TRACE(forwarded);
    MainWnd main;
    ASSERT_TRUE(main.create(L"main", nullptr, 0, 0, 200, 100, nullptr));
    TestDlg dlg;
    dlg.close_on_destroy = main.hwnd();  // the loop ends with the dialog
    dlg.posted_on_init = {kEscape};
    dlg.end_with = 7;
    if (forwarded) main.dialog = &dlg;
    ASSERT_NE(dlg.create_modeless(main.hwnd()), nullptr);
    EXPECT_TRUE(dlg.is_modeless());
    EXPECT_EQ(main.run_message_loop(), 0);
    EXPECT_EQ(dlg.end_code(), forwarded ? IDCANCEL : 7);
    EXPECT_EQ(dlg.cancels, forwarded ? 1 : 0);
    EXPECT_EQ(dlg.hwnd(), nullptr);
    EXPECT_EQ(dlg.destroyed, 1);
  }
}

TEST(DlgImpl, DeletingADerivedDialogRunsItsOnDestroy) {
  bool destroyed = false;
  HWND handle;
  {
    TestDlg dlg;
    dlg.destroyed_flag = &destroyed;
    handle = dlg.create_modeless(nullptr);
    ASSERT_NE(handle, nullptr);
  }
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(IsWindow(handle));
}

}  // namespace
