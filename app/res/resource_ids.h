// Identifiers of the program's resources, shared by the resource scripts of
// every language and by the code that loads them. Plain macros: the resource
// compiler reads this header too.
#ifndef LUMORA_APP_RES_RESOURCE_IDS_H_
#define LUMORA_APP_RES_RESOURCE_IDS_H_

// The main window's menu, its accelerator table and the program's icon.
#define IDR_MAIN_MENU 103
#define IDR_MAIN_ACCELERATORS 103
#define IDI_MAIN_ICON 103

// Positions of the submenus refilled at run time: the File menu's Recent
// Files and the View menu's Document Type, inside top-level menus 0 and 3.
#define MENU_POS_FILE 0
#define MENU_POS_EDIT 1
#define MENU_POS_SEARCH 2
#define MENU_POS_VIEW 3
#define MENU_POS_RECENT_FILES 8
#define MENU_POS_DOCUMENT_TYPE 5

// Commands of the menu and the accelerator table.
#define IDM_REOPEN 40002
#define IDM_NEW_FILE 40004
#define IDM_OPEN 40005
#define IDM_SAVE 40006
#define IDM_SAVE_AS 40007
#define IDM_EXIT 40008
#define IDM_UNDO 40009
#define IDM_REDO 40010
#define IDM_CUT 40011
#define IDM_COPY 40012
#define IDM_PASTE 40013
#define IDM_DELETE 40014
#define IDM_SELECT_ALL 40015
#define IDM_FIND 40016
#define IDM_FIND_NEXT 40017
#define IDM_FIND_PREV 40018
#define IDM_NO_WRAP 40019
#define IDM_WRAP_WIDTH 40020
#define IDM_WRAP_WINDOW 40021
#define IDM_SETTINGS 40022
#define IDM_JUMP 40023
#define IDM_INSERT_DATE_TIME 40024
#define IDM_NEXT_WINDOW 40026
#define IDM_PREV_WINDOW 40027
#define IDM_GREP 40028
#define IDM_STATUS_BAR 40032
// View > Font... and the zoom of the View menu's Zoom submenu.
#define IDM_FONT 40040
#define IDM_ZOOM_IN 40041
#define IDM_ZOOM_OUT 40042
#define IDM_ZOOM_RESET 40043
// View > Break between words: rows of both wrapping modes end between words.
#define IDM_BREAK_WORDS 40045
// The Help menu: the list of keyboard shortcuts (F1) and the About box.
#define IDM_HELP_KEYS 40050
#define IDM_ABOUT 40051
// The entries filled at run time: recent file n is IDM_MRU_FIRST + n (room for
// 100, five times the list's 20 slots), document type n is
// IDM_DOCTYPE_FIRST + n (every id from there up). Every other command is
// below IDM_MRU_FIRST: one above would be taken for a recent file or a type.
#define IDM_MRU_FIRST 40200
#define IDM_MRU_LAST 40299
#define IDM_DOCTYPE_FIRST 40300

// The string table.
#define IDS_ASK_SAVE 1
#define IDS_APP_NAME 2
#define IDS_SAVE_FAILED 3
#define IDS_FILTER_ALL_FILES 4
#define IDS_FILTER_TEXT_FILES 5
#define IDS_OPEN_FAILED 6
#define IDS_DEFAULT_DOCTYPE 7
#define IDS_NOT_FOUND 8
#define IDS_REPLACED_COUNT 9
#define IDS_CONFIRM_REMOVE 10
// What a save would change that the user did not touch.
#define IDS_LOSS_HEAD 20
#define IDS_LOSS_ITEM 21
#define IDS_LOSS_MORE 22
#define IDS_SAVE_ANYWAY 23
#define IDS_CHOOSE_CHARSET 24
#define IDS_INEXACT_QUESTION 25
#define IDS_REOPEN_OTHER 26
#define IDS_MIXED_QUESTION 27
#define IDS_REASON_REQUESTED 28
#define IDS_REASON_BOM 29
#define IDS_REASON_ESCAPE 30
#define IDS_REASON_UTF5 31
#define IDS_REASON_CODING 32
#define IDS_REASON_GUESS 33
#define IDS_REASON_ANSI 34
#define IDS_CANCEL_BUTTON 35
#define IDS_REASON_UCHARDET 36
#define IDS_REASON_VALID_UTF8 37
#define IDS_REASON_DAMAGED_UTF8 38
// The head of the question above for one character.
#define IDS_LOSS_HEAD_ONE 40
// The font dialog's choice could not be written into the layout file.
#define IDS_LAYOUT_WRITE_FAILED 50
// The open file changed or removed by another program, and a save over it.
#define IDS_OUTSIDE_RELOAD_QUESTION 160
#define IDS_OUTSIDE_RELOAD_OR_KEEP 161
#define IDS_OUTSIDE_GONE 162
#define IDS_OUTSIDE_OVERWRITE_QUESTION 163
#define IDS_OUTSIDE_RELOAD 164
#define IDS_OUTSIDE_KEEP_SHOWN 165
#define IDS_OUTSIDE_RELOAD_LOSE 166
#define IDS_OUTSIDE_KEEP_MINE 167
#define IDS_OUTSIDE_OVERWRITE 168
// Read-only files and why a save failed: the title's mark, the question
// before a save over a read-only file, each cause's message with the file's
// name, the system's text with its number for the rest, and the offer of
// Save As that ends each.
#define IDS_SAVE_AS_BUTTON 180
#define IDS_READ_ONLY_TITLE 181
#define IDS_READ_ONLY_SAVE 182
#define IDS_SAVE_OFFER 183
#define IDS_SAVE_DENIED 184
#define IDS_SAVE_DISK_FULL 185
#define IDS_SAVE_FOLDER_GONE 186
#define IDS_SAVE_LOCKED 187
#define IDS_SAVE_SYSTEM_ERROR 188
#define IDS_SAVE_ERROR_NUMBER 189

// A large file loading: the status bar's progress (the percent read).
#define IDS_LOADING_PROGRESS 200
// Long commands: the progress each shows in the status bar ("%d" the
// percentage), and the quiet note after the user stopped one.
#define IDS_WORK_REPLACING 220
#define IDS_WORK_SAVING 221
#define IDS_WORK_SEARCHING 222
#define IDS_REPLACE_STOPPED 230
#define IDS_SAVE_STOPPED 231
#define IDS_SEARCH_STOPPED 232

// The Help menu: the About box's version line ("%ls" the version), the
// shortcuts list's columns, and its rows for the keys that have no menu
// item ("keys\tcommand" rows, one a line).
#define IDS_ABOUT_VERSION 400
#define IDS_SHORTCUTS_COLUMN_KEYS 401
#define IDS_SHORTCUTS_COLUMN_COMMAND 402
#define IDS_SHORTCUTS_MORE 403

// Replace All ran out of memory and changed nothing.
#define IDS_REPLACE_ALL_NO_MEMORY 100

// The settings file could not be written in its place (beside the program
// or in the user's own folder).
#define IDS_SETTINGS_WRITE_FAILED 130
// An editing command that did not fit in memory (the document is as it
// was): a change, an undo, a redo, and a paste whose clipboard text could
// not be read.
#define IDS_EDIT_NO_MEMORY 110
#define IDS_UNDO_NO_MEMORY 111
#define IDS_REDO_NO_MEMORY 112
#define IDS_CLIPBOARD_NO_MEMORY 113

// Recovery copies: the start-up dialog's texts, what a damaged copy or a
// failed restore says.
#define IDS_RECOVERY_DAMAGED 140
#define IDS_RECOVERY_UNTITLED 141
#define IDS_RECOVERY_COLUMN_FILE 142
#define IDS_RECOVERY_COLUMN_TIME 143
#define IDS_RECOVERY_COLUMN_SIZE 144
#define IDS_RECOVERY_SIZE 145
#define IDS_RECOVERY_READ_FAILED 146

// Dialogs: the extensions of the platform's Open and Save As dialogs, the
// reopen dialog, the modeless find/replace dialog, the jump dialog, the
// settings dialog and its small dialog that names a new document type.
#define IDD_OPEN_EXTENSION 105
#define IDD_SAVE_EXTENSION 106
#define IDD_REOPEN 107
#define IDD_FIND 108
#define IDD_JUMP 109
#define IDD_CONFIG 110
#define IDD_NEW_DOCTYPE 111
// The start-up dialog that offers the recovery copies of ended processes.
#define IDD_RECOVERY 112
// The Help menu's dialogs: the About box and the keyboard shortcuts.
#define IDD_ABOUT 114
#define IDD_SHORTCUTS 115

// Texts built into the program for the About box: the licence (LICENSE) and
// the third-party notices (scripts/third_party_notices), as RCDATA in UTF-8.
#define IDR_LICENSE_TEXT 116
#define IDR_THIRD_PARTY_NOTICES 117

// Controls of the dialogs. 1119 is the platform's placeholder (stc32) for
// its own controls inside an Open or Save As extension.
#define IDC_FILE_DIALOG_CONTROLS 1119
#define IDC_CHARSET 1002
#define IDC_LINE_END 1003
#define IDC_FIND_TEXT 1004
#define IDC_REPLACE_TEXT 1005
#define IDC_IGNORE_CASE 1006
#define IDC_REGEXP 1007
#define IDC_FIND_PREV 1008
#define IDC_FIND_NEXT 3
#define IDC_REPLACE 4
#define IDC_REPLACE_ALL 5
#define IDC_JUMP_LINE 1007
#define IDC_REOPEN_REASON 1040

// The About box: the program's name with its version, and the licence with
// the third-party notices; the shortcuts' list.
#define IDC_ABOUT_VERSION 1300
#define IDC_ABOUT_NOTICES 1301
#define IDC_SHORTCUTS_LIST 1302

// The recovery dialog: its list of copies, its Discard button and its text
// (Restore is IDOK, Later IDCANCEL).
#define IDC_RECOVERY_LIST 1100
#define IDC_RECOVERY_DISCARD 1101
#define IDC_RECOVERY_TEXT 1102

// The settings dialog: the common settings, then the document types.
#define IDC_MRU_NUM 1010
#define IDC_UNDO_INFINITE 1011
#define IDC_UNDO_LIMITED 1012
#define IDC_UNDO_COUNT 1013
#define IDC_TXT_FILTER 1014
#define IDC_GREP_EXE 1015
#define IDC_DOCTYPE_PATTERN 1018
#define IDC_DOCTYPE_KEYWORD 1019
#define IDC_DOCTYPE_LIST 1020
#define IDC_DOCTYPE_ADD 1021
#define IDC_DOCTYPE_LAYOUT 1022
#define IDC_DOCTYPE_DEL 1023
#define IDC_EDIT_KEYWORD 1024
#define IDC_EDIT_LAYOUT 1025
#define IDC_OPEN_SAME 1026
#define IDC_COUNT_LETTERS 1027
#define IDC_NEWFILE_CHARSET 1028
#define IDC_NEWFILE_LB 1029
#define IDC_REMEMBER_SIZE 1030
#define IDC_REMEMBER_POS 1031
#define IDC_COUNT_POSITIONS 1032
#define IDC_NEWFILE_DOCTYPE 1033
#define IDC_USE_UCHARDET 1034
// The shown document type's editing rules.
#define IDC_DOCTYPE_KEEP_INDENT 1220
#define IDC_DOCTYPE_SPACES_FOR_TAB 1221
// The new document type's dialog: the same numbers as two buttons of the
// settings dialog, which is no clash in a dialog of its own.
#define IDC_NEW_DOCTYPE_NAME 1025
#define IDC_NEW_DOCTYPE_EXT 1026

// Search as Windows users expect: the Replace command (Ctrl+H), the find
// dialog's further options and the notes of a search that wrapped around.
#define IDM_REPLACE 40044
#define IDC_WHOLE_WORD 1200
#define IDC_WRAP_AROUND 1201
#define IDC_IN_SELECTION 1202
#define IDS_PASSED_END 300
#define IDS_PASSED_START 301

#endif  // LUMORA_APP_RES_RESOURCE_IDS_H_
