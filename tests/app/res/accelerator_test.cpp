// The accelerator table of the main window: every key of the table and
// nothing else, shared by both languages.
#include "app/res/resource_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include <windows.h>

namespace {

using Key = std::tuple<BYTE, WORD, WORD>;  // modifiers, virtual key, command

// Returns the table's entries sorted by modifiers, then key, then command, so a comparison doesn't
// depend on the order in the resource. Duplicates are kept, so a key entered twice makes the
// result differ from a list that has it once.
std::vector<Key> keys_of(HACCEL table) {
  // With a null buffer the call copies nothing and returns the number of entries, which sizes the
  // vector for the second call.
  std::vector<ACCEL> entries(CopyAcceleratorTableW(table, nullptr, 0));
  CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
  std::vector<Key> keys;
  for (const ACCEL& entry : entries) {
    // FNOINVERT doesn't affect which keystroke matches, so it is masked out: Ctrl stored as 0x0B
    // (FVIRTKEY, FNOINVERT, FCONTROL) becomes 0x09, equal to kCtrl.
    keys.emplace_back(static_cast<BYTE>(entry.fVirt & ~FNOINVERT), entry.key, entry.cmd);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

// FVIRTKEY makes the key field a virtual-key code instead of a character code, so 'A' here means
// the A key.
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShift = FVIRTKEY | FSHIFT;

TEST(Accelerators, TheTableHoldsEveryKeyOfTheMainWindowAndNoOther) {
  HACCEL table =
      LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAIN_ACCELERATORS));
  ASSERT_NE(table, nullptr);
  std::vector<Key> expected = {
      {kCtrl, '1', IDM_NO_WRAP},
      {kCtrl, '2', IDM_WRAP_WIDTH},
      {kCtrl, '3', IDM_WRAP_WINDOW},
      {kCtrl, 'A', IDM_SELECT_ALL},
      {kCtrl, 'C', IDM_COPY},
      {kCtrl, VK_INSERT, IDM_COPY},
      {kCtrl, 'F', IDM_FIND},
      {kCtrl, 'H', IDM_REPLACE},
      {kCtrl, 'G', IDM_GREP},
      {kCtrl, 'J', IDM_JUMP},
      {kCtrl, 'N', IDM_NEW_FILE},
      {kCtrl, 'O', IDM_OPEN},
      {kCtrl, 'R', IDM_REOPEN},
      {FVIRTKEY | FALT, VK_RETURN, IDM_REOPEN},
      {kCtrl, 'S', IDM_SAVE},
      {kCtrl | FSHIFT, 'S', IDM_SAVE_AS},
      {kCtrl, 'V', IDM_PASTE},
      {kShift, VK_INSERT, IDM_PASTE},
      {kCtrl, 'X', IDM_CUT},
      {kShift, VK_DELETE, IDM_CUT},
      {kCtrl, 'Y', IDM_REDO},
      {kCtrl, 'Z', IDM_UNDO},
      {FVIRTKEY, VK_F3, IDM_FIND_NEXT},
      {kShift, VK_F3, IDM_FIND_PREV},
      {kCtrl, VK_F4, IDM_EXIT},
      {FVIRTKEY, VK_F5, IDM_INSERT_DATE_TIME},
      {FVIRTKEY, VK_F1, IDM_HELP_KEYS},
      {kCtrl, VK_TAB, IDM_NEXT_WINDOW},
      {kCtrl | FSHIFT, VK_TAB, IDM_PREV_WINDOW},
      // Plus with and without Shift (US: Shift+=, Japanese: Shift+;), the
      // keypad's keys too.
      {kCtrl, VK_OEM_PLUS, IDM_ZOOM_IN},
      {kCtrl | FSHIFT, VK_OEM_PLUS, IDM_ZOOM_IN},
      {kCtrl, VK_ADD, IDM_ZOOM_IN},
      {kCtrl, VK_OEM_MINUS, IDM_ZOOM_OUT},
      {kCtrl, VK_SUBTRACT, IDM_ZOOM_OUT},
      {kCtrl, '0', IDM_ZOOM_RESET},
      {kCtrl, VK_NUMPAD0, IDM_ZOOM_RESET},
  };
  // Must use the same order as keys_of, since the vectors are compared element by element.
  std::sort(expected.begin(), expected.end());
  std::vector<Key> keys = keys_of(table);
  EXPECT_EQ(keys, expected);
  // Delete alone belongs to the edit control.
  for (const Key& key : keys) {
    // Only the unmodified key is ruled out: Shift+Delete carries FSHIFT too, so it passes.
    EXPECT_FALSE(std::get<0>(key) == FVIRTKEY && std::get<1>(key) == VK_DELETE);
  }
  DestroyAcceleratorTable(table);
}

TEST(Accelerators, TheTableIsLanguageNeutral) {
  HMODULE module = GetModuleHandleW(nullptr);
  const WORD neutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
  EXPECT_NE(
      FindResourceExW(module, RT_ACCELERATOR, MAKEINTRESOURCEW(IDR_MAIN_ACCELERATORS), neutral),
      nullptr);
  // This lookup names no language, and takes the name before the type, the reverse of
  // FindResourceExW.
  EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(IDR_MAIN_ACCELERATORS), RT_ACCELERATOR),
            nullptr);
}

}  // namespace
