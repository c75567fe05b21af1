// Where the find dialog goes so that it leaves the match it found in sight,
// as the find dialogs of Windows do: a dialog that does not cover the match
// stays; one that does moves straight up above it or straight down below
// it, whichever needs the shorter move and fits on the monitor's work area.
// Window-free: screen rectangles in, a rectangle out.
#pragma once

#include <windows.h>

namespace lumora {

// The dialog's new rectangle (its size unchanged). When neither side fits,
// the side with more room, kept inside the work area even if it then still
// covers part of the match.
RECT dialog_off_match(const RECT& dialog, const RECT& match, const RECT& work);

}  // namespace lumora
