// How the view draws text: the font, the tab width, the colour slots and the
// special-character marks. A plain value, copied everywhere; nothing in it is
// owned. The configuration keeps one per document type (from its layout
// file); the view works from its own copy.
#pragma once

#include "base/object.h"

#include <windows.h>

namespace scrivel {

// Colour slots.
enum ColorSlot {
  kColorText = 0,            // ordinary text
  kColorComment = 1,         // comments
  kColorKeyword = 2,         // keywords
  kColorCommentKeyword = 3,  // keywords in comments: always drawn as comments
  kColorMarks = 4,           // the pen and the tab, line-end and end-of-file marks
  kColorBack = 5,            // the background
  kColorLineNumber = 6,      // line numbers
  kColorCount = 7
};

// Special-character marks, each drawn only while its flag is set.
enum MarkFlag {
  kShowEof = 0,        // "[EOF]" after the last line
  kShowLineEnd = 1,    // "/" after every other line
  kShowTab = 2,        // ">" at every tab
  kShowSpace = 3,      // a low open bracket under every space
  kShowWideSpace = 4,  // a flat box under every ideographic space
  kMarkCount = 5
};

class VConfig : public zevo::Object {
 public:
  VConfig();  // zeroed: no face, every colour black, no marks
  VConfig(const VConfig&) = default;
  VConfig& operator=(const VConfig&) = default;

  // The configuration the view starts with: FixedSys at 14 points for a
  // screen of logpixels_y dots per inch, tabs of 4, black on white, no marks.
  static VConfig built_in(int logpixels_y);

  LOGFONTW font;  // height already in pixels
  int font_size;  // the points the height came from
  int tab_step;   // tab width in letters; <= 0 is taken as 1
  COLORREF colors[kColorCount];
  bool marks[kMarkCount];
};

}  // namespace scrivel
