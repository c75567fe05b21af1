// The temporary host window: a plain top-level window that holds one edit
// control, loads the file named on the command line (with the character set
// and line asked for) and shows it, titled "Lumora - <file>". It stands where
// the main window will stand, with the same start_up / show_up / message-loop
// steps.
#pragma once

#include "base/path.h"
#include "base/string.h"
#include "base/win/window.h"
#include "editor/view/sv_edit.h"

#include <windows.h>

class HostWindow : public zevo::WndImpl {
 public:
  HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  ~HostWindow() override;

  // Creates the window and the edit control and loads file (none when
  // empty) in character set charset (0: detected), then puts the caret on
  // line `line` (1-based; 0 or less: the start). False when there is no
  // window; a file that cannot be read leaves the document empty.
  bool start_up(const zevo::Path& file, int charset, int line);
  void show_up();

 protected:
  void on_create(CREATESTRUCTW* cs) override;
  LRESULT on_message(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void load(const zevo::Path& file, int charset);
  void apply_keywords(const zevo::Path& file);

  scrivel::SvEdit edit_;
};
