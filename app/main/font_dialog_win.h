// View > Font...: the platform's font dialog, started from the document
// type's font, giving back what a layout file can hold of the choice: the
// face and the size in whole points (a layout has no key for a style or a
// script, so the dialog offers no script and the style is not kept).
#pragma once

#include <windows.h>

namespace lumora {

struct FontChoice {
  wchar_t face[LF_FACESIZE] = {};
  int points = 0;  // whole points, at least 1
};

// Runs the dialog owned by owner from font (its height in pixels). False
// when the user cancelled or the dialog could not be shown.
bool choose_font(HWND owner, const LOGFONTW& font, FontChoice* choice);

}  // namespace lumora
