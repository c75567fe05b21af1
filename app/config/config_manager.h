// Everything the program remembers between runs and everything that depends
// on the kind of file being edited: the settings file beside the program, the
// document types and their layouts, the recent-files list that all running
// instances share, and the character sets on offer.
//
// Settings live in the section "SharedConfig" when that section has a
// non-zero "Enable", else in the user's own section; the recent files always
// in the user's own section; the document types in "DocType" and one section
// per type, shared by all users.
#pragma once

#include "app/config/doctype_patterns.h"
#include "app/config/layout_file.h"
#include "base/ini_file.h"
#include "base/object.h"
#include "base/path.h"
#include "base/string.h"
#include "base/text/charset_detect.h"
#include "base/text/charset_list.h"
#include "editor/view/vconfig.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace lumora {

// The character set a new document takes: the stored "NewfileCharset" when
// list offers it for saving, else the ANSI code page ansi when list holds
// it, else UTF-8 without a signature (a system whose code page the list
// lacks, such as Hebrew 1255 or Arabic 1256). Never kCsAuto, in which no
// file can be saved.
int new_file_charset(int stored, const zevo::CharSetList& list, int ansi);

class ConfigManager : public zevo::Object {
 public:
  // A document type: which files it is chosen for and how they look.
  struct DocType {
    zevo::String name;     // menu text and section name
    zevo::String pattern;  // regular expression over the full path; empty: never by name
    zevo::String kwdfile;  // keyword file in the "type" folder; empty: no keywords
    zevo::String layfile;  // layout file in the "type" folder
    // "KeepIndent": Enter starts the new line with the blanks that begin
    // the line it splits. "SpacesForTab": Tab types spaces to the next tab
    // stop. The built-in type, which has no section, keeps these defaults.
    bool keep_indent = true;
    bool spaces_for_tab = false;
    // Filled by load_layout each time the type becomes current.
    scrivel::VConfig vc;
    int wrap_type = -1;  // -1 none, 0 at the window edge, N > 0 at wrap_width letters
    int wrap_width = 80;
    bool show_ln = false;
  };
  // Document types in menu order, the built-in one first. The list owns
  // them; each stays at its address while it is in the list, so that a
  // pointer to the current one (not owned) survives additions.
  using DocTypes = std::vector<std::unique_ptr<DocType>>;

  static constexpr int kMruSlots = 20;
  static constexpr const wchar_t* kMruMutexName = L"Lumora_MRUMutex";

  // The settings file where settings_place_of_program() puts it (beside the
  // program, or the user's own when the program's folder cannot be
  // written), the "type" folder beside the program, the built-in type named
  // by string 7, fonts sized for the screen, and a message box for a first
  // failed write of the settings (config_manager_win.cpp).
  ConfigManager();
  // The same over a given settings file and program folder (with or without
  // a trailing separator), with the built-in type called default_type_name
  // and fonts sized for logpixels_y dots per inch; a settings file that does
  // not exist yet starts as a copy of seed_path when one is given (else as
  // the default settings file). Window-free; nobody is told of a failed
  // write.
  ConfigManager(const wchar_t* settings_path, const wchar_t* program_dir,
                const wchar_t* default_type_name = L"(default)",
                int logpixels_y = kStandardLogPixelsY, const wchar_t* seed_path = nullptr);
  ConfigManager(const ConfigManager&) = delete;
  ConfigManager& operator=(const ConfigManager&) = delete;
  // Writes the settings, then frees the document types.
  ~ConfigManager() override;

  // Reads the settings file (creating it when there is none: a copy of the
  // seed, else the default document types) and the document types. current
  // then names the type of the same name in the new list, else the first
  // type, with its layout loaded again.
  void load_ini();
  // Writes the settings and the document types in one write of the file.
  // False when they could not be written: the settings file is read-only
  // (then nothing at all is written), or it could not be read or written;
  // the first such failure is told (set_write_failed).
  bool save_ini();
  // Called the first time the settings file cannot be written (save_ini, or
  // a change of the recent files), with its name, and never again by this
  // manager: one message in a run, not one at every change. Null: nobody is
  // told.
  void set_write_failed(void (*tell)(const wchar_t* file_name)) { write_failed_ = tell; }

  // The search options, read and written in the settings section whatever
  // section the file was left on.
  // The settings file turned to the settings section, for the parts of the
  // program that keep their own keys there (the search manager's options).
  zevo::IniFile& settings() {
    select_settings_section();
    return ini_;
  }

  // Chooses the first type after the built-in one whose pattern matches the
  // whole path (ignoring case) and returns its index; the built-in type and
  // 0 when none does or the path is empty. Each pattern is compiled once
  // for all the files of a reading of the types.
  int set_doctype_by_filename(const wchar_t* path);
  // The compilations of the types' patterns so far.
  int pattern_compilations() const { return patterns_.compilations(); }
  // current := the first type of that exact name, else the first type; its
  // layout loaded.
  void set_doctype_by_name(const wchar_t* name);
  // Fills t's layout: copied from the first type (built in while the list is
  // empty), then the layout file t names in the "type" folder over it.
  void load_layout(DocType& t);
  // The file t's layout comes from: the "type" folder + its layfile.
  zevo::String layout_path(const DocType& t) const;
  // The font dialog's choice for the current type: face and size (points)
  // written into its layout file (write_layout_font: the "ft" and "sz" lines
  // alone, or a new file for the type's layout), then the layout read again
  // from it. False, with the file and the type as they were, when the file
  // cannot be written.
  bool set_current_font(const wchar_t* face, int size);

  // Puts path at the top of the recent files, in memory and in the file. The
  // file's list is read, changed and written while the named mutex is held,
  // so that instances adding at the same moment lose nothing.
  void add_mru(const wchar_t* path);
  // Re-reads the recent files from the file (under the mutex).
  void refresh_mru();
  // Takes path off the recent files, in memory and in the file.
  void remove_mru(const wchar_t* path);
  // Entry i, empty when i is outside 0 .. mru_num - 1.
  zevo::Path get_mru(int i) const;
  // Called after every change of the file's list, once the mutex is
  // released, so that the other instances can be told to refresh without
  // waiting on this one; null: nobody is told.
  void set_mru_changed(void (*notify)(void* context), void* context) {
    mru_changed_ = notify;
    mru_changed_context_ = context;
  }

  // The window side (config_manager_win.cpp).
  // The settings dialog: re-reads the settings
  // file so that the dialog shows what other instances may have written,
  // then runs it, owned by main_window, over copies of the document types.
  // After OK (the dialog has written the settings and the types) the first
  // type becomes current and the file is written. True when confirmed.
  bool do_dialog(HWND main_window);
  // Replaces the types after the first by copies of those after the first
  // of types (a list that begins with a built-in type too), in order.
  // current becomes the first type when it was one of those replaced.
  void replace_doctypes_after_first(const DocTypes& types);

  // The menus. The Document Type submenu is filled as it is about to open,
  // not at start-up: with 10,000 types a fill takes about 0.9 s under Wine,
  // whose every insertion copies the whole array of items.
  void set_up_mru_menu(HMENU menu, UINT first_id);
  // Fills menu with the types (item i: command first_id + i), the current
  // one checked.
  void set_up_doctype_menu(HMENU menu, UINT first_id);
  // As menu is about to open: filled (set_up_doctype_menu) unless it is the
  // menu filled last and the types have not been read again or replaced
  // since; else only its check mark put on the current type.
  void open_doctype_menu(HMENU menu, UINT first_id);
  void set_doctype_by_menu(int n, HMENU menu);
  // The check mark on item n alone; nothing while menu does not hold the
  // types as they are (not filled yet, or the types changed since).
  void check_doctype_menu(HMENU menu, int n);
  // The window's normal rectangle, or that it is maximized.
  void remember_wnd(HWND wnd);

  // Accessors: the settings dialog and the main window edit these directly.
  zevo::IniFile& ini() { return ini_; }
  const zevo::CharSetList& charsets() const { return charsets_; }
  // The dots per inch the layouts' font heights are for (the screen's at
  // start-up).
  int logpixels_y() const { return logpixels_y_; }
  const zevo::Path& program_dir() const { return program_dir_; }
  DocTypes& doctypes() { return doctypes_; }
  int doctype_count() const;
  DocType* doctype_at(int index) const;  // null outside the list
  DocType& current() const { return *current_; }

  bool shared_config = false;
  int undo_limit = -1;
  zevo::String txt_filter;
  zevo::Path grep_exe;
  bool open_same = false;
  bool count_uni = false;
  // "ReloadSilently": a file changed by another program is read again
  // without a question while its document has no changes of its own.
  bool reload_silently = false;
  bool show_statusbar = true;
  // "BreakBetweenWords": wrapped rows end between words and by the Japanese
  // line-breaking rules, in both wrapping modes (the view's set_break_words).
  bool break_words = true;
  bool remember_size = false;
  bool remember_pos = false;
  bool wnd_max = false;
  int wnd_x = CW_USEDEFAULT, wnd_y = CW_USEDEFAULT, wnd_w = CW_USEDEFAULT, wnd_h = CW_USEDEFAULT;
  int mru_num = 4;
  zevo::Path mru[kMruSlots];
  // "NewfileCharset" as stored: what the user chose, written back as read
  // even when this machine's list lacks it. New documents take
  // new_file_charset().
  int newfile_charset = 0;
  zevo::String newfile_doctype;
  int newfile_lb = 2;  // 0 CR, 1 LF, 2 CRLF
  // Automatic detection asks uchardet too (charset_detect.h); each load's
  // reader is given it through detection().
  bool use_uchardet = true;
  zevo::DetectionOptions detection() const;
  // The character set of a new document on this machine (new_file_charset
  // below, with GetACP()).
  int new_file_charset() const;

 private:
  void construct(const wchar_t* default_type_name);
  bool settings_file_exists() const;
  void write_default_settings_file() const;
  void select_settings_section();
  void read_settings();
  void read_doctypes();
  bool write_settings_file();
  void delete_doctypes_after_first();
  // Reads MRU1 .. MRU20 of the user's section into mru; the caller holds the
  // mutex.
  void read_mru_keys();
  void write_mru_keys();
  void notify_mru_changed();
  // Tells of a failed write once; returns written.
  bool written_or_told(bool written);

  zevo::IniFile ini_;
  zevo::Path program_dir_;  // with a trailing separator
  zevo::CharSetList charsets_;
  DocTypes doctypes_;           // never empty: the first is the built-in type
  DocType* current_ = nullptr;  // not owned: an element of doctypes_
  int logpixels_y_;
  void (*mru_changed_)(void*) = nullptr;
  void* mru_changed_context_ = nullptr;  // not owned
  zevo::String seed_path_;               // empty: a missing settings file starts as the default one
  void (*write_failed_)(const wchar_t*) = nullptr;
  bool write_failure_told_ = false;
  // Both forgotten when the types are read again or replaced.
  DocTypePatterns patterns_;             // slot i: the pattern of doctypes_[i]
  HMENU filled_doctype_menu_ = nullptr;  // not owned: the menu filled with the types as they are
};

}  // namespace lumora
