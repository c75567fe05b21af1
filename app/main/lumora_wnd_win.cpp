// LumoraWnd: construction, start-up, the window's messages, the menu states,
// the title and the status bar.
#include "app/main/lumora_wnd.h"

#include "app/main/choice_dialog_win.h"
#include "app/main/close_question.h"
#include "app/main/full_path.h"
#include "app/main/position_text.h"
#include "app/main/resource_text.h"
#include "app/main/window_fit.h"
#include "app/res/resource_ids.h"
#include "base/app.h"
#include "base/win/window_services.h"

#include <shellapi.h>
#include <windowsx.h>

namespace lumora {

namespace {

// The message boxes of the program.
class MessageBoxPrompt final : public UserPrompt {
 public:
  void tell(HWND owner, const wchar_t* text) override { MessageBoxW(owner, text, nullptr, MB_OK); }
  int ask_yes_no_cancel(HWND owner, const wchar_t* text, const wchar_t* caption) override {
    return MessageBoxW(owner, text, caption, MB_YESNOCANCEL | MB_ICONQUESTION);
  }
  int choose(HWND owner, const wchar_t* text, const wchar_t* caption, const wchar_t* const* answers,
             int count) override {
    const zevo::String cancel = resource_text(IDS_CANCEL_BUTTON);
    return run_choice_dialog(owner, text, caption, answers, count, cancel.c_str());
  }
};

MessageBoxPrompt message_boxes;

// Every window of the program, this one too, rebuilds its recent-files menu.
// Called by the configuration once the recent-files mutex is free again:
// SendMessageW waits until each window has rebuilt its menu, which takes the
// mutex.
void notify_program_windows(void*) {
  HWND w = nullptr;
  while ((w = FindWindowExW(nullptr, w, LumoraWnd::kClassName, nullptr)) != nullptr)
    SendMessageW(w, WM_APP, 0, 0);
}

// The position text is rebuilt only once every 256 caret notifications
// while the document is busy with a compound edit.
uint32_t busy_moves = 0;

// The box the window starts in: the saved one, when the settings remember
// it, brought onto the monitor nearest to it (a settings file may hold a
// monitor since unplugged, or any number at all); what is stored stays the
// window's real box when it closes.
WindowBox start_box(const ConfigManager& cfg) {
  WindowBox box = {
      cfg.remember_pos ? cfg.wnd_x : CW_USEDEFAULT, cfg.remember_pos ? cfg.wnd_y : CW_USEDEFAULT,
      cfg.remember_size ? cfg.wnd_w : CW_USEDEFAULT, cfg.remember_size ? cfg.wnd_h : CW_USEDEFAULT};
  // CW_USEDEFAULT in x leaves the position to the system (y is then
  // ignored), in width the size (height is then ignored).
  const bool placed = box.x != CW_USEDEFAULT;
  const bool sized = box.width != CW_USEDEFAULT;
  if (!placed && !sized) return box;
  // The monitor nearest to the saved box; a window the system places
  // starts on the primary one.
  HMONITOR monitor;
  if (placed) {
    const RECT saved = {box.x, box.y, far_edge(box.x, sized && box.width > 0 ? box.width : 1),
                        far_edge(box.y, sized && box.height > 0 ? box.height : 1)};
    monitor = MonitorFromRect(&saved, MONITOR_DEFAULTTONEAREST);
  } else {
    monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  }
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return box;
  const RECT& work = info.rcWork;
  // Without a saved size the box fits three quarters of the work area.
  const WindowBox fitted =
      fit_window({placed ? box.x : work.left, placed ? box.y : work.top, sized ? box.width : 0,
                  sized ? box.height : 0},
                 {work.left, work.top, work.right - work.left, work.bottom - work.top});
  if (placed) {
    box.x = fitted.x;
    box.y = fitted.y;
  }
  box.width = fitted.width;
  box.height = fitted.height;
  return box;
}

}  // namespace

LumoraWnd::LumoraWnd()
    : WndImpl(kClassName, WS_OVERLAPPEDWINDOW, WS_EX_ACCEPTFILES),
      search_(*this, edit_),
      charsets_(&cfg_.charsets()),
      session_(cfg_.charsets(), {cfg_.new_file_charset(), cfg_.newfile_lb}) {
  WNDCLASSEXW wc = {};
  wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_MAIN_ICON));
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszMenuName = MAKEINTRESOURCEW(IDR_MAIN_MENU);
  wc.lpszClassName = kClassName;
  register_class(&wc);  // fails harmlessly when another window registered it
  cfg_.set_mru_changed(&notify_program_windows, nullptr);
}

LumoraWnd::~LumoraWnd() {
  // A normal end: the user has saved or discarded the document.
  discard_recovery();
  // The window goes while the object is whole, so that the children's
  // cleanup and this object's run.
  destroy();
}

void LumoraWnd::set_prompt(UserPrompt* prompt) {
  prompt_ = prompt;
}

void LumoraWnd::tell(const wchar_t* text) {
  (prompt_ ? prompt_ : &message_boxes)->tell(wnd_, text);
}

int LumoraWnd::ask_yes_no_cancel(const wchar_t* text, const wchar_t* caption) {
  return (prompt_ ? prompt_ : &message_boxes)->ask_yes_no_cancel(wnd_, text, caption);
}

int LumoraWnd::choose(const wchar_t* text, const wchar_t* const* answers, int count) {
  const zevo::String caption = resource_text(IDS_APP_NAME);
  return (prompt_ ? prompt_ : &message_boxes)->choose(wnd_, text, caption.c_str(), answers, count);
}

bool LumoraWnd::start_up(const zevo::Path& file, int charset, int line) {
  const WindowBox box = start_box(cfg_);
  if (!create(L"", nullptr, box.x, box.y, box.width, box.height, nullptr) || !edit_.document())
    return false;
  if (file.length() == 0) {
    reload_doctype(true);
    update_title();
  } else if (!load_file(full_path(file.c_str()), charset, true)) {
    reload_doctype(false);
    update_title();
  }
  if (line != -1) jump_when_loaded(line);
  return true;
}

void LumoraWnd::show_up() {
  ShowWindow(wnd_, cfg_.wnd_max && cfg_.remember_size ? SW_SHOWMAXIMIZED : SW_SHOW);
  UpdateWindow(wnd_);
}

void LumoraWnd::on_create(CREATESTRUCTW*) {
  accel_ = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAIN_ACCELERATORS));
  accel_keys_ = zevo::AcceleratorKeys(accel_);
  stb_.create(wnd_);
  // A window made on a monitor of another DPI than the screen's (which the
  // layouts' fonts and the bar's font are for) shows at that monitor's.
  dpi_ = zevo::window_dpi(wnd_);
  if (dpi_ != zevo::system_dpi()) stb_.use_dpi(zevo::system_dpi(), dpi_);
  work_.set_window(wnd_);
  search_.set_work_surface(&work_);
  edit_.create(L"", wnd_, 0, 0, 100, 100, nullptr);
  if (edit_.document()) edit_.document()->add_handler(this);
  if (edit_.view() && edit_.view()->cursor()) edit_.view()->cursor()->set_handler(this);
  if (edit_.view()) edit_.view()->set_break_words(cfg_.break_words);
  stb_.show(cfg_.show_statusbar);
  search_.load_settings(cfg_.settings());
  rebuild_mru_menu();
}

bool LumoraWnd::pre_translate(MSG* msg) {
  if (search_.pre_translate(msg)) return true;
  if (hold_while_loading(msg)) return true;
  // Ctrl+wheel over the text zooms instead of scrolling: one step a notch,
  // away from the user to zoom in.
  if (msg->message == WM_MOUSEWHEEL && (GET_KEYSTATE_WPARAM(msg->wParam) & MK_CONTROL) &&
      (msg->hwnd == wnd_ || IsChild(wnd_, msg->hwnd))) {
    const int notches = wheel_.add(GET_WHEEL_DELTA_WPARAM(msg->wParam));
    if (notches != 0) zoom_to(zoom_by(zoom_, notches));
    return true;
  }
  return accel_ && accel_keys_.may_translate(*msg) && TranslateAcceleratorW(wnd_, accel_, msg) != 0;
}

void LumoraWnd::lay_out(int client_width, int client_height, bool maximised) {
  const int bar = stb_.hwnd() ? stb_.auto_resize(maximised) : 0;
  if (edit_.hwnd()) MoveWindow(edit_.hwnd(), 0, 0, client_width, client_height - bar, TRUE);
}

void LumoraWnd::record_geometry() {
  cfg_.remember_wnd(wnd_);
}

LRESULT LumoraWnd::on_message(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOVE:
      record_geometry();
      return 0;
    case WM_SIZE:
      if (wp != SIZE_RESTORED && wp != SIZE_MAXIMIZED) return 0;
      lay_out(LOWORD(lp), HIWORD(lp), wp == SIZE_MAXIMIZED);
      record_geometry();
      return 0;
    case WM_DPICHANGED:
      on_dpi_changed(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE && edit_.hwnd()) SetFocus(edit_.hwnd());
      if (LOWORD(wp) != WA_INACTIVE) PostMessageW(wnd_, kOutsideCheck, 1, 0);
      return 0;
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(wp) == edit_.hwnd() ||
          (edit_.view() && reinterpret_cast<HWND>(wp) == edit_.view()->hwnd())) {
        HMENU edit_menu = GetSubMenu(GetMenu(wnd_), MENU_POS_EDIT);
        if (edit_menu) {
          TrackPopupMenu(edit_menu, TPM_RIGHTBUTTON, GET_X_LPARAM(lp), GET_Y_LPARAM(lp), 0, wnd_,
                         nullptr);
        }
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      if ((wp & 0xFFF0) == SC_CLOSE || (wp & 0xFFF0) == SC_DEFAULT) {
        // During a long command: it stops, and the close comes again after.
        if (!work_.hold_close()) exit_command();
        return 0;
      }
      break;
    case WM_CLOSE:
      // A close from outside (another program, the task bar) asks to save
      // as the system menu's close does.
      if (!work_.hold_close()) exit_command();
      return 0;
    case WM_QUERYENDSESSION:
      // Not in the middle of a long command, whose pumps cannot answer a
      // question: it stops, and the close comes after it as usual.
      if (work_.hold_close()) return FALSE;
      // The session may end only when the document may be discarded.
      search_.save_settings(cfg_.settings());
      return ask_to_save() ? TRUE : FALSE;
    case WM_ENDSESSION:
      // The process ends without a message loop's end: write the settings
      // now (the destructor may never run).
      if (wp) cfg_.save_ini();
      return 0;
    case WM_INITMENU:
      update_menu_states(false);
      return 0;
    case WM_INITMENUPOPUP:
      update_menu_states(true);
      rebuild_doctype_menu(reinterpret_cast<HMENU>(wp));
      return 0;
    case WM_DROPFILES:
      open_dropped(reinterpret_cast<HDROP>(wp));
      return 0;
    case WM_APP:
      rebuild_mru_menu();
      return 0;
    case kLayoutChanged:
      reload_layout();
      return 0;
    case kOutsideCheck:
      check_outside(wp != 0);
      return 0;
    case kLoadChunks:
      take_loaded();
      return 0;
    case WM_TIMER:
      if (wp == WorkSurface::kNoteTimer) {
        work_.note_over();
        return 0;
      }
      if (wp == kLoadTimer) {
        take_loaded();
        return 0;
      }
      if (wp != kRecoveryTimer) break;
      recovery_tick();
      return 0;
  }
  return DefWindowProcW(wnd_, msg, wp, lp);
}

void LumoraWnd::update_menu_states(bool edit_items_only) {
  HMENU menu = GetMenu(wnd_);
  if (!menu || !edit_.document() || !edit_.view() || !edit_.view()->cursor()) return;
  scrivel::doc::Document& doc = *edit_.document();
  const scrivel::view::Cursor& cursor = *edit_.view()->cursor();
  auto enable = [menu](UINT id, bool on) {
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    info.fState = on ? MFS_ENABLED : (MFS_DISABLED | MFS_GRAYED);
    SetMenuItemInfoW(menu, id, FALSE, &info);
  };
  const bool selection = !(cursor.cur() == cursor.sel());
  enable(IDM_CUT, selection);
  enable(IDM_COPY, selection);
  enable(IDM_DELETE, selection);
  enable(IDM_UNDO, doc.can_undo());
  enable(IDM_REDO, doc.can_redo());
  // While a file loads, what needs its whole text waits for it.
  const bool whole = !loading();
  enable(IDM_PASTE, whole);
  if (!whole) {
    for (UINT id : {IDM_UNDO, IDM_REDO, IDM_CUT, IDM_DELETE, IDM_INSERT_DATE_TIME})
      enable(id, false);
  }
  if (edit_items_only) return;
  const bool untitled = session_.untitled();
  enable(IDM_SAVE, whole && (untitled || unsaved()));
  enable(IDM_REOPEN, whole && !untitled);
  for (UINT id : {IDM_SAVE_AS, IDM_FIND, IDM_REPLACE, IDM_FIND_NEXT, IDM_FIND_PREV, IDM_JUMP})
    enable(id, whole);
  enable(IDM_GREP, cfg_.grep_exe.length() > 0);
  const UINT radio = wrap_ == -1 ? IDM_NO_WRAP : wrap_ == 0 ? IDM_WRAP_WINDOW : IDM_WRAP_WIDTH;
  CheckMenuRadioItem(menu, IDM_NO_WRAP, IDM_WRAP_WINDOW, radio, MF_BYCOMMAND);
  CheckMenuItem(menu, IDM_STATUS_BAR, MF_BYCOMMAND | (stb_.visible() ? MF_CHECKED : MF_UNCHECKED));
  CheckMenuItem(menu, IDM_BREAK_WORDS,
                MF_BYCOMMAND | (cfg_.break_words ? MF_CHECKED : MF_UNCHECKED));
}

void LumoraWnd::update_title() {
  zevo::String title(L"[");
  if (!session_.untitled()) {
    const wchar_t* name = session_.name().file_name();
    title.append(name, static_cast<int>(wcslen(name)));
    if (session_.read_only()) {
      const zevo::String mark = resource_text(IDS_READ_ONLY_TITLE);
      title.append(mark.c_str(), mark.length());
    }
  } else {
    const zevo::String untitled = untitled_name();
    title.append(untitled.c_str(), untitled.length());
  }
  if (edit_.document() && unsaved()) title.append(L" *", 2);
  title.append(L"] - ", 4);
  const zevo::String app_name = resource_text(IDS_APP_NAME);
  title.append(app_name.c_str(), app_name.length());
  SetWindowTextW(wnd_, title.c_str());
  show_file_findings();
}

void LumoraWnd::apply_view_config() {
  scrivel::VConfig vc = cfg_.current().vc;
  vc.font.lfHeight = zoomed_height(MulDiv(vc.font.lfHeight, dpi_, cfg_.logpixels_y()), zoom_);
  vc.font_size = zoomed_height(vc.font_size, zoom_);
  scrivel::view::View& view = *edit_.view();
  view.set_config(vc);
  const ConfigManager::DocType& type = cfg_.current();
  if (scrivel::view::Cursor* cursor = view.cursor())
    cursor->set_edit_rules({type.keep_indent, type.spaces_for_tab, type.vc.tab_step});
  show_wrap_width();
  // A larger font shows fewer rows: the view scrolls so that the caret's
  // row stays in the window (with or without the focus).
  if (view.impl() && view.cursor()) view.impl()->scroll_to(view.cursor()->cur());
}

void LumoraWnd::on_dpi_changed(int dpi, const RECT& suggested) {
  if (dpi <= 0) return;
  if (dpi != dpi_) {
    dpi_ = dpi;
    if (edit_.view()) apply_view_config();
    stb_.use_dpi(zevo::system_dpi(), dpi_);
  }
  // The size the system suggests keeps the window's look at the new DPI;
  // its WM_SIZE lays the bar and the text out again.
  SetWindowPos(wnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void LumoraWnd::reload_layout() {
  if (!edit_.view()) return;
  cfg_.load_layout(cfg_.current());
  apply_view_config();
}

void LumoraWnd::on_dirtyflag_change(bool modified) {
  update_title();
  if (modified) {
    recovery_changed();
  } else {
    discard_recovery();
  }
}

void LumoraWnd::on_move(const scrivel::DPos& cur, const scrivel::DPos& sel) {
  scrivel::doc::Document* doc = edit_.document();
  if (!doc || !stb_.hwnd()) return;
  if (doc->is_busy() && (++busy_moves & 0xFF) != 0) return;
  const zevo::String text =
      position_text(cur, doc->line_text(cur.line), sel, doc->line_text(sel.line), cfg_.count_uni,
                    cfg_.current().vc.tab_step);
  stb_.set_text(LmStBar::kPosition, text.c_str());
}

void LumoraWnd::rebuild_mru_menu() {
  HMENU file_menu = GetSubMenu(GetMenu(wnd_), MENU_POS_FILE);
  HMENU recent = file_menu ? GetSubMenu(file_menu, MENU_POS_RECENT_FILES) : nullptr;
  if (!recent) return;
  cfg_.set_up_mru_menu(recent, IDM_MRU_FIRST);
  DrawMenuBar(wnd_);
}

void LumoraWnd::rebuild_doctype_menu(HMENU opening) {
  HMENU view_menu = GetSubMenu(GetMenu(wnd_), MENU_POS_VIEW);
  HMENU types = view_menu ? GetSubMenu(view_menu, MENU_POS_DOCUMENT_TYPE) : nullptr;
  if (types && types == opening) cfg_.open_doctype_menu(types, IDM_DOCTYPE_FIRST);
}

}  // namespace lumora
