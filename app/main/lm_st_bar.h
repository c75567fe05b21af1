// The main window's status bar: the caret position at the left, then the
// short name of the file's character set and its line-end style at fixed
// widths on the right. The two right-hand texts are kept so that they are
// written again whenever the parts are laid out anew.
#pragma once

#include "base/win/controls.h"

namespace lumora {

class LmStBar : public zevo::StatusBar {
 public:
  enum Part { kPosition = 0, kCharset = 1, kLineEnd = 2 };

  // Lays the three parts out over the bar's width (the width of "BBBBB" for
  // the character set, "BBBBM" for the line end) and writes the two texts;
  // the bar's height, 0 when it is hidden.
  int auto_resize(bool maximised);

  // text: a static text that outlives the bar (CsInfo::short_name).
  void set_cs(const wchar_t* text);
  // 0 CR, 1 LF, 2 CRLF; anything else shows nothing.
  void set_lb(int line_end);
  void set_text(Part part, const wchar_t* text);
  void show(bool visible);

  static const wchar_t* line_end_name(int line_end);

 private:
  const wchar_t* charset_ = nullptr;  // not owned: static
  int line_end_ = 2;
};

}  // namespace lumora
