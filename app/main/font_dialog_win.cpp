#include "app/main/font_dialog_win.h"

#include <commdlg.h>

#include <cwchar>

namespace lumora {

bool choose_font(HWND owner, const LOGFONTW& font, FontChoice* choice) {
  LOGFONTW chosen = font;
  CHOOSEFONTW cf = {};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = owner;
  cf.lpLogFont = &chosen;
  // Screen fonts only (the view draws on the screen); no vertical "@" faces,
  // which would draw the text on its side; no script list, which the layout
  // could not keep.
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOVERTFONTS | CF_NOSCRIPTSEL;
  if (!ChooseFontW(&cf) || chosen.lfFaceName[0] == L'\0') return false;
  std::wmemcpy(choice->face, chosen.lfFaceName, LF_FACESIZE);
  choice->face[LF_FACESIZE - 1] = L'\0';
  // iPointSize is in tenths of a point: 10.5 points are kept as 11.
  const int points = (cf.iPointSize + 5) / 10;
  choice->points = points > 0 ? points : 1;
  return true;
}

}  // namespace lumora
