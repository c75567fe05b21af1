// One run of the platform's Open or Save As dialog with an extension
// template and a hook procedure, over a file-name buffer of kFileNameUnits.
// The platform dialog moves the current directory to the folder the user
// browsed to; the run puts it back, so that relative paths keep meaning what
// they meant before.
#pragma once

#include <windows.h>

namespace lumora {

// The record's file name buffer, zero included.
constexpr int kFileNameUnits = MAX_PATH;

// Copies name into buffer (kFileNameUnits units) when it fits with its zero
// unit; true then. A null name, or one too long for the buffer, leaves the
// buffer empty: a cut path would name another file, which Save As would
// then offer to write. The dialog then starts in the current directory.
bool set_initial_name(wchar_t* buffer, const wchar_t* name);

enum class FileDialogKind { kOpen, kSave };

struct FileDialogRequest {
  FileDialogKind kind;
  HWND owner;
  const wchar_t* filter_block;  // see filter_block.h
  wchar_t* file_name;           // kFileNameUnits units: in the initial name, out the chosen path
  UINT template_id;             // the extension template in the program's resources
  DWORD flags;                  // OFN_...
  LPOFNHOOKPROC hook;
};

// For a hook procedure: once the platform dialog is ready (CDN_INITDONE),
// selects the whole text of its file name box, so that a name typed
// replaces the initial one instead of joining it ("a.txtprog.c"). Call it
// with every message of the hook; true for a message that was its own.
bool select_name_when_ready(HWND hook_dialog, UINT msg, LPARAM lp);

// Runs the dialog (no initial folder: the one of the initial name, or the
// current directory) with the first filter selected, then restores the
// current directory whatever the result. True when the user chose a file.
bool run_file_dialog(const FileDialogRequest& request);

}  // namespace lumora
