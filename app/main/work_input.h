// What becomes of the user's input while a long command runs on the main
// thread (long_work.h): the window goes on painting, moving and resizing,
// and scrolls under the wheel, but nothing that could change the document,
// the caret or the selection, or start another command, gets through; Esc
// asks the command to stop.
//
//   keys, characters, input-method text ........ ignored   (Esc: stop)
//   mouse buttons in the windows ............... ignored
//   clicks on the menu bar and the system menu . ignored   (no command starts)
//   the caption, the frame, the window buttons,
//   the scroll bars, the wheel, mouse moves .... let through
//
// Ignored input is dropped, not held: a user who typed while waiting would
// otherwise find the keys applied to a text that is not the one they saw.
// Files dropped on the window are held (the pump leaves WM_DROPFILES in the
// queue) and open after the command. Window-free: a function of the message
// alone, for a thread hook to apply.
#pragma once

#include <windows.h>

namespace lumora {

enum class WorkInput { kPass, kIgnore, kStop };

WorkInput work_input(UINT message, WPARAM wp);

}  // namespace lumora
