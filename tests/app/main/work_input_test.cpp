// What the user's input does while a long command runs: Esc stops it, what
// could change the text or start a command is ignored, the window's own
// handling (moving, sizing, scrolling, painting) goes on.
#include "app/main/work_input.h"

#include <gtest/gtest.h>

namespace {

using lumora::WorkInput;

// The verdict comes from the message and its wParam alone, with no window or queue, so each row
// stands by itself. Only the press of Esc stops; its release is ignored, so one keystroke does not
// ask twice.
TEST(WorkInput, EscapeStopsKeysAndClicksAreIgnoredTheFrameAndWheelPass) {
  struct Case {
    const char* what;
    UINT message;
    // What this holds depends on the message: a virtual key for WM_KEYDOWN, a character for
    // WM_CHAR, a hit-test code for WM_NCLBUTTONDOWN.
    WPARAM wp;
    WorkInput verdict;
  };
  // WM_NCLBUTTONDOWN appears with both verdicts, so the message alone cannot decide: HTMENU and
  // HTSYSMENU would open a menu and its commands, while HTCAPTION, HTBOTTOMRIGHT and HTVSCROLL
  // only move, size or scroll. HTCLOSE passes too, since the main window itself holds a close
  // until the running command has ended.
  const Case cases[] = {
      {"Esc", WM_KEYDOWN, VK_ESCAPE, WorkInput::kStop},
      {"Esc released", WM_KEYUP, VK_ESCAPE, WorkInput::kIgnore},
      {"a letter key", WM_KEYDOWN, 'A', WorkInput::kIgnore},
      {"a character", WM_CHAR, L'a', WorkInput::kIgnore},
      {"Alt+F4, Alt for the menu", WM_SYSKEYDOWN, VK_F4, WorkInput::kIgnore},
      {"a system character", WM_SYSCHAR, L'f', WorkInput::kIgnore},
      {"an input method's text", WM_IME_COMPOSITION, 0, WorkInput::kIgnore},
      {"an input method's character", WM_IME_CHAR, 0x65E5, WorkInput::kIgnore},
      {"a click in the text", WM_LBUTTONDOWN, MK_LBUTTON, WorkInput::kIgnore},
      {"a double click", WM_LBUTTONDBLCLK, MK_LBUTTON, WorkInput::kIgnore},
      {"the right button (context menu)", WM_RBUTTONUP, 0, WorkInput::kIgnore},
      {"a side button", WM_XBUTTONDOWN, 0, WorkInput::kIgnore},
      {"the menu bar", WM_NCLBUTTONDOWN, HTMENU, WorkInput::kIgnore},
      {"the system menu's icon", WM_NCLBUTTONDOWN, HTSYSMENU, WorkInput::kIgnore},
      {"the caption's right button", WM_NCRBUTTONDOWN, HTCAPTION, WorkInput::kIgnore},
      {"the caption, to move", WM_NCLBUTTONDOWN, HTCAPTION, WorkInput::kPass},
      {"the frame, to size", WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, WorkInput::kPass},
      {"the close button", WM_NCLBUTTONDOWN, HTCLOSE, WorkInput::kPass},
      {"the scroll bar", WM_NCLBUTTONDOWN, HTVSCROLL, WorkInput::kPass},
      {"the wheel", WM_MOUSEWHEEL, 0, WorkInput::kPass},
      {"a mouse move", WM_MOUSEMOVE, 0, WorkInput::kPass},
      {"a paint", WM_PAINT, 0, WorkInput::kPass},
      {"a timer", WM_TIMER, 1, WorkInput::kPass},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lumora::work_input(c.message, c.wp), c.verdict) << c.what;
}

}  // namespace
