// The keys of an accelerator table that the message loop asks the table
// about: never fewer than the table translates, and no plain typing.
#include "base/win/accel_keys.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

enum Held { kNone = 0, kCtrlHeld = 1, kAltHeld = 2, kShiftHeld = 4 };

// The thread's keyboard state with the given modifiers held (and no other),
// as GetKeyState reads it; the state before comes back at the end.
class KeysHeld {
 public:
  explicit KeysHeld(int held) {
    GetKeyboardState(before_);
    BYTE state[256] = {};
    if (held & kCtrlHeld) state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
    if (held & kAltHeld) state[VK_MENU] = state[VK_LMENU] = 0x80;
    if (held & kShiftHeld) state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
    SetKeyboardState(state);
  }
  KeysHeld(const KeysHeld&) = delete;
  KeysHeld& operator=(const KeysHeld&) = delete;
  ~KeysHeld() { SetKeyboardState(before_); }

 private:
  BYTE before_[256];
};

MSG key_message(UINT message, WPARAM key) {
  MSG msg = {};
  msg.message = message;
  msg.wParam = key;
  msg.lParam = 1;
  return msg;
}

// A table of the kinds the main window has: Ctrl+letter, a plain function
// key with a Shift twin, Alt+Enter, Ctrl+Alt, and Shift alone.
const ACCEL kEntries[] = {
    {FVIRTKEY | FCONTROL, 'A', 40001},          {FVIRTKEY, VK_F3, 40002},
    {FVIRTKEY | FSHIFT, VK_F3, 40003},          {FVIRTKEY | FALT, VK_RETURN, 40004},
    {FVIRTKEY | FCONTROL | FALT, 'Q', 40005},   {FVIRTKEY | FSHIFT, VK_INSERT, 40006},
    {FVIRTKEY | FCONTROL | FSHIFT, 'S', 40007},
};

class AcceleratorKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table_ = CreateAcceleratorTableW(const_cast<ACCEL*>(kEntries), ARRAYSIZE(kEntries));
    ASSERT_NE(table_, nullptr);
  }
  void TearDown() override { DestroyAcceleratorTable(table_); }

  HACCEL table_ = nullptr;
};

TEST_F(AcceleratorKeysTest, AsksAboutTheKeysOfEntriesWhoseCtrlAndAltAreHeld) {
  const zevo::AcceleratorKeys keys(table_);
  struct Case {
    UINT message;
    WPARAM key;
    int held;
    bool asked;
  } cases[] = {
      {WM_KEYDOWN, 'B', kNone, false},       // in no entry
      {WM_KEYDOWN, 'A', kNone, false},       // typed: its entry needs Ctrl
      {WM_KEYDOWN, 'A', kShiftHeld, false},  // a capital letter
      {WM_KEYDOWN, 'A', kCtrlHeld, true},
      {WM_KEYDOWN, 'A', kCtrlHeld | kShiftHeld, true},
      {WM_KEYDOWN, VK_F3, kNone, true},
      {WM_KEYDOWN, VK_INSERT, kNone, true},  // Shift is the table's to judge
      {WM_SYSKEYDOWN, VK_RETURN, kAltHeld, true},
      {WM_SYSKEYDOWN, VK_RETURN, kNone, false},  // F10 held, say
      {WM_KEYDOWN, VK_RETURN, kNone, false},
      {WM_KEYDOWN, 'Q', kCtrlHeld, false},
      {WM_KEYDOWN, 'Q', kCtrlHeld | kAltHeld, true},
      {WM_KEYDOWN, VK_CONTROL, kCtrlHeld, false},
      {WM_CHAR, 'a', kNone, false},  // the table has no character entry
      {WM_KEYUP, 'A', kCtrlHeld, false},
      {WM_MOUSEMOVE, 'A', kCtrlHeld, false},
  };
  for (const Case& c : cases) {
    KeysHeld held(c.held);
    EXPECT_EQ(keys.may_translate(key_message(c.message, c.key)), c.asked)
        << "message " << c.message << " key " << c.key << " held " << c.held;
  }
}

// Every key message the table itself translates, with every set of
// modifiers, is asked about: as the keyboard sends them, where a key with
// Alt held and Ctrl not comes as WM_SYSKEYDOWN (and F10 as one alone).
TEST_F(AcceleratorKeysTest, NeverSkipsAKeyTheTableTranslates) {
  HWND wnd = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(wnd, nullptr);
  const zevo::AcceleratorKeys keys(table_);
  int translated = 0;
  for (int held = 0; held < 8; ++held) {
    KeysHeld state(held);
    for (UINT message : {UINT{WM_KEYDOWN}, UINT{WM_SYSKEYDOWN}}) {
      if (message == WM_KEYDOWN && (held & kAltHeld) && !(held & kCtrlHeld)) continue;
      for (WPARAM key = 1; key < 256; ++key) {
        MSG msg = key_message(message, key);
        msg.hwnd = wnd;
        if (!TranslateAcceleratorW(wnd, table_, &msg)) continue;
        ++translated;
        EXPECT_TRUE(keys.may_translate(msg)) << "key " << key << " held " << held;
      }
    }
  }
  // The table's own keys were found (Wine and Windows differ on whether a
  // key is matched on a Shift the entry does not name; each entry at least
  // once).
  EXPECT_GE(translated, static_cast<int>(ARRAYSIZE(kEntries)));
  DestroyWindow(wnd);
}

TEST(AcceleratorKeys, AsksAboutCharactersOnlyForATableWithCharacterEntries) {
  ACCEL entries[] = {{0, 'a', 40001}, {FVIRTKEY | FCONTROL, 'B', 40002}};
  HACCEL table = CreateAcceleratorTableW(entries, 2);
  ASSERT_NE(table, nullptr);
  const zevo::AcceleratorKeys keys(table);
  EXPECT_TRUE(keys.may_translate(key_message(WM_CHAR, 'a')));
  EXPECT_TRUE(keys.may_translate(key_message(WM_SYSCHAR, 'a')));
  KeysHeld none(kNone);
  EXPECT_FALSE(keys.may_translate(key_message(WM_KEYDOWN, 'B')));
  DestroyAcceleratorTable(table);
}

TEST(AcceleratorKeys, WithoutATableAsksAboutNothing) {
  const zevo::AcceleratorKeys keys(nullptr);
  KeysHeld ctrl(kCtrlHeld);
  EXPECT_FALSE(keys.may_translate(key_message(WM_KEYDOWN, 'A')));
  EXPECT_FALSE(keys.may_translate(key_message(WM_CHAR, 'a')));
}

}  // namespace
