// The Save As dialog: the platform's file-save dialog extended (template
// IDD_SAVE_EXTENSION) by a list of the character sets that can be written
// and a list of the line ends, both starting at the current file's values,
// and the current name selected. As with the Open dialog, the hook reaches the record through a
// process-wide pointer set just before the platform dialog runs.
#pragma once

#include "app/dialogs/file_dialog_run.h"
#include "base/text/charset_list.h"

#include <windows.h>

namespace lumora {

class SaveFileDlg {
 public:
  // charset_index: the current file's index into list; line_end: its line
  // end (0 CR, 1 LF, 2 CRLF). A character set not offered for saving starts
  // the list at its first entry; a value that is no line end starts at CRLF.
  SaveFileDlg(const zevo::CharSetList& list, int charset_index, int line_end);
  SaveFileDlg(const SaveFileDlg&) = delete;
  SaveFileDlg& operator=(const SaveFileDlg&) = delete;

  // Runs the dialog over owner with the filter block (filter_block.h) and
  // the initial name (null for none; see set_initial_name); true when the
  // user chose a file. The results are read when the user confirms.
  bool do_modal(HWND owner, const wchar_t* filter_block, const wchar_t* initial_name);

  const wchar_t* file_name() const { return file_name_; }
  int charset_index() const { return charset_index_; }
  int line_end() const { return line_end_; }

 private:
  static UINT_PTR CALLBACK hook(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
  static SaveFileDlg* running_;  // the record of the dialog on screen, or null

  void on_init(HWND dlg) const;
  void on_file_ok(HWND dlg);

  const zevo::CharSetList& list_;  // not owned
  wchar_t file_name_[kFileNameUnits];
  int charset_index_;
  int line_end_;
};

}  // namespace lumora
