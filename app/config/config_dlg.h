// The settings dialog (resource IDD_CONFIG): the common settings of a
// ConfigManager and its document types, each type's pattern, keyword file,
// layout file and editing rules. Types are added (a small dialog of its own
// names them), removed, and their files opened for editing in a new
// instance of the program.
//
// The dialog edits copies of the types; the manager sees nothing until OK,
// when on_ok writes every setting into it and replaces its types by the
// copies. Cancel leaves the manager as it was.
//
// A text field or file list the user did not change keeps the stored value
// whole at OK: only what the user touched is read back from the controls
// (and cut to the field's length), so that a value longer than a field, or
// a file name the list cannot show, survives a dialog merely confirmed.
#pragma once

#include "app/config/config_manager.h"
#include "base/app.h"
#include "base/string.h"
#include "base/win/dlg_impl.h"

#include <windows.h>

namespace lumora {

class ConfigDlg : public zevo::DlgImpl {
 public:
  // Starts the program on a type file: gets the argument text, the quoted
  // full path.
  using Launcher = void (*)(const zevo::String& arguments);

  // Over cfg, with copies of its document types; launch starts the editor
  // for the "edit" buttons.
  explicit ConfigDlg(ConfigManager& cfg, Launcher launch = &zevo::launch_new_process);
  ~ConfigDlg() override;

 protected:
  void on_init() override;
  bool on_ok() override;
  bool on_command(UINT code, UINT id, HWND control) override;

 private:
  using DocType = ConfigManager::DocType;

  // The type at index i of the list box (the i-th after the built-in one);
  // null outside the list.
  DocType* type_at(int i) const;
  void show_type(const DocType& t);
  void store_type(DocType& t);
  // The type's editing rules (keep the indent, spaces for Tab): two check
  // boxes, read back whatever they show.
  void show_edit_rules(const DocType& t);
  void store_edit_rules(DocType& t);
  void on_selection_change();
  void on_newdoctype();
  void remove_current_type();
  void edit_type_file(int list_id);
  void enable_undo_count();

  int current_ = -1;    // list-box index of the type the controls show; -1: none
  ConfigManager& cfg_;  // not owned
  // A copy of the built-in type, then copies of the others. The built-in one
  // is never shown nor removed, so that every removal unlinks a type after
  // it, and its name is the new-file type list's first entry, so that a
  // position in that list is an index here.
  ConfigManager::DocTypes types_;
  Launcher launch_;
  // What the fields showed when they were filled (the pattern's and the
  // file lists' when the current type was shown): a field still showing it
  // is untouched.
  zevo::String shown_filter_, shown_grep_, shown_pattern_;
  int shown_keyword_ = -1, shown_layout_ = -1;
};

}  // namespace lumora
