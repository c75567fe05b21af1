// The program's one top-level window, class "Lumora MainWnd": it owns the
// configuration, the search manager, the edit control and the status bar,
// turns every command of the menu and the accelerators into calls on them,
// and keeps the identity of the open file (its full path, character set and
// line-end style).
//
//   LumoraWnd ──owns──► ConfigManager (settings, types, recent files)
//             ├─owns──► SearchManager (modeless find/replace dialog)
//             ├─owns──► SvEdit ──► Document, View
//             └─owns──► LmStBar
//
// The other processes of the program find it by its class name: after every
// change of the recent files (each load and save) each of them is sent
// WM_APP and rebuilds its recent-files menu, and Ctrl+Tab / Ctrl+Shift+Tab
// walk through them.
#pragma once

#include "app/config/config_manager.h"
#include "app/main/lm_st_bar.h"
#include "app/search/search_manager.h"
#include "base/path.h"
#include "base/text/text_file_r.h"
#include "base/win/window.h"
#include "editor/doc/doc_event_handler.h"
#include "editor/view/cur_ev_handler.h"
#include "editor/view/sv_edit.h"

#include <windows.h>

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
                  public scrivel::view::CurEvHandler {
 public:
  static constexpr const wchar_t* kClassName = L"Lumora MainWnd";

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

  // Null: message boxes. Not owned.
  void set_prompt(UserPrompt* prompt);

  // For tests and the benchmarks: the parts and the file's identity.
  scrivel::SvEdit& edit() { return edit_; }
  ConfigManager& config() { return cfg_; }
  SearchManager& search() { return search_; }
  const zevo::Path& file_name() const { return filename_; }
  int charset_index() const { return csi_; }
  int line_end() const { return lb_; }
  // What the reader found in the open file (exactness, line ends, why its
  // character set); after a save, what is on disk now.
  const zevo::ReadFindings& read_findings() const { return read_; }
  const LmStBar& status_bar() const { return stb_; }
  int wrap() const { return wrap_; }

 protected:
  void on_create(CREATESTRUCTW* cs) override;
  bool on_command(UINT id, HWND control) override;
  LRESULT on_message(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  // lumora_wnd_files_win.cpp
  // Any path the user gave: made full here, once, before it goes on.
  void open(const zevo::Path& path, int charset);
  // path is full (full_path), as open, start_up and reopen hand it on.
  bool load_file(const zevo::Path& path, int charset, bool rematch);
  bool save_file();
  // What a save is to do after its question about lost characters
  // (lumora_wnd_save_checks_win.cpp).
  enum class SaveGo { kWrite, kStop, kSaveAs };
  // Asks, before a save, about what it would change that the user did not
  // touch: a file that did not decode exactly (once per load) and a mixture
  // of line ends (once per load). False when the save is not to happen.
  bool confirm_save();
  // Asks about the characters that a save found the character set cannot
  // hold (the save wrote nothing); Cancel puts the caret on the first one.
  SaveGo confirm_loss(const zevo::UnwritableReport& lost);
  // The status bar's character set (with a marker when the file did not
  // decode exactly) and its tip, and the line-end part with the mixture.
  void show_file_findings();
  // Why the file was read in its character set, or empty when that is
  // unknown (untitled, or saved since).
  zevo::String reason_text() const;
  bool save();
  // The Save As dialog, then the save; a save that does not happen leaves
  // the file's name, character set and line end as they were.
  bool save_as();
  bool ask_to_save();
  bool ask_open(zevo::Path* path, int* charset);
  bool ask_save();
  void reopen();
  void reload_doctype(bool keep);
  void load_keywords();
  void open_dropped(HDROP drop);

  // lumora_wnd_commands_win.cpp
  void exit_command();
  void on_jump();
  void jump_to_line(int line);
  void insert_date_time();
  void on_grep();
  void next_window();
  void prev_window();
  void toggle_status_bar();
  void set_wrap(int wrap);

  // lumora_wnd_win.cpp
  void update_title();
  void update_menu_states(bool edit_items_only);
  void rebuild_mru_menu();
  void rebuild_doctype_menu();
  void record_geometry();
  void lay_out(int client_width, int client_height, bool maximised);
  // The list index of a character set, or of the nearest sensible entry
  // when the list does not hold it.
  int charset_index_of(int charset) const;
  void tell(const wchar_t* text);
  int ask_yes_no_cancel(const wchar_t* text, const wchar_t* caption);
  int choose(const wchar_t* text, const wchar_t* const* answers, int count);

  ConfigManager cfg_;
  SearchManager search_;
  const zevo::CharSetList* charsets_;  // not owned: cfg_'s
  scrivel::SvEdit edit_;
  LmStBar stb_;
  HACCEL accel_ = nullptr;
  zevo::Path filename_;             // full path; empty: untitled
  int csi_;                         // index into *charsets_ of the next save's character set
  int lb_;                          // 0 CR, 1 LF, 2 CRLF
  int wrap_ = -1;                   // -1 none, 0 at the window edge, N > 0 at N letters
  zevo::ReadFindings read_;         // of the open file; see read_findings()
  bool reason_known_ = false;       // read_.reason tells why csi_ is what it is
  int read_csi_ = 0;                // the index the file was read as
  bool inexact_confirmed_ = false;  // the user chose to save it as shown
  bool mixture_confirmed_ = false;  // the user chose to unify its line ends
  UserPrompt* prompt_ = nullptr;    // not owned; null: message boxes
};

}  // namespace lumora
