// Windows of a registered class: messages reach the right object through its
// thunk, commands fall back to DefWindowProcW, the loop ends with its own
// window only, derived cleanup runs, and thunks are given back.
#include "base/win/window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace {

constexpr wchar_t kClass[] = L"Lumora Test Wnd";
constexpr UINT kRecord = WM_APP + 1;      // the object records wparam
constexpr UINT kCloseOther = WM_APP + 2;  // closes the window in lparam
constexpr UINT_PTR kTimeout = 1;          // a timer that gives up on a loop

void register_test_class() {
  static const bool registered = [] {
    WNDCLASSEXW wc = {};
    wc.lpszClassName = kClass;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    return zevo::WndImpl::register_class(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
}

class TestWnd : public zevo::WndImpl {
 public:
  TestWnd() : WndImpl(kClass, WS_OVERLAPPEDWINDOW, 0) {}
  ~TestWnd() override { destroy(); }  // while on_destroy is still this class's

  std::vector<WPARAM> recorded;
  std::vector<UINT> commands;
  UINT handled_command = 0;  // on_command returns true for this id only
  void* create_param = nullptr;
  HWND seen_handle = nullptr;  // the handle as on_message saw it
  int destroyed = 0;
  bool* destroyed_flag = nullptr;  // set by on_destroy, outlives the object
  bool timed_out = false;
  std::vector<const char*> events;  // what happened while a loop ran

  using WndImpl::create;
  bool create() { return create(L"test", nullptr, 10, 10, 200, 100, nullptr); }

 protected:
  void on_create(CREATESTRUCTW* cs) override { create_param = cs->lpCreateParams; }
  void on_destroy() override {
    ++destroyed;
    if (destroyed_flag) *destroyed_flag = true;
  }
  bool on_command(UINT id, HWND) override {
    commands.push_back(id);
    return id == handled_command;
  }
  LRESULT on_message(UINT msg, WPARAM wp, LPARAM lp) override {
    switch (msg) {
      case kRecord:
        recorded.push_back(wp);
        seen_handle = hwnd();
        return 0;
      case kCloseOther:
        events.push_back(IsWindow(reinterpret_cast<HWND>(lp)) ? "other alive" : "other gone");
        PostMessageW(hwnd(), WM_CLOSE, 0, 0);
        return 0;
      case WM_TIMER:
        if (wp == kTimeout) {
          timed_out = true;
          destroy();
        }
        return 0;
      default:
        return WndImpl::on_message(msg, wp, lp);
    }
  }
};

TEST(WndImpl, EachObjectReceivesOnlyItsOwnMessagesAndItsCreationParameter) {
  register_test_class();
  TestWnd one, two;
  int param = 0;
  ASSERT_TRUE(one.create(L"one", nullptr, 0, 0, 100, 100, &param));
  ASSERT_TRUE(two.create());
  EXPECT_EQ(one.create_param, &param);
  EXPECT_EQ(two.create_param, nullptr);
  ASSERT_NE(one.hwnd(), two.hwnd());

  SendMessageW(one.hwnd(), kRecord, 1, 0);
  SendMessageW(two.hwnd(), kRecord, 2, 0);
  SendMessageW(one.hwnd(), kRecord, 3, 0);
  EXPECT_EQ(one.recorded, (std::vector<WPARAM>{1, 3}));
  EXPECT_EQ(two.recorded, (std::vector<WPARAM>{2}));
  EXPECT_EQ(one.seen_handle, one.hwnd());
  EXPECT_EQ(two.seen_handle, two.hwnd());
}

TEST(WndImpl, CommandsGoToOnCommandAndUnhandledOnesToDefWindowProc) {
  register_test_class();
  TestWnd wnd;
  ASSERT_TRUE(wnd.create());
  wnd.handled_command = 100;
  for (UINT id : {100u, 200u}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(SendMessageW(wnd.hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0), 0);
    EXPECT_TRUE(IsWindow(wnd.hwnd()));
  }
  EXPECT_EQ(wnd.commands, (std::vector<UINT>{100, 200}));
}

TEST(WndImpl, AWindowCanBeCreatedAgainAfterItsDestruction) {
  register_test_class();
  TestWnd wnd;
  for (int round = 1; round <= 2; ++round) {
    ASSERT_TRUE(wnd.create());
    HWND handle = wnd.hwnd();
    SendMessageW(handle, kRecord, round, 0);
    wnd.destroy();
    EXPECT_EQ(wnd.hwnd(), nullptr);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(wnd.destroyed, round);
  }
  EXPECT_EQ(wnd.recorded, (std::vector<WPARAM>{1, 2}));
}

TEST(WndImpl, DeletingADerivedObjectRunsItsOnDestroy) {
  register_test_class();
  bool destroyed = false;
  HWND handle;
  {
    TestWnd wnd;
    ASSERT_TRUE(wnd.create());
    handle = wnd.hwnd();
    wnd.destroyed_flag = &destroyed;
  }
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(IsWindow(handle));
}

// A class that leaves its window to the base destructor: the window still
// goes, and nothing reaches the half-destroyed object.
class CarelessWnd : public zevo::WndImpl {
 public:
  explicit CarelessWnd(bool* destroyed)
      : WndImpl(kClass, WS_OVERLAPPEDWINDOW, 0), destroyed_(destroyed) {}

 protected:
  void on_destroy() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

TEST(WndImpl, AWindowLeftToTheBaseDestructorIsDestroyedWithoutCallingTheObject) {
  register_test_class();
  bool destroyed = false;
  HWND handle;
  {
    CarelessWnd wnd(&destroyed);
    ASSERT_TRUE(wnd.create(L"careless", nullptr, 0, 0, 100, 100, nullptr));
    handle = wnd.hwnd();
  }
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_FALSE(destroyed);
}

TEST(WndImpl, TheLoopEndsWhenItsOwnWindowIsDestroyedAndNotForAnother) {
  register_test_class();
  TestWnd main, other;
  ASSERT_TRUE(main.create());
  ASSERT_TRUE(other.create());
  HWND other_handle = other.hwnd();
  // In order: the other window closes, main notes whether it is gone and
  // closes itself, which ends the loop.
  PostMessageW(other_handle, WM_CLOSE, 0, 0);
  PostMessageW(main.hwnd(), kCloseOther, 0, reinterpret_cast<LPARAM>(other_handle));
  SetTimer(main.hwnd(), kTimeout, 5000, nullptr);
  EXPECT_EQ(main.run_message_loop(), 0);
  EXPECT_FALSE(main.timed_out);
  EXPECT_EQ(main.events, (std::vector<const char*>{"other gone"}));
  EXPECT_EQ(other.hwnd(), nullptr);
  EXPECT_EQ(main.hwnd(), nullptr);
  EXPECT_EQ(other.destroyed, 1);
  EXPECT_EQ(main.destroyed, 1);
}

TEST(WndImpl, ALoopWithoutAWindowReturnsAtOnce) {
  TestWnd wnd;
  EXPECT_EQ(wnd.run_message_loop(), -1);
}

// Each thunk is its own VirtualAlloc'd region: committed and executable while
// its window lives (it is then the window procedure), free after the object.
TEST(WndImpl, ThunkMemoryIsGivenBackWhenObjectsEnd) {
  register_test_class();
  constexpr int kMany = 2000;
  int executable = 0;
  int freed = 0;
  for (int i = 0; i < kMany; ++i) {
    void* thunk;
    {
      TestWnd wnd;
      if (!wnd.create()) break;
      thunk = reinterpret_cast<void*>(GetWindowLongW(wnd.hwnd(), GWL_WNDPROC));
      MEMORY_BASIC_INFORMATION info = {};
      VirtualQuery(thunk, &info, sizeof info);
      if (info.State == MEM_COMMIT && info.Protect == PAGE_EXECUTE_READWRITE) ++executable;
    }
    MEMORY_BASIC_INFORMATION info = {};
    VirtualQuery(thunk, &info, sizeof info);
    if (info.State == MEM_FREE) ++freed;
  }
  EXPECT_EQ(executable, kMany);
  EXPECT_EQ(freed, kMany);
}

// Sizes above the system's smallest overlapped window, which would win over
// the ones asked for; the expected place comes from the rectangles as made.
TEST(Window, CenterOnMeetsTheCentreOfTheOtherWindowOrOfTheWorkAreaKeepingTheSize) {
  register_test_class();
  TestWnd big, small;
  ASSERT_TRUE(big.create(L"big", nullptr, 50, 40, 601, 451, nullptr));
  for (HWND other : {big.hwnd(), static_cast<HWND>(nullptr)}) {
    SCOPED_TRACE(other != nullptr);
    ASSERT_TRUE(small.create(L"small", nullptr, 0, 0, 301, 200, nullptr));
    RECT outer, before, after;
    if (other) {
      GetWindowRect(other, &outer);
    } else {
      ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &outer, 0));
    }
    GetWindowRect(small.hwnd(), &before);
    small.center_on(other);
    GetWindowRect(small.hwnd(), &after);
    int width = before.right - before.left;
    int height = before.bottom - before.top;
    EXPECT_EQ(after.left, outer.left + (outer.right - outer.left - width) / 2);
    EXPECT_EQ(after.top, outer.top + (outer.bottom - outer.top - height) / 2);
    EXPECT_EQ(after.right - after.left, width);
    EXPECT_EQ(after.bottom - after.top, height);
    EXPECT_NE(after.left, before.left);
    small.destroy();
  }
}

TEST(Window, BringToFrontMakesTheWindowTheForegroundOne) {
  register_test_class();
  TestWnd first, second;
  ASSERT_TRUE(first.create(L"first", nullptr, 0, 0, 200, 150, nullptr));
  ASSERT_TRUE(second.create(L"second", nullptr, 40, 40, 200, 150, nullptr));
  ShowWindow(first.hwnd(), SW_SHOW);
  ShowWindow(second.hwnd(), SW_SHOW);
  for (TestWnd* wnd : {&first, &second, &first}) {
    wnd->bring_to_front();
    EXPECT_EQ(GetForegroundWindow(), wnd->hwnd());
  }
}

// A window whose pre_translate hands the loop's messages to an accelerator
// table: the keys of the table reach on_command as their commands, through
// the loop, and the window closes after the last one.
class AcceleratorWnd : public TestWnd {
 public:
  AcceleratorWnd(HACCEL table, UINT last) : table_(table), last_(last) {}

  bool pre_translate(MSG* msg) override { return TranslateAcceleratorW(hwnd(), table_, msg) != 0; }

 protected:
  bool on_command(UINT id, HWND control) override {
    TestWnd::on_command(id, control);
    if (id == last_) destroy();
    return true;
  }

 private:
  HACCEL table_;  // not owned
  UINT last_;
};

// The thread's keyboard state with Ctrl held, as TranslateAcceleratorW reads
// it (GetKeyState); the state before is put back at the end. Posted key
// messages leave that state alone, so a posted Ctrl would not count.
class CtrlHeld {
 public:
  CtrlHeld() {
    GetKeyboardState(before_);
    BYTE held[256];
    GetKeyboardState(held);
    held[VK_CONTROL] = held[VK_LCONTROL] = 0x80;
    SetKeyboardState(held);
  }
  CtrlHeld(const CtrlHeld&) = delete;
  CtrlHeld& operator=(const CtrlHeld&) = delete;
  ~CtrlHeld() { SetKeyboardState(before_); }

 private:
  BYTE before_[256];
};

// The key-down message's lParam: one stroke of the key's scan code.
LPARAM key_down_lparam(UINT vk) {
  return 1 | static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) << 16);
}

// With Ctrl held, the Ctrl entries fire and the plain F5 does not: the
// modifiers of an entry must be the ones held.
TEST(WndImpl, AcceleratorsFireTheirCommands) {
  register_test_class();
  ACCEL entries[] = {
      {FVIRTKEY | FCONTROL, 'F', 40001},
      {FVIRTKEY | FCONTROL, VK_F3, 40002},
      {FVIRTKEY, VK_F5, 40003},
  };
  HACCEL table = CreateAcceleratorTableW(entries, 3);
  ASSERT_NE(table, nullptr);
  {
    AcceleratorWnd wnd(table, 40002);
    ASSERT_TRUE(wnd.create());
    CtrlHeld ctrl;
    for (UINT vk : {UINT{'F'}, UINT{VK_F5}, UINT{'G'}, UINT{VK_F3}})
      PostMessageW(wnd.hwnd(), WM_KEYDOWN, vk, key_down_lparam(vk));
    SetTimer(wnd.hwnd(), kTimeout, 5000, nullptr);
    EXPECT_EQ(wnd.run_message_loop(), 0);
    EXPECT_FALSE(wnd.timed_out);
    EXPECT_EQ(wnd.commands, (std::vector<UINT>{40001, 40002}));
  }
  DestroyAcceleratorTable(table);
}

}  // namespace
