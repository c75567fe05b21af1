// The program's one top-level window, class "Lumora MainWnd": it owns the
// configuration, the search manager, the edit control and the status bar,
// turns every command of the menu and the accelerators into calls on them,
// and shows the questions and the status bar of the open file, whose life
// (full path, character set, line end, findings, answers) a FileSession
// keeps and decides.
//
//   LumoraWnd ──owns──► ConfigManager (settings, types, recent files)
//             ├─owns──► SearchManager (modeless find/replace dialog)
//             ├─owns──► FileSession (the open file, window-free)
//             ├─owns──► SvEdit ──► Document, View
//             ├─owns──► LmStBar
//             └─owns──► OutsideChangeWatch (a thread: the file's folder)
//
// The other processes of the program find it by its class name: after every
// change of the recent files (each load and save) each of them is sent
// WM_APP and rebuilds its recent-files menu; after a font is chosen for a
// document type (its layout file rewritten) each is posted kLayoutChanged
// and reads its type's layout again; and Ctrl+Tab / Ctrl+Shift+Tab walk
// through them.
//
// The zoom (zoom.h) belongs to the window alone: it scales the type's font
// for this view and is never stored, so a new layout or a settings reload
// keeps it.
#pragma once

#include "app/config/config_manager.h"
#include "app/main/file_session.h"
#include "app/main/held_typing.h"
#include "app/main/lm_st_bar.h"
#include "app/main/outside_change.h"
#include "app/main/outside_change_watch_win.h"
#include "app/main/work_surface_win.h"
#include "app/main/zoom.h"
#include "base/win/window_dpi.h"
#include "app/recovery/recovery_keeper.h"
#include "app/search/search_manager.h"
#include "base/path.h"
#include "base/text/text_file_r.h"
#include "base/text/text_file_w.h"
#include "base/text/unwritable.h"
#include "base/win/accel_keys.h"
#include "base/win/window.h"
#include "editor/doc/doc_event_handler.h"
#include "editor/doc/file_results.h"
#include "editor/doc/load_worker.h"
#include "editor/view/cur_ev_handler.h"
#include "editor/view/sv_edit.h"

#include <windows.h>

#include <memory>
#include <string>

namespace lumora {

// How the main window tells the user something and asks a question; the
// message boxes in the program, a recorder in tests.
class UserPrompt {
 public:
  // A message box with an OK button (no caption of its own).
  virtual void tell(HWND owner, const wchar_t* text) = 0;
  // Yes, No or Cancel: IDYES, IDNO or IDCANCEL.
  virtual int ask_yes_no_cancel(HWND owner, const wchar_t* text, const wchar_t* caption) = 0;
  // One of `count` answers besides Cancel, the first the default: the index
  // of the one chosen, or -1 for Cancel (and for closing the question).
  virtual int choose(HWND owner, const wchar_t* text, const wchar_t* caption,
                     const wchar_t* const* answers, int count) = 0;

 protected:
  ~UserPrompt() = default;
};

class LumoraWnd : public zevo::WndImpl,
                  public scrivel::doc::DocEvHandler,
                  public scrivel::view::CurEvHandler,
                  private scrivel::doc::LoadWorker::Listener {
 public:
  static constexpr const wchar_t* kClassName = L"Lumora MainWnd";
  // Posted to every window of the program when a document type's layout
  // file has changed: each reads its own type's layout again.
  static constexpr UINT kLayoutChanged = WM_APP + 1;

  LumoraWnd();
  LumoraWnd(const LumoraWnd&) = delete;
  LumoraWnd& operator=(const LumoraWnd&) = delete;
  ~LumoraWnd() override;

  // Creates the window, loads file (none when empty; made full against the
  // current directory) in character set charset (0: detected) and puts the
  // caret on line `line` (1-based; -1: none). False only when no window
  // could be made.
  bool start_up(const zevo::Path& file, int charset, int line);
  void show_up();

  bool pre_translate(MSG* msg) override;

  // The listeners' calls.
  void on_move(const scrivel::DPos& cur, const scrivel::DPos& sel) override;
  void on_dirtyflag_change(bool modified) override;
  void on_text_update(const scrivel::DPos& s, const scrivel::DPos& e, const scrivel::DPos& e2,
                      bool reparsed, bool normal) override;

  // Recovery copies (lumora_wnd_recovery_win.cpp). From now on the
  // modified document keeps a copy in folder (the program's start-up calls
  // it with the per-user folder; tests with one of their own).
  void keep_recovery_copies(const std::wstring& folder);
  // At start-up: restores the copy at restore when one is given (a process
  // started for it), else offers the copies of ended processes in the
  // per-user folder; from then on keeps copies there.
  void start_recovery(const zevo::Path& restore);
  // The copies of ended processes in folder, offered: damaged ones moved
  // aside and told once, the others in the dialog, restored (the first here
  // when this window shows an unchanged untitled document, each other one
  // in a process of its own), discarded or left for later.
  void offer_copies(const std::wstring& folder);
  // The copy at path becomes this window's document: its text, modified,
  // with the name, character set, line end and stamp of the file it came
  // from. False, with a message and nothing changed, when it does not read.
  bool restore_copy(const std::wstring& path);
  // For tests: the keeper; null while no copies are kept.
  const RecoveryKeeper* recovery() const { return recovery_.get(); }

  // Out of memory in an editing command: the cursor's failed edits, told
  // to the user (lumora_wnd_commands_win.cpp).
  void on_edit_failed(scrivel::view::EditFailure why) override;

  // Null: message boxes. Not owned.
  void set_prompt(UserPrompt* prompt);

  // For tests: the long commands' surface (a command runs while busy()).
  WorkSurface& work_surface() { return work_; }
  // For tests and the benchmarks: the parts and the file's identity.
  scrivel::SvEdit& edit() { return edit_; }
  ConfigManager& config() { return cfg_; }
  SearchManager& search() { return search_; }
  const zevo::Path& file_name() const { return session_.name(); }
  int charset_index() const { return session_.charset_index(); }
  int line_end() const { return session_.line_end(); }
  // What the reader found in the open file (exactness, line ends, why its
  // character set); after a save, what is on disk now.
  const zevo::ReadFindings& read_findings() const { return session_.findings(); }
  const LmStBar& status_bar() const { return stb_; }
  // A file over kLoadAtOnceBytes loads behind the window, and loading() is
  // true until it is in or stopped (lumora_wnd_loading_win.cpp). Smaller
  // ones load at once: they take a few milliseconds.
  static constexpr uint32_t kLoadAtOnceBytes = 1024 * 1024;
  bool loading() const { return load_ != nullptr; }
  int wrap() const { return wrap_; }
  // The zoom in percent (100: the layout's size).
  int zoom() const { return zoom_; }
  // The dots per inch of the window's monitor, which its text, line numbers,
  // marks and status bar are sized for (WM_DPICHANGED changes it).
  int dpi() const { return dpi_; }

  // The font dialog's choice: face and size (points) become the current
  // type's font in its layout file; then this window and every other one
  // read their types' layouts again, each keeping its zoom. False, with a
  // message and nothing changed, when the layout file cannot be written.
  bool set_type_font(const wchar_t* face, int size);

 protected:
  void on_create(CREATESTRUCTW* cs) override;
  bool on_command(UINT id, HWND control) override;
  LRESULT on_message(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  // lumora_wnd_files_win.cpp
  // Any path the user gave: made full here, once, before it goes on.
  void open(const zevo::Path& path, int charset);
  // path is full (full_path), as open, start_up and reopen hand it on.
  // True when the text is in, or, for a file over kLoadAtOnceBytes, when
  // its load has begun (loading() until it ends). reopening: the same
  // file again, whose unchanged text comes back if the load is stopped or
  // fails.
  bool load_file(const zevo::Path& path, int charset, bool rematch, bool reopening = false);
  // After the whole text of name is in: the session, stamp, title and
  // recent files learn of it.
  void loaded(const zevo::Path& name, const zevo::ReadFindings& findings);
  bool save_file();
  // The document's save through writer under a long work (progress, Esc):
  // checked when lost is given, else unchecked.
  scrivel::doc::SaveResult save_in_steps(zevo::TextFileW& writer, const zevo::Path& name,
                                         zevo::UnwritableReport* lost);
  bool save();
  // The Save As dialog, then the save; a save that does not happen leaves
  // the file's name, character set and line end as they were.
  bool save_as();
  bool ask_to_save();
  bool ask_open(zevo::Path* path, int* charset);
  // The Save As dialog; its choice becomes the session's target, and
  // *before the target it replaced.
  bool ask_save(FileSession::Target* before);
  void reopen();
  void reload_doctype(bool keep);
  void load_keywords();
  void open_dropped(HDROP drop);

  // lumora_wnd_loading_win.cpp: a large file loaded on a worker.
  static constexpr UINT kLoadChunks = WM_APP + 0x170;
  static constexpr UINT_PTR kLoadTimer = 0x4C44;
  // LoadWorker::Listener, on the worker's thread: posts kLoadChunks.
  void chunks_waiting() override;
  // Hands the opened reader to a worker; false when no thread could start.
  bool start_load(std::unique_ptr<zevo::TextFileR> reader, const zevo::Path& name);
  // kLoadChunks and kLoadTimer: a slice of the waiting chunks added.
  void take_loaded();
  void show_load_progress();
  // The worker has handed over all it will: whole (loaded), or not (out of
  // memory, or the file could not be read to its end: as a failed load).
  void end_load(bool whole);
  // The worker gone, the bars and the status bar as without a load.
  void stop_loading();
  // Esc, a close, another load: the worker stops and the document is left
  // untitled and empty. Nothing when no load is under way.
  void cancel_load();
  // The document emptied and the session untitled, as after a failed load;
  // for a reopen, the text and the session as they were before it.
  void load_failed();
  // The caret to line (1-based) now, or when the load under way ends.
  void jump_when_loaded(int line);
  // From pre_translate: Esc stops the load, typing is held; true when the
  // message was taken.
  bool hold_while_loading(MSG* msg);
  // The commands that need the whole text, greyed and refused meanwhile.
  static bool needs_whole_text(UINT command);

  // lumora_wnd_save_checks_win.cpp: the session's questions and findings
  // shown.
  // Asks, before a save, what the session asks: about a file that did not
  // decode exactly and about a mixture of line ends (each once per load).
  // False when the save is not to happen.
  bool confirm_save();
  // Asks about the characters that a save found the character set cannot
  // hold (the save wrote nothing); Cancel puts the caret on the first one.
  FileSession::AfterLoss confirm_loss(const zevo::UnwritableReport& lost);
  // The status bar's character set (with its marker) and its tip, and the
  // line-end part with the mixture.
  void show_file_findings();

  // lumora_wnd_save_errors_win.cpp: read-only files, and saves that say why
  // they failed.
  // The target's read-only state found beside its stamp, after a load or
  // a save.
  void note_read_only();
  // Finds again whether the target may be written (it can change while the
  // file is open), the title following; true when it may not.
  bool target_read_only();
  // text with Save As and Cancel: what the Save As chosen gave, false for
  // Cancel. The document stays as it is either way.
  bool offer_save_as(const zevo::String& text);

  // lumora_wnd_recovery_win.cpp: the keeper's timer and its end.
  void recovery_changed();
  void recovery_tick();
  void discard_recovery();

  // lumora_wnd_commands_win.cpp
  void exit_command();
  void on_jump();
  void jump_to_line(int line);
  void insert_date_time();
  void on_grep();
  void next_window();
  void prev_window();
  void toggle_status_bar();
  // View > Break between words: the setting flipped, the rows wrapped again
  // and the settings written.
  void toggle_break_words();
  void set_wrap(int wrap);
  // The View menu's wrap item names the current type's width.
  void show_wrap_width();
  void choose_type_font();
  // The zoom becomes percent (clamped): the view's font anew, the caret's
  // line kept on screen, the status bar told.
  void zoom_to(int percent);

  // lumora_wnd_win.cpp
  void update_title();
  // The current type's configuration at this window's zoom and DPI, to the
  // view; the caret's line kept on screen.
  void apply_view_config();
  // The window moved to a monitor of dpi (WM_DPICHANGED): the text, the line
  // numbers, the marks and the status bar at the new size, and the window in
  // the rectangle the system suggests for it.
  void on_dpi_changed(int dpi, const RECT& suggested);
  // The type's layout read again from its file (kLayoutChanged): the view
  // takes its font, tabs, colours and marks; the window's wrapping and line
  // numbers stay as they are.
  void reload_layout();
  void update_menu_states(bool edit_items_only);
  void rebuild_mru_menu();
  // The Document Type submenu filled when opening is that menu, about to
  // open (WM_INITMENUPOPUP), and the types changed since its last fill.
  void rebuild_doctype_menu(HMENU opening);
  void record_geometry();
  void lay_out(int client_width, int client_height, bool maximised);
  void tell(const wchar_t* text);
  int ask_yes_no_cancel(const wchar_t* text, const wchar_t* caption);
  int choose(const wchar_t* text, const wchar_t* const* answers, int count);

  // lumora_wnd_outside_win.cpp: the file changed or removed by another
  // program. Posted by the activation (wParam 1) and by the folder's watch
  // (0); checked from the message loop, never inside the activation.
  static constexpr UINT kOutsideCheck = WM_APP + 0x160;
  void check_outside(bool activated);
  // Reads the changed file again in its character set, the caret on its line.
  void reload_changed();
  // The stamp of name, just loaded or saved: nothing noticed about it yet,
  // and its folder watched.
  void restamp(const zevo::Path& name);
  // Before a save over the target: asks when another program changed it.
  OverwriteAnswer confirm_overwrite();
  // The text is held nowhere else: changed, or its file went. A close asks.
  bool unsaved();

  ConfigManager cfg_;
  SearchManager search_;
  const zevo::CharSetList* charsets_;  // not owned: cfg_'s
  FileSession session_;                // after cfg_: ends before the character sets it uses
  scrivel::SvEdit edit_;
  LmStBar stb_;
  // The long commands' progress, pumps and stop (Replace All, the searches,
  // the saves); after stb_, which it shows in.
  WorkSurface work_{stb_};
  HACCEL accel_ = nullptr;
  zevo::AcceleratorKeys accel_keys_;  // accel_'s keys, read once it is loaded
  int wrap_ = -1;                     // -1 none, 0 at the window edge, N > 0 at N letters
  int zoom_ = kZoomDefault;           // percent of the layout's font size
  int dpi_ = zevo::kStandardDpi;      // of the window's monitor; set as the window is made
  WheelNotches wheel_;                // Ctrl+wheel deltas not yet a whole notch
  UserPrompt* prompt_ = nullptr;      // not owned; null: message boxes

  // Recovery copies of the modified document: the keeper (null: none are
  // kept) and whether its timer runs. After edit_: the keeper ends, and its
  // writer's thread with it, before the document it copies.
  static constexpr UINT_PTR kRecoveryTimer = 0x5243;
  std::unique_ptr<RecoveryKeeper> recovery_;
  bool recovery_timer_ = false;

  // The file changed or removed by another program. The watch's thread
  // posts to this window: it ends (first, being last) before the rest goes.
  OutsideChange outside_;
  bool asking_outside_ = false;  // our question is up: no second one
  OutsideChangeWatch watch_;

  // The load under way (null: none), after edit_: the worker stops before
  // the rest goes (it touches nothing of the window but a posted message).
  std::unique_ptr<scrivel::doc::LoadWorker> load_;
  bool load_first_ = true;  // the next chunk is the load's first
  zevo::Path load_name_;
  int load_jump_ = -1;        // the line for the caret when the load ends; -1 none
  DWORD progress_shown_ = 0;  // when the progress and the bars last followed the load
  HeldTyping held_typing_;
  // The session of before a reopen whose load is under way; null: none.
  std::unique_ptr<FileSession::Snapshot> reopen_before_;
};

}  // namespace lumora
