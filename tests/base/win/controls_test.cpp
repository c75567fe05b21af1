// The status bar fits its parent and reports its height and usable width; a
// combo box selects an item by its text and keeps the selection otherwise.
#include "base/win/controls.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// A top-level window of a system class to put the controls in, destroyed at
// the end with them.
class Parent {
 public:
  Parent()
      : wnd_(CreateWindowExW(0, L"STATIC", L"parent", WS_OVERLAPPEDWINDOW, 20, 20, 500, 300,
                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {}
  ~Parent() {
    if (wnd_) DestroyWindow(wnd_);
  }
  Parent(const Parent&) = delete;
  Parent& operator=(const Parent&) = delete;
  HWND get() const { return wnd_; }
  int client_width() const {
    RECT r;
    GetClientRect(wnd_, &r);
    return r.right - r.left;
  }

 private:
  HWND wnd_;
};

TEST(StatusBar, FitsItsParentAndLeavesRoomForTheGripUnlessMaximised) {
  Parent parent;
  ASSERT_NE(parent.get(), nullptr);
  zevo::StatusBar bar;
  ASSERT_TRUE(bar.create(parent.get()));
  EXPECT_TRUE(bar.visible());
  EXPECT_EQ(GetParent(bar.hwnd()), parent.get());
  EXPECT_EQ(GetDlgCtrlID(bar.hwnd()), zevo::StatusBar::kControlId);
  EXPECT_EQ(bar.width(), parent.client_width() - 15);

  SetWindowPos(parent.get(), nullptr, 0, 0, 640, 300, SWP_NOMOVE | SWP_NOZORDER);
  for (bool maximised : {false, true}) {
    SCOPED_TRACE(maximised);
    int height = bar.auto_resize(maximised);
    RECT r;
    GetWindowRect(bar.hwnd(), &r);
    EXPECT_GT(height, 0);
    EXPECT_EQ(height, r.bottom - r.top);
    EXPECT_EQ(bar.width(), parent.client_width() - (maximised ? 0 : 15));
  }
}

TEST(StatusBar, CreateFailsWithoutAParent) {
  zevo::StatusBar bar;
  EXPECT_FALSE(bar.create(nullptr));
  EXPECT_FALSE(bar.visible());
  EXPECT_EQ(bar.hwnd(), nullptr);
}

TEST(ComboBox, SelectsAnItemByItsTextAndKeepsTheSelectionForAnUnknownText) {
  Parent parent;
  ASSERT_NE(parent.get(), nullptr);
  HWND control = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100,
                                 parent.get(), nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(control, nullptr);
  for (const wchar_t* item : {L"alpha", L"beta", L"Gamma", L"alphabet"}) {
    SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  zevo::ComboBox combo;
  combo.set_handle(control);
  struct Case {
    const wchar_t* text;
    LRESULT selected;  // the selection after select (text)
  } cases[] = {
      {L"beta", 1}, {L"delta", 1}, {L"gamma", 2}, {L"alph", 2}, {L"alphabet", 3}, {L"alpha", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    combo.select(c.text);
    EXPECT_EQ(SendMessageW(control, CB_GETCURSEL, 0, 0), c.selected);
  }
}

}  // namespace
