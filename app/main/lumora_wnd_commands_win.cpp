// LumoraWnd: the commands of the menu and the accelerators.
#include "app/main/lumora_wnd.h"

#include "app/dialogs/about_dlg_win.h"
#include "app/dialogs/shortcuts_dlg_win.h"
#include "app/main/font_dialog_win.h"
#include "app/main/grep_command.h"
#include "app/main/resource_text.h"
#include "app/res/resource_ids.h"
#include "base/app.h"
#include "base/win/dlg_impl.h"

#include <cstring>
#include <string>

namespace lumora {

bool LumoraWnd::on_command(UINT id, HWND) {
  scrivel::doc::Document* doc = edit_.document();
  scrivel::view::Cursor* cursor = edit_.view() ? edit_.view()->cursor() : nullptr;
  if (!doc || !cursor) return id < IDM_MRU_FIRST ? false : true;
  // An accelerator of a greyed command comes here all the same.
  if (loading() && needs_whole_text(id)) {
    MessageBeep(MB_OK);
    return true;
  }
  switch (id) {
    case IDM_REOPEN:
      reopen();
      return true;
    case IDM_NEW_FILE:
      zevo::launch_new_process(zevo::String());
      return true;
    case IDM_OPEN: {
      zevo::Path path;
      int charset = 0;
      if (ask_open(&path, &charset)) open(path, charset);
      return true;
    }
    case IDM_SAVE:
      save();
      return true;
    case IDM_SAVE_AS:
      save_as();
      return true;
    case IDM_EXIT:
      exit_command();
      return true;
    case IDM_UNDO:
      if (!doc->undo()) tell(resource_text(IDS_UNDO_NO_MEMORY).c_str());
      return true;
    case IDM_REDO:
      if (!doc->redo()) tell(resource_text(IDS_REDO_NO_MEMORY).c_str());
      return true;
    case IDM_CUT:
      cursor->cut();
      return true;
    case IDM_COPY:
      cursor->copy();
      return true;
    case IDM_PASTE:
      cursor->paste();
      return true;
    case IDM_DELETE:
      if (!(cursor->cur() == cursor->sel())) cursor->del();
      return true;
    case IDM_SELECT_ALL:
      cursor->home(true, false);
      cursor->end(true, true);
      return true;
    case IDM_FIND:
      search_.open_dialog();
      return true;
    case IDM_REPLACE:
      search_.open_replace_dialog();
      return true;
    case IDM_FIND_NEXT:
      search_.find_next_cmd();
      return true;
    case IDM_FIND_PREV:
      search_.find_prev_cmd();
      return true;
    case IDM_NO_WRAP:
      set_wrap(-1);
      return true;
    case IDM_WRAP_WIDTH:
      set_wrap(cfg_.current().wrap_width);
      return true;
    case IDM_WRAP_WINDOW:
      set_wrap(0);
      return true;
    case IDM_SETTINGS:
      // The types may have changed: the menus again (the Document Type
      // one as it next opens), and the type of the file chosen again by its
      // name, which applies its layout, keywords and the undo limit.
      if (cfg_.do_dialog(wnd_)) {
        rebuild_mru_menu();
        reload_doctype(false);
      }
      return true;
    case IDM_JUMP:
      on_jump();
      return true;
    case IDM_INSERT_DATE_TIME:
      insert_date_time();
      return true;
    case IDM_NEXT_WINDOW:
      next_window();
      return true;
    case IDM_PREV_WINDOW:
      prev_window();
      return true;
    case IDM_GREP:
      on_grep();
      return true;
    case IDM_STATUS_BAR:
      toggle_status_bar();
      return true;
    case IDM_BREAK_WORDS:
      toggle_break_words();
      return true;
    case IDM_FONT:
      choose_type_font();
      return true;
    case IDM_ZOOM_IN:
      zoom_to(zoom_by(zoom_, 1));
      return true;
    case IDM_ZOOM_OUT:
      zoom_to(zoom_by(zoom_, -1));
      return true;
    case IDM_ZOOM_RESET:
      zoom_to(kZoomDefault);
      return true;
    case IDM_HELP_KEYS: {
      ShortcutsDlg keys(GetMenu(wnd_));
      keys.go_modal(wnd_);
      return true;
    }
    case IDM_ABOUT: {
      // The build's version ("1.0.0", ASCII).
      const char* version = LUMORA_VERSION;
      AboutDlg about(std::wstring(version, version + std::strlen(version)).c_str());
      about.go_modal(wnd_);
      return true;
    }
  }
  if (id >= IDM_MRU_FIRST && id <= IDM_MRU_LAST) {
    const zevo::Path entry = cfg_.get_mru(static_cast<int>(id - IDM_MRU_FIRST));
    if (entry.length() > 0) open(entry, 0);
    return true;
  }
  if (id >= IDM_DOCTYPE_FIRST) {
    HMENU view_menu = GetSubMenu(GetMenu(wnd_), MENU_POS_VIEW);
    HMENU types = view_menu ? GetSubMenu(view_menu, MENU_POS_DOCUMENT_TYPE) : nullptr;
    if (types) {
      cfg_.set_doctype_by_menu(static_cast<int>(id - IDM_DOCTYPE_FIRST), types);
      reload_doctype(true);
    }
    return true;
  }
  return false;
}

void LumoraWnd::on_edit_failed(scrivel::view::EditFailure why) {
  tell(resource_text(why == scrivel::view::EditFailure::kClipboardNoMemory ? IDS_CLIPBOARD_NO_MEMORY
                                                                           : IDS_EDIT_NO_MEMORY)
           .c_str());
}

void LumoraWnd::exit_command() {
  // A file still loading is not the user's work yet: the load just stops.
  cancel_load();
  search_.save_settings(cfg_.settings());
  if (ask_to_save()) destroy();
}

void LumoraWnd::set_wrap(int wrap) {
  wrap_ = wrap;
  edit_.view()->set_wrap_type(wrap);
}

void LumoraWnd::choose_type_font() {
  // The dialog starts from the type's own font, not the zoomed one.
  FontChoice choice;
  if (choose_font(wnd_, cfg_.current().vc.font, &choice)) set_type_font(choice.face, choice.points);
}

bool LumoraWnd::set_type_font(const wchar_t* face, int size) {
  if (!cfg_.set_current_font(face, size)) {
    tell(resource_text(IDS_LAYOUT_WRITE_FAILED).c_str());
    return false;
  }
  apply_view_config();
  // The others read their layouts when they come to the message; posted, so
  // that a window that does not answer holds nobody up.
  HWND w = nullptr;
  while ((w = FindWindowExW(nullptr, w, kClassName, nullptr)) != nullptr) {
    if (w != wnd_) PostMessageW(w, kLayoutChanged, 0, 0);
  }
  return true;
}

void LumoraWnd::zoom_to(int percent) {
  percent = zoom_by(percent, 0);
  if (percent == zoom_) return;
  zoom_ = percent;
  apply_view_config();
  stb_.set_zoom(zoom_text(zoom_).c_str());
}

void LumoraWnd::on_jump() {
  // The "Jump To" dialog: one number field, centred over the main window.
  class JumpDlg : public zevo::DlgImpl {
   public:
    explicit JumpDlg(HWND owner) : DlgImpl(IDD_JUMP), owner_(owner) {}
    ~JumpDlg() override { end(IDCANCEL); }
    int line() const { return line_; }

   protected:
    void on_init() override {
      center_on(owner_);
      SetFocus(GetDlgItem(wnd_, IDC_JUMP_LINE));
    }
    bool on_ok() override {
      wchar_t text[100] = {};
      GetDlgItemTextW(wnd_, IDC_JUMP_LINE, text, 100);
      line_ = zevo::String(text).to_int();
      return true;
    }

   private:
    int line_ = 0;
    HWND owner_;
  };
  JumpDlg dialog(wnd_);
  if (dialog.go_modal(wnd_) == IDOK) jump_to_line(dialog.line());
}

void LumoraWnd::jump_to_line(int line) {
  scrivel::view::Cursor* cursor = edit_.view()->cursor();
  // Line 0 or a text that is not a number wraps to the largest index, which
  // the view clamps to the last line.
  if (cursor) cursor->move_cur(scrivel::DPos(0, static_cast<uint32_t>(line - 1)), false);
}

void LumoraWnd::insert_date_time() {
  wchar_t time[255] = {};
  wchar_t date[255] = {};
  const int t = GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, L"HH:mm ", time, 255);
  const int d = GetDateFormatW(LOCALE_USER_DEFAULT, 0, nullptr, L"yy/MM/dd", date, 255);
  zevo::String text;
  if (t > 0) text.append(time, t - 1);
  if (d > 0) text.append(date, d - 1);
  if (text.length() > 0)
    edit_.view()->cursor()->input(text.c_str(), static_cast<uint32_t>(text.length()));
}

void LumoraWnd::on_grep() {
  if (cfg_.grep_exe.length() == 0) return;
  const zevo::Path& file = session_.name();
  zevo::Path directory;
  if (session_.untitled()) {
    directory = zevo::Path(zevo::Path::kCurrentDir, true);
  } else {
    directory = file;
    directory.strip_to_directory();
    directory.ensure_trailing_separator(false);
  }
  const GrepValues values = {directory.c_str(), file.c_str(),
                             session_.untitled() ? L"" : file.file_name()};
  // A failure to start is not reported.
  zevo::start_process(grep_command_line(cfg_.grep_exe.c_str(), values),
                      zevo::StartupInfoFrom::kDefaults);
}

namespace {

HWND next_program_window(HWND after) {
  return FindWindowExW(nullptr, after, LumoraWnd::kClassName, nullptr);
}

// The window goes on top and takes the keyboard: a window of another
// process becomes the foreground window only through SetForegroundWindow,
// which this process may call while it is itself the foreground one.
void restore_and_raise(HWND w) {
  if (IsIconic(w)) ShowWindow(w, SW_RESTORE);
  BringWindowToTop(w);
  SetForegroundWindow(w);
}

}  // namespace

void LumoraWnd::next_window() {
  const HWND next = next_program_window(wnd_);
  if (!next) return;
  HWND last = next;
  for (HWND w = next; (w = next_program_window(w)) != nullptr;)
    last = w;
  // The next window comes up first, so that this one is no longer the
  // active window when it goes behind the last: moving the active window
  // down does not hold while it stays active.
  restore_and_raise(next);
  if (next != last) {
    SetWindowPos(wnd_, last, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void LumoraWnd::prev_window() {
  HWND first = next_program_window(nullptr);
  HWND target = nullptr;
  if (first == wnd_) {
    // The last window of all, unless this one is alone.
    HWND last = first;
    for (HWND w = first; (w = next_program_window(w)) != nullptr;)
      last = w;
    if (last == wnd_) return;
    target = last;
  } else {
    for (HWND w = first; w && w != wnd_; w = next_program_window(w))
      target = w;
  }
  if (target) restore_and_raise(target);
}

void LumoraWnd::toggle_break_words() {
  cfg_.break_words = !cfg_.break_words;
  edit_.view()->set_break_words(cfg_.break_words);
  cfg_.save_ini();
}

void LumoraWnd::toggle_status_bar() {
  stb_.show(!stb_.visible());
  cfg_.show_statusbar = stb_.visible();
  cfg_.save_ini();
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  GetWindowPlacement(wnd_, &placement);
  if (placement.showCmd == SW_MINIMIZE) return;
  RECT client;
  GetClientRect(wnd_, &client);
  lay_out(client.right, client.bottom, placement.showCmd == SW_SHOWMAXIMIZED);
}

}  // namespace lumora
