// The Open dialog: the platform's file-open dialog extended (template
// IDD_OPEN_EXTENSION) by a list of every character set that can be read,
// "AutoDetect" first and selected; the initial name starts selected, so that
// a name typed replaces it. The record lives for one call of the
// caller; the hook reaches it through a process-wide pointer set just before
// the platform dialog runs.
#pragma once

#include "app/dialogs/file_dialog_run.h"
#include "base/text/charset_list.h"

#include <windows.h>

namespace lumora {

class OpenFileDlg {
 public:
  explicit OpenFileDlg(const zevo::CharSetList& list);
  OpenFileDlg(const OpenFileDlg&) = delete;
  OpenFileDlg& operator=(const OpenFileDlg&) = delete;

  // Runs the dialog over owner with the filter block (filter_block.h) and
  // the initial name (null for none; see set_initial_name); true when the
  // user chose a file.
  bool do_modal(HWND owner, const wchar_t* filter_block, const wchar_t* initial_name);

  // The chosen path (after a run that returned true).
  const wchar_t* file_name() const { return file_name_; }
  // Index into the list of the chosen character set; 0 ("AutoDetect") until
  // a choice is read.
  int charset_index() const { return charset_index_; }

 private:
  static UINT_PTR CALLBACK hook(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
  static OpenFileDlg* running_;  // the record of the dialog on screen, or null

  const zevo::CharSetList& list_;  // not owned
  wchar_t file_name_[kFileNameUnits];
  int charset_index_ = 0;
};

}  // namespace lumora
